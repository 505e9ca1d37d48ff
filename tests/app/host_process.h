#pragma once
// End-to-end fixture: the real host and the fake writer service as child
// processes on their fixed ports, over a data root made for the test.

#include "addin_client/addin_client.h"
#include "support/raw_http.h"
#include "support/test_env.h"

#include <sys/types.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace zv {
class TKVConfigAddinUser;
}

namespace zv::test {

// One request to the host's port.
inline TRawAnswer RawHttp(const std::string& Method, const std::string& Target, const std::string& Body = "",
                          const TRawHeaders& Headers = {}, const std::string& Host = "") {
  return RawHttp(7799, Method, Target, Body, Headers, Host);
}

// A child process, killed at the end when it has not ended by then.
class TChild {
 public:
  // Output, when given, is the file that takes the child's standard output.
  TChild(const std::string& Program, const std::vector<std::string>& Args, const std::string& Output = "");
  ~TChild();
  TChild(const TChild&) = delete;
  TChild& operator=(const TChild&) = delete;

  // The exit code once the process has ended within Timeout; nothing when it
  // still runs (or ended by a signal: -signal).
  std::optional<int> Wait(std::chrono::milliseconds Timeout);
  bool Running();
  pid_t Pid() const { return FPid; }

 private:
  pid_t FPid = -1;
  std::optional<int> FExit;
};

class HostTest : public ::testing::Test {
 protected:
  // A data root with the writer service's field maps of the fixtures,
  // enciphered with the test key; the host lays out the rest itself.
  void SetUp() override;

  // The user settings the host starts with.
  void WriteUserSettings(const std::function<void(TKVConfigAddinUser&)>& Change);
  // The fake writer service over {"db", "records", "selected"}; waits until it listens.
  void StartWriter(const std::string& RecordsJson, const std::vector<std::string>& Args = {});
  // The host with the dialog script (none: dialogs are cancelled); waits until
  // it answers. With a Log file the host's standard output goes there.
  void StartHost(const std::string& DialogScript = "", const std::string& Log = "");
  // Asks the host to stop ("stop") and expects it to end cleanly.
  void StopHost();

  addin::TClientSettings ClientSettings() const;
  // A client over a document given as JSON ({"items": [...], "cursor"}).
  addin::TAddinClient Client(const std::string& DocumentJson = "{}") const;

  TempHome Home;
  std::string DataRoot;
  std::optional<TChild> Writer, Host;
};

// The texts of the client document's fields, in order.
std::vector<std::string> FieldTexts(const addin::TAddinClient& C);
// The reply types of a command's run.
addin::TJson Types(const addin::TCommandRun& Run);
inline bool Contains(const std::string& Text, const std::string& Part) { return Text.find(Part) != std::string::npos; }

// The five CORS headers stand first in a reply, in their order.
void ExpectCors(const TRawAnswer& A);
// A fresh data root's key: mode 0600, 32 hexadecimal digits and a line end;
// the field definitions laid out with it open with it.
void ExpectFreshKey(const std::string& DataRoot);

// Three records: two journal articles and a book by other authors.
std::string ThreeRecords(const std::vector<int>& Selected);
// The IDs of ThreeRecords' records, in their order.
extern const char* const kRecordIds[3];

}  // namespace zv::test
