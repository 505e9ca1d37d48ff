/*
 * Exercises the editor document that stands on the add-in's snapshot instead of a live editor.
 * Enumerating a request sorts its fields into the reference and comment systems and fills a cache
 * of field data from its variables; deletions, locations and new variables are not carried out but
 * queued in the reply. Tests build requests with TSnapshot and pass them through Enumerate, or
 * through Take when a single part of the request is read. What survives from one request to the
 * next, such as the bibliography object, the IDs given to copies and the paste queue, is kept per
 * document id, chosen with UseState.
 */
#include "document/editor/linux_word_document.h"

#include "core/runtime/exceptions.h"
#include "document/document_test_util.h"
#include "document/editor/linux_word_field.h"

#include <gtest/gtest.h>

#include <vector>

namespace zv::test {
namespace {

// Copies the IDs out, so the result can still be compared after the next enumeration has rebuilt
// the list.
std::vector<WString> IDsOf(const TKVOleFields& Fields) {
  std::vector<WString> IDs;
  for (TKVOleField& Field : Fields) IDs.push_back(Field.GetID());
  return IDs;
}

TEST_F(DocumentTest, StoriesAreReadInTheirOrderAndFieldsInSnapshotOrder) {
  // The text frame is added first but read last, so the order of stories does not depend on the
  // request. Within the main text the index plays no part: the field with index 20 stays ahead of
  // the one with index 10.
  Enumerate(TSnapshot()
                .Field("ofsTextFrame", KVCode("ZV.Ref", kID3), 30)
                .Field("ofsMainText", KVCode("ZV.Ref", kID2), 20)
                .Field("ofsMainText", KVCode("ZV.Ref", kID1), 10)
                .Field("ofsFootNote", KVCode("ZV.Cmt", kID1), 15)
                .Request());
  TKVOleFields& Citations = Doc->RefFields().CitationFields();
  EXPECT_EQ(IDsOf(Citations), (std::vector<WString>{W(kID2), W(kID1), W(kID3)}));
  EXPECT_EQ(Citations.GetFields(0).FFieldStory, ofsMainText);
  EXPECT_EQ(Citations.GetFields(2).FFieldStory, ofsTextFrame);
  EXPECT_EQ(Citations.GetFields(2).GetIndex(), 30);
  EXPECT_EQ(Citations.GetFields(1).FFieldType, oftCitation);

  TKVOleField& Comment = Doc->CommentFields().CitationFields().GetFields(0);
  EXPECT_EQ(Comment.FFieldStory, ofsFootNote);
  EXPECT_EQ(Comment.FFieldType, oftComment);
  EXPECT_EQ(Comment.GetIndex(), 15);
  // Three citations give positions 0 to 2; a position past the end raises instead of returning an
  // empty field.
  EXPECT_THROW(Citations.GetFields(3), EKV);
}

TEST_F(DocumentTest, OnlyFieldDataVariablesFillTheCache) {
  const std::string Value = KVCode("ZV.Ref", kID1, "<Citation/>");
  // Both have the 38 characters of a GUID in braces, with one brace replaced. Their length is
  // right, so nothing but the check of the braces can refuse them.
  const std::string Open = "(" + kID3.substr(1), Close = kID3.substr(0, 37) + ")";
  // A data variable's name has 44 units: "ZV.", three units of tag and the 38 of the ID. The rows
  // to be refused share kID3, apart from the altered braces, so a single one let through would
  // make the lookup of that ID succeed.
  struct Case {
    std::string Name, Value, Key;
    bool Cached;
  } Cases[] = {
      {"ZV.Ref" + kID1, Value, kID1, true},
      {"ZV.Abc" + kID2, Value, kID2, true},  // any three units of tag
      {"ZV.Re" + kID3, Value, kID3, false},  // 43 units
      {"ZV.Refs" + kID3, Value, kID3, false},
      {"zv.Ref" + kID3, Value, kID3, false},
      {"ZV.Ref" + Open, Value, Open, false},  // no brace at 7
      {"ZV.Ref" + Close, Value, Close, false},
      {"ZV.Cmt" + kID3, "", kID3, false},  // an empty value
      {"zv_docversion", "zv 2.0", "zv_docversion", false},
  };
  TSnapshot Snapshot;
  for (const Case& C : Cases) Snapshot.Variable(C.Name, C.Value);
  Enumerate(Snapshot.Request());
  // The lookup goes by ID without the tag and returns the whole value, field code included. For an
  // ID that is not in the cache it returns an empty string.
  for (const Case& C : Cases) EXPECT_EQ(Doc->FindFieldData(W(C.Key)), C.Cached ? W(C.Value) : u"") << C.Name;
}

TEST_F(DocumentTest, CurrentFieldOfEachKind) {
  struct Case {
    std::string Code;
    TOleFieldType Kind;
    std::string ID;  // empty: a new one
  } Cases[] = {
      {KVCode("ZV.Ref", kID1, "<Citation/>"), oftCitation, kID1},
      {KVCode("ZV.Cmt", kID2), oftComment, kID2},
      {KVCode("ZV.Bib"), oftBib, ""},
      {" HYPERLINK \"ZV.Ref." + kID1 + "\" ", oftField, ""},
      {"", oftNone, ""},
  };
  for (const Case& C : Cases) {
    // The field under the cursor comes from the request's own "current" entry, so no enumeration
    // is needed first.
    Take(TSnapshot().Current(C.Code).Request());
    const std::unique_ptr<TKVOleField> Field = Doc->GetCurrentField();
    EXPECT_EQ(Field->FFieldType, C.Kind) << C.Code;
    // The hyperlink contains kID1 inside its text. Since it is not one of the program's codes,
    // that ID must not be taken over; the field gets a new one, as the bibliography does.
    if (C.ID.empty())
      EXPECT_NE(Field->GetID(), W(kID1)) << C.Code;
    else
      EXPECT_EQ(Field->GetID(), W(C.ID)) << C.Code;
  }
  // No "current": the kind stays oftNone.
  ResetNetMode();
  Take(R"({"command":"clicked","data":{"document":{}}})");
  EXPECT_EQ(Doc->GetCurrentField()->FFieldType, oftNone);
  Take(R"({"data":{"currentinfo":"_kvb11111111_1111_1111_1111_111111111111"}})");
  // The bookmark form, with underscores and no braces, comes back as the GUID in braces that
  // references are compared by.
  EXPECT_EQ(Doc->GetCurrentBibUID(), W(kID1));
}

TEST_F(DocumentTest, ARequestWithoutDataReadsThePreviousSnapshotAgain) {
  // No snapshot has arrived yet: no fields.
  Enumerate(R"({"command":"clicked"})");
  EXPECT_EQ(Doc->RefFields().CitationFields().GetCount(), 0);

  const std::string Value = KVCode("ZV.Ref", kID1, "<Citation/>");
  Enumerate(TSnapshot()
                .Field("ofsMainText", KVCode("ZV.Ref", kID1), 1)
                .Field("ofsMainText", KVCode("ZV.Bib"), 2)
                .Variable("ZV.Ref" + kID1, Value)
                .Request());
  // With no data in the request, both the field list and the variables come from the snapshot
  // before it, and GetData returns the data without the code in front.
  Enumerate(R"({"command":"clicked","step":"Output"})");
  EXPECT_EQ(IDsOf(Doc->RefFields().CitationFields()), std::vector<WString>{W(kID1)});
  EXPECT_EQ(Doc->RefFields().CitationFields().GetFields(0).GetData(), u"<Citation/>");

  // A document without "fields": nothing listed, the cache as it was.
  Enumerate(R"({"data":{"document":{},"variables":{}}})");
  EXPECT_EQ(Doc->RefFields().CitationFields().GetCount(), 0);
  EXPECT_EQ(Doc->RefFields().BibFields().GetCount(), 0);
  EXPECT_EQ(Doc->FindFieldData(W(kID1)), W(Value));
}

TEST_F(DocumentTest, EntriesThatAreNotObjectsEndTheCommand) {
  // One request has a string next to a proper field entry, the other an array where a story's
  // fields belong. Both must raise instead of skipping the entry, because a field left out
  // silently would look like one the user had deleted.
  for (const char* Fields : {R"({"ofsMainText":{"f1":{"code":" ADDIN ZV.Bib"},"f2":" ADDIN ZV.Bib"}})",
                             R"({"ofsFootNote":[]})"}) {
    Take(std::string(R"({"data":{"document":{},"fields":)") + Fields + "}}");
    try {
      Doc->EnumerateAllFields();
      FAIL() << Fields;
    } catch (const EInvalidCast& E) {
      EXPECT_NE(E.Message().find(u"is not an object"), WString::npos);
    }
  }
}

TEST_F(DocumentTest, ACitationIsDeletedFromTheSystemOfItsKind) {
  Enumerate(TSnapshot()
                .Field("ofsMainText", KVCode("ZV.Ref", kID1, "<Citation/>"), 1)
                .Field("ofsMainText", KVCode("ZV.Cmt", kID2), 2)
                .Request());
  Doc->DeleteField(Doc->CommentFields().CitationFields().GetFields(0));
  Doc->DeleteField(Doc->RefFields().CitationFields().GetFields(0));
  // The entries follow the order of the calls and hold each field's full code, data included, as
  // the snapshot gave it.
  EXPECT_EQ(Action()["Delete"], TJSONObject::array({KVCode("ZV.Cmt", kID2), KVCode("ZV.Ref", kID1, "<Citation/>")}));
  EXPECT_EQ(Doc->RefFields().CitationFields().GetCount() + Doc->CommentFields().CitationFields().GetCount(), 0);
}

TEST_F(DocumentTest, LocatesAreQueuedForTheAddinToCarryOut) {
  Enumerate(TSnapshot()
                .Field("ofsMainText", KVCode("ZV.Ref", kID1), 1)
                .Field("ofsMainText", KVCode("ZV.Cmt", kID2), 2)
                .Request());
  // With no cursor information in the request there is no place to save, so loading the saved
  // location reports failure.
  EXPECT_FALSE(Doc->LocationLoad(Doc->LocationSave()));
  EXPECT_TRUE(Doc->LocationLoad({W(kID2), oltFieldUID}));
  EXPECT_FALSE(Doc->LocationLoad({W(kID3), oltFieldUID}));
  // The ID belongs to a comment. LocationLoad looks through both systems, while the reference
  // system alone does not know it.
  EXPECT_EQ(Doc->RefFields().FindValidCitation(W(kID2)), nullptr);
  EXPECT_FALSE(Action().contains("Locate"));

  Doc->RefFields().FindValidCitation(W(kID1))->Locate();
  EXPECT_EQ(Action()["Locate"], TJSONObject({{"id", KVCode("ZV.Ref", kID1)}, {"type", "filed"}, {"nofoundmsg", ""}}));
  // The result is false, yet the request is queued: whether the bookmark exists is known to the
  // add-in alone, so the message for the failing case travels with it. It takes the place of the
  // Locate queued before.
  EXPECT_FALSE(Doc->LocationLoad({u"_kvbUnknown", oltBookmark}));
  EXPECT_EQ(Action()["Locate"],
            TJSONObject({{"id", "_kvbUnknown"},
                         {"type", "bookmark"},
                         {"nofoundmsg", "Bibliography has not been generated in this document."}}));
}

TEST_F(DocumentTest, CopiedCitationsReuseOneVariableOverRequests) {
  const std::string Data = "<Citation>one</Citation>";
  TSnapshot Snapshot;
  // Copying a citation in the editor repeats its code, so three fields arrive with one ID and one
  // variable among them.
  Snapshot.Field("ofsMainText", KVCode("ZV.Ref", kID1), 1)
      .Field("ofsMainText", KVCode("ZV.Ref", kID1), 2)
      .Field("ofsMainText", KVCode("ZV.Ref", kID1), 3)
      .Variable("ZV.Ref" + kID1, KVCode("ZV.Ref", kID1, Data));
  Enumerate(Snapshot.Request());
  const std::vector<WString> IDs = IDsOf(Doc->RefFields().CitationFields());
  ASSERT_EQ(IDs.size(), 3u);
  // The first occurrence keeps the ID, since the existing variable belongs to it. The other two
  // get new IDs and a copy of the data, which makes two variables to write and not three.
  EXPECT_EQ(IDs[0], W(kID1));
  EXPECT_NE(IDs[1], IDs[0]);
  EXPECT_NE(IDs[2], IDs[1]);
  const TJSONObject Variables = Action()["Variable"];
  ASSERT_EQ(Variables.size(), 2u);
  for (int I = 1; I < 3; ++I)
    EXPECT_EQ(Variables[WToUtf8(u"ZV.Ref" + IDs[I])], " ADDIN ZV.Ref." + WToUtf8(IDs[I]) + Data);

  // The next request brings the copies' variables; the second copy was edited.
  // The same IDs come back and nothing is written again.
  EndReply();
  // The fields still arrive with the original code. The edited data rules out recognising a copy
  // by its content, so the earlier assignment of IDs must be remembered.
  Snapshot.Variable(WToUtf8(u"ZV.Ref" + IDs[1]), " ADDIN ZV.Ref." + WToUtf8(IDs[1]) + "<Citation>two</Citation>");
  Snapshot.Variable(WToUtf8(u"ZV.Ref" + IDs[2]), Variables[WToUtf8(u"ZV.Ref" + IDs[2])]);
  Enumerate(Snapshot.Request());
  EXPECT_EQ(IDsOf(Doc->RefFields().CitationFields()), IDs);
  EXPECT_FALSE(Action().contains("Variable"));
  EXPECT_EQ(Doc->RefFields().CitationFields().GetFields(1).GetData(), u"<Citation>two</Citation>");
  // GetCode gives the code with the assigned ID, though the snapshot still lists this field under
  // kID1.
  EXPECT_EQ(Doc->RefFields().CitationFields().GetFields(2).GetCode(), u" ADDIN ZV.Ref." + IDs[2]);
}

TEST_F(DocumentTest, ABibliographyStaysOverRequestsAndIsNotPastedAgain) {
  TSnapshot Snapshot;
  Snapshot.Field("ofsMainText", KVCode("ZV.Ref", kID1), 1).Field("ofsMainText", KVCode("ZV.Bib"), 2);
  Enumerate(Snapshot.Request());
  TKVOleField* Bib = Doc->RefFields().BibFields().Last();
  ASSERT_NE(Bib, nullptr);
  Bib->WriteResult(u"{\\rtf1 list}", true);
  EXPECT_EQ(NetMode().PasteQueue().Size(), 1u);
  EndReply();
  // A weak pointer observes the request without keeping it alive, so it can show whether the kept
  // field does.
  const std::weak_ptr<TJSONObject> Listed = NetMode().FRequestJo;

  // The request that listed it is gone when the next one arrives; two
  // bibliographies in one snapshot still make one object.
  Snapshot.Field("ofsMainText", KVCode("ZV.Bib"), 3);
  Enumerate(Snapshot.Request());
  EXPECT_TRUE(Listed.expired()) << "the kept field holds the request that listed it";
  ASSERT_EQ(Doc->RefFields().BibFields().GetCount(), 1);
  EXPECT_EQ(Doc->RefFields().BibFields().Last(), Bib);
  EXPECT_EQ(Bib->SnapshotCode(), u" ADDIN ZV.Bib");
  // Of the two bibliographies the first, at index 2, supplies the position.
  EXPECT_EQ(Bib->GetIndex(), 2);
  Bib->WriteResult(u"{\\rtf1 list}", true);
  // The text equals what was last written to this object, so it is not queued again; a new object
  // would not know that and would paste the list twice.
  EXPECT_EQ(NetMode().PasteQueue().Size(), 0u);

  // Once the snapshot no longer lists a bibliography, the kept object is dropped, so Bib must not
  // be used from here on.
  Enumerate(TSnapshot().Field("ofsMainText", KVCode("ZV.Ref", kID1), 1).Request());
  EXPECT_EQ(Doc->RefFields().BibFields().GetCount(), 0);
}

// Each docid has its own kept bibliography, with the result it was written
// last, and its own paste queue; the oldest of more than 16 documents goes.
TEST_F(DocumentTest, EachDocumentIdKeepsItsOwnBibliographyAndPasteQueue) {
  const std::string Request =
      TSnapshot().Field("ofsMainText", KVCode("ZV.Ref", kID1), 1).Field("ofsMainText", KVCode("ZV.Bib"), 2).Request();
  // UseState comes first, because the enumeration and the paste queue both work on the state it
  // selects. The queue's size is read before the reply is taken.
  const auto Write = [&](const char* DocId, const char16_t* Text) {
    Doc->UseState(Utf8ToW(DocId));
    Enumerate(Request);
    TKVOleField* Bib = Doc->RefFields().BibFields().Last();
    Bib->WriteResult(Text, true);
    const size_t Queued = NetMode().PasteQueue().Size();
    NetMode().GetRequest(true);
    return std::pair(Bib, Queued);
  };
  const auto [BibA, QueuedA] = Write("doc-A", u"{\\rtf1 A}");
  const auto [BibB, QueuedB] = Write("doc-B", u"{\\rtf1 A}");
  EXPECT_NE(BibA, BibB);
  EXPECT_EQ(QueuedB, 1u) << "doc-B's list is not skipped against doc-A's";
  // Ids are compared without regard to case, so "DOC-A" finds the state of "doc-A" and the same
  // object. The equal text is skipped; the one item counted is left from the first write.
  EXPECT_EQ(Write("DOC-A", u"{\\rtf1 A}"), std::pair(BibA, size_t{1})) << "doc-A's queue still holds its item";
  // A changed text is queued under the same code and replaces the earlier item, so the size stays
  // 1.
  EXPECT_EQ(Write("doc-b", u"{\\rtf1 B}"), std::pair(BibB, size_t{1}));
  EXPECT_EQ(NetMode().PasteQueue().Items().at(" ADDIN ZV.Bib").at("text"), "{\\rtf1 B}");

  Doc->UseState(u"doc-A");
  const std::shared_ptr<TPasteQueue> QueueA = NetMode().FPasteQueue;
  EXPECT_EQ(QueueA->Size(), 1u);
  Doc->UseState(u"doc-B");
  EXPECT_NE(NetMode().FPasteQueue, QueueA);
  // With room for 16 states, "doc-0" to "doc-15" fill it and push out the older ones; asking for
  // "doc-A" then makes a new state.
  for (int I = 0; I < 16; ++I) Doc->UseState(Utf8ToW("doc-" + std::to_string(I)));
  EXPECT_TRUE(Doc->UseState(u"doc-A").PasteQueue()->Empty()) << "forgotten after 16 others";
  EXPECT_EQ(QueueA->Size(), 1u) << "the protocol object's share outlives the state";
  EXPECT_EQ(Doc->RefFields().BibFields().GetCount(), 0);
}

TEST_F(DocumentTest, FiguresAndForeignFieldsGoToNoList) {
  TSnapshot First;
  First.Field("ofsMainText", KVCode("ZV.Fig", kID1), 1)
      .Field("ofsMainText", " HYPERLINK \"x\" ", 2)
      .Field("ofsMainText", KVCode("ZV.Rep"), 3)
      .Field("ofsMainText", KVCode("ZV.Cml"), 4);
  Enumerate(First.Request());
  TKVOleFieldsOfDocument& Refs = Doc->RefFields();
  // The four fields part ways: the report goes to the reference system's reports, the comment list
  // to the bibliographies of the comment system, and the other two nowhere.
  EXPECT_EQ(Refs.CitationFields().GetCount() + Refs.BibFields().GetCount(), 0);
  EXPECT_EQ(Refs.ReportFields().GetCount(), 1);
  EXPECT_EQ(Doc->CommentFields().BibFields().GetCount(), 1);

  // Comment lists of earlier snapshots do not pile up; a report no longer listed goes.
  Enumerate(TSnapshot().Field("ofsMainText", KVCode("ZV.Cml"), 1).Request());
  EXPECT_EQ(Doc->CommentFields().BibFields().GetCount(), 1);
  EXPECT_EQ(Refs.ReportFields().GetCount(), 0);

  // This empties the lists in memory without asking the add-in to delete anything.
  Doc->RemoveFields();
  EXPECT_EQ(Doc->CommentFields().BibFields().GetCount(), 0);
  EXPECT_FALSE(Action().contains("Delete"));
}

// Counts the calls that reach the editor's hooks; nesting is handled in the base class, which the
// test below relies on.
class CountingDocument : public TLinuxWordDocument {
 public:
  using TLinuxWordDocument::TLinuxWordDocument;
  int Begins = 0;
  int Ends = 0;

 protected:
  void DoBeginUpdate() override { ++Begins; }
  void DoEndUpdate() override { ++Ends; }
};

TEST_F(DocumentTest, OnlyTheOutermostUpdateReachesTheEditor) {
  const std::unique_ptr<CountingDocument> Counting = Create<CountingDocument>();
  try {
    // Each guard opens an update in its constructor and closes it in its destructor. The exception
    // unwinds both before the handler runs, yet just the outer one may reach DoEndUpdate.
    const TKVOleDocumentUpdate Outer(*Counting);
    const TKVOleDocumentUpdate Inner(*Counting);
    EXPECT_EQ(Counting->Begins, 1);
    throw EKV(u"step failed");
  } catch (const EKV&) {
  }
  EXPECT_EQ(Counting->Ends, 1);
  // No update is open any more, so an unmatched EndUpdate raises instead of taking the count below
  // zero.
  EXPECT_THROW(Counting->EndUpdate(), EAssertionFailed);
}

TEST_F(DocumentTest, TheEditorAsTheAddinReportsIt) {
  const std::unique_ptr<TKVOleApplication> App = DoCreateKVOleApplication();
  EXPECT_EQ(App->GetDocumentCount(), 0);
  const std::unique_ptr<TKVOleDocument> Made = App->NewDocument();
  EXPECT_EQ(Made->GetEditorCaption(), u"MS Word");
  EXPECT_NE(dynamic_cast<TKVRtfProducerEx*>(Made->CreateProducer().get()), nullptr);
  Made->GetOleEditorProp().FTabStop = 1;
  // A value set through the returned property does not last: the next call reports 21.0, not the 1
  // just assigned.
  EXPECT_EQ(Made->GetOleEditorProp().FTabStop, 21.0);
  Made->Touch();
  Made->SetStyleName(u"APA");
  // Touching the document and setting a style name leave no action in the reply.
  EXPECT_EQ(Reply(), TJSONObject::object());
}

}  // namespace
}  // namespace zv::test
