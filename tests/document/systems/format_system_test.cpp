/*
 * Runs two formatting systems, one for references and one for comments, over the same document and
 * checks what they send back. Cases usually add citations and list fields to a simulated add-in
 * side, let SendDoc turn them into a request and rebuild both systems from it, and then call
 * Format, Unformat or UpdateReferences. The effects are read from the reply's actions and the
 * paste queue. Style, fake host manager and user settings steer the result, so they are set before
 * the call that depends on them.
 */
#include "document/systems/format_system.h"

#include "document/citations/citation_test_util.h"
#include "document/citations/cmt_citation_manager.h"
#include "document/citations/ref_citation_manager.h"
#include "document/editor/field_data.h"
#include "document/fake_services.h"
#include "document/services/host_manager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace zv::test {
namespace {

// The document as its formatting systems see it.
class TTestDocument final : public IFormatSystemEnvironment {
 public:
  explicit TTestDocument(TKVOleDocument& Doc) : FDoc(Doc) {}
  bool GetEnumerated() override { return Enumerated; }
  bool GetLiveFormat() override { return false; }
  TKVOleDocument& GetOleDoc() override { return FDoc; }
  IKVOleEditorInfo& GetOleEditorInfo() override { return FDoc; }
  // Without a progress object the systems have to format all the same.
  IProgress* GetProgress() override { return nullptr; }
  TStyleConfigFile* GetStyle() override { return Style; }
  void SetCitationUpdating(bool) override {}
  // Only counted, so a case can check how many citations were reported.
  void BrokenCitationDetected() override { ++Broken; }
  // Does nothing, so fields are enumerated just when a case calls SendDoc.
  void Enumerate(bool) override {}
  void FullFormatDocument() override {}

  TStyleConfigFile* Style = nullptr;
  bool Enumerated = true;
  int Broken = 0;

 private:
  TKVOleDocument& FDoc;
};

class FormatSystemTest : public CitationTest {
 protected:
  void SetUp() override {
    CitationTest::SetUp();
    Host = std::make_shared<TFakeHostManager>();
    SetHostManager(Host);
    // A bare pointer into the fixture's Style: a case that replaces Style has to set it again, or
    // Env keeps pointing at the destroyed one.
    Env.Style = Style.get();
  }
  void TearDown() override {
    SetHostManager(nullptr);
    CitationTest::TearDown();
  }
  // The add-in sends the document; both systems rebuild from it.
  void SendDoc() {
    NetMode().SetRequestContent(Utf8ToW(Side.Request()));
    // The fields must be read from the new request first, since both AfterEnumerate calls work
    // from them.
    Doc->EnumerateAllFields();
    Refs->AfterEnumerate();
    Comments->AfterEnumerate();
  }
  std::string Cite(int Index, std::initializer_list<TRefSpec> Specs, const std::string& Tag = "ZV.Ref") {
    // Each reference gets a group of its own within one citation. The result is the new field's
    // ID, which RefCode turns into its code.
    WString Groups;
    for (const TRefSpec& Spec : Specs) Groups += DataGroup(DataItem(Spec));
    return Side.AddField(Tag, Index, u"<Citation>" + Groups + u"</Citation>");
  }

  std::shared_ptr<TFakeHostManager> Host;
  // Declared before the two systems created over it, so it outlives them.
  TTestDocument Env{*Doc};
  std::unique_ptr<TFormatSystem> Refs = Create<TFormatSystem>(Env, NewCitationManager<TRefCitationManager>);
  std::unique_ptr<TFormatSystem> Comments = Create<TFormatSystem>(Env, NewCitationManager<TCmtCitationManager>);
};

// The codes of an object's members in order.
std::vector<std::string> Codes(const TJSONObject& Object) {
  std::vector<std::string> Result;
  for (const auto& [Code, Entry] : Object.items()) Result.push_back(Code);
  return Result;
}
const std::string kBib = " ADDIN ZV.Bib";
const std::string kRep = " ADDIN ZV.Rep";
std::string RefCode(const std::string& ID) { return " ADDIN ZV.Ref." + ID; }
// at() throws when nothing was pasted under the code, so a missing paste fails the case instead of
// passing as empty text.
std::string PastedText(const std::string& Code) { return NetMode().PasteQueue().Items().at(Code).at("text"); }

TEST_F(FormatSystemTest, AWholeFormatWritesTheListThenEveryCitationThenTheReport) {
  ConfigAddinUser().GenerateReport = true;
  const std::string A = Cite(1, {Ref(1).By(u"Smith, John").In(2001).Titled(u"Alpha")});
  // A and B share author and year, so they need the letters a and b to tell them apart; C stands
  // alone.
  const std::string B = Cite(2, {Ref(2).By(u"Smith, John").In(2001).Titled(u"Beta")});
  const std::string C = Cite(3, {Ref(3).By(u"Li, Wei").In(1999).Titled(u"Gamma")});
  SendDoc();
  ASSERT_TRUE(Refs->Format());
  // The document has neither a list nor a report field yet, so the format has to create both.
  EXPECT_EQ(Codes(Action().at("Field")), (std::vector<std::string>{kBib, kRep}));
  EXPECT_EQ(Codes(Pasted()), (std::vector<std::string>{kBib, RefCode(A), RefCode(B), RefCode(C), kRep}));

  // The list shows the year letters the citations show, in the sorted order.
  const std::string Bib = PastedText(kBib);
  // The list and the citations show the same letter in different sizes: \fs counts half points, so
  // it is 10 point here and 9 point in the citations below.
  const size_t Alpha = Bib.find("2001}{\\f0\\fs20\\i\\cf1 a}");
  const size_t Beta = Bib.find("2001}{\\f0\\fs20\\i\\cf1 b}");
  ASSERT_NE(Alpha, std::string::npos) << Bib;
  ASSERT_NE(Beta, std::string::npos) << Bib;
  // The chain letter a, Alpha, letter b, Beta, Li ties each letter to its own entry, since the
  // year stands before the title.
  EXPECT_LT(Alpha, Bib.find("Alpha"));
  EXPECT_LT(Bib.find("Alpha"), Beta);
  EXPECT_LT(Bib.find("Beta"), Bib.find("Li, W."));
  EXPECT_NE(PastedText(RefCode(A)).find("2001}{\\fs18\\i\\cf1 a}"), std::string::npos) << PastedText(RefCode(A));
  EXPECT_NE(PastedText(RefCode(B)).find("2001}{\\fs18\\i\\cf1 b}"), std::string::npos) << PastedText(RefCode(B));
  EXPECT_NE(PastedText(kRep).find("Reference in current document is 3"), std::string::npos);

  // The next format writes into the fields the first one created; the
  // unchanged list is not pasted again.
  Answer();
  SendDoc();
  ASSERT_TRUE(Refs->Format());
  EXPECT_TRUE(Refs->BibMgr().FormatSuccess());
  // No Field action means that the list and report fields were found again, not created a second
  // time.
  EXPECT_FALSE(Action().contains("Field")) << JSONToText(Action());
  EXPECT_FALSE(Pasted().contains(kBib));
}

TEST_F(FormatSystemTest, TheReportFollowsTheUserSetting) {
  Cite(1, {Ref(1).By(u"Smith, John").In(2001)});
  Side.AddListField("ZV.Rep", 2);
  SendDoc();
  // Text of an earlier report, which must not survive a format without one. It is overwritten with
  // a single blank, so the load below still succeeds.
  ClipBoardFieldDataProvider().SaveClipboarData(u"{ADDINZV.Rep}", u"old");
  ASSERT_TRUE(Refs->Format());
  EXPECT_EQ(Action().value("Delete", TJSONObject::array()), TJSONObject::array({kRep}));
  EXPECT_FALSE(Pasted().contains(kRep));
  WString Stored;
  ASSERT_TRUE(ClipBoardFieldDataProvider().LoadClipboarData(u"{ADDINZV.Rep}", Stored));
  EXPECT_EQ(Stored, u" ");

  ConfigAddinUser().GenerateReport = true;
  Answer();
  // The first format deleted the report field, so it is put back to show that an existing one is
  // written, not created anew.
  Side.AddListField("ZV.Rep", 2);
  SendDoc();
  ASSERT_TRUE(Refs->Format());
  EXPECT_FALSE(Action().contains("Delete"));
  EXPECT_FALSE(Action().contains("Field")) << "the report field there is written";
  EXPECT_TRUE(Pasted().contains(kRep));
}

TEST_F(FormatSystemTest, AFootnoteStyleWritesNoList) {
  Style->GetDefaultLayer().References.Position = scfpFootnote;
  Cite(1, {Ref(1).By(u"Smith, John").In(2001)});
  SendDoc();
  ASSERT_TRUE(Refs->Format());
  // Format has returned true although no list was made, so only the list manager's own flag tells
  // whether there is one.
  EXPECT_FALSE(Refs->BibMgr().FormatSuccess());
  EXPECT_FALSE(Pasted().contains(kBib));
  EXPECT_FALSE(Action().contains("Field"));
}

TEST_F(FormatSystemTest, UnformatNumbersEachSystemFromOneAndDeletesItsListFields) {
  const std::string A = Cite(1, {Ref(1).By(u"Smith, John").In(2001)});
  const std::string Note = Side.AddField("ZV.Cmt", 2, u"<Comment><References>" + DataItem(Ref(9).By(u"Note")) + u"</References></Comment>");
  const std::string B = Cite(3, {Ref(2).By(u"Li, Wei").In(1999)});
  const std::string C = Cite(4, {Ref(1).By(u"Smith, John").In(2001)});
  Side.AddListField("ZV.Bib", 5);
  Side.AddListField("ZV.Rep", 6);
  SendDoc();
  Refs->Unformat();
  Comments->Unformat();
  const TJSONObject Write = Action().at("Write");
  // The order is that of the calls, not of the document: the comment stands second in the text but
  // comes last, as its system unformats second.
  EXPECT_EQ(Codes(Write), (std::vector<std::string>{RefCode(A), RefCode(B), RefCode(C), " ADDIN ZV.Cmt." + Note}));
  // Citations are counted, not references: A and C cite the same work and still get 1 and 3. The
  // comment between A and B takes no number from them and starts at 1 in its own system.
  EXPECT_EQ(Write.at(RefCode(A)).at("text"), "{#1}");
  EXPECT_EQ(Write.at(RefCode(B)).at("text"), "{#2}");
  EXPECT_EQ(Write.at(RefCode(C)).at("text"), "{#3}");
  EXPECT_EQ(Write.at(" ADDIN ZV.Cmt." + Note).at("text"), "{#1}");
  EXPECT_EQ(Action().at("Delete"), TJSONObject::array({kBib, kRep}));
}

TEST_F(FormatSystemTest, LargeFieldsAreFetchedOnlyWhenTheListNamesThem) {
  // A large field such as _abstract is costly to carry along, so it is asked for only when the
  // list's templates, prefix or suffix name it. Naming it in a citation template alone fetches
  // nothing.
  struct Case {
    const char* Where;
    bool Fetched;
  } Cases[] = {{"template", true}, {"prefix", true}, {"suffix", true}, {"citation", false}, {"none", false}};
  for (const Case& C : Cases) {
    // Style, add-in side and call log start afresh in each round; otherwise a field named in one
    // round would still be named in the next.
    Style = AuthorDateStyle();
    Env.Style = Style.get();
    TKVStyleFormatReferences& R = Style->GetDefaultLayer().References;
    const std::string Where = C.Where;
    if (Where == "template") AddTemplate(R.Bibliography.Templates, u"Generic", u"{title} {_abstract}");
    if (Where == "template") R.Bibliography.Templates.AdjustOrder();
    if (Where == "prefix") AddField(R.Bibliography.PrefixFields, u"_abstract");
    if (Where == "suffix") AddField(R.Bibliography.SuffixFields, u"_abstract");
    if (Where == "citation") AddTemplate(R.Citation.Templates, u"Journal Article", u"{_abstract}");
    Host->Calls.clear();
    Host->Fields = {{u"_abstract", u"What it found"}};
    Side = TAddinSide();
    // Both references are of the type Generic, the one the template added above is for.
    Cite(1, {Ref(1).By(u"Smith, John").In(2001).Of(u"Generic")});
    Cite(2, {Ref(2).By(u"Li, Wei").In(1999).Of(u"Generic")});
    SendDoc();
    ASSERT_TRUE(Refs->Format()) << C.Where;
    const auto Fetches = std::count(Host->Calls.begin(), Host->Calls.end(), "GetReferenceField");
    // One fetch for each of the two cited references, or none.
    EXPECT_EQ(Fetches, C.Fetched ? 2 : 0) << C.Where;
    // The host is ensured before anything is asked of it, also in rounds that fetch nothing.
    EXPECT_EQ(Host->Calls.front(), "EnsureHost") << C.Where;
    EXPECT_EQ(Refs->AddinRefs().GetItems(0)->GetValues(u"_abstract"), C.Fetched ? u"What it found" : u"") << C.Where;
    NetMode().GetRequest(true);
    NetMode().PasteQueue().Clear();
  }
}

TEST_F(FormatSystemTest, UpdatingReferencesKeepsTheirIDsAndReportsTheUnknown) {
  Cite(1, {Ref(1).By(u"Smith, John").In(2001)});
  Cite(2, {Ref(2).By(u"Li, Wei").In(1999)});
  SendDoc();
  for (int32_t I = 0; I < 2; ++I) {
    // Preset values that show what an update keeps and what it clears.
    Refs->AddinRefs().GetItems(I)->DBUID = u"db" + IntToStr(I);
    Refs->AddinRefs().GetItems(I)->SetValues(u"_abstract", u"long");
  }
  // The answers are used up in turn: the first reference is known, the second is not. A single
  // unknown one is enough to set Confirmed.
  Host->Updates = {true, false};
  bool Confirmed = false;
  Refs->UpdateReferences(Confirmed);
  EXPECT_TRUE(Confirmed);
  TFmtReference& Known = *Refs->AddinRefs().GetItems(0);
  TFmtReference& Unknown = *Refs->AddinRefs().GetItems(1);
  EXPECT_EQ(Known.DBUID, u"db0");
  // The ID survives the update, but the large field is emptied along with the old values.
  EXPECT_EQ(Known.GetValues(u"_abstract"), u"");
  EXPECT_EQ(Unknown.GetValues(u"_abstract"), u"long") << "an unknown reference keeps its values";
  EXPECT_EQ(Action().at("Variable").size(), 2u) << "one per citation";

  Host->Updates = {true, true};
  // Reset by hand, so the check shows that an update with every reference known does not set it.
  Confirmed = false;
  Refs->UpdateReferences(Confirmed);
  EXPECT_FALSE(Confirmed);
}

TEST_F(FormatSystemTest, ASystemIsEnabledOnlyWithAUsableListTemplateInEveryLayer) {
  // Each case changes one thing in a working style. The added second layer is enabled but has no
  // template, which disables the system even though the first layer is complete.
  struct Case {
    const char* Name;
    void (*Change)(TStyleConfigFile&);
    bool Enabled;
  } Cases[] = {
      {"author-date", [](TStyleConfigFile&) {}, true},
      {"format disabled", [](TStyleConfigFile& S) { S.GetDefaultLayer().References.Enabled = false; }, false},
      {"second layer without template", [](TStyleConfigFile& S) { S.Layers.Add().References.Enabled = true; }, false},
      {"first template without fields",
       [](TStyleConfigFile& S) { S.GetDefaultLayer().References.Bibliography.Templates.GetItem(0).Fields.Clear(); },
       false},
  };
  for (const Case& C : Cases) {
    Style = AuthorDateStyle();
    Env.Style = Style.get();
    C.Change(*Style);
    // Set to the comments' type on purpose: deciding about the references must leave the style's
    // layer type as it was.
    Style->LayerFormatType = sclftComments;
    Refs->DecideEnabled();
    EXPECT_EQ(Refs->Enabled(), C.Enabled) << C.Name;
    EXPECT_EQ(Style->LayerFormatType, sclftComments) << C.Name;
  }
  // The style of the last case, whose first template has no fields, is still in force here, so the
  // system stays disabled.
  SendDoc();
  EXPECT_FALSE(Refs->Format()) << "a disabled system formats nothing";
  EXPECT_TRUE(Pasted().empty());
}

TEST_F(FormatSystemTest, ACitationWithoutDataIsReportedBroken) {
  Cite(1, {Ref(1).By(u"Smith, John").In(2001)});
  // No data is given, neither in the code nor as a variable. The citation is reported once but
  // still counted among the two.
  Side.AddField("ZV.Ref", 2);
  SendDoc();
  EXPECT_EQ(Env.Broken, 1);
  EXPECT_EQ(Refs->CitationMgr().GetCount(), 2);
}

// A command's start drops the citations whose fields the document does not
// list, also after starts that found nothing to drop.
TEST_F(FormatSystemTest, ACommandStartDropsCitationsOfUnlistedFields) {
  Cite(1, {Ref(1).By(u"Smith, John").In(2001)});
  Cite(2, {Ref(2).By(u"Li, Wei").In(1999)});
  SendDoc();
  for (int Round = 0; Round < 2; ++Round) {
    Refs->NewSession();
    EXPECT_EQ(Refs->CitationMgr().GetCount(), 2);
  }
  std::unique_ptr<TKVOleField> Unlisted = Doc->GetCurrentField();
  // Asking for the citation of a field that the request did not list adds one, which takes the
  // count from 2 to 3; the next session start must drop exactly that one.
  Refs->CitationMgr().GetCitation(Unlisted);
  ASSERT_EQ(Refs->CitationMgr().GetCount(), 3);
  Refs->NewSession();
  EXPECT_EQ(Refs->CitationMgr().GetCount(), 2);
}

TEST_F(FormatSystemTest, AnAnonymousWorkGetsItsAuthorBackWhenTheFormatEnds) {
  // With no author, the title stands in for it while the format runs. The reference must have its
  // empty author back afterwards.
  Cite(1, {Ref(1).Titled(u"Untitled Work").In(2001)});
  SendDoc();
  ASSERT_TRUE(Refs->Format());
  ASSERT_NE(PastedText(kBib).find("Untitled Work"), std::string::npos);
  EXPECT_EQ(Refs->AddinRefs().GetItems(0)->Author(), u"");
  // Saves after the format, so a title left in the author's place would show up in the data stored
  // in the document.
  Refs->CitationMgr().SaveAllData();
  const std::string Data = Action().at("Variable").begin().value();
  EXPECT_NE(Data.find("<Author></Author>"), std::string::npos) << Data;
}

}  // namespace
}  // namespace zv::test
