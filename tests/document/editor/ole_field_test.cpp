/*
 * Drives OLE fields directly and checks what they leave in the JSON reply and the paste queue.
 * Fields are listed from snapshot entries shaped like those of a request, or created through a
 * TKVOleFieldsOfDocument, and their codes, IDs, data and results are then compared with the
 * reply's Field, Variable, Write and Delete actions. Reply and paste queue are global and grow
 * with every call, so a case calls EndReply where the next check must see only what follows it.
 */
#include "document/editor/linux_word_field.h"

#include "core/messages/warnings.h"
#include "core/protocol/field_codes.h"
#include "core/runtime/exceptions.h"
#include "document/editor/ole_fields.h"
#include "document/reply_test_util.h"
#include "format/refs/footnote_results.h"

#include <gtest/gtest.h>

#include <memory>

namespace zv::test {
namespace {

class TTestDocument final : public TKVOleBaseDocument {
 public:
  // The class is handed over as a factory function, so the collections built over this document
  // create TLinuxWordField objects.
  TKVOleFieldClass GetFieldClass() const override { return NewOleField<TLinuxWordField>; }
};

class FieldTest : public ReplyTest {
 protected:
  // A field over a snapshot entry, typed by its code as the enumeration does.
  TKVOleField& Listed(TKVOleFields& List, const std::string& Code, int Index = 1) {
    TKVOleField& Field = List.Add(std::make_shared<TJSONObject>(TJSONObject{{"code", Code}, {"index", Index}}));
    // GetCode has already cut off data that follows the ID, so the type is decided by the bare
    // code.
    Field.FFieldType = CodeTextToOleFieldType(Field.GetCode());
    return Field;
  }
  TKVOleField& Listed(const std::string& Code, int Index = 1) { return Listed(Fields, Code, Index); }
  // A field data variable of the request.
  void Store(const std::string& ID, const std::string& Encoded) { Doc.FieldData().SaveCachedData(W(ID), W(Encoded)); }

  // Must stay declared before Fields, which is constructed over it and has to be destroyed first.
  TTestDocument Doc;
  TKVOleFields Fields{Doc, oftNone};
};

TEST_F(FieldTest, CodeDataAndIDComeFromTheCodeOrTheVariable) {
  Store(kID1, KVCode("ZV.Ref", kID1, "<Citation>variable</Citation>"));
  // A hand-edited variable whose value names another ID: the field keeps its own.
  Store(kID2, KVCode("ZV.Ref", kID3, "<Citation>two</Citation>"));
  // kID1 has data in both places, and the data inside the code wins over the stored variable.
  TKVOleField& InCode = Listed(KVCode("ZV.Ref", kID1, "<Citation>in code</Citation>"));
  TKVOleField& InVariable = Listed(KVCode("ZV.Ref", kID2));

  EXPECT_EQ(InCode.GetCode(), W(KVCode("ZV.Ref", kID1)));
  EXPECT_EQ(InCode.GetData(), u"<Citation>in code</Citation>");
  EXPECT_EQ(InCode.GetID(), W(kID1));
  // Unlike GetCode, the snapshot code keeps the embedded data, because it is the text the document
  // really holds.
  EXPECT_EQ(InCode.SnapshotCode(), W(KVCode("ZV.Ref", kID1, "<Citation>in code</Citation>")));

  EXPECT_EQ(InVariable.GetData(), u"<Citation>two</Citation>");
  EXPECT_EQ(InVariable.GetID(), W(kID2));
  // The write goes out under the field's own kID2, both in the variable's name and in the code
  // before the data, so the kID3 found in the stored value disappears. The name has no dot between
  // tag and ID, the code has one.
  InVariable.SetData(u"<Citation>edited</Citation>");
  EXPECT_EQ(Action()["Variable"], TJSONObject({{"ZV.Ref" + kID2, KVCode("ZV.Ref", kID2, "<Citation>edited</Citation>")}}));

  TKVOleField& Bib = Listed(KVCode("ZV.Bib"));
  // This code carries no ID, so the field makes one up: 36 GUID characters plus two braces give
  // 38. The second call must return the same one.
  const WString ID = Bib.GetID();
  EXPECT_EQ(ID.size(), 38u);
  EXPECT_EQ(Bib.GetID(), ID);
  EXPECT_EQ(Bib.GetCode(), u" ADDIN ZV.Bib");

  // The tag and kID1 occur in this code, but it is no ADDIN code. It must give neither that ID nor
  // the data stored under it.
  TKVOleField& Foreign = Listed(" HYPERLINK \"ZV.Ref." + kID1 + "\" ");
  EXPECT_EQ(Foreign.FFieldType, oftField);
  EXPECT_EQ(Foreign.GetCode(), u"");
  EXPECT_NE(Foreign.GetID(), W(kID1));
  EXPECT_EQ(Foreign.GetData(), u"");
}

TEST_F(FieldTest, EncodedDataUpToTheLimitInUTF16Units) {
  TKVOleField& Field = Listed(KVCode("ZV.Ref", kID1));
  // The limit covers the code as well as the data. This code takes 52 units, 14 for " ADDIN
  // ZV.Ref." and 38 for the braced ID, so data of the limit less 52 units lands exactly on it.
  const WString Code = W(KVCode("ZV.Ref", kID1));
  // Each CJK character is three UTF-8 bytes but one unit.
  const WString Fits(kMaxFieldDataLength - Code.size(), u'文');
  Field.SetData(Fits);
  EXPECT_EQ(Action()["Variable"][WToUtf8(u"ZV.Ref" + W(kID1))], WToUtf8(Code + Fits));
  // Starts a new reply, so a Variable seen below could only come from the rejected call.
  EndReply();

  try {
    Field.SetData(Fits + u"文");
    FAIL() << "no warning";
  } catch (const EWarning& E) {
    EXPECT_EQ(E.Message(), u"Can not insert too many references in one citation");
  }
  // A rejected write changes nothing: the reply turns into a warning without a Variable, and both
  // the field and the stored data keep the last accepted value.
  EXPECT_EQ(NetMode().FMsgType, u"Warning");
  EXPECT_FALSE(Action().contains("Variable"));
  EXPECT_EQ(Field.GetData(), Fits);
  EXPECT_EQ(Field.GetCode(), Code);
  WString Cached;
  EXPECT_TRUE(Doc.FieldData().LoadCachedData(W(kID1), Cached));
  EXPECT_EQ(Cached, Code + Fits);
}

TEST_F(FieldTest, ResultsAreQueuedOnlyWhenTheTextChanges) {
  TKVOleField& Field = Listed(KVCode("ZV.Ref", kID1));
  const std::string Code = KVCode("ZV.Ref", kID1);
  // Plain text goes to the Write action and RTF to the paste queue, so only a sum of zero shows
  // that nothing was sent either way.
  auto Written = [] { return Action()["Write"].size() + NetMode().PasteQueue().Size(); };

  Field.WriteResult(u"(Smith, 2001)", false);
  EXPECT_EQ(Action()["Write"][Code],
            TJSONObject({{"code", Code}, {"text", "(Smith, 2001)"}, {"isrtf", false}, {"footnode", false}}));
  EndReply();
  // Only the text is compared: the same text with the other isrtf value still counts as unchanged.
  Field.WriteResult(u"(Smith, 2001)", true);
  EXPECT_EQ(Written(), 0u);

  Field.WriteResult(u"{\\rtf1 [1]}", true);
  EXPECT_EQ(NetMode().PasteQueue().Items().at(Code)["text"], "{\\rtf1 [1]}");
  EXPECT_EQ(NetMode().PasteQueue().Items().at(Code)["isrtf"], true);
  EndReply();

  // An empty result is sent nowhere, but the result before it is new again.
  Field.WriteResult(u"", true);
  EXPECT_EQ(Written(), 0u);
  Field.WriteResult(u"{\\rtf1 [1]}", true);
  EXPECT_EQ(Written(), 1u);

  // A result that never reached the document is sent again once forgotten.
  EndReply();
  Field.WriteResult(u"{\\rtf1 [1]}", true);
  EXPECT_EQ(Written(), 0u);
  Field.ForgetWritten();
  Field.WriteResult(u"{\\rtf1 [1]}", true);
  EXPECT_EQ(Written(), 1u);
}

// One field yields several footnotes, so each gets the field's code plus "#" and a number from
// zero; three results end at "#2". The suffix stands in the item's own code too, not just in its
// key.
TEST_F(FieldTest, FootnotesAreKeyedByTheCodeAndTheirNumber) {
  TKVOleField& Field = Listed(KVCode("ZV.Ref", kID1));
  TKVFootnoteResults Results;
  for (const char16_t* Output : {u"{\\rtf1 a}", u"{\\rtf1 b}", u"{\\rtf1 c}"}) Results.Add().Output = Output;
  Field.WriteFootnotes(Results);
  const std::string Code = KVCode("ZV.Ref", kID1);
  ASSERT_EQ(NetMode().PasteQueue().Size(), 3u);
  EXPECT_TRUE(NetMode().PasteQueue().Items().contains(Code + "#0"));
  EXPECT_EQ(NetMode().PasteQueue().Items().at(Code + "#2"),
            TJSONObject({{"code", Code + "#2"}, {"text", "{\\rtf1 c}"}, {"isrtf", true}, {"footnode", true}}));
  EndReply();
  // Each footnote is compared with the text last sent under its number, so writing the same three
  // again queues none.
  Field.WriteFootnotes(Results);
  EXPECT_EQ(NetMode().PasteQueue().Size(), 0u);
}

TEST_F(FieldTest, IndexIsReadFromTheEntryUntilInvalidated) {
  auto Entry = std::make_shared<TJSONObject>(TJSONObject{{"code", KVCode("ZV.Ref", kID1)}, {"index", 7}});
  TKVOleField& Field = Fields.Add(Entry);
  EXPECT_EQ(Field.GetIndex(), 7);
  // The field shares this entry, so the new value is within its reach at once; only the index it
  // remembers from the first read hides the 9.
  TJSONObjectHelper(*Entry).Set_ValueI(u"index", 9);
  EXPECT_EQ(Field.GetIndex(), 7);
  Fields.InvalidateIndexes();
  EXPECT_EQ(Field.GetIndex(), 9);

  // A missing index counts as 0, whereas one that is present must be a JSON integer: the text "3",
  // 1.5 and true raise instead of being converted.
  EXPECT_EQ(Fields.Add(std::make_shared<TJSONObject>(TJSONObject{{"code", " ADDIN ZV.Bib"}})).GetIndex(), 0);
  for (const TJSONObject& Index : {TJSONObject("3"), TJSONObject(1.5), TJSONObject(true)})
    EXPECT_THROW(Fields.Add(std::make_shared<TJSONObject>(TJSONObject{{"index", Index}})).GetIndex(), EConvertError);
}

TEST_F(FieldTest, NewFieldsAreQueuedWithTheirCodes) {
  // The type of the collection picks the tags: the first creates ZV.Ref citations with a ZV.Bib
  // list, the second ZV.Cmt citations with a ZV.Cml list.
  TKVOleFieldsOfDocument Refs(Doc, oftCitation), Comments(Doc, oftComment);
  TKVOleField& Citation = Refs.NewCitationField();
  TKVOleField& Comment = Comments.NewCitationField();
  Refs.NewBibField();
  Comments.NewBibField();
  TKVOleField& Report = Refs.NewReportField();

  const std::string CitationCode = " ADDIN ZV.Ref." + WToUtf8(Citation.GetID());
  const std::string CommentCode = " ADDIN ZV.Cmt." + WToUtf8(Comment.GetID());
  // Citations go to the selection, lists and the report to the end of the document. The keys,
  // "postion" included, must match the reply letter for letter.
  auto Item = [](const std::string& Code, const char* Tag, const char* Pos) {
    return TJSONObject{{"code", Code}, {"text", Tag}, {"postion", Pos}};
  };
  EXPECT_EQ(Action()["Field"], TJSONObject({{CitationCode, Item(CitationCode, "ZV.Ref", "ofpSelection")},
                                            {CommentCode, Item(CommentCode, "ZV.Cmt", "ofpSelection")},
                                            {" ADDIN ZV.Bib", Item(" ADDIN ZV.Bib", "ZV.Bib", "ofpEnd")},
                                            {" ADDIN ZV.Cml", Item(" ADDIN ZV.Cml", "ZV.Cml", "ofpEnd")},
                                            {" ADDIN ZV.Rep", Item(" ADDIN ZV.Rep", "ZV.Rep", "ofpEnd")}}));
  // A new citation has no snapshot code, so its code is built from its ID, while the report has
  // its snapshot code from the start.
  EXPECT_EQ(Citation.SnapshotCode(), u"");
  EXPECT_EQ(Citation.GetCode(), W(CitationCode));
  EXPECT_EQ(Citation.FFieldPos, ofpSelection);
  EXPECT_EQ(Report.SnapshotCode(), u" ADDIN ZV.Rep");
  EXPECT_EQ(Report.FFieldType, oftCheckReport);
  EXPECT_EQ(Report.FFieldPos, ofpEnd);
  EXPECT_EQ(Comments.BibFields().Last()->FFieldType, oftCommentList);

  Citation.SetData(u"<Citation/>");
  EXPECT_EQ(Action()["Variable"], TJSONObject({{"ZV.Ref" + WToUtf8(Citation.GetID()), CitationCode + "<Citation/>"}}));
  EXPECT_EQ(Refs.FindValidCitation(Citation.GetID()), &Citation);
  EXPECT_EQ(Refs.FindValidCitation(W(kID3)), nullptr);
}

TEST_F(FieldTest, DeletesNameTheCodesTheDocumentHolds) {
  TKVOleFieldsOfDocument Refs(Doc, oftCitation);
  // With no list field to delete, the reply gets no Delete member at all, not an empty array.
  Refs.DeleteBibFields();
  EXPECT_FALSE(Action().contains("Delete"));

  const std::string WithData = KVCode("ZV.Ref", kID1, "<Citation/>");
  Fields.MoveTo(Fields.IndexOf(Listed(WithData)), Refs.CitationFields(), true);
  Fields.MoveTo(Fields.IndexOf(Listed(KVCode("ZV.Bib"))), Refs.BibFields(), false);
  Fields.MoveTo(Fields.IndexOf(Listed(KVCode("ZV.Bib"))), Refs.BibFields(), false);
  TKVOleField& Created = Refs.NewCitationField();
  // Read before the delete, which takes the field out of its collection.
  const std::string CreatedCode = WToUtf8(Created.GetCode());

  Refs.DeleteCitationField(Created);
  Refs.DeleteCitationField(Refs.CitationFields().GetFields(0));
  Refs.DeleteBibFields();
  // The codes follow the order of the calls. A listed field is named with its embedded data, a
  // created one by the code built from its ID, and two fields with equal codes are named twice.
  EXPECT_EQ(Action()["Delete"], TJSONObject::array({CreatedCode, WithData, " ADDIN ZV.Bib", " ADDIN ZV.Bib"}));
  EXPECT_EQ(Refs.CitationFields().GetCount() + Refs.BibFields().GetCount(), 0);
}

TEST_F(FieldTest, ACopiedCitationGetsADerivedIDAndItsDataUnderIt) {
  const std::string Data = "<Citation>one</Citation>";
  Store(kID1, KVCode("ZV.Ref", kID1, Data));
  TKVOleFields Citations(Doc, oftCitation);
  // Three fields with one and the same code, as copying a citation in the document leaves them.
  // The first keeps the ID; each later one gets an ID of its own.
  for (int I = 0; I < 3; ++I) Fields.MoveTo(Fields.IndexOf(Listed(KVCode("ZV.Ref", kID1), I)), Citations, true);
  const WString Copy1 = Citations.GetFields(1).GetID();
  const WString Copy2 = Citations.GetFields(2).GetID();
  EXPECT_EQ(Citations.GetFields(0).GetID(), W(kID1));
  EXPECT_NE(Copy1, W(kID1));
  EXPECT_NE(Copy2, Copy1);
  EXPECT_EQ(Citations.IndexOfFieldID(Copy2), 2);
  EXPECT_EQ(Citations.GetFields(1).GetData(), W(Data));
  EXPECT_EQ(Citations.GetFields(2).GetCode(), u" ADDIN ZV.Ref." + Copy2);
  // Just the two copies are sent, each with the original's data behind its new code; the first
  // field's variable is unchanged.
  EXPECT_EQ(Action()["Variable"], TJSONObject({{WToUtf8(u"ZV.Ref" + Copy1), WToUtf8(u" ADDIN ZV.Ref." + Copy1) + Data},
                                               {WToUtf8(u"ZV.Ref" + Copy2), WToUtf8(u" ADDIN ZV.Ref." + Copy2) + Data}}));
}

TEST_F(FieldTest, EmptyingTheFieldDataEmptiesTheClipboardStore) {
  // This local hides the fixture's Store method for the rest of the case.
  TKVClipBoardFieldDataProvider& Store = ClipBoardFieldDataProvider();
  Store.SaveClipboarData(u"{ADDINZV.Rep}", u" ");
  Store.SaveClipboarData(u"{ADDINZV.Rep}", u"report");
  WString Text;
  EXPECT_TRUE(Store.LoadClipboarData(u"{ADDINZV.Rep}", Text));
  EXPECT_EQ(Text, u"report");
  Doc.FieldData().Clear();
  // Text still holds "report" from the load above, so the next check shows that a failed load
  // empties its output.
  EXPECT_FALSE(Store.LoadClipboarData(u"{ADDINZV.Rep}", Text));
  EXPECT_EQ(Text, u"");
}

TEST_F(FieldTest, BrokenInvariantsAreAssertionFailures) {
  // A document's fields are built around a citation type, such as oftCitation or oftComment above;
  // a list type is refused.
  EXPECT_THROW(TKVOleFieldsOfDocument(Doc, oftBib), EAssertionFailed);
  EXPECT_THROW(Listed(KVCode("ZV.Bib")).ResetID(W(kID2)), EAssertionFailed);
  EXPECT_THROW(Listed(" PAGE ").SetData(u"x"), EAssertionFailed);
  // The count is one past the last index, the nearest one out of range, and must raise instead of
  // reading past the end.
  EXPECT_THROW(Fields.GetFields(Fields.GetCount()), EKV);
}

}  // namespace
}  // namespace zv::test
