/*
 * Exercises the shared base of the formatters through a probe subclass whose protected operations
 * can be called directly. The fixture connects an empty style, a world of references and groups
 * and a recording producer to the probe before each test. Text passes from the probe to the
 * producer, which keeps each run with its font and each paragraph with its layout, so tests can
 * check both. The formatter holds back its last run, so results are mostly read through the
 * formatter's GetResult and not from the producer. Tests that need a whole run call Execute, where
 * DoPrepare handles anonymous works and OnExecute takes the place of the writing.
 */
#include "format/formatters/custom_formater.h"

#include "core/runtime/exceptions.h"
#include "format/formatters/formatter_test_util.h"

#include <gtest/gtest.h>

#include <functional>

namespace zv {
namespace {

using test::FormatterTest;
using test::TRecordingProducer;
using test::TRefSpec;
using test::TRefWorld;

// The recording producer shows the start of a paragraph as this character, so a text beginning
// with it has opened a paragraph before its first letter.
constexpr char16_t kPara[] = u"\u00B6";

// The base's operations opened for the tests; a run prepares the anonymous
// works of its groups and then runs OnExecute.
class TProbeFormater : public TKVCustomFormater {
 public:
  using TKVCustomFormater::TKVCustomFormater;
  using TKVCustomFormater::DoAnonymousWorks;
  using TKVCustomFormater::DoBibNumberingsContinuous;
  using TKVCustomFormater::DoBibNumberingsPerPage;
  using TKVCustomFormater::DoPageNumbering;
  using TKVCustomFormater::DoReplacePublisher;
  using TKVCustomFormater::DoVolumeNumbering;
  using TKVCustomFormater::DoWriteField;
  using TKVCustomFormater::DoWritePersonNames;
  using TKVCustomFormater::DoWriteText;
  using TKVCustomFormater::DoWriteTranslatePersonNames;
  using TKVCustomFormater::FOtherStyleLayer;
  using TKVCustomFormater::FStyleLayer;
  using TKVCustomFormater::SwitchStyleLayer;
  using TKVCustomFormater::WriteParagraph;
  using TKVCustomFormater::WriteText;

  // The base prepares first, then the references of each group are visited. A reference that
  // stands in two groups is visited twice, so DoAnonymousWorks has to cope with a reference it has
  // already changed.
  void DoPrepare() override {
    TKVCustomFormater::DoPrepare();
    for (int32_t I = 0; I < Groups()->Count(); ++I) {
      const TFmtReferences& Refs = Groups()->Items(I).References();
      for (int32_t J = 0; J < Refs.Count(); ++J) DoAnonymousWorks(*Refs.Items(J));
    }
  }
  // Without a callback the run counts as successful and writes nothing, which lets a test look at
  // the effect of Execute alone.
  bool DoExecute() override { return OnExecute ? OnExecute() : true; }

  // Runs after the preparation and before Execute puts the author texts back, so it can see the
  // temporary values. It may throw to play a failing run.
  std::function<bool()> OnExecute;
};

// The formatter is given plain pointers to the style, the groups and the producer. It is declared
// last and so destroyed first, while the objects it points to still exist.
class CustomFormaterTest : public FormatterTest {
 protected:
  void SetUp() override {
    FormatterTest::SetUp();
    F->FStyle = Style.get();
    F->SetGroups(&World.Groups);
    F->SetProducer(&Out);
  }

  std::unique_ptr<TStyleConfigFile> Style = Create<TStyleConfigFile>();
  TRefWorld World;
  TRecordingProducer Out;
  std::unique_ptr<TProbeFormater> F = Create<TProbeFormater>();
};

// Each write holds its run back until the next one shows what follows. Here "abc." is held, ".
// def" loses its full stop because the held run already ends in one, and "abc." goes out while "
// def" is held. The producer therefore has just the first run at the first check.
TEST_F(CustomFormaterTest, HeldBackRunMergesPunctuationWhereRunsMeet) {
  TKVStyleFont Bold, Italic;
  Bold.Bold = true;
  Italic.Italic = true;
  F->DoWriteText(u"abc.", &Bold, false);
  F->DoWriteText(u". def", &Italic, false);
  EXPECT_EQ(Out.GetResult(), u"abc.");
  F->DoWriteText(u"ghi.", &Bold, false);
  // Dropped whole: the held run stays, in its own font.
  F->DoWriteText(u".", &Italic, false);
  EXPECT_EQ(F->GetResult(), u"abc. defghi.");
  // Four writes give three runs, since the lone full stop after "ghi." vanished. Had it replaced
  // the held run, the last run would be italic.
  ASSERT_EQ(Out.Runs.size(), 3u);
  EXPECT_TRUE(Out.Runs[0].Bold);
  EXPECT_EQ(Out.Runs[1].Text, u" def");
  EXPECT_TRUE(Out.Runs[1].Italic);
  EXPECT_TRUE(Out.Runs[2].Bold && !Out.Runs[2].Italic);
}

// The doubled backslashes are C++ spelling: the first case is the letter a, a backslash, n and b.
// An unknown escape and a backslash at the end stay as they are. A carriage return and line feed
// next to each other, in either order, make one paragraph, while two breaks with a letter between
// them make two. A real line break at the very end is left alone, but an escaped one there still
// becomes a paragraph.
TEST_F(CustomFormaterTest, TextWriterTurnsEscapesAndLineBreaksIntoParagraphsAndTabs) {
  struct Case {
    WString In, Out;
  } Cases[] = {
      {u"a\\nb", u"a\u00B6b"},      {u"a\\\\b", u"a\\b"},       {u"a\\qb", u"a\\qb"},      {u"a\\tb", u"a\tb"},
      {u"a\r\nb", u"a\u00B6b"},     {u"a\n\rb", u"a\u00B6b"},  {u"a\nb\rc", u"a\u00B6b\u00B6c"},
      {u"a\n", u"a\n"},             {u"ab\\", u"ab\\"},         {u"\\n", u"\u00B6"},        {u"", u""},
  };
  for (const Case& C : Cases) {
    Out.Clear();
    const TKVStyleFont Font;
    F->WriteText(C.In, &Font, true);
    EXPECT_EQ(F->GetResult(), C.Out) << WToUtf8(C.In);
  }
}

// Paragraphs opened inside a text get a left indent of their own and no hanging indent, so they
// line up with the text of the first one. The start length counts before the hanging indent when
// it is set: 10 + 15 = 25 in the second case, against 10 + 20 = 30 in the first, where it is zero.
TEST_F(CustomFormaterTest, FurtherParagraphsOfAnEntryStartAtTheHangingPosition) {
  struct Case {
    int32_t Hanging, LayoutStart, Left;
  } Cases[] = {{20, 0, 30}, {20, 15, 25}, {0, 0, 10}};
  for (const Case& C : Cases) {
    Out.Clear();
    TKVStyleLayoutParagraph P;
    P.LeftIndent = 10;
    P.HangingIndent = C.Hanging;
    P.LayoutStartLength = C.LayoutStart;
    // The text writer is not given the layout, so the formatter has to remember it from this call
    // in order to derive the later paragraphs.
    F->WriteParagraph(P);
    const TKVStyleFont Font;
    F->WriteText(u"a\\nb\\nc", &Font, true);
    EXPECT_EQ(F->GetResult(), WString(kPara) + u"a" + kPara + u"b" + kPara + u"c");
    ASSERT_EQ(Out.Paras.size(), 3u);
    EXPECT_EQ(Out.Paras[0].HangingIndent, C.Hanging);
    for (size_t I = 1; I < 3; ++I) {
      EXPECT_EQ(Out.Paras[I].LeftIndent, C.Left);
      EXPECT_EQ(Out.Paras[I].HangingIndent, 0);
      EXPECT_EQ(Out.Paras[I].LayoutStartLength, 0);
    }
    // The derived layout must be a copy. Changing the caller's object would add the indent again
    // for every further paragraph.
    EXPECT_EQ(P.LeftIndent, 10) << "the caller's layout stays";
  }
}

// A held run must not get lost. Asking the formatter for its result includes the run, and changing
// the producer first sends it to the old one, so "second" ends up in Out and the new producer
// starts empty.
TEST_F(CustomFormaterTest, HeldRunGoesToTheResultAndToTheOldProducer) {
  const TKVStyleFont Font;
  F->WriteText(u"first", &Font);
  EXPECT_EQ(Out.GetResult(), u"");
  EXPECT_EQ(F->GetResult(), u"first");
  F->WriteText(u"second", &Font);
  TRecordingProducer Next;
  F->SetProducer(&Next);
  EXPECT_EQ(Out.GetResult(), u"firstsecond");
  EXPECT_EQ(Next.GetResult(), u"");
}

// The check does not stop at the first missing input: all three messages are expected from one
// call, in this order. The match is one string, so a changed order or wording breaks it.
TEST_F(CustomFormaterTest, MissingInputsAreLoggedAndNothingIsFormatted) {
  auto Bare = Create<TProbeFormater>();
  TRecordingProducer Untouched;
  Untouched.WriteText(u"kept", nullptr);
  testing::internal::CaptureStdout();
  EXPECT_FALSE(Bare->Execute());
  const std::string Log = testing::internal::GetCapturedStdout();
  EXPECT_NE(Log.find("[ZV.WPS]: TProbeFormater.Style not assigned\n[ZV.WPS]: Groups not assigned\n"
                     "[ZV.WPS]: Producer not assigned"),
            std::string::npos)
      << Log;
  Bare->FStyle = Style.get();
  Bare->SetGroups(&World.Groups);
  // Style and groups are not enough without a producer. After that the run succeeds even though
  // the world has no groups, and the text written beforehand is gone.
  EXPECT_TRUE(Bare->CanExecute() == false);
  Bare->SetProducer(&Untouched);
  EXPECT_TRUE(Bare->Execute());
  EXPECT_EQ(Untouched.GetResult(), u"") << "a run starts from an empty producer";
}

// Starting at 5, A takes 5, the empty group keeps its old 9 and uses up no number, the mirror
// copies the 5 of its main group, and B goes on with 6. A mirror without a main group is a broken
// precondition and raises an assertion.
TEST_F(CustomFormaterTest, ContinuousNumberingCountsGroupsWithReferences) {
  TFmtRefGroup& A = World.Single(test::Ref(1));
  TFmtRefGroup& Empty = World.Group({});
  TFmtRefGroup& Mirror = World.Single(test::Ref(2));
  TFmtRefGroup& B = World.Single(test::Ref(3));
  Empty.BibNum = 9;
  Mirror.IsMirror = true;
  Mirror.MirrorMain = &A;
  F->FStartingNumber = 5;
  F->DoBibNumberingsContinuous();
  EXPECT_EQ(A.BibNum, 5);
  EXPECT_EQ(Empty.BibNum, 9);
  EXPECT_EQ(Mirror.BibNum, 5);
  EXPECT_EQ(B.BibNum, 6);
  Mirror.MirrorMain = nullptr;
  EXPECT_THROW(F->DoBibNumberingsContinuous(), EAssertionFailed);
}

// Page 1 holds A, its mirror B and C, numbered 1, 1 and 2. The group of page 2 stands between them
// in the list and gets 1 without disturbing the count of page 1.
TEST_F(CustomFormaterTest, PerPageNumberingStartsAgainOnEachPage) {
  TFmtRefGroup& A = World.Single(test::Ref(1));
  TFmtRefGroup& B = World.Single(test::Ref(2));
  TFmtRefGroup& Other = World.Single(test::Ref(3));
  TFmtRefGroup& C = World.Single(test::Ref(4));
  A.PageNumber = B.PageNumber = C.PageNumber = 1;
  Other.PageNumber = 2;
  B.IsMirror = true;
  B.MirrorMain = &A;
  TFmtRefGroups Elsewhere(false);
  TFmtRefGroup Lone;
  Elsewhere.Add(Lone);
  Lone.BibNum = 7;

  F->DoBibNumberingsPerPage();
  EXPECT_EQ(A.BibNum, 0) << "nothing is numbered without the document's groups";
  F->FAllRefGroups = &World.Groups;
  F->DoBibNumberingsPerPage();
  EXPECT_EQ(A.BibNum, 1);
  EXPECT_EQ(B.BibNum, 1);
  EXPECT_EQ(C.BibNum, 2);
  EXPECT_EQ(Other.BibNum, 1);
  // The numbers come from the document's groups, not from the groups being formatted. Lone is not
  // among them, so its old 7 is reset to 0.
  F->SetGroups(&Elsewhere);
  F->DoBibNumberingsPerPage();
  EXPECT_EQ(Lone.BibNum, 0) << "a group outside the document's groups";
}

// One Chinese character in the title is enough to choose the Chinese layer, and the other layer
// becomes the second one. With multi-language output off, the default layer serves each title.
TEST_F(CustomFormaterTest, LayerFollowsTheTitleLanguage) {
  Style->Layers.GetDefaultLayer().LangID = u"English";
  TKVStyleLayer& Chinese = Style->Layers.Add();
  Chinese.LangID = u"Chinese";
  TKVStyleLayer& English = Style->GetDefaultLayer();
  TFmtReference& Latin = World.Add(test::Ref(1).Titled(u"Plain title"));
  TFmtReference& Cjk = World.Add(test::Ref(2).Titled(u"Title with \u4E2D"));

  F->SwitchStyleLayer(&Cjk);
  EXPECT_EQ(F->FStyleLayer, &English) << "one layer for all without multi-language output";
  Style->EnableMultiLang = true;
  F->SwitchStyleLayer(&Cjk);
  EXPECT_EQ(F->FStyleLayer, &Chinese);
  EXPECT_EQ(F->FOtherStyleLayer, &English);
  F->SwitchStyleLayer(&Latin);
  EXPECT_EQ(F->FStyleLayer, &English);
  EXPECT_EQ(F->FOtherStyleLayer, &Chinese);
  // The new layer has no LangID. With it present, even the Chinese title falls back to the default
  // layer.
  Style->Layers.Add();
  F->SwitchStyleLayer(&Cjk);
  EXPECT_EQ(F->FStyleLayer, &English) << "a layer without a language keeps the language empty";
}

// A shortened last page is completed from the first: 123-45 means 123 to 145, which is 145 - 123 +
// 1 = 23 pages. The count does not depend on the format written. The journal format gives the
// first page for a journal article and the full range for a book. Pages without digits, such as
// "ix", are written unchanged and count as 0.
TEST_F(CustomFormaterTest, PagesAndVolumesAreCountedAndFormatted) {
  struct Case {
    TSCPageNumbering Format;
    WString Template, Pages, Written;
    int32_t Count;
  } Cases[] = {
      {scpnAsIs, u"Book", u"123-45", u"123-45", 23},
      {scpnFirst, u"Book", u"123-45", u"123", 23},
      {scpnJournal, u"Journal Article", u"123-45", u"123", 23},
      {scpnJournal, u"Book", u"123-45", u"123-145", 23},
      {scpnFirst, u"Book", u"", u"", 0},
      {scpnFull, u"Book", u"ix", u"ix", 0},
  };
  for (const Case& C : Cases) {
    Style->PageNumberFormat = C.Format;
    Style->PageSeparator.clear();
    TFmtReference& Ref = World.Add(test::Ref(1).Of(C.Template).With(u"_pages", C.Pages));
    F->DoPageNumbering(Ref);
    EXPECT_EQ(Ref.Pages, C.Written) << WToUtf8(C.Pages);
    EXPECT_EQ(Ref.PageCount, C.Count) << WToUtf8(C.Pages);
  }
  // The range and the single volume are added up: 3, 4 and 5 make three, and 8 makes four.
  TFmtReference& Volumes = World.Add(test::Ref(2).With(u"_volume", u"3-5, 8"));
  F->DoVolumeNumbering(Volumes);
  EXPECT_EQ(Volumes.VolumeCount, 4);
}

// An author made of one blank counts as missing. The full title and APA kinds put a quoted text in
// the author's place during the run, and APA quotes an empty text here. The other kinds leave the
// author alone and set at most AnonymousText. The known reference must not change under any kind.
TEST_F(CustomFormaterTest, AnonymousWorksTakeTheirTitleForOneRun) {
  struct Case {
    TSCAnonymousWorks Kind;
    WString AnonymousText, AuthorDuringRun;
  } Cases[] = {
      {scawBlank, u"", u" "},
      {scawFullTitle, u"The Title", u"\"The Title\""},
      {scawShortTitle, u"Short", u" "},
      {scawAPA, u"", u"\"\""},
      {scawText, u"Anon.", u" "},
  };
  for (const Case& C : Cases) {
    TRefWorld Run;
    TFmtReference& Ref =
        Run.Add(test::Ref(1).Titled(u"The Title").By(u" ").With(u"_short_title", u"Short"));
    Run.Single(test::Ref(2).Titled(u"Known").By(u"Smith, J"));
    Run.Group({&Ref});
    Style->AnonymousWorks = C.Kind;
    Style->AnonymousWorks_Text = u"Anon.";
    F->SetGroups(&Run.Groups);
    WString During;
    // The author text is read inside the run, because Execute has already restored it by the time
    // it returns.
    F->OnExecute = [&] {
      During = Ref.Author();
      return true;
    };
    EXPECT_TRUE(F->Execute());
    EXPECT_EQ(Ref.AuthorNames.AnonymousText, C.AnonymousText) << int(C.Kind);
    EXPECT_EQ(During, C.AuthorDuringRun) << int(C.Kind);
    EXPECT_EQ(Ref.Author(), u" ") << "the author text comes back as it was";
    EXPECT_EQ(Run.Groups.Items(0).References().Items(0)->Author(), u"Smith, J");
    EXPECT_EQ(Run.Groups.Items(0).References().Items(0)->AuthorNames.AnonymousText, u"");
  }
}

// The reference is in two groups, so it is prepared twice. The second visit must not save the
// substituted title as the original author, and the author must be restored although the exception
// leaves Execute.
TEST_F(CustomFormaterTest, AnonymousAuthorComesBackAfterAFailedRun) {
  Style->AnonymousWorks = scawFullTitle;
  TFmtReference& Ref = World.Add(test::Ref(1).Titled(u"T"));
  World.Group({&Ref});
  World.Group({&Ref});
  F->OnExecute = []() -> bool { throw EKV(u"broken"); };
  EXPECT_THROW(F->Execute(), EKV);
  EXPECT_EQ(Ref.Author(), u"");
  EXPECT_TRUE(Ref.IsAnonymous);
}

// Blanks around the author are ignored in the comparison but case is not, so " ACM " matches and
// "acm" does not. A match also clears the translated publisher, which would otherwise still name
// the author.
TEST_F(CustomFormaterTest, PublisherIsReplacedWhenItIsTheAuthor) {
  TKVStyleAuthorLists& Lists = Style->GetDefaultLayer().References.Bibliography.AuthorLists;
  Lists.ReplacePublisherText = u"Author";
  struct Case {
    bool Enabled;
    WString Author, Publisher, Written, Translated;
  } Cases[] = {
      {true, u" ACM ", u"ACM", u"Author", u""},
      {true, u"acm", u"ACM", u"ACM", u"Trans"},
      {false, u"ACM", u"ACM", u"ACM", u"Trans"},
  };
  for (const Case& C : Cases) {
    Lists.ReplacePublisherEnabled = C.Enabled;
    TFmtReference& Ref = World.Add(
        test::Ref(1).By(C.Author).With(u"_publisher", C.Publisher).With(u"_translated_publisher", u"Trans"));
    F->SwitchStyleLayer(&Ref);
    F->DoReplacePublisher(Ref);
    EXPECT_EQ(Ref.PublisherText, C.Written) << WToUtf8(C.Author);
    EXPECT_EQ(Ref.TranslatedPublisherText, C.Translated) << WToUtf8(C.Author);
  }
}

// The bars make an empty output visible: the six silent kinds stand between the cited pages and
// the next bar and add nothing, not even their own text. BibNum 4 becomes "iv" through the
// citation's number type. The pages come from Ref.Pages, "12-15", and not from the stored field
// "raw".
TEST_F(CustomFormaterTest, TemplateFieldsAreWrittenByTheirKind) {
  Style->GetDefaultLayer().References.Citation.NumberType = scntRomanLower;
  TFmtReference& Ref = World.Add(test::Ref(7).Of(u"Book").With(u"_pages", u"raw").With(u"_short_title", u"Short"));
  Ref.Pages = u"12-15";
  Ref.CitPages = u"p. 3";
  TFmtRefGroup& Group = World.Group({&Ref});
  Group.BibNum = 4;
  TKVStyleTemplateFields Fields;
  const auto Bar = [&] { test::AddText(Fields, u"|"); };
  test::AddText(Fields, u"A");
  Bar();
  test::AddItem(Fields, scftTab);
  test::AddItem(Fields, scftPara);
  test::AddItem(Fields, scftRefType);
  Bar();
  test::AddItem(Fields, scftRefUID);
  Bar();
  test::AddItem(Fields, scftRecNum);
  Bar();
  test::AddItem(Fields, scftBibNum);
  Bar();
  test::AddItem(Fields, scftCitedPages);
  for (TSCFieldType Silent : {scftLink, scftSeparator, scftPlural, scftAuthorCount, scftAuthorFirst, scftAuthorOthers})
    test::AddItem(Fields, Silent, u"silent");
  Bar();
  test::AddField(Fields, u"_pages");
  Bar();
  test::AddField(Fields, u"_short_title");
  Bar();
  TKVStyleTemplateField& Plural = test::AddText(Fields, u"p.");
  Plural.PluralText = u"pp.";
  Plural.UsePlural = true;
  for (int I = 0; I < Fields.Count(); ++I) F->DoWriteField(Ref, Group, *Fields.GetItem(I));
  EXPECT_EQ(F->GetResult(), u"A|\t\u00B6Book|{00000007-0000-0000-0000-000000000000}|7|iv|p. 3|12-15|Short|pp.");
}

// A mark names the field, then a tag and two numbers. Positions count from 1, so b|1|3 covers
// "Sho" and leaves "rt" plain. A mark that reaches past the five letters or cannot be parsed is
// ignored, and the plain text is written. The title has a translation, so its mark is not used.
TEST_F(CustomFormaterTest, MarkedFieldsGiveStyledTextUnlessATranslationIsWritten) {
  struct Case {
    WString Marked, Field, Written;
  } Cases[] = {
      {u"_short_title;b|1|3\t", u"_short_title", u"<b>Sho</b>rt"},
      {u"_short_title;b|1|99\t", u"_short_title", u"Short"},
      {u"_short_title;b|x\t", u"_short_title", u"Short"},
      {u"title;i|1|1\t", u"title", u"Long"},
      {u"", u"_short_title", u"Short"},
  };
  for (const Case& C : Cases) {
    Out.Clear();
    TFmtReference& Ref = World.Add(test::Ref(1)
                                        .Titled(u"Long")
                                        .With(u"_short_title", u"Short")
                                        .With(u"_translated_title", u"Translated")
                                        .With(u"_marked_fields", C.Marked));
    TKVStyleTemplateFields Fields;
    test::AddField(Fields, C.Field);
    F->DoWriteField(Ref, World.Group({&Ref}), *Fields.GetItem(0));
    EXPECT_EQ(F->GetResult(), C.Written) << WToUtf8(C.Marked);
  }
}

// Four runs are expected: name, separator, name and closing text. The small capitals switch
// governs the names, separators never get them, and the closing text follows the font. The
// translated form closes with the abbreviation's text in place of the suffix.
TEST_F(CustomFormaterTest, NamesInSmallCapitalsAndTheirEtAlText) {
  TFmtPersonNames Names;
  Names.NamesFmt.Add(u"Smith");
  // The attached object marks this entry as a separator, so that it can be written without the
  // small capitals of the names.
  Names.NamesFmt.AddObject(u", ", TFmtPersonNames::SeparatorItem());
  Names.NamesFmt.Add(u"Wang");
  Names.Suffix = u" et al.";
  TKVStyleAuthorAbbrev Abbrev;
  Abbrev.Enabled = true;
  Abbrev.Text = u" \u7B49";
  struct Case {
    bool SmallCaps, Translated;
    WString Written;
    std::vector<bool> Caps;
  } Cases[] = {
      {true, false, u"Smith, Wang et al.", {true, false, true, false}},
      // The et-al. text keeps the font's own small capitals.
      {false, false, u"Smith, Wang et al.", {false, false, false, true}},
      {true, true, u"Smith, Wang \u7B49", {true, false, true, false}},
  };
  for (const Case& C : Cases) {
    Out.Clear();
    TKVStyleFont Font;
    Font.SmallCaps = !C.SmallCaps;
    const bool Before = Font.SmallCaps;
    if (C.Translated)
      F->DoWriteTranslatePersonNames(Names, Font, C.SmallCaps, Abbrev);
    else
      F->DoWritePersonNames(Names, Font, C.SmallCaps, Abbrev);
    EXPECT_EQ(F->GetResult(), C.Written);
    ASSERT_EQ(Out.Runs.size(), C.Caps.size());
    for (size_t I = 0; I < C.Caps.size(); ++I) EXPECT_EQ(Out.Runs[I].SmallCaps, C.Caps[I]) << I;
    // The caller's font must be unchanged afterwards, although the runs were written with
    // differing small capitals.
    EXPECT_EQ(Font.SmallCaps, Before);
  }
  Out.Clear();
  Abbrev.Enabled = false;
  TKVStyleFont Font;
  F->DoWritePersonNames(Names, Font, false, Abbrev);
  EXPECT_EQ(F->GetResult(), u"Smith, Wang") << "the et-al. text only with the abbreviation";
}

// The index counts all fields from 0, so the text "[" moves the first number field to 1, and the
// second number field is not reported. The index argument can be left out.
TEST(FieldsHasBibNumberTest, FindsTheFirstNumberField) {
  TKVStyleTemplateFields Fields;
  int32_t Index = -1;
  EXPECT_FALSE(FieldsHasBibNumber(Fields, &Index));
  test::AddText(Fields, u"[");
  test::AddItem(Fields, scftBibNum);
  test::AddItem(Fields, scftBibNum);
  EXPECT_TRUE(FieldsHasBibNumber(Fields, &Index));
  EXPECT_EQ(Index, 1);
  EXPECT_TRUE(FieldsHasBibNumber(Fields));
}

}  // namespace
}  // namespace zv
