// A document formatted as the document layer formats it: the bibliography
// (with the in-text preparation whose disambiguation it shows), every
// citation in document order, then the proofreading report with where each
// reference is cited. The lists begin with the title's paragraph and each
// entry's own.

#include "core/text/guid_text.h"
#include "format/formatters/citation_formater.h"
#include "format/formatters/endnote_formater.h"
#include "format/formatters/formatter_test_util.h"
#include "format/formatters/report_formater.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <map>
#include <set>
#include <vector>

namespace zv {
namespace {

using test::Ref;

// Five references: two by Smith in 2001, one by two authors, an anonymous
// work, and one without a title.
class FormattingPassTest : public test::FormatterTest {
 protected:
  void SetUp() override {
    FormatterTest::SetUp();
    // Adds one article whose ID doubles as its volume, so each entry in the expected texts can be
    // traced back to its reference.
    const auto Article = [this](int32_t ID, WString Title, WString Author, int32_t Year) -> TFmtReference& {
      TFmtReference& R = World.Add(Ref(ID)
                                       .Titled(std::move(Title))
                                       .By(std::move(Author))
                                       .In(Year)
                                       .With(u"_journal", u"Journal")
                                       .With(u"_volume", IntToStr(ID))
                                       .With(u"_pages", u"1-9"));
      // Refs lists the same objects that World holds. What the preparation does to them through
      // Refs is therefore seen in the groups of the bibliography and of the citations.
      Refs.AddItemPtr(&R);
      return R;
    };
    Smith1 = &Article(1, u"Alpha", u"Smith, John", 2001);
    // Same author and year as Smith1, which forces the year letters a and b in the author-date
    // style.
    Smith2 = &Article(2, u"Beta", u"Smith, John", 2001);
    Pair = &Article(3, u"Delta", u"Wang, Li; Zhou, Bo", 1999);
    // With no author, the title takes the author's place in entries and citations.
    Anonymous = &Article(4, u"Gamma", u"", 2005);
    // The missing title is what the proofreading report has to find once a test marks that field
    // as required.
    Untitled = &Article(5, u"", u"Brown, Ann", 2010);
  }

  // The bibliography's groups in this order; a reference cited again is a mirror of its first group.
  void Bibliography(std::initializer_list<TFmtReference*> Order) {
    // Must run before Cite, which looks up the group of each reference in Main. The order given
    // here becomes the order of the entries, as nothing sorts the groups later.
    for (TFmtReference* R : Order) Main[R] = &World.Group({R});
  }
  void Cite(std::initializer_list<TFmtReference*> Citation) {
    // Made with false because World already owns the groups; this list only refers to them.
    TFmtRefGroups& C = *Citations.emplace_back(std::make_unique<TFmtRefGroups>(false));
    for (TFmtReference* R : Citation) {
      // The insertion fails when the reference has been cited before, and then a mirror is cited
      // in place of the main group. The mirror also joins World.Groups, so it adds to the report's
      // count but gets no entry in the bibliography.
      if (!Used.insert(R).second) {
        TFmtRefGroup& Mirror = World.Group({R});
        Mirror.IsMirror = true;
        Mirror.MirrorMain = Main[R];
        C.Add(Mirror);
      } else {
        C.Add(*Main[R]);
      }
    }
  }

  struct TResult {
    WString Bibliography;
    std::vector<WString> Citations;
    WString Report;
  };
  // Runs the three formatters over the same groups in a fixed order: bibliography, citations,
  // report. Each stage uses what the previous one left behind, such as the year letters, the
  // numbers of the groups and the texts of the citations.
  TResult Format(TStyleConfigFile& Style) {
    TResult Result;
    TKVTextProducer BibOut, CitOut, ReportOut;
    const auto Bib = Create<TEndnoteFormater>();
    const auto Cit = Create<TCitationFormater>();
    const auto Report = Create<TReportFormater>();
    TWideStringList Cited;
    // Called twice: before the bibliography is written, so that its entries show the year letters,
    // and again before the citations, so that they start with an empty list of cited references.
    const auto PrepareCitations = [&] {
      Cited.Clear();
      Cit->FStyle = &Style;
      Cit->FReferences = &Refs;
      Cit->FCitedRefUIDs = &Cited;
      Cit->DoPrepareForAll();
      Cit->FAllRefGroups = &World.Groups;
    };
    // The bibliography manager: its groups are already in bibliography order.
    Bib->FStyle = &Style;
    Bib->SetGroups(&World.Groups);
    Bib->SetProducer(&BibOut);
    EXPECT_TRUE(Bib->CanExecute());
    // Prepare and execute are called separately so that the preparation of the citations fits
    // between them.
    Bib->DoPrepare();
    PrepareCitations();
    // Numbers the groups before the entries are written; the citations and the report use these
    // numbers afterwards.
    Bib->CalculateBibNumberings();
    EXPECT_TRUE(Bib->DoExecute());
    Result.Bibliography = Bib->GetResult();
    // The citation manager.
    PrepareCitations();
    // Each reference's first citation.
    std::map<const TFmtReference*, size_t> FirstCitation;
    // One record per citation, holding its text and its number of groups. The report part below
    // copies these records.
    std::vector<TCitationReportInfo> Infos(Citations.size());
    for (size_t I = 0; I < Citations.size(); ++I) {
      TFmtRefGroups& C = *Citations[I];
      // One formatter serves all the citations, so its groups, template choice, producer and font
      // position are set again for each.
      Cit->SetGroups(&C);
      Cit->SetUseSecondTemplates(false);
      Cit->SetProducer(&CitOut);
      EXPECT_TRUE(Cit->CanExecute());
      Cit->DoPrepare();
      Cit->FCurrentPositionFontName.clear();
      Cit->FCurrentPositionFontSize = 18;
      EXPECT_TRUE(Cit->DoExecute());
      Result.Citations.push_back(Cit->GetResult());
      Infos[I] = {Result.Citations.back(), 0, 0, C.Count()};
      for (int32_t G = 0; G < C.Count(); ++G) {
        const TFmtReferences& R = C.Items(G).References();
        for (int32_t J = 0; J < R.Count(); ++J) {
          // Recorded only after the citation is written, so a reference counts as cited from the
          // next citation on.
          Cited.Add(GUIDToWideString(R.Items(J)->UID()));
          // emplace leaves an existing entry alone, so a reference keeps the index of its first
          // citation. A mirror holds the same reference object and so finds the same key.
          FirstCitation.emplace(R.Items(J), I);
        }
      }
    }
    // The report manager.
    Report->FStyle = &Style;
    Report->SetGroups(&World.Groups);
    Report->SetProducer(&ReportOut);
    EXPECT_TRUE(Report->Execute());
    TCitationReportInfoMap Map(4093);
    std::vector<TCitationReportInfo> PerGroup;
    // Map keeps pointers to the elements of PerGroup, and a reallocation would leave them
    // dangling. Each group holds one reference, so room for one element per group is enough.
    PerGroup.reserve(static_cast<size_t>(World.Groups.Count()));
    for (int32_t G = 0; G < World.Groups.Count(); ++G) {
      const TFmtRefGroup& Group = World.Groups.Items(G);
      for (int32_t J = 0; J < Group.References().Count(); ++J) {
        const TFmtReference* R = Group.References().Items(J);
        const auto Found = FirstCitation.find(R);
        if (Found == FirstCitation.end()) continue;
        // A copy of the citation's record, because the number set next differs between the groups
        // of one citation.
        TCitationReportInfo& Info = PerGroup.emplace_back(Infos[Found->second]);
        Info.BibNum = Group.BibNum;
        Map.Add(R->UID(), &Info);
      }
    }
    // Runs after Execute, which writes the report; this step adds where each faulty reference is
    // cited.
    Report->FillCitationResult(Map);
    Result.Report = Report->GetResult();
    // The end of the document's formatting chain.
    for (int32_t I = 0; I < Refs.Count(); ++I) Refs.Items(I)->RestoreAnonymousAuthor();
    return Result;
  }

  test::TRefWorld World;
  TFmtReferences Refs{false, false};
  std::vector<std::unique_ptr<TFmtRefGroups>> Citations;
  // The group that stands for each reference in the bibliography; mirrors point back to it.
  std::map<const TFmtReference*, TFmtRefGroup*> Main;
  // The references cited so far, which decides between the main group and a mirror.
  std::set<const TFmtReference*> Used;
  TFmtReference *Smith1, *Smith2, *Pair, *Anonymous, *Untitled;
};

TEST_F(FormattingPassTest, AuthorDate) {
  auto Style = test::AuthorDateStyle();
  TKVStyleFormatReferences& R = Style->GetDefaultLayer().References;
  TKVStyleCitation& C = R.Citation;
  C.AuthorLists.NameFormat_Initials = scniLastName;
  C.AuthorLists.Separator1.SepBeforeLast = C.AuthorLists.Separator2.SepBeforeLast = u" & ";
  C.Prefix.Text = u"(";
  C.Suffix.Text = u")";
  C.Separator.Text = u"; ";
  C.OmitRepeated = true;
  C.OmitRepeated_Sep = u", ";
  TKVStyleTemplateFields& Entry = R.Bibliography.Templates.GetItem(0).Fields;
  // An empty title is now an error for the report, while the entry itself is still written without
  // it.
  Entry.GetItem(Entry.IndexOfField(u"title", scftField))->Required = true;
  // Already sorted by author, as the formatter expects: Brown, Gamma (a title standing in for the
  // author), Smith twice, Wang.
  Bibliography({Untitled, Anonymous, Smith1, Smith2, Pair});
  Cite({Smith1});
  Cite({Smith1, Smith2, Pair});
  Cite({Anonymous});
  Cite({Untitled, Pair});
  const TResult Out = Format(*Style);
  // Brown's entry goes from the year straight to the journal because the title is missing. The
  // second Smith entry shows the dashes for a repeated author and the letter b.
  EXPECT_EQ(Out.Bibliography,
            u"\r\n\r\nBrown, A. (2010). Journal, 5, 1-9.\r\n"
            u"Gamma (2005). Journal, 4, 1-9.\r\n"
            u"Smith, J. (2001a). Alpha. Journal, 1, 1-9.\r\n"
            u"\u2014\u2014\u2014 (2001b). Beta. Journal, 2, 1-9.\r\n"
            u"Wang, L., & Zhou, B. (1999). Delta. Journal, 3, 1-9.\r\n");
  // In the second citation the repeated author and year are left out, so Smith 2001a and Smith
  // 2001b become «Smith, 2001a, b».
  EXPECT_EQ(Out.Citations, (std::vector<WString>{u"(Smith, 2001a)", u"(Smith, 2001a, b; Wang & Zhou, 1999)",
                                                 u"(Gamma, 2005)", u"(Brown, 2010; Wang & Zhou, 1999)"}));
  // The count of 7 is the five groups of the bibliography plus two mirrors, for Smith1 and Pair,
  // each cited twice.
  EXPECT_EQ(Out.Report,
            u"\r\nProofread Report\r\n\r\nThe current use style is []\r\n"
            u"Reference in current document is 7\r\n"
            u"There is 1 reference which contain incorrect field.\r\n"
            u"Refernce (Brown, 2010; Wang & Zhou, 1999) Refernce (Brown, Ann, 2010)  : Field (Title) Missed; \r\n");
  // During the run the title stood in for the author; by the end of Format the reference must have
  // its empty author back.
  EXPECT_EQ(Anonymous->Author(), u"");
}

TEST_F(FormattingPassTest, Numbered) {
  auto Style = test::FixtureStyle("numbered.xml");
  TKVStyleFormatReferences& R = Style->GetDefaultLayer().References;
  R.Citation.UseNumberRange = true;
  R.Citation.Separator.Text = u", ";
  R.Layout.BibTitle.clear();
  TKVStyleTemplateFields& Entry = R.Bibliography.Templates.GetItem(0).Fields;
  Entry.GetItem(Entry.IndexOfField(u"title", scftField))->Required = true;
  // The order in which the citations below first mention each reference, so the numbers run 1 to 5
  // through the text.
  Bibliography({Smith1, Pair, Smith2, Anonymous, Untitled});
  Cite({Smith1});
  Cite({Pair, Smith2});
  Cite({Anonymous, Smith1});
  Cite({Untitled, Smith2, Pair, Smith1});
  const TResult Out = Format(*Style);
  EXPECT_EQ(Out.Bibliography,
            u"\r\n\r\n[1]\tSmith J. Alpha[J]. Journal, 2001, 1: 1-9.\r\n"
            u"[2]\tWang L, Zhou B. Delta[J]. Journal, 1999, 3: 1-9.\r\n"
            u"[3]\tSmith J. Beta[J]. Journal, 2001, 2: 1-9.\r\n"
            u"[4]\tGamma[J]. Journal, 2005, 4: 1-9.\r\n"
            u"[5]\tBrown A. Journal, 2010, 5: 1-9.\r\n");
  // 2 and 3 rise by one and become a range. In the last citation the numbers keep the order of
  // citing, 5, 3, 2, 1, and a falling run is not joined.
  EXPECT_EQ(Out.Citations, (std::vector<WString>{u"[1]", u"[2-3]", u"[4, 1]", u"[5, 3, 2, 1]"}));
  // Five groups and four mirrors make 9: Smith1 is cited three times, Pair and Smith2 twice.
  EXPECT_EQ(Out.Report,
            u"\r\nProofread Report\r\n\r\nThe current use style is []\r\n"
            u"Reference in current document is 9\r\n"
            u"There is 1 reference which contain incorrect field.\r\n"
            u"Refernce 5 : Field (Title) Missed; \r\n");
}

}  // namespace
}  // namespace zv
