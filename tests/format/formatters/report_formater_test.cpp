/*
 * Checks the report on cited references that lack a field their template requires. A test puts
 * references into groups, runs the formatter over them with a style and a recording producer, and
 * then, where the place of citation matters, hands over the citation details by reference UID. The
 * report text, the report items and the recorded runs are what gets compared. The formatter is
 * given pointers to the style, groups and producer, so these have to live as long as it uses them.
 */
#include "format/formatters/report_formater.h"

#include "core/messages/translation.h"
#include "format/formatters/formatter_test_util.h"

#include <gtest/gtest.h>

#include <vector>

namespace zv {
namespace {

using test::Ref;
using test::TRecordingProducer;
using test::TRefWorld;

// «Thesis» is the title that ReportStyle sets, so the two have to change together.
const WString kHead = u"\u00B6Proofread Report\r\n\u00B6The current use style is [Thesis]\r\n";

// Journal articles need a title, a year and a volume; the metadata titles the
// first two «Title» and «Year» and knows no volume.
class ReportFormaterTest : public test::FormatterTest {
 protected:
  void SetUp() override {
    FormatterTest::SetUp();
    test::WriteConfigFixture(u"FieldDefsSys.dat", "meta/FieldDefsSys.xml");
    ResetMetaDataMgr();
    Style = ReportStyle();
  }
  // Each call builds a new style, so a test can alter its own without touching the next one's.
  static std::unique_ptr<TStyleConfigFile> ReportStyle() {
    auto Style = Create<TStyleConfigFile>();
    Style->SetTitle(u"Thesis");
    TKVStyleFormatReferences& R = Style->GetDefaultLayer().References;
    R.Enabled = true;
    R.Position = scfpEndnote;
    test::AddTemplate(R.Bibliography.Templates, u"Journal", u"{author}. {title}. {year}, {_volume}.");
    TKVStyleTemplateFields& T = R.Bibliography.Templates.GetItem(0).Fields;
    // {author} stands in the template too but is not marked here, so the tests expect messages for
    // these three fields only.
    for (const char16_t* Name : {u"title", u"year", u"_volume"})
      T.GetItem(T.IndexOfField(Name, scftField))->Required = true;
    test::AddTemplate(R.Citation.Templates, u"Generic", u"{author} {year}");
    return Style;
  }
  void TearDown() override {
    // Translations left in the process-wide table would change the English texts that the other
    // tests expect.
    Lang().Clear();
    ResetMetaDataMgr();
    FormatterTest::TearDown();
  }
  // The reference is stored in World but belongs to no group yet; it counts as cited once a test
  // puts it into one.
  TFmtReference& Article(int32_t ID, WStringView Title, int32_t Year, WStringView Volume) {
    return World.Add(Ref(ID).Of(u"Journal").Titled(WString(Title)).By(u"Smith, J").In(Year).With(u"_volume",
                                                                                                  WString(Volume)));
  }
  void Execute() {
    F->FStyle = Style.get();
    F->SetGroups(&World.Groups);
    F->SetProducer(&Out);
    ASSERT_TRUE(F->Execute());
  }
  // Every occurrence cited as «(Smith 2001)» in a citation of Groups groups, at BibNum on Page.
  void Fill(int32_t Groups = 1, int32_t BibNum = 3, int32_t Page = 4) {
    Info.CitationText = u"(Smith 2001)";
    Info.BibNum = BibNum;
    Info.CitationPage = Page;
    Info.CitationGroupCount = Groups;
    TCitationReportInfoMap Map(4093);
    // The map takes the address of Info, which is why Info is a fixture member and not a local.
    // All entries share it, and a reference in two groups is added twice under the same UID.
    for (int32_t I = 0; I < World.Groups.Count(); ++I) {
      const TFmtReferences& Refs = World.Groups.Items(I).References();
      for (int32_t J = 0; J < Refs.Count(); ++J) Map.Add(Refs.Items(J)->UID(), &Info);
    }
    F->FillCitationResult(Map);
  }

  std::unique_ptr<TStyleConfigFile> Style;
  TRefWorld World;
  TRecordingProducer Out;
  TCitationReportInfo Info;
  std::unique_ptr<TReportFormater> F = Create<TReportFormater>();
};

TEST_F(ReportFormaterTest, WithoutGroupsAllReferencesAreCorrect) {
  Execute();
  Fill();
  EXPECT_EQ(F->GetResult(), kHead +
                                u"Reference in current document is 0\r\n"
                                u"There is 0 reference which contain incorrect field.\r\n"
                                u"All references are correct");
  ASSERT_FALSE(Out.Runs.empty());
  EXPECT_TRUE(Out.Runs[0].Bold);
  EXPECT_EQ(Out.Runs[0].Size, 60);
  EXPECT_FALSE(Out.Runs[1].Bold);
  EXPECT_EQ(Out.Runs[1].Size, 20);
}

TEST_F(ReportFormaterTest, MissingRequiredFieldsByTheirTitles) {
  World.Single(Ref(1).Of(u"Journal").Titled(u"Complete").By(u"Wang, L").In(1999).With(u"_volume", u"3"));
  // Article 2 misses all three fields: an empty title, an empty volume and the year 0, which
  // counts as no year. Article 3 misses the volume alone.
  World.Group({&Article(2, u"", 0, u""), &Article(3, u"Has title", 2001, u"")});
  // No template is added for this type, yet its missing title is reported: it is checked against
  // the Journal template.
  World.Single(Ref(4).Of(u"Unknown kind").By(u"Li, M").In(2005).With(u"_volume", u"1"));
  Execute();
  // With two groups in the citation its text no longer tells which reference is meant, so each
  // line also names author and year, as in «(Smith, J, 0)».
  Fill(2);
  EXPECT_EQ(F->GetResult(), kHead +
                                u"Reference in current document is 4\r\n"
                                u"There is 3 reference which contain incorrect field.\r\n"
                                u"Refernce (Smith 2001) Refernce (Smith, J, 0)  : Field (Title) Missed; \r\n"
                                u"Field (Year) Missed; \r\nField () Missed; \r\n"
                                u"Refernce (Smith 2001) Refernce (Smith, J, 2001)  : Field () Missed; \r\n"
                                u"Refernce (Smith 2001) Refernce (Li, M, 2005)  : Field (Title) Missed; \r\n");
  const TReportItems& Items = F->ReportItems();
  // The complete reference has an item as well, so there are 4 items for 3 faulty references.
  ASSERT_EQ(Items.Count(), 4);
  // Items keep the field names, while the text shows their titles; _volume has no title and
  // appears there as «Field ()».
  EXPECT_EQ(Items.Items(1).MissedFields.CommaText(), u"title,year,_volume");
  // Both indexes count from 0: article 3 is the second reference of the second group.
  EXPECT_EQ(Items.Items(2).GroupIndex, 1);
  EXPECT_EQ(Items.Items(2).RefIndex, 1);
  EXPECT_EQ(Items.Items(3).TypeName, u"Unknown kind");
}

TEST_F(ReportFormaterTest, AReferenceCitedTwiceIsCheckedInEachPlace) {
  TFmtReference& R = Article(1, u"", 2001, u"7");
  World.Group({&R});
  World.Group({&R});
  Execute();
  Fill();
  EXPECT_EQ(F->GetResult(), kHead +
                                u"Reference in current document is 2\r\n"
                                u"There is 2 reference which contain incorrect field.\r\n"
                                u"Refernce (Smith 2001) : Field (Title) Missed; \r\n"
                                u"Refernce (Smith 2001) : Field (Title) Missed; \r\n");
}

TEST_F(ReportFormaterTest, TheCitationPlaceFollowsTheStyle) {
  struct Case {
    const char* Name;
    // A plain function pointer takes only lambdas without captures, so each case gets its style as
    // the argument.
    void (*Setup)(TStyleConfigFile&);
    int32_t Groups;
    WString Expected;
  } Cases[] = {
      {"a citation of one group", [](TStyleConfigFile&) {}, 1, u"(Smith 2001)"},
      {"a citation of more groups", [](TStyleConfigFile&) {}, 2, u"(Smith 2001) Refernce (Smith, J, 2001) "},
      {"numbered",
       [](TStyleConfigFile& S) {
         // BibNum 3 between the new prefix and suffix gives «[3]»; the cited text and the count of
         // 2 groups no longer matter.
         TKVStyleCitation& C = S.GetDefaultLayer().References.Citation;
         C.Templates.Clear();
         test::AddTemplate(C.Templates, u"Generic", u"{@num}");
         C.Prefix.Text = u"[";
         C.Suffix.Text = u"]";
       },
       2, u"[3]"},
      {"grouped: the first half of the citation and the reference's letter",
       [](TStyleConfigFile& S) {
         // «(Smith 2001)» has 12 characters, so its first half is «(Smith»; the letter is b
         // because the reference is the second of its group.
         S.GroupOptions.Enabled = true;
         S.GroupOptions.NumberingPrefix.Text = u"<";
         S.GroupOptions.NumberingSuffix.Text = u">";
       },
       2, u"(Smith<b>"},
      {"in footnotes", [](TStyleConfigFile& S) { S.GetDefaultLayer().References.Position = scfpFootnote; }, 1,
       u"in page 4 :(Smith 2001)"},
      {"without citation templates",
       [](TStyleConfigFile& S) { S.GetDefaultLayer().References.Citation.Templates.Clear(); }, 1, u"(Smith 2001)"},
  };
  for (const Case& C : Cases) {
    Style = ReportStyle();
    F = Create<TReportFormater>();
    C.Setup(*Style);
    TRefWorld Cited;
    Cited.Group({&Cited.Add(Ref(1).Of(u"Journal").By(u"Smith, J").In(2001)), &Article(2, u"", 2001, u"1")});
    F->FStyle = Style.get();
    F->SetGroups(&Cited.Groups);
    F->SetProducer(&Out);
    ASSERT_TRUE(F->Execute());
    TCitationReportInfoMap Map(4093);
    // 4 is the page that the footnote case shows and 3 the number that the numbered case shows.
    Info = {u"(Smith 2001)", 4, 3, C.Groups};
    Map.Add(Cited.Groups.Items(0).References().Items(1)->UID(), &Info);
    F->FillCitationResult(Map);
    EXPECT_EQ(F->ReportItems().Items(0).CitationOutput, u"") << C.Name << ": not in the map";
    EXPECT_EQ(F->ReportItems().Items(1).CitationOutput, C.Expected) << C.Name;
  }
}

TEST_F(ReportFormaterTest, TextsAndFieldTitlesAreTranslated) {
  Lang().Add(u"Proofread Report=Korrekturbericht");
  Lang().Add(u"Title=Titel");
  // The %s receives the title after its own translation, hence «Feld Titel fehlt; ». The field
  // messages are there after Execute alone, without Fill.
  Lang().Add(u"Field (%s) Missed; =Feld %s fehlt; ");
  World.Single(Ref(1).Of(u"Journal").By(u"Smith, J").In(2001).With(u"_volume", u"1"));
  Execute();
  const WString Result = F->GetResult();
  // 19 characters are the paragraph sign, the 16 letters of the word and the line end.
  EXPECT_EQ(Result.substr(0, 19), u"\u00B6Korrekturbericht\r\n");
  EXPECT_NE(Result.find(u"Feld Titel fehlt; "), WString::npos) << WToUtf8(Result);
}

}  // namespace
}  // namespace zv
