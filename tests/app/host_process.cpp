/*
 * Starts the host and the fake writer service as child processes for the end-to-end tests and
 * waits until each can be used. SetUp checks that both fixed ports are free before it prepares the
 * data root; StartWriter and StartHost then spawn their executables and poll them, and StopHost
 * ends the host by request. Children inherit this process's environment as it is at the spawn, so
 * variables, settings and files have to be in place before a start. TChild records the exit status
 * once and kills a child that still runs when the object goes.
 */
#include "app/host_process.h"

#include "core/files/file_io.h"
#include "core/runtime/text_conv.h"
#include "model/settings/addin_config.h"

#include <boost/asio/ip/tcp.hpp>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <thread>

extern char** environ;

namespace zv::test {

namespace {

namespace asio = boost::asio;
namespace fs = std::filesystem;

// Enciphers every file of Source ending in Ext into Dest, its name ending in NewExt.
void EncipherFolder(const fs::path& Source, const std::string& Ext, const fs::path& Dest, const std::string& NewExt) {
  fs::create_directories(Dest);
  for (const fs::directory_entry& Entry : fs::directory_iterator(Source)) {
    // extension() includes the dot, so Ext has to be given as ".txt".
    if (Entry.path().extension() != Ext) continue;
    std::ifstream In(Entry.path(), std::ios::binary);
    const std::string Text((std::istreambuf_iterator<char>(In)), std::istreambuf_iterator<char>());
    // stem() drops only the last extension: "a.b.txt" becomes "a.b.dat".
    const fs::path Target = Dest / (Entry.path().stem().string() + NewExt);
    KVStrToFile8(Utf8ToW(Target.string()), UTF8DecodeEx(Text), true);
  }
}

std::string ReadFile(const std::string& FileName) {
  std::ifstream In(FileName, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(In), std::istreambuf_iterator<char>());
}

// True when something accepts a TCP connection on the loopback port. With Ec passed, a refused
// connection is a plain false instead of an exception; the socket closes on return.
bool Answers(uint16_t Port) {
  asio::io_context Io;
  asio::ip::tcp::socket Socket(Io);
  boost::system::error_code Ec;
  Socket.connect({asio::ip::make_address("127.0.0.1"), Port}, Ec);
  return !Ec;
}

}  // namespace

const char* const kRecordIds[3] = {"0E1D7A2B-3C4D-4E5F-8A9B-0C1D2E3F4A5B", "1A2B3C4D-5E6F-4A7B-8C9D-0E1F2A3B4C5D",
                                   "2B3C4D5E-6F7A-4B8C-9D0E-1F2A3B4C5D6E"};

// Selected holds indexes into kRecordIds, so 0 to 2. {0, 2} ends the JSON with the first and third
// ID in "selected", parted by a comma; an empty vector gives "selected": [].
std::string ThreeRecords(const std::vector<int>& Selected) {
  std::string Json = R"({"db": "Lib 1", "records": [
    {"key": "Journal Article", "articleHashId": ")" + std::string(kRecordIds[0]) +
                     R"(", "title": "Alpha study", "author": "Meier, Anna", "year": "2020"},
    {"key": "Journal Article", "articleHashId": ")" + std::string(kRecordIds[1]) +
                     R"(", "title": "Beta study", "author": "Zhang, Wei", "year": "2018"},
    {"key": "Journal Article", "articleHashId": ")" + std::string(kRecordIds[2]) +
                     R"(", "title": "Gamma study", "author": "Brown, Carl", "year": "2021"}],
    "selected": [)";
  for (size_t I = 0; I < Selected.size(); ++I) Json += (I ? ", \"" : "\"") + std::string(kRecordIds[Selected[I]]) + "\"";
  return Json + "]}";
}

std::vector<std::string> FieldTexts(const addin::TAddinClient& C) {
  std::vector<std::string> Texts;
  for (const addin::TDocItem* Field : C.Document().Fields()) Texts.push_back(Field->Text());
  return Texts;
}

addin::TJson Types(const addin::TCommandRun& Run) { return Run.Summary()["types"]; }

TChild::TChild(const std::string& Program, const std::vector<std::string>& Args, const std::string& Output) {
  // Argv points into these strings, so the pointers are taken only once Copies is complete:
  // growing the vector later could move them. The program comes first, as argv[0].
  std::vector<std::string> Copies{Program};
  Copies.insert(Copies.end(), Args.begin(), Args.end());
  std::vector<char*> Argv;
  for (std::string& A : Copies) Argv.push_back(A.data());
  Argv.push_back(nullptr);
  posix_spawn_file_actions_t Actions;
  posix_spawn_file_actions_init(&Actions);
  // Only standard output is redirected; standard error stays that of the test. An earlier file of
  // that name is emptied.
  if (!Output.empty())
    posix_spawn_file_actions_addopen(&Actions, STDOUT_FILENO, Output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  // No PATH search is made, so Program has to be a path. After a failed spawn the -1 makes
  // Running() false and Wait() return nothing at once.
  if (posix_spawn(&FPid, Program.c_str(), &Actions, nullptr, Argv.data(), environ) != 0) FPid = -1;
  posix_spawn_file_actions_destroy(&Actions);
}

TChild::~TChild() {
  // Running() also reaps a child that has already ended, so the signal cannot hit another process
  // that has since got the same ID. The Wait after SIGKILL leaves no zombie behind.
  if (!Running()) return;
  kill(FPid, SIGKILL);
  Wait(std::chrono::seconds(10));
}

// Polls every 20 ms and keeps the result in FExit, because an ended process can be reaped only
// once; later calls return the kept value. The status is checked before the time, so a zero
// timeout still looks once.
std::optional<int> TChild::Wait(std::chrono::milliseconds Timeout) {
  const auto End = std::chrono::steady_clock::now() + Timeout;
  while (!FExit && FPid > 0) {
    int Status = 0;
    if (waitpid(FPid, &Status, WNOHANG) == FPid) {
      // Exit code 3 gives 3, an end by SIGKILL gives -9.
      FExit = WIFEXITED(Status) ? WEXITSTATUS(Status) : -WTERMSIG(Status);
      break;
    }
    if (std::chrono::steady_clock::now() > End) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return FExit;
}

bool TChild::Running() { return FPid > 0 && !Wait(std::chrono::milliseconds(0)); }

// A failed ASSERT returns from this function only, so a derived SetUp has to check
// HasFatalFailure() before it goes on.
void HostTest::SetUp() {
  // A test on ports another program holds (a host of another checkout) would
  // talk to that program, and stop it.
  ASSERT_FALSE(Answers(7799)) << "another program listens on the host's port";
  ASSERT_FALSE(Answers(49528)) << "another program listens on the writer service's port";
  DataRoot = Home.MakeDataRoot();
  EncipherFolder(fs::path(ZV_FIXTURES_DIR) / "writer", ".txt", fs::path(DataRoot) / "Config", ".dat");
  // Without this file the host speaks Chinese.
  Home.WriteFile("ZorvikWpsAddin/SystemInfo.dat", R"({"dpi": 96, "language": "English"})");
  // Lets Qt run without a display; the children inherit it.
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
}

// Resets the settings object before and after, so that Change does not build on what an earlier
// use left in this process, and nothing of this change stays behind. The host gets the settings
// through the saved file, so call this before StartHost.
void HostTest::WriteUserSettings(const std::function<void(TKVConfigAddinUser&)>& Change) {
  ResetConfigAddinUser();
  Change(ConfigAddinUser());
  ConfigAddinUser().Save();
  ResetConfigAddinUser();
}

void HostTest::StartWriter(const std::string& RecordsJson, const std::vector<std::string>& Args) {
  const std::string File = Home.WriteFile("records.json", RecordsJson);
  std::vector<std::string> All{File};
  All.insert(All.end(), Args.begin(), Args.end());
  // emplace destroys an earlier child first, which kills it and frees the port for the new one.
  Writer.emplace(ZV_FAKE_WRITER_EXE, All);
  // At most 250 waits of 20 ms, about 5 s.
  for (int I = 0; I < 250 && !Answers(49528); ++I) std::this_thread::sleep_for(std::chrono::milliseconds(20));
  ASSERT_TRUE(Writer->Running());
}

void HostTest::StartHost(const std::string& DialogScript, const std::string& Log) {
  std::vector<std::string> Args;
  if (!DialogScript.empty()) Args = {"--dialog-script", Home.WriteFile("dialogs.json", DialogScript)};
  Host.emplace(ZV_HOST_EXE, Args, Log);
  // Ready means a 200 from /status, not just an open port. The wait is 1000 times 20 ms, about 20
  // s plus the requests; checking the process in each round ends it early when the host dies.
  for (int I = 0; I < 1000 && RawHttp("GET", "/status").Status != 200; ++I) {
    ASSERT_TRUE(Host->Running()) << "the host ended at its start";
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}

void HostTest::StopHost() {
  EXPECT_EQ(Client().Query("stop"), "Stop Zorvik Http Host");
  // A timeout gives no value and an end by a signal a negative one, so both fail the comparison
  // with 0.
  EXPECT_EQ(Host->Wait(std::chrono::seconds(20)), 0);
}

addin::TClientSettings HostTest::ClientSettings() const {
  addin::TClientSettings Settings;
  Settings.DataRoot = DataRoot;
  return Settings;
}

addin::TAddinClient HostTest::Client(const std::string& DocumentJson) const {
  return addin::TAddinClient(ClientSettings(), addin::TAddinDocument::FromJson(addin::TJson::parse(DocumentJson)));
}

void ExpectCors(const TRawAnswer& A) {
  static const TRawHeaders Cors = {{"Access-Control-Allow-Origin", "*"},
                                   {"Access-Control-Allow-Methods", "POST, GET, OPTIONS"},
                                   {"Access-Control-Allow-Headers", "Content-Type, X-Requested-With"},
                                   {"Access-Control-Allow-Credentials", "true"},
                                   {"Access-Control-Max-Age", "1728000"}};
  // Has to stop the check here when headers are missing, or the range below would run past the
  // end. Further headers after these are allowed.
  ASSERT_GE(A.Headers.size(), Cors.size());
  EXPECT_EQ(TRawHeaders(A.Headers.begin(), A.Headers.begin() + Cors.size()), Cors);
}

void ExpectFreshKey(const std::string& DataRoot) {
  struct stat Key {};
  ASSERT_EQ(stat((DataRoot + "cipher.key").c_str(), &Key), 0);
  EXPECT_EQ(Key.st_mode & 0777, 0600u);
  const std::string Hex = ReadFile(DataRoot + "cipher.key");
  EXPECT_EQ(Hex.size(), 33u);
  // The first character that is no lowercase hexadecimal digit has to stand at index 32, after
  // digits 0 to 31. With the size of 33 it is also the last one; uppercase digits fail.
  EXPECT_EQ(Hex.find_first_not_of("0123456789abcdef"), 32u) << "not 32 hexadecimal digits and a line end";
  WString FieldDefs;
  // The test process itself deciphers the file. The suites that call this unset ZV_CIPHER_KEY in
  // their SetUp, so the key has to come from the data root.
  ASSERT_TRUE(KVFileToStr8(Utf8ToW(DataRoot + "Config/FieldDefsSys.dat"), FieldDefs, true));
  EXPECT_EQ(WToUtf8(FieldDefs), ReadFile(std::string(ZV_SHIPPED_STYLES) + "../Config/FieldDefsSys.dat"));
}

}  // namespace zv::test
