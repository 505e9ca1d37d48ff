/*
 * Runs TKVDocument's commands against a fake add-in and checks what each reply would change in the
 * document. The tests build the add-in's side from citations and comments, turn it into a request
 * with Send, call one or more Ole commands, and then read Action() for field and variable changes
 * and the paste queue for text. Answer() ends a step by letting the add-in side take the reply, so
 * the next Send carries the data and fields that reply wrote. Order matters: a command works on
 * the last request sent, and the document keeps its style and state from one request to the next.
 */
#include "document/documents/kv_document.h"

#include "core/messages/warnings.h"
#include "core/runtime/exceptions.h"
#include "document/citations/citation_test_util.h"
#include "document/fake_services.h"
#include "document/services/host_manager.h"
#include "model/config/cfg_file_info_matrix.h"
#include "support/file_times.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace zv::test {
namespace {

// The leading space belongs to the code, because these strings are compared whole with the keys of
// the paste queue and the reply. For an ID X the field code is " ADDIN ZV.Ref.X", while the
// variable with its data is named "ZV.RefX", without the dot.
const std::string kBib = " ADDIN ZV.Bib";
std::string RefCode(const std::string& ID) { return " ADDIN ZV.Ref." + ID; }
std::string CmtCode(const std::string& ID) { return " ADDIN ZV.Cmt." + ID; }
// Both at() calls throw on a missing key, so a code for which nothing was pasted ends the test
// instead of comparing as empty text.
std::string PastedText(const std::string& Code) { return NetMode().PasteQueue().Items().at(Code).at("text"); }

// A document over the add-in's snapshot whose system style folder holds the
// author-date style as "Author-Date", a numbered one as "Numbered", and the
// numbered one with grouping as "Numbered-Grouped", and the author-date one
// in footnotes as "Footnotes".
class KVDocumentTest : public CitationTest {
 protected:
  // The styles are written as files because the tests load them by name. EnsurePathData has to
  // succeed first, since FileNameSys then gives the paths they are saved to.
  void SetUp() override {
    CitationTest::SetUp();
    SetNetMode(2);
    Host = std::make_shared<TFakeHostManager>();
    SetHostManager(Host);
    ASSERT_TRUE(Styles.EnsurePathData());
    Style->SaveToFile(Styles.FileNameSys(u"Author-Date"));
    const auto Footnotes = AuthorDateStyle();
    // Style is already on disk as "Author-Date" at this point, so that file keeps its ordinary
    // citations and only the new one puts them in footnotes.
    Footnotes->GetDefaultLayer().References.Position = scfpFootnote;
    Footnotes->SaveToFile(Styles.FileNameSys(u"Footnotes"));
    const auto Numbered = FixtureStyle("numbered.xml");
    Numbered->SaveToFile(Styles.FileNameSys(u"Numbered"));
    // One object is saved twice. Grouping is switched on between the two saves; done earlier, it
    // would end up in "Numbered" as well and the two styles would no longer differ.
    Numbered->GroupOptions.Enabled = true;
    Numbered->SaveToFile(Styles.FileNameSys(u"Numbered-Grouped"));
    // The base fixture's Doc is handed over here, so the tests reach the editor document through
    // Document->GetOleDoc().
    Document = std::make_unique<TKVDocument>(App, std::move(Doc));
  }
  // Undoes SetUp in reverse: the document goes while the host manager is still installed, and the
  // base fixture is torn down last.
  void TearDown() override {
    Document.reset();
    SetHostManager(nullptr);
    CitationTest::TearDown();
  }
  // Returns the ID of the new field, from which RefCode builds the field code and "ZV.Ref" + ID
  // the name of its variable.
  std::string Cite(int Index, const TRefSpec& Spec) { return CiteGroup(Index, DataItem(Spec)); }
  // A citation of one group holding Items.
  std::string CiteGroup(int Index, const WString& Items) {
    return Side.AddField("ZV.Ref", Index, u"<Citation>" + DataGroup(Items) + u"</Citation>");
  }
  // A comment holds its items directly under References, where a citation wraps them in a Group.
  std::string Comment(int Index, const TRefSpec& Spec) {
    return Side.AddField("ZV.Cmt", Index, u"<Comment><References>" + DataItem(Spec) + u"</References></Comment>");
  }
  // The request is built from Side as it stands now; a field added later reaches the document with
  // the next Send.
  void Send() { NetMode().SetRequestContent(Utf8ToW(Side.Request())); }
  // The paste items of the citations and their footnotes, by key.
  static std::map<std::string, std::string> CitationTexts() {
    std::map<std::string, std::string> Texts;
    // A named copy keeps the object alive for the loop, since items() merely refers to the object
    // it is called on. Footnotes pass the prefix test below too, because their keys are the
    // citation's code followed by "#0", "#1" and so on.
    const TJSONObject All = Pasted();
    for (const auto& [Code, Item] : All.items())
      if (Code.starts_with(" ADDIN ZV.Ref.")) Texts[Code] = Item.at("text");
    return Texts;
  }
  // The add-in takes the reply and sends the document again: formatting it
  // anew gives the citations the same text and leaves the list as it is, so
  // the reply's pasted text was made from the data the same reply wrote.
  void ExpectOutputMatchesItsVariables(const std::string& Name) {
    // Read before Answer() hands the reply over, so that it can be compared with what the second
    // format pastes.
    const std::map<std::string, std::string> Written = CitationTexts();
    // Two empty maps would compare equal and prove nothing, so at least one citation must have
    // been pasted.
    ASSERT_FALSE(Written.empty()) << Name;
    Answer();
    Send();
    Document->OleFormat();
    EXPECT_EQ(CitationTexts(), Written) << Name;
    EXPECT_FALSE(Pasted().contains(kBib)) << Name;
    Answer();
  }

  const TCfgFileInfoMatrix& Styles = CfgFileInfoMatrix(cftStyle);
  std::shared_ptr<TFakeHostManager> Host;
  TFakeApplication App;
  std::unique_ptr<TKVDocument> Document;
};

TEST_F(KVDocumentTest, LoadStyleReadsAFileOnlyWhenAnotherStyleOrANewerFileIsAsked) {
  // The rows run in order on one document, and each starts from the style the row before left
  // loaded. "No Such Style" ends with Numbered because the preceding row loaded it; moving rows
  // changes the expected results.
  struct Case {
    const char16_t* Name;
    bool Reload;
    bool Loads;
    const char16_t* Loaded;
  } Cases[] = {
      {u"", false, true, u"Author-Date"},  // no style yet: the system's author-date style
      {u"", false, false, u"Author-Date"},  // the same style, its file unchanged
      {u"Author-Date", false, false, u"Author-Date"},
      {u"Author-Date", true, true, u"Author-Date"},  // asked to read it again
      {u"Numbered", false, true, u"Numbered"},
      {u"No Such Style", false, false, u"Numbered"},  // a name no folder holds keeps the loaded style
  };
  for (const Case& C : Cases) {
    // LoadStyle tells by a non-empty result that it read a file; an empty one means the loaded
    // style was kept.
    EXPECT_EQ(!Document->LoadStyle(C.Name, false, C.Reload).empty(), C.Loads) << WToUtf8(C.Name) << C.Reload;
    EXPECT_EQ(Document->Style().Name(), C.Loaded) << WToUtf8(C.Name);
  }
  // Just the address is kept for the comparison below. A reload puts another object behind
  // Style(), so a reference taken earlier must not be used after LoadStyle.
  const TStyleConfigFile* Before = &Document->Style();
  SetWriteTime(WToUtf8(Styles.FileNameSys(u"Numbered")), 0);
  EXPECT_FALSE(Document->LoadStyle(u"", false, false).empty()) << "a newer file is read again";
  EXPECT_NE(&Document->Style(), Before);

  TKVDocument Fresh(App, Create<TLinuxWordDocument>());
  EXPECT_FALSE(Fresh.LoadStyle(u"No Such Style", false, false).empty());
  EXPECT_EQ(Fresh.Style().Name(), u"Author-Date") << "a document without a style takes the fallback";
}

TEST_F(KVDocumentTest, AWholeFormatReadsTheSnapshotAndWritesTheListAndEveryCitation) {
  Document->LoadStyle(u"", false, false);
  const std::string A = Cite(1, Ref(1).By(u"Smith, John").In(2001).Titled(u"Alpha"));
  const std::string B = Cite(2, Ref(2).By(u"Li, Wei").In(1999).Titled(u"Beta"));
  Send();
  Document->OleFormat();
  EXPECT_EQ(Document->RefSys().CitationMgr().GetCount(), 2);
  // Both citations already have fields in the snapshot, so the bibliography is the one field the
  // reply has to add.
  EXPECT_EQ(Action().at("Field").size(), 1u) << "a new list field";
  for (const std::string& Code : {std::string(" ADDIN ZV.Bib"), " ADDIN ZV.Ref." + A, " ADDIN ZV.Ref." + B})
    EXPECT_TRUE(Pasted().contains(Code)) << Code;
}

// The comment system formats too; the report is the references' alone.
TEST_F(KVDocumentTest, TheReportCountsTheCitedReferencesAndNamesTheirMissingFields) {
  ConfigAddinUser().GenerateReport = true;
  TKVStyleTemplateFields& Article = Style->GetDefaultLayer().References.Bibliography.Templates.GetItem(0).Fields;
  // Changed in memory and saved under a new name, so the "Author-Date" file written by SetUp stays
  // as it was.
  Article.GetItem(Article.IndexOfField(u"title", scftField))->Required = true;
  TKVStyleFormatComments& Comments = Style->GetDefaultLayer().Comments;
  Comments.Enabled = true;
  // The comment system gets a template of its own so that it really formats. Its run must not
  // replace or add to the counts of the references' report.
  AddTemplate(Comments.Bibliography.Templates, u"Generic", u"{author}");
  Style->SaveToFile(Styles.FileNameSys(u"Proofread"));
  Document->LoadStyle(u"Proofread", false, false);
  ASSERT_TRUE(Document->CommentSys().Enabled());
  Cite(1, Ref(1).By(u"Smith, John").In(2001).Titled(u"Alpha"));
  // This reference has no title, which makes it the one incorrect entry among the two cited.
  Cite(2, Ref(2).By(u"Li, Wei").In(1999));
  Send();
  Document->OleFormat();
  const std::string Report = PastedText(" ADDIN ZV.Rep");
  // The lines are matched literally, RTF control words included, so a change to the report's
  // wording or colours has to be made here too.
  for (const char* Line : {"Reference in current document is 2", "There is 1 reference which contain incorrect field.",
                           "Refernce Wei Li, 1999 : }{\\cf2 Field (Title) Missed; }"})
    EXPECT_NE(Report.find(Line), std::string::npos) << Line << " in " << Report;
}

TEST_F(KVDocumentTest, AnAnonymousWorkGetsItsAuthorBackWhenTheDocumentFormatEnds) {
  Document->LoadStyle(u"", false, false);
  Cite(1, Ref(1).Titled(u"Untitled Work").In(2001));
  Send();
  Document->OleFormat();
  // The title in the pasted list shows that the reference went through formatting; without that,
  // the empty author checked next would prove nothing.
  ASSERT_NE(NetMode().PasteQueue().Items().at(" ADDIN ZV.Bib").at("text").get<std::string>().find("Untitled Work"),
            std::string::npos);
  // The author must be empty again once the command returns, or later commands would read a
  // substitute from the record as a real name.
  EXPECT_EQ(Document->RefSys().AddinRefs().GetItems(0)->Author(), u"");
}

TEST_F(KVDocumentTest, UpdatePastesTheRefreshedReferencesItsOwnVariablesCarry) {
  Document->LoadStyle(u"", false, false);
  const std::string A = Cite(1, Ref(1).By(u"Smith, John").In(2001).Titled(u"Alpha"));
  const std::string B = Cite(2, Ref(2).By(u"Li, Wei").In(1999).Titled(u"Beta"));
  // A second citation of reference 1, so the refresh has to reach two separate fields that carry
  // the same record.
  Cite(3, Ref(1).By(u"Smith, John").In(2001).Titled(u"Alpha"));
  Send();
  Document->OleFormat();
  Answer();

  // Reference 1 is refreshed, reference 2 is no longer known; then the
  // command formats within the same reply.
  Host->Titles = {{1, u"Alpha Revised"}, {2, u"Beta Revised"}};
  // The flags go by reference: the first is refreshed and the second is not. "Beta Revised" is
  // offered by the host all the same, so its absence below shows that the flag decides and not the
  // title.
  Host->Updates = {true, false};
  Send();
  Document->OleUpdate();
  const TJSONObject Variables = Action().at("Variable");
  // Two variables carry reference 1 and the third is B's. B is written although its reference was
  // not refreshed, and it keeps the title "Beta".
  EXPECT_EQ(Variables.size(), 3u) << "one per citation";
  EXPECT_NE(Variables.at("ZV.Ref" + A).get<std::string>().find("Alpha Revised"), std::string::npos);
  EXPECT_NE(Variables.at("ZV.Ref" + B).get<std::string>().find("<Title>Beta</Title>"), std::string::npos);
  // No Send comes between the two commands, so this format must use the records the update has
  // just changed in memory, not the older data in the request.
  Document->OleFormat();
  const std::string Bib = PastedText(kBib);
  EXPECT_NE(Bib.find("Alpha Revised"), std::string::npos) << Bib;
  EXPECT_EQ(Bib.find("Beta Revised"), std::string::npos) << Bib;
  ExpectOutputMatchesItsVariables("update");

  // The refresh fails before data is written: the command raises and the reply holds no variables,
  // so the document keeps the data it had.
  Host->Offline = true;
  Send();
  EXPECT_THROW(Document->OleUpdate(), EKV);
  EXPECT_FALSE(Action().contains("Variable")) << "a failed refresh writes no data";
}

TEST_F(KVDocumentTest, ASwitchedStylePastesTextMadeFromTheDataOfItsOwnReply) {
  struct Case {
    const char16_t* From;
    const char16_t* To;
    const char* CitationText;  // in the pasted text of the first citation
  } Cases[] = {
      {u"Author-Date", u"Numbered", "\\cf1 1}"},
      {u"Numbered", u"Author-Date", "Smith"},
      {u"Numbered", u"Footnotes", "Smith"},
      {u"Numbered-Grouped", u"Numbered", "\\cf1 2}"},
  };
  for (const Case& C : Cases) {
    const std::string Name = WToUtf8(C.From) + " to " + WToUtf8(C.To);
    // The fields start afresh for each row, while Document lives on; the first switch below
    // therefore starts from whatever style the row before ended with.
    Side = TAddinSide();
    // Both references sit in one group. That gives the switch from the grouped style something to
    // split, and the other rows the chance to show that they leave the data alone.
    const std::string A = CiteGroup(1, DataItem(Ref(1).By(u"Smith, John").In(2001).Titled(u"Alpha")) +
                                           DataItem(Ref(2).By(u"Li, Wei").In(1999).Titled(u"Beta")));
    Cite(2, Ref(3).By(u"Brown, Ann").In(2005).Titled(u"Gamma"));
    Send();
    Document->OleSwitchStyle(C.From);
    Answer();

    Send();
    Document->OleSwitchStyle(C.To);
    EXPECT_EQ(Document->Style().Name(), C.To) << Name;
    const bool Footnotes = WString(C.To) == u"Footnotes";
    // A citation shown in footnotes is pasted once per footnote, under its code plus "#" and a
    // number from 0, so the first is found at "#0".
    const std::string First = PastedText(RefCode(A) + (Footnotes ? "#0" : ""));
    EXPECT_NE(First.find(C.CitationText), std::string::npos) << Name << ": " << First;
    EXPECT_EQ(Pasted().contains(kBib), !Footnotes) << Name;
    const bool Splits = WString(C.From) == u"Numbered-Grouped";
    EXPECT_EQ(Action().contains("Variable"), Splits) << Name << ": only a split writes data";
    if (Splits) {
      // The single group of references 1 and 2 must have become two adjacent groups in the data,
      // which is why the first citation now also shows a 2 of its own.
      const std::string Data = Action().at("Variable").at("ZV.Ref" + A);
      EXPECT_NE(Data.find("</Group><Group>"), std::string::npos) << Data;
    }
    ExpectOutputMatchesItsVariables(Name);
  }
}

TEST_F(KVDocumentTest, AFootnoteStyleDeletesTheBibliographyOfTheSnapshotButNotTheCommentList) {
  Cite(1, Ref(1).By(u"Smith, John").In(2001));
  Side.AddListField("ZV.Bib", 2);
  Side.AddListField("ZV.Cml", 3);
  Send();
  // No style was loaded before, so the switch has to load the style itself as well as deal with
  // the lists in the snapshot.
  Document->OleSwitchStyle(u"Footnotes");
  // The array holds the bibliography alone: the comment list, ZV.Cml, belongs to the other system
  // and stays.
  EXPECT_EQ(Action().at("Delete"), TJSONObject::array({kBib}));
  EXPECT_FALSE(Action().contains("Field")) << "no new list";
}

TEST_F(KVDocumentTest, UnformatNumbersEachSystemFromOne) {
  Document->LoadStyle(u"", false, false);
  const std::string A = Cite(1, Ref(1).By(u"Smith, John").In(2001));
  const std::string Note = Comment(2, Ref(9).By(u"Note"));
  const std::string B = Cite(3, Ref(2).By(u"Li, Wei").In(1999));
  Send();
  Document->OleUnformat();
  const TJSONObject Write = Action().at("Write");
  EXPECT_EQ(Write.at(RefCode(A)).at("text"), "{#1}");
  // The comment lies between the two citations but does not count here: B is the second citation,
  // so it gets 2, and the comment further down starts at 1 again.
  EXPECT_EQ(Write.at(RefCode(B)).at("text"), "{#2}");
  EXPECT_EQ(Write.at(CmtCode(Note)).at("text"), "{#1}");
}

TEST_F(KVDocumentTest, InsertionsAddFieldsWithTheirDataAndADeletionDropsOne) {
  Document->LoadStyle(u"", false, false);
  Send();
  // No text is passed for the citation, so it shows a placeholder made of author and year. The
  // comment below shows the text given with it.
  Document->OleInsertCitation(*Selection({Ref(1).By(u"Smith, John").In(2001)}));
  Document->OleInsertComment(*Selection({Ref(9).By(u"Note")}), u"What the user typed");
  const TJSONObject Fields = Action().at("Field");
  ASSERT_EQ(Fields.size(), 2u);
  EXPECT_EQ(Action().at("Variable").size(), 2u);
  std::vector<std::string> Written;
  const TJSONObject Write = Action().at("Write");
  for (const auto& [Code, Item] : Write.items()) Written.push_back(Item.at("text"));
  // The citation comes first although "ZV.Cmt" sorts before "ZV.Ref", so the reply must keep its
  // entries in the order they were written.
  EXPECT_EQ(Written, (std::vector<std::string>{"{#Smith, John,2001}", "What the user typed"}));
  Answer();

  Send();
  Document->OleInsertCitation(*Selection({}));
  EXPECT_FALSE(Action().contains("Field")) << "an empty selection inserts nothing";
  TCitationManager& Citations = Document->RefSys().CitationMgr();
  ASSERT_EQ(Citations.GetCount(), 1);
  // Copied before the deletion, because the citation and its field are gone from the manager
  // afterwards.
  const std::string Code = WToUtf8(Citations.GetItems(0).Field().GetCode());
  Document->OleDeleteCitation(Citations.GetItems(0));
  EXPECT_EQ(Action().at("Delete"), TJSONObject::array({Code}));
  EXPECT_EQ(Citations.GetCount(), 0);

  // A citation too large for its field raises and leaves no field behind; the update bracket is closed.
  Answer();
  Send();
  // The title alone has 70000 characters. The field is created before its data is found to be too
  // large, so the command has to take it back, which the empty reply below confirms.
  EXPECT_THROW(Document->OleInsertCitation(*Selection({Ref(2).By(u"Li, Wei").Titled(WString(70000, u'x'))})),
               EWarning);
  EXPECT_EQ(Reply(), TJSONObject::object());
  // EndUpdate without an open update raises, so the exception itself shows that the failed
  // insertion left the count at zero.
  EXPECT_THROW(Document->GetOleDoc().EndUpdate(), EKV) << "no update left open";
}

// Without live formatting the citation editor gets a second citation object
// for the field at the cursor; deleting that one leaves no citation of the
// field, so its references leave the bibliography.
TEST_F(KVDocumentTest, DeletingAnEditedCitationLeavesNoCitationOfItsField) {
  const std::string Edited = Cite(1, Ref(1).By(u"Smith, John").In(2001));
  Cite(2, Ref(2).By(u"Li, Wei").In(1999));
  Side.CursorIn(RefCode(Edited));
  Send();
  // NewSession and Enumerate are called directly because no command runs before the cursor's field
  // is looked up.
  Document->NewSession();
  Document->Enumerate(true);
  TCitationManager& Citations = Document->RefSys().CitationMgr();
  ASSERT_EQ(Citations.GetCount(), 2);
  std::unique_ptr<TKVOleField> Field = Document->GetOleDoc().GetCurrentField();
  // GetCitation adds an object for the cursor's field instead of returning the enumerated one,
  // which takes the count from 2 to 3 with two objects for one field.
  TCitation& Citation = Citations.GetCitation(Field);
  ASSERT_EQ(Citations.GetCount(), 3);
  Document->OleDeleteCitation(Citation);
  EXPECT_EQ(Action().at("Delete"), TJSONObject::array({RefCode(Edited)}));
  // The count falls from 3 to 1: both objects of the edited field go, though the reply asks for
  // its deletion once.
  ASSERT_EQ(Citations.GetCount(), 1);
  EXPECT_EQ(Citations.GetItems(0).Groups().Items(0).References().Items(0)->Author(), u"Li, Wei");
}

TEST_F(KVDocumentTest, LocatingFromABibliographyEntryPrefersTheCitationTheMoveStartedFrom) {
  const std::string A = Cite(1, Ref(1).By(u"Smith, John").In(2001));
  const std::string B = Cite(2, Ref(2).By(u"Li, Wei").In(1999));
  const std::string C =
      CiteGroup(3, DataItem(Ref(2).By(u"Li, Wei").In(1999)) + DataItem(Ref(1).By(u"Smith, John").In(2001)));
  struct Case {
    // The bookmark is "_kvb" followed by the reference's GUID without braces and with underscores
    // for hyphens, so the first three rows name reference 1. C cites it second, behind reference
    // 2, so the search must look past a citation's first item.
    const char* Bookmark;
    std::string StartedFrom;
    std::string Located;  // "" for none
  } Cases[] = {
      {"_kvb00000001_0000_0000_0000_000000000000", "", RefCode(A)},
      {"_kvb00000001_0000_0000_0000_000000000000", RefCode(C), RefCode(C)},
      {"_kvb00000001_0000_0000_0000_000000000000", RefCode(B), RefCode(A)},  // B does not cite it
      {"", RefCode(C), ""},                                                  // the cursor in no entry
  };
  for (const Case& K : Cases) {
    Side.Bookmark(K.Bookmark);
    Send();
    // The code of the citation the move started from is part of the kept state, not of the
    // request, so it is set for each row, with an empty string for no start.
    Document->GetOleDoc().State().LocateBibCode() = Utf8ToW(K.StartedFrom);
    Document->OleLocateCitation();
    EXPECT_EQ(Action().contains("Locate") ? Action().at("Locate").at("id").get<std::string>() : "", K.Located)
        << K.Bookmark << " " << K.StartedFrom;
    Answer();
  }
  // With the prefix present but no GUID after it, the command raises a conversion error; an empty
  // bookmark, by contrast, quietly locates nothing.
  Side.Bookmark("_kvbnot_a_guid");
  Send();
  EXPECT_THROW(Document->OleLocateCitation(), EConvertError);
}

TEST_F(KVDocumentTest, LocateNextStartsAtTheCursorFieldsIndexAndWrapsFromTheTop) {
  const std::string A = Cite(1, Ref(1).By(u"Smith, John").In(2001));
  const std::string B = Cite(2, Ref(2).By(u"Li, Wei").In(1999));
  const std::string C = Cite(3, Ref(1).By(u"Smith, John").In(2001));
  const std::string Note = Comment(4, Ref(7).By(u"Wu, Fang").In(2010));
  // The cursor field's index, counted from 1, serves as a position counted from 0. In A the index
  // 1 points at B, which does not cite reference 1, and the search goes on to C. In C the index 3
  // lies past the last position, 2, so nothing is found until the search starts from the top.
  struct Case {
    std::string Cursor;
    int32_t Ref;
    bool FromTop;
    std::string Located;  // "" for none
  } Cases[] = {
      {RefCode(A), 1, false, RefCode(C)},  // fields are numbered from 1: the next position
      {RefCode(C), 1, false, ""},          // past the last: the command then starts from the top
      {RefCode(C), 1, true, RefCode(A)},
      {RefCode(A), 2, false, RefCode(B)},
      {RefCode(B), 9, true, ""},
      {RefCode(A), 7, true, CmtCode(Note)},  // comments after the reference citations
      {RefCode(A), 0, true, ""},             // the empty GUID
  };
  for (const Case& K : Cases) {
    Side.CursorIn(K.Cursor);
    Send();
    Document->Enumerate(true);
    const TGUID UID = K.Ref == 0 ? TGUID() : RefUID(K.Ref);
    // The return value and the queued Locate have to agree, because the caller decides by the
    // result whether to search again from the top.
    EXPECT_EQ(Document->OleLocateNext(UID, K.FromTop), !K.Located.empty()) << K.Cursor << " " << K.Ref;
    EXPECT_EQ(Action().contains("Locate") ? Action().at("Locate").at("id").get<std::string>() : "", K.Located)
        << K.Cursor << " " << K.Ref;
    Answer();
  }
}

TEST_F(KVDocumentTest, AFieldCitesAReferenceOnlyWhenItsTitleElementFollowsTheUID) {
  const std::string UID = "{00000001-0000-0000-0000-000000000000}";
  // The data is matched as text in a fixed sequence: ID, UID, then a Title element, which may be
  // empty. "<Template>" shares the first letter and "<Title" breaks off before the tag ends; both
  // count as not citing the reference, and the broken data raises nothing.
  struct Case {
    std::string Data;
    bool Found;
  } Cases[] = {
      {"<Item><ID>1</ID><UID>" + UID + "</UID><Title>T</Title></Item>", true},
      {"<Item><ID>1</ID><UID>" + UID + "</UID><Title/></Item>", true},
      {"<Item><ID>1</ID><UID>{00000001-0000-0000-0000-00000000000a}</UID><Title>T</Title></Item>", false},
      {"<Item><ID>1</ID><UID>" + UID + "</UID><Template>T</Template></Item>", false},
      {"<Item><ID>1</ID><UID>" + UID + "</UID><Title", false},
      {"<Item><UID>" + UID + "</UID><Title>T</Title></Item>", false},
  };
  // The fields share index 1 and are told apart by position: they are listed in the order they
  // were added, which the loop at the end relies on.
  for (const Case& C : Cases) Side.AddField("ZV.Ref", 1, u"<Citation>" + Utf8ToW(C.Data) + u"</Citation>");
  Send();
  Document->GetOleDoc().EnumerateAllFields();
  const TKVOleFields& Fields = Document->GetOleDoc().RefFields().CitationFields();
  ASSERT_EQ(Fields.GetCount(), 6);
  auto It = Fields.begin();
  for (const Case& C : Cases) EXPECT_EQ(FieldHasReference(*It++, RefUID(1)), C.Found) << C.Data;
}

// A citation's parsed data is kept by its text from request to request: a
// request served from the kept parses replies byte for byte as one that parses
// every citation, in each kind of style, a refresh within the request
// included; a citation whose variable changed is read afresh.
TEST_F(KVDocumentTest, KeptCitationDataRepliesAsParsingEveryCitationDoes) {
  const std::string A = Cite(1, Ref(1).By(u"Smith, John").In(2001).Titled(u"Alpha"));
  CiteGroup(2, DataItem(Ref(2).By(u"Li, Wei").In(1999).Titled(u"Beta"), u"<CitPages>12</CitPages>") +
                   DataItem(Ref(1).By(u"Smith, John").In(2001).Titled(u"Alpha")));
  Cite(3, Ref(3).By(u"Kim, Ann").In(2010).Titled(u"Gamma"));
  Cite(4, Ref(1).By(u"Smith, John").In(2001).Titled(u"Alpha"));
  Comment(5, Ref(9).By(u"Note"));
  // A citation with an attribute of its own and text before and after its group, so that the kept
  // parse has to preserve these parts too.
  Side.AddField("ZV.Ref", 6,
                u"<Citation SecTmpl=\"1\">" +
                    DataGroup(DataItem(Ref(5).By(u"Roe, Ann").In(2005).Titled(u"Epsilon")), u"see ", u" also") +
                    u"</Citation>");
  Host->Titles = {{2, u"Beta Revised"}};
  TKVCitationDataCache& Kept = Document->GetOleDoc().State().CitationData();
  // One DocInfo step of an update: the reply and what it pastes.
  const auto Step = [&](const char16_t* StyleName) {
    Send();
    Document->NewSession();
    Document->LoadStyle(StyleName, false, false);
    Document->OleUpdate();
    Document->OleFormat();
    // The reply and the pasted items are joined into one text, so a difference in either of them
    // shows up.
    const std::string Replied = JSONToText(Reply()) + JSONToText(Pasted());
    // The reply and the queue are thrown away here instead of going through Answer(), so Side
    // stays unchanged and each step starts from the same document.
    NetMode().GetRequest(true);
    NetMode().PasteQueue().Clear();
    return Replied;
  };
  for (const char16_t* StyleName : {u"Author-Date", u"Numbered", u"Numbered-Grouped", u"Footnotes"}) {
    Kept.Clear();
    const std::string Parsed = Step(StyleName);
    // If the first step had kept nothing, the second would parse everything again and the
    // comparison would test nothing.
    ASSERT_GT(Kept.Count(), 0u);
    EXPECT_EQ(Step(StyleName), Parsed) << "from the kept parses, " << WToUtf8(StyleName);
    // The third run parses again from an empty cache. Together with the first it shows that the
    // output does not depend on how many steps came before.
    Kept.Clear();
    EXPECT_EQ(Step(StyleName), Parsed) << "parsed again, " << WToUtf8(StyleName);
  }

  Document->LoadStyle(u"Author-Date", false, false);
  Send();
  Document->OleFormat();
  Answer();
  // The field keeps its code and ID while its variable gets other data. A cache looked up by ID
  // alone would still answer with Smith and "Alpha".
  Side.AddVariable("ZV.Ref" + A, RefCode(A) + WToUtf8(u"<Citation>" +
                                                      DataGroup(DataItem(Ref(7).By(u"Jones, Mary").In(2020).Titled(
                                                          u"Delta"))) +
                                                      u"</Citation>"));
  Send();
  Document->OleFormat();
  EXPECT_NE(PastedText(RefCode(A)).find("Jones"), std::string::npos) << PastedText(RefCode(A));
  EXPECT_NE(PastedText(kBib).find("Delta"), std::string::npos);
}

TEST_F(KVDocumentTest, RemovingFieldsFormatsThenLeavesNoCitationBehind) {
  Document->LoadStyle(u"", false, false);
  Cite(1, Ref(1).By(u"Smith, John").In(2001));
  Comment(2, Ref(9).By(u"Note"));
  Send();
  Document->OleRemoveFields();
  // The text is formatted before the fields go, since it is all that remains of the citations in
  // the document.
  EXPECT_TRUE(Pasted().contains(kBib));
  // The flag must be off again after the command, because the document object goes on to serve
  // later requests.
  EXPECT_FALSE(Document->GetOleDoc().FRemovingFields);
  EXPECT_EQ(Document->RefSys().CitationMgr().GetCount(), 0);
  EXPECT_EQ(Document->CommentSys().CitationMgr().GetCount(), 0);
  EXPECT_EQ(Document->GetOleDoc().RefFields().CitationFields().GetCount(), 0);
}

}  // namespace
}  // namespace zv::test
