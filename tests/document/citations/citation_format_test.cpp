/*
 * Checks the formatted output of citations: per-citation options, live formatting on insertion,
 * document order and footnotes. Fields are added with Cite, read with Send and formatted through
 * the citation or its manager. Results are read from OutputText, from the paste queue or, after
 * SaveData and Answer, from the data stored on the add-in side. References are shared between
 * citations while their options are not, which is why several tests format the same reference more
 * than once.
 */
#include "document/citations/ref_citation.h"

#include "core/protocol/field_codes.h"
#include "document/citations/citation_test_util.h"
#include "document/citations/ref_citation_manager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zv::test {
namespace {

class CitationFormatTest : public CitationTest {
 protected:
  void SetUp() override {
    CitationTest::SetUp();
    System.Style = Style.get();
  }
  // A citation field of one group per reference; each reference's extra XML after it.
  std::string Cite(int Index, std::initializer_list<std::pair<TRefSpec, WString>> Refs) {
    // One group per reference, so the number of a group in the output is also the position of the
    // reference in the list.
    WString Groups;
    for (const auto& [Spec, Extra] : Refs) Groups += DataGroup(DataItem(Spec, Extra));
    return Side.AddField("ZV.Ref", Index, u"<Citation>" + Groups + u"</Citation>");
  }
  TRefCitation& Item(int32_t I) { return dynamic_cast<TRefCitation&>(System.Manager->GetItems(I)); }
  // The data the add-in received for a field, without its code.
  WString Stored(const std::string& ID) {
    WString UID, Data, CodeText, Tag;
    EXPECT_TRUE(DecodeKVField(Utf8ToW(Side.Variables().at("ZV.Ref" + ID)), UID, Data, CodeText, Tag));
    return Data;
  }

  TTestSystem System{*Doc, NewCitationManager<TRefCitationManager>};
};

TEST_F(CitationFormatTest, OneCitationsOptionsNeverShowInAnother) {
  // Both fields cite the same UID and thus share one record, yet only the first omits the author.
  // Formatting runs plain, omitting, plain: an option left behind on the shared record would show
  // as a difference between the two plain results.
  const TRefSpec Smith = Ref(1).By(u"Smith, John").In(2001);
  const std::string Omitting = Cite(1, {{Smith, u"<CitOmitAuthors>1</CitOmitAuthors><CitPages>7</CitPages>"}});
  const std::string Plain = Cite(2, {{Smith, u""}});
  Send(System);
  ASSERT_EQ(System.Refs.GetCount(), 1) << "one shared reference";

  ASSERT_TRUE(Item(1).Format());
  const WString Full = Item(1).OutputText();
  ASSERT_TRUE(Item(0).Format());
  const WString Omitted = Item(0).OutputText();
  EXPECT_NE(Full.find(u"Smith"), WString::npos) << WToUtf8(Full);
  EXPECT_EQ(Omitted.find(u"Smith"), WString::npos) << WToUtf8(Omitted);
  EXPECT_NE(Omitted.find(u"2001"), WString::npos) << WToUtf8(Omitted);
  ASSERT_TRUE(Item(1).Format());
  EXPECT_EQ(Item(1).OutputText(), Full);

  // Saved after the omitting citation was formatted last.
  ASSERT_TRUE(Item(0).Format());
  // The plain citation is saved first, while the omitting one was the last to be formatted. Its
  // data must come from its own options and not from whatever the shared record last showed.
  Item(1).SaveData();
  Item(0).SaveData();
  Answer();
  EXPECT_EQ(Stored(Plain).find(u"CitOmitAuthors"), WString::npos) << WToUtf8(Stored(Plain));
  EXPECT_EQ(Stored(Plain).find(u"CitPages"), WString::npos);
  EXPECT_NE(Stored(Omitting).find(u"<CitOmitAuthors>1</CitOmitAuthors><CitPages>7</CitPages>"), WString::npos)
      << WToUtf8(Stored(Omitting));
}

TEST_F(CitationFormatTest, TheOptionsAsJSONForTheEditor) {
  Cite(1, {{Ref(1).By(u"A"), u"<CitOmitYear>1</CitOmitYear><CitSuffix>, ch. 2</CitSuffix>"},
           {Ref(2).By(u"B"), u""},
           {Ref(3).By(u"C"), u"<CitOmitAuthors>true</CitOmitAuthors><CitPrefix>see </CitPrefix>"}});
  Send(System);
  TRefCitation& Citation = Item(0);
  // Fills the option list and its JSON form from the groups, one entry per reference in group
  // order. Both 1 and true are read as a set flag and come out as "1"; options that are absent
  // come out as "0" or as empty text.
  Citation.ExtraInfosBackup();
  const TJSONObject Expected = TJSONObject::parse(
      R"([{"UID":"{00000001-0000-0000-0000-000000000000}","CitOmitAuthors":"0","CitOmitYear":"1","CitPages":"",)"
      R"("CitPrefix":"","CitSuffix":", ch. 2"},)"
      R"({"UID":"{00000002-0000-0000-0000-000000000000}","CitOmitAuthors":"0","CitOmitYear":"0","CitPages":"",)"
      R"("CitPrefix":"","CitSuffix":""},)"
      R"({"UID":"{00000003-0000-0000-0000-000000000000}","CitOmitAuthors":"1","CitOmitYear":"0","CitPages":"",)"
      R"("CitPrefix":"see ","CitSuffix":""}])");
  EXPECT_EQ(JSONToText(Citation.ExtraArr()), JSONToText(Expected));
  ASSERT_EQ(Citation.ExtraInfos().size(), 3u);

  TCitationExtraInfo Copy;
  Copy.Assign(Citation.ExtraInfos()[2]);
  EXPECT_TRUE(Copy.OmitAuthor);
  EXPECT_EQ(Copy.Prefix, u"see ");
  EXPECT_EQ(Copy.UID, RefUID(3));
  EXPECT_TRUE(Copy.Json().empty()) << "the JSON form is not copied";
}

TEST_F(CitationFormatTest, AnInsertionFormatsAtOnceWithLiveFormatting) {
  System.LiveFormat = true;
  // The user's two colours have to reach the citation settings of the style during the insertion,
  // as checked at the end of the test.
  ConfigAddinUser().TemplateColor = 0x0000FF;
  ConfigAddinUser().SecondTemplateColor = 0x00FF00;
  Cite(1, {{Ref(1).By(u"Li, Wei").In(1999), u""}});
  Send(System);
  WString ID;
  // The ID is an output: it receives the field ID of the new citation, which is then used to find
  // the citation and to build its field code.
  System.Manager->InsertCitation(*Selection({Ref(2).By(u"Smith, John").In(2001)}), ID, u"");
  TCitation& Citation = *System.Manager->FindCitation(ID);
  EXPECT_NE(Citation.OutputText().find(u"2001"), WString::npos) << WToUtf8(Citation.OutputText());
  const TJSONObject Paste = Pasted();
  const std::string Code = " ADDIN ZV.Ref." + WToUtf8(ID);
  // Formatted output goes into the paste queue under the field code and is marked as RTF.
  ASSERT_TRUE(Paste.contains(Code));
  EXPECT_EQ(Paste.at(Code).at("isrtf"), true);
  EXPECT_EQ(Paste.at(Code).at("text").get<std::string>().rfind("{\\rtf1", 0), 0u);
  const TKVStyleCitation& Settings = Style->GetDefaultLayer().References.Citation;
  EXPECT_EQ(Settings.Color(), 0x0000FF);
  EXPECT_EQ(Settings.SecondaryColor(), 0x00FF00);
}

TEST_F(CitationFormatTest, TheManagerFormatsInDocumentOrderAndNotesWhatWasCited) {
  Cite(1, {{Ref(1).By(u"Li, Wei").In(1999), u""}, {Ref(2).By(u"Smith, John").In(2001), u""}});
  Cite(2, {{Ref(1).By(u"Li, Wei").In(1999), u""}});
  Send(System);
  auto& Manager = dynamic_cast<TRefCitationManager&>(*System.Manager);
  EXPECT_TRUE(Manager.Format());
  // The list keeps repeats: field 1 gives references 1 and 2, field 2 gives 1 again, so it holds
  // three entries for two distinct references.
  const TWideStringList& Cited = Manager.CitedRefUIDs();
  ASSERT_EQ(Cited.Count(), 3);
  EXPECT_EQ(Cited.Strings(0), GUIDToString(RefUID(1)));
  EXPECT_EQ(Cited.Strings(1), GUIDToString(RefUID(2)));
  EXPECT_EQ(Cited.Strings(2), GUIDToString(RefUID(1)));
  EXPECT_EQ(Pasted().size(), 2u);

  Item(1).SetEnabled(false);
  // Emptied first, because the two items of the full run would otherwise still be there and hide
  // whether the disabled citation wrote anything.
  NetMode().PasteQueue().Clear();
  EXPECT_FALSE(Item(1).Format());
  EXPECT_TRUE(Pasted().empty()) << "a disabled citation writes nothing";
}

TEST_F(CitationFormatTest, FootnotesGoOutOnePasteItemPerGroup) {
  TKVStyleFormatReferences& R = Style->GetDefaultLayer().References;
  // Footnote position together with omitted consecutive repeats makes the second citation, which
  // cites only Ref(1) again, a mirror of an earlier group.
  R.Position = scfpFootnote;
  R.Footnotes.Repeated.ConsecutiveRef = scfcrOmit;
  AddTemplate(R.Bibliography.Templates, u"Journal Article", u"{author}, {title}.");
  const std::string First = Cite(1, {{Ref(1).By(u"Li, Wei").Titled(u"One"), u""}, {Ref(2).By(u"Wu, Bo").Titled(u"Two"), u""}});
  Cite(2, {{Ref(1).By(u"Li, Wei").Titled(u"One"), u""}});
  Cite(3, {{Ref(3).By(u"Ma, Yu").Titled(u"Three"), u""}});
  Send(System);
  // The second citation repeats the first one's group: the third looks back past it.
  EXPECT_EQ(System.Manager->GetPrevCitationWithNonMirrorGroup(Item(2)), &Item(0));
  // From the second citation the search finds the first, and from the first it finds nothing and
  // gives null.
  EXPECT_EQ(System.Manager->GetPrevCitationWithNonMirrorGroup(Item(1)), &Item(0));
  EXPECT_EQ(System.Manager->GetPrevCitationWithNonMirrorGroup(Item(0)), nullptr);

  ASSERT_TRUE(Item(0).Format());
  const std::string Code = " ADDIN ZV.Ref." + First;
  const TJSONObject Paste = Pasted();
  // The key is the field code, a # and the group number counted from 0, so the two groups of the
  // first citation become two separate notes.
  for (const std::string& Key : {Code + "#0", Code + "#1"}) {
    ASSERT_TRUE(Paste.contains(Key)) << Paste.dump();
    EXPECT_EQ(Paste.at(Key).at("footnode"), true);
    EXPECT_EQ(Paste.at(Key).at("isrtf"), true);
  }
  EXPECT_NE(Paste.at(Code + "#1").at("text").get<std::string>().find("Two"), std::string::npos);
}

}  // namespace
}  // namespace zv::test
