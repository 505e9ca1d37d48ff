#include "fake_writer/fake_writer.h"

#include "core/runtime/text_conv.h"
#include "host/net/http_client.h"
#include "host/writer/writer_service.h"
#include "../net/raw_socket.h"
#include "support/test_env.h"

#include <gtest/gtest.h>

#include <spawn.h>
#include <sys/wait.h>

#include <csignal>

// POSIX leaves this declaration to the program; Spawn passes it on so that the child gets the same
// environment.
extern char** environ;

namespace zv {
namespace {

using namespace std::chrono_literals;

const std::string kFixture = "writer/records.json";
// The slash in the name is encoded, as a plain one would split it into two path segments.
const std::string kDB = "/writer/db/Lib%201%2F2";  // the database "Lib 1/2"

class FakeWriterTest : public ::testing::Test {
 protected:
  FakeWriterTest() : Data(ParseFakeWriterData(test::ReadFixture(kFixture))), Service(Data) {}
  uint16_t StartService() {
    Service.Start();
    return Service.Port();
  }

  std::string Record(size_t Index) const { return JSONToText(Data.Records[Index]); }
  std::string Get(const std::string& Target) { return Client.Get(Target).Body; }

  // The order of these three members matters. Service is built from Data, and the initializer of
  // Client starts Service to learn its port. Destruction runs the other way, so the client goes
  // before the service.
  const TFakeWriterData Data;
  TFakeWriterService Service;
  THttpClient Client{WriterServiceClientSettings(StartService())};
};

TEST_F(FakeWriterTest, ServesTheWriterRequestsFromItsRecords) {
  const std::string Ref1 = "/ref/0e1d7a2b-3c4d-4e5f-8a9b-0c1d2e3f4a5b";
  const std::string Ref2 = "/ref/9f8e7d6c-5b4a-4392-8170-6f5e4d3c2b1a";
  struct Case {
    std::string Target, Reply;
  };
  // The edit requests want the id in braces, plain or percent-encoded, while the fields requests
  // want it without. The wrong form, an unknown id or another database gives false for edit and an
  // empty object for fields. A field name that does not exist still returns the whole record.
  const Case Cases[] = {
      {"/writer/ref/selected/count", "{\"data\":2}"},
      {"/writer/db/current", "{\"data\":\"Lib 1/2\"}"},
      {"/writer/ref/selected", "{\"data\":[" + Record(0) + "," + Record(1) + "]}"},
      {"/writer/app/activate", "{\"data\":true}"},
      {"/writer/ref/search/msword", "{\"data\":true}"},
      {kDB + "/ref/%7B0e1d7a2b-3c4d-4e5f-8a9b-0c1d2e3f4a5b%7D/edit", "{\"data\":true}"},
      {kDB + "/ref/{11111111-2222-4333-8444-555555555555}/edit", "{\"data\":false}"},  // locked
      {kDB + Ref1 + "/edit", "{\"data\":false}"},                                      // no braces
      {"/writer/db/Other" + Ref1.substr(0, 5) + "{0e1d7a2b-3c4d-4e5f-8a9b-0c1d2e3f4a5b}/edit", "{\"data\":false}"},
      {kDB + Ref2 + "/fields/NoField", "{\"data\":" + Record(1) + "}"},
      {kDB + Ref1 + "/fields/_abstract", "{\"data\":" + Record(0) + "}"},
      {kDB + "/ref/{0e1d7a2b-3c4d-4e5f-8a9b-0c1d2e3f4a5b}/fields/NoField", "{}"},
      {kDB + "/ref/00000000-0000-4000-8000-000000000000/fields/NoField", "{}"},
      {"/writer/db/Lib%201" + Ref1 + "/fields/NoField", "{}"},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Target);
    EXPECT_EQ(Get(C.Target), C.Reply);
  }

  EXPECT_EQ(Client.PostForm("/writer/ref/find", {{u"author", u"Meier, A."}, {u"title", u"\u00DCber alles"}, {u"Year", u"2020"}})
                .Body,
            "{\"data\":{\"data\":{\"uid\":\"0E1D7A2B-3C4D-4E5F-8A9B-0C1D2E3F4A5B\"}}}");
  // Part of a title finds nothing, while the full title with author and year above does.
  EXPECT_EQ(Client.PostForm("/writer/ref/find", {{u"title", u"\u00DCber"}}).Body, "{}");
  for (const std::string Target : {"/writer/ref/unknown", "/elsewhere"})
    EXPECT_THROW(Get(Target), EHttpClientError) << Target;
}

TEST_F(FakeWriterTest, KeepsEveryWriterRequestInOrder) {
  Get("/writer/ref/selected/count");
  Client.PostForm("/writer/ref/find", {{u"title", u"a b"}});
  // A request that is answered with an error is recorded as well, together with its query.
  EXPECT_THROW(Get("/writer/nothing?x=1"), EHttpClientError);
  const std::vector<TFakeWriterRequest> Got = Service.Received();
  ASSERT_EQ(Got.size(), 3u);
  EXPECT_EQ(Got[0].Method + " " + Got[0].Target + " " + Got[0].Body, "GET /writer/ref/selected/count ");
  EXPECT_EQ(Got[1].Method + " " + Got[1].Target + " " + Got[1].Body, "POST /writer/ref/find title=a+b");
  EXPECT_EQ(Got[2].Method + " " + Got[2].Target + " " + Got[2].Body, "GET /writer/nothing?x=1 ");

  // Requests under /fake do not enter the record, so the count stays at three after this one.
  EXPECT_EQ(Get("/fake/requests"),
            "[{\"method\":\"GET\",\"target\":\"/writer/ref/selected/count\",\"body\":\"\"},"
            "{\"method\":\"POST\",\"target\":\"/writer/ref/find\",\"body\":\"title=a+b\"},"
            "{\"method\":\"GET\",\"target\":\"/writer/nothing?x=1\",\"body\":\"\"}]");
  EXPECT_EQ(Service.Received().size(), 3u);
  Service.ClearReceived();
  EXPECT_EQ(Get("/fake/requests"), "[]");
}

TEST_F(FakeWriterTest, AnswersInTheModeItIsToldTo) {
  const std::string Records = "[" + Record(0) + "," + Record(1) + "]";
  // Builds the expected records by cutting off the closing brace and adding a number: {"a":"b"}
  // becomes {"a":"b","citedCount":7}.
  const std::string Numbered =
      "[" + Record(0).substr(0, Record(0).size() - 1) + ",\"citedCount\":7}," + Record(1).substr(0, Record(1).size() - 1) +
      ",\"citedCount\":7}]";
  struct Case {
    TFakeWriterMode Mode;
    int Status;  // what the client raises with; 200: no failure
    std::string Reply;
  };
  const Case Cases[] = {
      {fwmNormal, 200, "{\"data\":" + Records + "}"},
      {fwmStatus500, 500, ""},
      {fwmNotJson, 200, "<html><body>Not JSON</body></html>"},
      {fwmJsonArray, 200, "[{\"data\":" + Records + "}]"},
      {fwmNonStringValue, 200, "{\"data\":" + Numbered + "}"},
      {fwmEmptyObject, 200, "{}"},
      {fwmDataNotArray, 200, "{\"data\":{\"records\":" + Records + "}}"},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(WToUtf8(EnumNames(C.Mode).Name(C.Mode)));
    Service.SetMode(C.Mode);
    // Either branch checks the status: a reply that arrives must belong to a case with 200, and an
    // exception must carry the status of its case. A missing failure therefore shows up too.
    try {
      EXPECT_EQ(Get("/writer/ref/selected"), C.Reply);
      EXPECT_EQ(C.Status, 200);
    } catch (const EHttpClientError& E) {
      EXPECT_EQ(E.Status(), C.Status);
    }
  }
  // Replies without records or an array under "data" stay as they are.
  for (const TFakeWriterMode Mode : {fwmNonStringValue, fwmDataNotArray}) {
    Service.SetMode(Mode);
    EXPECT_EQ(Get("/writer/db/current"), "{\"data\":\"Lib 1/2\"}");
  }
}

TEST_F(FakeWriterTest, ASlowAnswerComesAfterTheClientsTimeOut) {
  // The delay is left at its default here, which outlasts the client's time-out. Reaching FAIL
  // means that an answer came after all.
  Service.SetMode(fwmSlow);
  try {
    const auto Took = test::TimeOf([&] { Get("/writer/db/current"); });
    FAIL() << "answered after " << Took.count() << " ms";
  } catch (const EHttpClientError& E) {
    EXPECT_NE(E.Message().find(u"timed out"), WString::npos);
  }
  // The mode stays slow, but 100 ms is within the client's patience, so the normal reply arrives
  // late and intact.
  Service.SetSlowDelay(100ms);
  EXPECT_GE(test::TimeOf([&] { EXPECT_EQ(Get("/writer/db/current"), "{\"data\":\"Lib 1/2\"}"); }), 100ms);
}

// Every byte comes well within the read time-out, yet the call ends at its
// deadline; the service then goes on answering the next call on a new connection.
TEST_F(FakeWriterTest, ATricklingAnswerEndsTheCallAtItsDeadline) {
  THttpClientSettings Settings = WriterServiceClientSettings(Service.Port());
  Settings.CallTimeout = 1500ms;
  THttpClient Short(Settings);
  // Limited to /db, so that the count request at the end is answered normally.
  Service.SetMode(fwmTrickle, "/db");
  // Stays empty if the call returns without an exception, and the search for "timed out" then
  // fails.
  WString Message;
  const auto Took = test::TimeOf([&] {
    try {
      Short.Get("/writer/db/current");
    } catch (const EHttpClientError& E) {
      Message = E.Message();
    }
  });
  EXPECT_NE(Message.find(u"timed out"), WString::npos) << WToUtf8(Message);
  // The deadline is 1500 ms. The lower bound leaves 100 ms for coarse timers, and the upper one
  // leaves a second for a busy machine.
  EXPECT_GE(Took, 1400ms);
  EXPECT_LT(Took, 2500ms);
  EXPECT_EQ(Short.Get("/writer/ref/selected/count").Body, "{\"data\":2}");
}

TEST_F(FakeWriterTest, AModeCanHoldForOnePathAndBeSetOverHttp) {
  // The path is matched without the leading /writer and also covers what lies below it, so
  // /ref/selected takes in /ref/selected/count but not /db/current.
  Service.SetMode(fwmEmptyObject, "/ref/selected");
  EXPECT_EQ(Get("/writer/ref/selected/count"), "{}");
  EXPECT_EQ(Get("/writer/db/current"), "{\"data\":\"Lib 1/2\"}");

  // The mode's name is accepted in lower case. The new setting replaces the earlier one, which is
  // why the count request below gets its normal answer again.
  EXPECT_EQ(Client.PostForm("/fake/mode", {{u"mode", u"notjson"}, {u"path", u"/db"}}).Body, "{\"data\":true}");
  EXPECT_EQ(Get("/writer/db/current"), "<html><body>Not JSON</body></html>");
  EXPECT_EQ(Get("/writer/ref/selected/count"), "{\"data\":2}");
  EXPECT_THROW(Client.PostForm("/fake/mode", {{u"mode", u"Sideways"}}), EHttpClientError);
}

TEST(FakeWriterData, BrokenDataIsRefusedWithAClearMessage) {
  struct Case {
    std::string Json, Message;
  };
  // Apart from the first, the inputs are valid JSON objects with a single fault, so each message
  // can be tied to one check.
  const Case Cases[] = {
      {"not JSON", "fake writer data: not a JSON object"},
      {"{\"records\": []}", "fake writer data: \"db\" is missing or not a text"},
      {"{\"db\": \"D\", \"records\": {}}", "fake writer data: \"records\" is missing or not an array"},
      {"{\"db\": \"D\", \"records\": [{\"title\": \"t\"}]}",
       "fake writer data: a record is not an object with a text \"articleHashId\""},
      {"{\"db\": \"D\", \"records\": [], \"selected\": \"a\"}", "fake writer data: \"selected\" is not an array"},
      {"{\"db\": \"D\", \"records\": [], \"locked\": [1]}", "fake writer data: \"locked\" holds a non-text"},
  };
  for (const Case& C : Cases) {
    try {
      ParseFakeWriterData(C.Json);
      ADD_FAILURE() << C.Json;
    } catch (const EKV& E) {
      EXPECT_EQ(WToUtf8(E.Message()), C.Message);
    }
  }
  EXPECT_THROW(LoadFakeWriterData("/nonexistent/records.json"), EKV);
}

// Runs the program with Args; its standard output comes through Output.
pid_t Spawn(const std::vector<std::string>& Args, int& Output) {
  int Pipe[2];
  if (pipe(Pipe) != 0) return -1;
  posix_spawn_file_actions_t Actions;
  posix_spawn_file_actions_init(&Actions);
  // The child writes its standard output into the pipe and does not need the reading end.
  posix_spawn_file_actions_adddup2(&Actions, Pipe[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&Actions, Pipe[0]);
  std::vector<char*> Argv;
  std::string Program = ZV_FAKE_WRITER_EXE;
  Argv.push_back(Program.data());
  // The argument array needs writable strings, and these copies have to live until posix_spawn
  // returns.
  std::vector<std::string> Copies = Args;
  for (std::string& A : Copies) Argv.push_back(A.data());
  Argv.push_back(nullptr);
  pid_t Pid = -1;
  // posix_spawn returns an error number instead of setting errno, so anything but 0 is a failure.
  if (posix_spawn(&Pid, Program.c_str(), &Actions, nullptr, Argv.data(), environ) != 0) Pid = -1;
  posix_spawn_file_actions_destroy(&Actions);
  // If the parent kept its writing end open, a reader would not see the end of the output when the
  // child exits. The reading end passes to the caller, who has to close it.
  close(Pipe[1]);
  Output = Pipe[0];
  return Pid;
}

// One line of Fd, waiting at most 5 s for each byte.
std::string ReadLine(int Fd) {
  // Reads single bytes so that nothing after the line break is taken from the pipe. A time-out or
  // the end of the output returns what has come so far.
  std::string Line;
  char C = 0;
  pollfd P{Fd, POLLIN, 0};
  while (::poll(&P, 1, 5000) > 0 && ::read(Fd, &C, 1) == 1 && C != '\n') Line += C;
  return Line;
}

int ExitCode(pid_t Pid) {
  int Status = 0;
  waitpid(Pid, &Status, 0);
  // A process killed by a signal gives -1, which keeps it apart from any real exit code.
  return WIFEXITED(Status) ? WEXITSTATUS(Status) : -1;
}

TEST(FakeWriterProgram, ServesARecordsFileUntilItIsTerminated) {
  const std::string Records = std::string(ZV_FIXTURES_DIR) + "/" + kFixture;
  int Output = -1;
  // Port 0 lets the system pick a free port, so the real one has to be read from the program's
  // first line of output.
  const pid_t Pid = Spawn({Records, "--port", "0", "--mode", "EmptyObject", "--only", "/ref"}, Output);
  ASSERT_GT(Pid, 0);
  const test::TRawSocket Out(Output);  // closes the pipe at the end
  const std::string Banner = ReadLine(Output);
  ASSERT_EQ(Banner.rfind("listening on port ", 0), 0u) << Banner;
  // The text before the number is 18 characters long, so "listening on port 40123" gives 40123.
  const uint16_t Port = static_cast<uint16_t>(std::stoi(Banner.substr(18)));
  THttpClient Client(WriterServiceClientSettings(Port));
  EXPECT_EQ(Client.Get("/writer/ref/selected/count").Body, "{}");
  EXPECT_EQ(Client.Get("/writer/db/current").Body, "{\"data\":\"Lib 1/2\"}");
  kill(Pid, SIGTERM);
  // Code 0 shows that the program handles SIGTERM and ends by itself, as the signal's default
  // action would give -1 here.
  EXPECT_EQ(ExitCode(Pid), 0);

  struct Case {
    std::vector<std::string> Args;
    int Exit;
  };
  // Bad arguments end with 2: no records file, an option without its value, or an unknown mode. A
  // records file that cannot be loaded ends with 1.
  const Case Failures[] = {{{}, 2}, {{Records, "--port"}, 2}, {{Records, "--mode", "Sideways"}, 2},
                           {{"/nonexistent.json", "--port", "0"}, 1}};
  for (const Case& C : Failures) {
    int Ignored = -1;
    const pid_t Failing = Spawn(C.Args, Ignored);
    close(Ignored);
    EXPECT_EQ(ExitCode(Failing), C.Exit) << C.Args.size();
  }
}

}  // namespace
}  // namespace zv
