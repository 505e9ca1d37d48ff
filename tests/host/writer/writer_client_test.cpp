/*
 * Drives the writer client against a fake service on a local port and checks both what it returns
 * and which requests it sends. The fixture installs the configuration files, drops cached state,
 * starts the service and gives its port to a fresh THostManager. Most tests then call the manager
 * and compare the recorded requests in order. Malformed replies come from a small server built for
 * each case, and the parameterised suite at the end runs each operation under each failure mode of
 * the fake service. Outcome turns results and exceptions into short strings, so one table can hold
 * both.
 */
#include "host/writer/writer_client.h"

#include "core/messages/warnings.h"
#include "core/protocol/net_mode.h"
#include "core/runtime/text_conv.h"
#include "core/text/guid_text.h"
#include "fake_writer/fake_writer.h"
#include "host/writer/translated_zv_fields.h"
#include "model/meta/meta_test_util.h"
#include "support/scripted_ui.h"
#include "support/test_env.h"
#include "../net/raw_socket.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>

namespace zv {
namespace {

using namespace std::chrono_literals;

const WString kNotStarted = u"KivrelWeb is not started. Please start it first";
// The space and the slash make the encoding visible in the paths below: "Lib 1/2" must be sent as
// "Lib%201%2F2", or the slash would split it into two path segments.
const WString kDB = u"Lib 1/2";
const std::string kDBPath = "/writer/db/Lib%201%2F2";
const std::string kRecord0Path = kDBPath + "/ref/0e1d7a2b-3c4d-4e5f-8a9b-0c1d2e3f4a5b";
// Given in upper case while the expected paths hold lower case; the GUID is formatted anew for the
// request.
const TGUID kRecord0 = WideStringToGUID(u"0E1D7A2B-3C4D-4E5F-8A9B-0C1D2E3F4A5B");
const TGUID kLocked = WideStringToGUID(u"11111111-2222-4333-8444-555555555555");

// The map fixtures, enciphered with the test key into the configuration folder.
void WriteMaps() {
  // Also used in the middle of a test to put back a map file that the test has removed.
  test::WriteConfigFixture(u"TranslatedZVFields.dat", "writer/TranslatedZVFields.txt");
  test::WriteConfigFixture(u"TranslatedZVTemplate.dat", "writer/TranslatedZVTemplate.txt");
}

// A reference as a citation keeps it: the database it came from and its GUID.
TItemPtr<TFmtReference> Cited(const WString& DBUID, const TGUID& UID) {
  // Callers may pass *Cited(...) straight into a call: the temporary pointer lives until the end
  // of the full expression, so the reference outlasts the call. Only the two identifying values
  // are set here, so whatever else a test finds in it came from the service.
  TItemPtr<TFmtReference> Ref = MakeItem<TFmtReference>();
  Ref->DBUID = DBUID;
  Ref->SetUID(UID);
  return Ref;
}

const std::string NS = "not started";
const std::string IC = "invalid cast";
// Has the form that Outcome gives an EWriterServiceError, so the tables can compare it as a whole
// string.
const std::string ND = "error: The writer service's reply has no \"data\"";

std::string Text(const WString& S) { return WToUtf8(S); }
std::string Text(bool B) { return B ? "true" : "false"; }

// How a call ended: its result, or the kind of its failure.
std::string Outcome(const std::function<std::string()>& Call) {
  // The message type is shared state that outlives a call. Without clearing it, a "Warning" left
  // by an earlier call could make a later failure count as "not started".
  NetMode().FMsgType.clear();
  try {
    return Call();
  } catch (const EWarning& E) {
    // "not started" needs both the exact text and the message type "Warning"; if either differs,
    // the full message is returned and the comparison shows it.
    return E.Message() == kNotStarted && NetMode().FMsgType == u"Warning" ? NS : "warning " + Text(E.Message());
  } catch (const EInvalidCast&) {
    return IC;
  } catch (const EWriterServiceError& E) {
    return "error: " + Text(E.Message());
  } catch (const EHttpClientError& E) {
    // Status 0 stands for a request that got no HTTP answer, as the slow mode of FindSpecReference
    // shows with "http 0".
    return "http " + std::to_string(E.Status());
  } catch (const EConvertError& E) {
    return "convert error: " + Text(E.Message());
  }
}

class WriterClientTest : public test::HomeTest {
 protected:
  // The files are written before Reset, so the first use after it loads this test's maps and not
  // those cached by an earlier test. The manager is made last, when the service is running and its
  // port can be passed on.
  void SetUp() override {
    Home.MakeDataRoot();
    test::WriteConfigFixture(u"FieldDefsSys.dat", "items/FieldDefsSys.xml");
    WriteMaps();
    Reset();
    Service.Start();
    Manager = std::make_unique<THostManager>(Service.Port());
  }
  void TearDown() override {
    Service.Stop();
    // A test may install a chooser that captures one of its local variables by reference, so it
    // must not outlive the test.
    SetStyleChooser(nullptr);
    Reset();
  }
  static void Reset() {
    ResetMetaDataMgr();
    ResetTranslatedZVFieldsMap();
    ResetNetMode();
  }

  // What the service got, one "METHOD target body" a request.
  std::vector<std::string> Requests() const {
    std::vector<std::string> List;
    for (const TFakeWriterRequest& R : Service.Received())
      List.push_back(R.Method + " " + R.Target + (R.Body.empty() ? "" : " " + R.Body));
    return List;
  }

  // Members are destroyed in reverse order, so the manager goes before the service it talks to.
  TFakeWriterService Service{ParseFakeWriterData(test::ReadFixture("writer/records.json"))};
  std::unique_ptr<THostManager> Manager;
};

TEST_F(WriterClientTest, ReadsTheSelectedRecordsThroughTheFieldMap) {
  EXPECT_EQ(Manager->GetReferenceSelectionCount(), 2);
  TFmtReferences& Refs = Manager->GetSelectedReferences();
  ASSERT_EQ(Refs.Count(), 2);

  TFmtReference& Article = *Refs.Items(0);
  EXPECT_EQ(Article.UID(), kRecord0);
  EXPECT_EQ(Article.DBUID, kDB);
  EXPECT_EQ(Article.MetaTemplateName(), u"Journal");
  EXPECT_EQ(Article.Title(), u"\u00DCber alles");
  EXPECT_EQ(Article.Author(), u"Meier, A.");
  EXPECT_EQ(Article.Year(), 2020);
  // Names the map does not know keep the kind in front, "key" included.
  EXPECT_EQ(Article.GetValues(u"Journal Article_volume"), u"12");
  EXPECT_EQ(Article.GetValues(u"Journal Article_key"), u"Journal Article");

  // No "key": the kind "Generic", which the template map does not name.
  TFmtReference& Untitled = *Refs.Items(1);
  EXPECT_EQ(Untitled.UID(), WideStringToGUID(u"9F8E7D6C-5B4A-4392-8170-6F5E4D3C2B1A"));
  EXPECT_EQ(Untitled.MetaTemplateName(), u"Generic");
  EXPECT_EQ(Untitled.Title(), u"Untitled");
  EXPECT_EQ(Untitled.GetDetails().Count(), 0);  // "pages" was null

  // Reading the selection takes two requests: the current database first, which becomes the DBUID
  // of each reference, then the records. The count is a request of its own.
  EXPECT_EQ(Requests(), (std::vector<std::string>{"GET /writer/ref/selected/count", "GET /writer/db/current",
                                                   "GET /writer/ref/selected"}));
}

TEST_F(WriterClientTest, LargeFieldsStayBehindAndAreFetchedOneAtATime) {
  const struct {
    WString Field, Value;
  } Huge[] = {{u"_abstract", u"A long abstract"}, {u"_notes", u"My notes"}, {u"_ref_cite", u"Cited text"}};
  // Reading the selection leaves these fields empty; the loop further down gets their values one
  // request at a time.
  TFmtReference& Selected = *Manager->GetSelectedReferences().Items(0);
  for (const auto& H : Huge) EXPECT_EQ(Selected.GetValues(H.Field), u"") << WToUtf8(H.Field);

  const TItemPtr<TFmtReference> Ref = Cited(kDB, kRecord0);
  // Drops the requests of the selection, so that Requests()[0] below is the first field fetch.
  Service.ClearReceived();
  for (const auto& H : Huge) EXPECT_EQ(Manager->GetReferenceField(*Ref, H.Field), H.Value);
  EXPECT_EQ(Manager->GetReferenceField(*Ref, u"_isbn"), u"");    // no member maps to it
  EXPECT_EQ(Manager->GetReferenceField(*Ref, u"_ABSTRACT"), u"");  // letter case counts here
  EXPECT_EQ(Requests()[0], "GET " + kRecord0Path + "/fields/_abstract");

  // A refresh keeps them.
  ASSERT_TRUE(Manager->UpdateReference(*Ref));
  EXPECT_EQ(Ref->GetValues(u"_notes"), u"My notes");
}

TEST_F(WriterClientTest, TheRequestsNameRecordsByLowerCaseGuidsAndEncodedDatabases) {
  TItemPtr<TFmtReference> Ref = Cited(kDB, kRecord0);
  Manager->Activate();
  Manager->ShowSearchWindow(u"ignored");
  EXPECT_TRUE(Manager->UpdateReference(*Ref));
  EXPECT_TRUE(Manager->EditReference(*Ref));
  EXPECT_EQ(Manager->GetReferenceField(*Ref, u"_abstract"), u"A long abstract");
  // UpdateReference sends one request, with the field name NoField, and takes the whole record
  // from the reply. EditReference sends two: the edit, whose GUID stands in braces, and then the
  // same refresh. The text given to ShowSearchWindow appears in no request.
  EXPECT_EQ(Requests(), (std::vector<std::string>{
                            "GET /writer/app/activate",
                            "GET /writer/ref/search/msword",
                            "GET " + kRecord0Path + "/fields/NoField",
                            "GET " + kDBPath + "/ref/{0e1d7a2b-3c4d-4e5f-8a9b-0c1d2e3f4a5b}/edit",
                            "GET " + kRecord0Path + "/fields/NoField",
                            "GET " + kRecord0Path + "/fields/_abstract",
                        }));

  // A database ID from a document stays one path segment.
  Service.ClearReceived();
  // Slashes, "?" and "#" are all percent-encoded, so the text can neither climb to another path
  // nor start a query. The last letter becomes its two UTF-8 bytes, %C3%A9.
  Ref->DBUID = u"x/../../app/activate?y=1#z \u00E9";
  EXPECT_FALSE(Manager->UpdateReference(*Ref));
  EXPECT_EQ(Requests(), (std::vector<std::string>{
                            "GET /writer/db/x%2F..%2F..%2Fapp%2Factivate%3Fy%3D1%23z%20%C3%A9"
                            "/ref/0e1d7a2b-3c4d-4e5f-8a9b-0c1d2e3f4a5b/fields/NoField"}));
}

TEST_F(WriterClientTest, ASegmentThatCannotBeSentIsRefusedBeforeAnyRequest) {
  struct Case {
    WString DBUID, Field, Message;
  };
  const WString Empty = u"Cannot ask the writer service: the database ID is empty";
  const WString Control = u"Cannot ask the writer service: the database ID holds a control character";
  // The control characters covered are those below U+0020, U+007F and the range after it, here
  // U+0085. The space in kDB is accepted.
  const Case Cases[] = {
      {u"", u"_notes", Empty},
      {u"Lib\n1", u"_notes", Control},
      {u"Lib\u007F", u"_notes", Control},
      {u"Lib\u0085", u"_notes", Control},
      {kDB, u"", u"Cannot ask the writer service: the field name is empty"},
      {kDB, u"_no\ttes", u"Cannot ask the writer service: the field name holds a control character"},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(WToUtf8(C.DBUID + u"|" + C.Field));
    TItemPtr<TFmtReference> Ref = Cited(C.DBUID, kRecord0);
    // The field fetch must stay first: for a bad field name Refusing is 1, so only Calls[0] runs.
    // For a bad database ID it is 3 and each call must refuse.
    const std::vector<std::function<void()>> Calls = {
        [&] { Manager->GetReferenceField(*Ref, C.Field); },
        [&] { Manager->UpdateReference(*Ref); },
        [&] { Manager->EditReference(*Ref); },
    };
    // A good field name with a bad database is refused by every call; a bad
    // field name only by the field fetch.
    const size_t Refusing = C.DBUID == kDB ? 1 : Calls.size();
    for (size_t I = 0; I < Refusing; ++I) {
      try {
        Calls[I]();
        ADD_FAILURE() << "call " << I << " was sent";
      } catch (const EWriterServiceError& E) {
        EXPECT_EQ(E.Message(), C.Message);
      }
    }
  }
  // Checked once after all cases, so a single request sent by any refused call would show up here.
  EXPECT_EQ(Requests(), std::vector<std::string>());
}

TEST_F(WriterClientTest, FindsARecordByContentInTheLastSelectionsDatabase) {
  // Without a selection read first there is no database to read the record from.
  EXPECT_THROW(Manager->FindSpecReference(u"", u"\u00DCber alles", 2020), EWriterServiceError);
  // Reading the selection also makes the manager remember the current database, which the search
  // below uses for the record it finds.
  Manager->GetSelectedReferences();
  Service.ClearReceived();

  const TItemPtr<TFmtReference> Found = Manager->FindSpecReference(u"", u"\u00DCber alles", 2020);
  ASSERT_NE(Found, nullptr);
  EXPECT_EQ(Found->UID(), kRecord0);
  EXPECT_EQ(Found->DBUID, kDB);
  EXPECT_EQ(Found->GetValues(u"_abstract"), u"A long abstract");
  EXPECT_EQ(Manager->FindSpecReference(u"Nobody", u"", 1999), nullptr);
  // An empty criterion is left out of the form: the first search has no author, the second no
  // title. Spaces become "+" in this body, not %20 as in a path. A hit is followed by a GET for
  // the record; the search for "Nobody" ends after its POST.
  EXPECT_EQ(Requests(), (std::vector<std::string>{"POST /writer/ref/find title=%C3%9Cber+alles&Year=2020",
                                                   "GET " + kRecord0Path + "/fields/NoField",
                                                   "POST /writer/ref/find author=Nobody&Year=1999"}));
}

TEST_F(WriterClientTest, ARecordTheEditorCannotOpenIsReportedInAWarningBox) {
  test::InstalledScriptedUI UI;
  TItemPtr<TFmtReference> Open = Cited(kDB, kRecord0);
  EXPECT_TRUE(Manager->EditReference(*Open));
  EXPECT_TRUE(UI->Boxes.empty());

  TItemPtr<TFmtReference> Locked = Cited(kDB, kLocked);
  // The result is true although the editor could not open the record: the failure goes to the box,
  // and the refresh that follows still succeeds.
  EXPECT_TRUE(Manager->EditReference(*Locked));
  ASSERT_EQ(UI->Boxes.size(), 1u);
  EXPECT_EQ(UI->Boxes[0].Msg, u"Fail to locate the record in current database or be modifying  in Zorvik.");
  EXPECT_EQ(UI->Boxes[0].DlgType, mtWarning);
  // Refreshed all the same.
  EXPECT_EQ(Locked->Title(), u"Locked book");
  EXPECT_EQ(Locked->MetaTemplateName(), u"Book");
  EXPECT_EQ(Requests().back(), "GET " + kDBPath + "/ref/11111111-2222-4333-8444-555555555555/fields/NoField");
}

TEST_F(WriterClientTest, AnUnknownRecordLeavesTheReferenceAsItWas) {
  TItemPtr<TFmtReference> Ref = Cited(kDB, WideStringToGUID(u"00000000-0000-4000-8000-000000000000"));
  Ref->SetTitle(u"Kept");
  Ref->CitPages = u"12";
  EXPECT_FALSE(Manager->UpdateReference(*Ref));
  EXPECT_EQ(Ref->Title(), u"Kept");
  EXPECT_EQ(Ref->CitPages, u"12");
  // Asking for a field of an unknown record gives an empty text and does not throw.
  EXPECT_EQ(Manager->GetReferenceField(*Ref, u"_notes"), u"");
}

TEST_F(WriterClientTest, OperationsWithoutARequestAnswerAtOnce) {
  EXPECT_EQ(Manager->GetNoteSelectionCount(), 1);
  EXPECT_EQ(Manager->GetSelectedNoteRTF(0), "");
  Manager->CloseHost();
  Manager->EnsureHost();
  Manager->StartHost();
  EXPECT_EQ(Manager->SelectStyle(), u"");  // no browser installed
  int Shown = 0;
  // Captures Shown by reference; TearDown removes the chooser, but only after this variable is
  // gone, so nothing may call SelectStyle in between.
  SetStyleChooser([&Shown] {
    ++Shown;
    return WString(u"Chicago");
  });
  EXPECT_EQ(Manager->SelectStyle(), u"Chicago");
  EXPECT_EQ(Shown, 1);
  EXPECT_EQ(Requests(), std::vector<std::string>());
}

TEST_F(WriterClientTest, AMissingMapFileFailsEveryRecordReadUntilItExists) {
  const std::vector<std::function<void()>> Reads = {
      [&] { Manager->GetSelectedReferences(); },
      [&] { Manager->UpdateReference(*Cited(kDB, kRecord0)); },
      [&] { Manager->GetReferenceField(*Cited(kDB, kRecord0), u"_notes"); },
      [&] { Manager->EditReference(*Cited(kDB, kRecord0)); },
      [&] { Manager->FindSpecReference(u"Meier, A.", u"", 2020); },
  };
  for (const WString File : {u"TranslatedZVFields.dat", u"TranslatedZVTemplate.dat"}) {
    SCOPED_TRACE(WToUtf8(File));
    // A loaded map stays cached, so without this reset the removed file would go unnoticed and the
    // reads would succeed.
    ResetTranslatedZVFieldsMap();
    std::filesystem::remove(WToUtf8(ConfigPath() + File));
    for (size_t I = 0; I < Reads.size(); ++I) {
      try {
        Reads[I]();
        ADD_FAILURE() << "read " << I << " without the map";
      } catch (const EDecodeFileError& E) {
        EXPECT_EQ(E.Message(), u"Config file broken:\r\n\r\n" + File + u"\r\n\r\nyou need to reinstall");
      }
    }
    // Counting needs no map.
    EXPECT_EQ(Manager->GetReferenceSelectionCount(), 2);
    WriteMaps();
    // No reset comes before this: a failed load is not remembered, so the restored file is picked
    // up on the next read. The order matters too, as the first read sets the database that the
    // search at the end needs.
    for (const auto& Read : Reads) EXPECT_NO_THROW(Read());
  }
}

// Replies of a peer that answers each path with a body of its own.
TEST_F(WriterClientTest, RepliesAreCheckedBeforeTheirValuesAreUsed) {
  struct Case {
    std::map<std::string, std::string> Bodies;  // by path after "/writer"
    std::function<std::string(THostManager&)> Call;
    std::string Outcome;
  };
  const auto Count = [](THostManager& M) { return std::to_string(M.GetReferenceSelectionCount()); };
  const auto FirstTitle = [](THostManager& M) { return Text(M.GetSelectedReferences().Items(0)->Title()); };
  const auto Find = [](THostManager& M) {
    M.FindSpecReference(u"", u"T", 2020);
    return std::string("found");
  };
  const auto Field = [](THostManager& M) { return Text(M.GetReferenceField(*Cited(kDB, kRecord0), u"_notes")); };
  // An unfinished piece of JSON: each case that uses it adds one more member and closes the
  // record, the array and the object with "}]}".
  const std::string Selection = "{\"data\":[{\"articleHashId\":\"0e1d7a2b-3c4d-4e5f-8a9b-0c1d2e3f4a5b\",";
  // The count must fit a signed 32-bit integer: -1 passes, while 2147483648 is one above the
  // maximum and fails to convert. A number of the wrong form is a convert error, a value of the
  // wrong JSON type an invalid cast. In the UTF-8 case, FF can never occur and C3 lacks its second
  // byte, so each gives one U+FFFD.
  const Case Cases[] = {
      {{{"/ref/selected/count", "{\"data\":-1}"}}, Count, "-1"},
      {{{"/ref/selected/count", "{\"data\":2147483648}"}}, Count,
       "convert error: '2147483648' is not a valid integer value"},
      {{{"/ref/selected/count", "{\"data\":2.5}"}}, Count, "convert error: '2.5' is not a valid integer value"},
      {{{"/ref/selected/count", "{\"data\":\"2\"}"}}, Count, IC},
      // Invalid UTF-8 reads as U+FFFD.
      {{{"/db/current", "{\"data\":\"D\"}"}, {"/ref/selected", Selection + "\"title\":\"a\xFF\xC3 b\"}]}"}},
       FirstTitle, "a\uFFFD\uFFFD b"},
      {{{"/db/current", "{\"data\":7}"}}, FirstTitle, IC},
      {{{"/db/current", "{\"data\":\"D\"}"}, {"/ref/selected", Selection + "\"key\":[]}]}"}}, FirstTitle, IC},
      {{{"/db/current", "{\"data\":\"D\"}"}, {"/ref/selected", "{\"data\":[7]}"}}, FirstTitle, IC},
      // The service's record ID is taken only as a GUID.
      {{{"/ref/find", "{\"data\":{\"data\":{\"uid\":\"../../app/activate\"}}}"}}, Find,
       "convert error: '../../app/activate' is not a valid GUID value"},
      {{{"/ref/find", "{\"data\":{\"data\":{}}}"}}, Find, "error: The writer service's reply has no \"uid\""},
      {{{"/ref/find", "{\"data\":{\"data\":[]}}"}}, Find, IC},
      {{{"/ref/find", "{ }"}}, Find, ND},
      {{{"/db/Lib%201%2F2/ref/0e1d7a2b-3c4d-4e5f-8a9b-0c1d2e3f4a5b/fields/_notes", "{\"data\":{\"notes\":\"n\"}}"}},
       Field, "error: The writer service's reply has no \"key\""},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Bodies.begin()->second);
    std::vector<std::string> Paths;
    std::mutex Lock;
    THttpServer Peer({}, [&](const THttpRequest& Req, THttpResponse& Res) {
      // The handler runs on the server's side while the test thread waits for the reply, so the
      // list of paths is guarded.
      std::lock_guard<std::mutex> Guard(Lock);
      Paths.push_back(Req.Path);
      // Cuts the service prefix off, so "/writer/ref/find" is looked up as "/ref/find". A path
      // without a body in the case gets a 404.
      const auto Body = C.Bodies.find(Req.Path.substr(kWriterServicePrefix.size()));
      Res.Status = Body == C.Bodies.end() ? 404 : 200;
      if (Body != C.Bodies.end()) Res.Body = Body->second;
    }, [](const WString&, THttpResponse&) {});
    Peer.Start();
    THostManager Client(Peer.Port());
    EXPECT_EQ(Outcome([&] { return C.Call(Client); }), C.Outcome);
    Peer.Stop();
    std::lock_guard<std::mutex> Guard(Lock);
    // Each body must be asked for exactly once in total count. With "/db/current" answering 7, for
    // example, one path is expected: the selection must not be requested after that reply.
    EXPECT_EQ(Paths.size(), C.Bodies.size());  // nothing is asked after a reply that does not fit
  }
}

// One operation under every answer of the service that can go wrong.
struct TOperation {
  const char* Name;
  std::function<std::string(THostManager&)> Call;  // a short text of the result
  // Indexed directly by the mode's number, so the strings must keep the order of the enumeration.
  std::array<std::string, 8> Expected;              // by TFakeWriterMode
};

// Modes: Normal, Slow, Status500, NotJson, JsonArray, NonStringValue, EmptyObject, DataNotArray.
const TOperation kOperations[] = {
    {"GetReferenceSelectionCount", [](THostManager& M) { return std::to_string(M.GetReferenceSelectionCount()); },
     {"2", NS, NS, NS, IC, "2", ND, "2"}},
    {"GetSelectedReferences",
     [](THostManager& M) {
       TFmtReferences& Refs = M.GetSelectedReferences();
       return std::to_string(Refs.Count()) + " " + Text(Refs.Items(0)->Title());
     },
     {"2 \u00DCber alles", NS, NS, NS, IC, IC, ND, IC}},
    {"Activate",
     [](THostManager& M) {
       M.Activate();
       // Activate ends normally in each mode, so the message type is reported as well: a swallowed
       // failure that left "Warning" behind would change the text.
       return NetMode().FMsgType.empty() ? std::string("done") : "done, msgtype " + Text(NetMode().FMsgType);
     },
     {"done", "done", "done", "done", "done", "done", "done", "done"}},
    {"EditReference", [](THostManager& M) { return Text(M.EditReference(*Cited(kDB, kRecord0))); },
     {"true", NS, NS, NS, IC, IC, ND, "true"}},
    {"GetReferenceField",
     [](THostManager& M) { return Text(M.GetReferenceField(*Cited(kDB, kRecord0), u"_abstract")); },
     {"A long abstract", NS, NS, NS, IC, "A long abstract", "", "A long abstract"}},
    {"ShowSearchWindow",
     [](THostManager& M) {
       // A missing, failed or non-JSON answer still gives the warning, but the content of a JSON
       // reply is not looked at, so even an array counts as done.
       M.ShowSearchWindow(u"Writer");
       return std::string("done");
     },
     {"done", NS, NS, NS, "done", "done", "done", "done"}},
    {"UpdateReference", [](THostManager& M) { return Text(M.UpdateReference(*Cited(kDB, kRecord0))); },
     {"true", NS, NS, NS, IC, IC, "false", "true"}},
    // The search's POST is not turned into the warning.
    {"FindSpecReference",
     [](THostManager& M) {
       // Differs from the GET operations: a timeout and a 500 surface as HTTP errors, and a reply
       // that is not JSON ends as an invalid cast. An empty object means that no record was found.
       const TItemPtr<TFmtReference> Found = M.FindSpecReference(u"Meier, A.", u"\u00DCber alles", 2020);
       return Found ? Text(Found->Title()) : std::string("none");
     },
     {"\u00DCber alles", "http 0", "http 500", IC, IC, IC, "none", "\u00DCber alles"}},
};

// GoogleTest finds this by argument-dependent lookup and prints the name for a failing parameter;
// without it, the raw bytes of the struct would be shown.
void PrintTo(const TOperation& Op, std::ostream* Out) { *Out << Op.Name; }

class WriterFailureTest : public WriterClientTest, public ::testing::WithParamInterface<TOperation> {};

TEST_P(WriterFailureTest, EveryAnswerOfTheServiceEndsAsExpected) {
  const TOperation& Op = GetParam();
  for (int Mode = fwmNormal; Mode <= fwmDataNotArray; ++Mode) {
    SCOPED_TRACE(Text(EnumNames(fwmNormal).Name(Mode)));
    // The previous round left its failing mode set, and the selection read on the next line has to
    // succeed.
    Service.SetMode(fwmNormal);
    Manager->GetSelectedReferences();  // the database for FindSpecReference
    Service.SetMode(static_cast<TFakeWriterMode>(Mode));
    std::string Got;
    // The exception is caught inside the timed call, so the time is measured for failing calls
    // too.
    const auto Took = test::TimeOf([&] { Got = Outcome([&] { return Op.Call(*Manager); }); });
    EXPECT_EQ(Got, Op.Expected[Mode]);
    if (Mode == fwmSlow) {
      // The client must give up on its own within this limit and not wait for the slow answer,
      // even for Activate, which reports no failure.
      EXPECT_LT(Took, 1500ms);
    }
  }
}

// GoogleTest uses the returned text in the test's name, so each operation's Name must be unique
// and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Operations, WriterFailureTest, ::testing::ValuesIn(kOperations),
                         [](const ::testing::TestParamInfo<TOperation>& Info) { return std::string(Info.param.Name); });

}  // namespace
}  // namespace zv
