/*
 * Formats groups of references as footnotes and checks the number and text of each one. The
 * fixture sets up a footnote style with short forms for repeats, and Notes runs the formatter over
 * one citation, optionally with the groups that came before it. The outcome is read from the
 * formatter's result list and not from the producer, which ends up empty. The tests vary what
 * precedes a note, because that decides between the full text and a short form.
 */
#include "format/formatters/footnote_formater.h"

#include "core/runtime/exceptions.h"
#include "format/formatters/formatter_test_util.h"

#include <gtest/gtest.h>

#include <vector>

namespace zv {
namespace {

using test::FormatterTest;
using test::Ref;
using test::TRefWorld;

// Notes «Smith, J., Title, Journal, 12.»; a reference cited again right after
// itself is «Ibid.», another one from the same source «Ibid., 45.».
class FootnoteFormaterTest : public FormatterTest {
 protected:
  void SetUp() override {
    FormatterTest::SetUp();
    TKVStyleFormatReferences& R = Style->GetDefaultLayer().References;
    R.Enabled = true;
    // The formatter asserts on this position when it executes; the last test changes it to get the
    // error.
    R.Position = scfpFootnote;
    TKVStyleAuthorLists& A = R.Bibliography.AuthorLists;
    A.NameFormat_NameOrderFirst = scnoSurnameCommaFirst;
    A.NameFormat_Initials = scniAbbrevDot;
    test::AddTemplate(R.Bibliography.Templates, u"Journal Article", u"{author}, {title}, {_journal}, {_pages}.");
    TKVStyleFootnoteRepeated& Repeated = R.Footnotes.Repeated;
    Repeated.ConsecutiveRef = scfcrReplace;
    Repeated.ConsecutiveRefText.Text = u"Ibid.";
    Repeated.ConsecutiveSource = scfcsReplace;
    // This text goes before what is left of the note: with pages 45 it gives «Ibid., 45.», so it
    // carries its own comma and space.
    Repeated.ConsecutiveSourceText.Text = u"Ibid., ";
  }
  // Articles differ only in ID and pages, so two with different IDs count as different references
  // from the same source.
  TFmtReference& Article(TRefWorld& W, int32_t ID, WStringView Pages) {
    return W.Add(Ref(ID)
                     .Titled(u"Title")
                     .By(u"Smith, John")
                     .In(2001)
                     .With(u"_journal", u"Journal")
                     .With(u"_pages", WString(Pages)));
  }
  // Each footnote as «number: text».
  std::vector<WString> Notes(TRefWorld& Citation, TFmtRefGroups* Prev) {
    F->FStyle = Style.get();
    F->SetGroups(&Citation.Groups);
    F->SetProducer(&Out);
    // The groups cited before this citation, which its first note is compared with. With null that
    // note has nothing to repeat and is written in full.
    F->FPrevGroups = Prev;
    EXPECT_TRUE(F->Execute());
    std::vector<WString> Result;
    for (int32_t I = 0; I < F->FResults.Count(); ++I)
      Result.push_back(F->FResults.Items(I).Numbering + u": " + F->FResults.Items(I).Output);
    return Result;
  }

  std::unique_ptr<TStyleConfigFile> Style = Create<TStyleConfigFile>();
  TKVTextProducer Out;
  // Declared after the style and the producer it is given pointers to, so it is destroyed before
  // them.
  std::unique_ptr<TFootnoteFormater> F = Create<TFootnoteFormater>();
};

TEST_F(FootnoteFormaterTest, EachGroupIsANumberedNoteOfItsOwn) {
  TRefWorld Citation;
  Citation.Group({&Article(Citation, 1, u"12")}).BibNum = 3;
  // Without a BibNum the note is numbered from its zero-based index: 4 gives «5». The article has
  // another ID but the same source and the same pages as the one before, so nothing is left to add
  // after «Ibid.».
  Citation.Group({&Article(Citation, 2, u"12")}).Index = 4;
  // This reference has no journal, and the template drops that field together with its comma.
  Citation.Group({&Citation.Add(Ref(3).Titled(u"Other").By(u"Wang, Li").With(u"_pages", u"7"))}).BibNum = 4;
  EXPECT_EQ(Notes(Citation, nullptr),
            (std::vector<WString>{u"3: Smith, J., Title, Journal, 12.", u"5: Ibid.", u"4: Wang, L., Other, 7."}));
  EXPECT_EQ(F->GetResult(), u"") << "every note leaves the producer empty";
}

TEST_F(FootnoteFormaterTest, RepeatedReferencesOnTheSamePage) {
  struct Case {
    // The cited article is always ID 1, pages 45, on page 1. The same ID on the same page gives
    // «Ibid.» although the pages differ; on page 2 the note is written in full; ID 7 is another
    // reference from the same source, so the new pages follow.
    int32_t PrevPage, PrevID;
    WString PrevPages, Note;
  } Cases[] = {
      {1, 1, u"12", u"1: Ibid."},
      {2, 1, u"12", u"1: Smith, J., Title, Journal, 45."},
      {1, 7, u"12", u"1: Ibid., 45."},
  };
  for (const Case& C : Cases) {
    TRefWorld Before;
    Before.Group({&Article(Before, C.PrevID, C.PrevPages)}).PageNumber = C.PrevPage;
    TRefWorld Citation;
    TFmtRefGroup& Group = Citation.Group({&Article(Citation, 1, u"45")});
    Group.PageNumber = 1;
    Group.Index = 0;
    EXPECT_EQ(Notes(Citation, &Before.Groups), std::vector<WString>{C.Note}) << C.PrevPage << " " << C.PrevID;
  }
}

TEST_F(FootnoteFormaterTest, NumberAtTheStartOfTheTemplateStaysBeforeTheShortForm) {
  TKVStyleTemplateFields& Fields =
      Style->GetDefaultLayer().References.Bibliography.Templates.GetItem(0).Fields;
  // SetUp already filled this template, so its items are removed before the new form is added.
  Fields.Clear();
  test::AddItems(Fields, u"{@num} {author}, {title}, {_journal}, {_pages}.");
  TRefWorld Before;
  Before.Group({&Article(Before, 1, u"12")});
  TRefWorld Citation;
  Citation.Group({&Article(Citation, 1, u"12")}).BibNum = 2;
  // The first 2 is the note's own numbering. The second comes from the template, whose leading
  // number is kept while the short form replaces the rest.
  EXPECT_EQ(Notes(Citation, &Before.Groups), std::vector<WString>{u"2: 2 Ibid."});
}

TEST_F(FootnoteFormaterTest, HangingIndentGoesIntoTheResults) {
  TKVStyleFormatReferences& R = Style->GetDefaultLayer().References;
  R.Layout.EnableHangingIndent = true;
  test::AddItems(R.Bibliography.PrefixFields, u"{@num}{@tab}");
  TRefWorld Citation;
  Citation.Group({&Article(Citation, 1, u"12")}).BibNum = 1;
  EXPECT_EQ(Notes(Citation, nullptr), std::vector<WString>{u"1: 1\tSmith, J., Title, Journal, 12."});
  EXPECT_EQ(F->FResults.HangingIndent, 21);
  // The indent is reported through the results only; the style itself must come out of the run
  // unchanged.
  EXPECT_EQ(R.Layout.Para.LayoutStartLength, 0);
}

TEST_F(FootnoteFormaterTest, StyleWithoutFootnotesIsAnError) {
  Style->GetDefaultLayer().References.Position = scfpEndnote;
  TRefWorld Citation;
  Citation.Group({&Article(Citation, 1, u"12")});
  F->FStyle = Style.get();
  F->SetGroups(&Citation.Groups);
  // The steps are written out here because Notes expects Execute to succeed.
  F->SetProducer(&Out);
  EXPECT_THROW(F->Execute(), EAssertionFailed);
}

}  // namespace
}  // namespace zv
