#pragma once
// A stand-in for the reference manager's writer service, for tests: answers the
// writer requests from a set of records, keeps every request it got, and can be
// told to answer slowly or wrongly.

#include "core/protocol/json_helper.h"
#include "core/runtime/enum_names.h"
#include "host/net/http_server.h"

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace zv {

// How the answers go wrong: fwmSlow answers after a delay (1500 ms unless
// set), fwmNonStringValue adds a number member to every record object,
// fwmDataNotArray wraps an array under "data" into an object, fwmTrickle
// announces a reply of 1,000,000 bytes and sends one byte every 500 ms.
ZV_ENUM(TFakeWriterMode, uint8_t, fwmNormal, fwmSlow, fwmStatus500, fwmNotJson, fwmJsonArray, fwmNonStringValue,
        fwmEmptyObject, fwmDataNotArray, fwmTrickle)

// The mode named without its prefix ("Slow", "slow"); false when there is none.
bool StrToFakeWriterMode(std::string_view Name, TFakeWriterMode& Mode);

struct TFakeWriterData {
  std::string DB;                     // the current database ID
  TJSONObject Records;                // an array of record objects, each with its "articleHashId"
  std::vector<std::string> Selected;  // "articleHashId"s of the selected records, in order
  std::vector<std::string> Locked;    // records whose editor cannot be opened
};

// From {"db": text, "records": [objects], "selected": [texts], "locked": [texts]};
// without "selected" every record is selected. Raises EKV naming what is wrong.
TFakeWriterData ParseFakeWriterData(const std::string& Json);
// Raises EKV for a file that cannot be read as well.
TFakeWriterData LoadFakeWriterData(const std::string& FileName);

struct TFakeWriterRequest {
  std::string Method;
  std::string Target;  // the path with its query, as sent
  std::string Body;
};

// Beside the writer requests it serves two of its own, which it does not keep:
// GET "/fake/requests" (the requests got so far as a JSON array of {"method",
// "target", "body"}) and POST "/fake/mode" with the form fields "mode" and,
// optionally, "path" (as SetMode takes them).
class TFakeWriterService {
 public:
  // Port 0: any free port.
  explicit TFakeWriterService(TFakeWriterData Data, uint16_t Port = 0);
  ~TFakeWriterService();
  TFakeWriterService(const TFakeWriterService&) = delete;
  TFakeWriterService& operator=(const TFakeWriterService&) = delete;

  // Raises EHttpServerError when the port is taken.
  void Start();
  // Cuts a slow answer short.
  void Stop();
  uint16_t Port() const { return FServer.Port(); }

  // From now on the writer requests whose path after "/writer" starts with
  // PathPrefix (every one for an empty prefix) are answered in Mode.
  void SetMode(TFakeWriterMode Mode, const std::string& PathPrefix = "");
  void SetSlowDelay(std::chrono::milliseconds Delay);
  std::vector<TFakeWriterRequest> Received() const;
  void ClearReceived();

 private:
  struct TAnswer {
    int Status = 200;
    TJSONObject Json;
  };

  void Handle(const THttpRequest& Req, THttpResponse& Res);
  void Control(const THttpRequest& Req, THttpResponse& Res);
  TAnswer Route(const THttpRequest& Req, const std::string& Path) const;
  const TJSONObject* FindRecord(const std::string& DB, const std::string& Id) const;
  TJSONObject FindByForm(const std::string& Body) const;
  // Waits the slow delay, or until the service stops (the server then sends nothing).
  void WaitSlow();

  TFakeWriterData FData;
  std::map<std::string, size_t> FIndex;  // normalised "articleHashId" to its place in the records
  mutable std::mutex FLock;
  std::condition_variable FStopped;
  bool FStopping = false;
  TFakeWriterMode FMode = fwmNormal;
  std::string FModePrefix;
  std::chrono::milliseconds FSlowDelay{1500};
  std::vector<TFakeWriterRequest> FReceived;
  THttpServer FServer;
};

}  // namespace zv
