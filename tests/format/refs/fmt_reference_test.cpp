/*
 * Checks the reference type used for formatting, which adds citation options, parsed name lists
 * and counts to a plain reference. The options travel through XML in an Extra element, while
 * loading also parses names and fills in Pinyin for Chinese ones. Further tests cover what Assign
 * and the conversion from plain references carry over, which source each plural count uses, and
 * what the clearing calls leave in place. The RefsTest fixture supplies a home folder with the
 * Pinyin map that loading Chinese names depends on.
 */
#include "format/refs/fmt_reference.h"

#include "core/runtime/exceptions.h"
#include "core/runtime/text_conv.h"
#include "core/text/guid_text.h"
#include "format/refs/refs_test_util.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace zv {
namespace {

using test::Payload;
using test::PayloadItem;
using test::RefsTest;

// Options left at their defaults are not written. The three items show a full Extra element, one
// with a single flag, and an empty one. Reading the text back must give the same values, with an
// absent flag read as false.
TEST_F(RefsTest, CitationOptionsTravelInTheExtraElement) {
  TFmtReferences Out(true, true);
  // NewItem returns a base type, so the cast is needed to reach the citation fields.
  TFmtReference& Full = *static_cast<TFmtReference*>(Out.NewItem());
  Full.SetAuthor(u"Smith, J");
  Full.DBUID = u"db=1";
  Full.CitOmitAuthors = true;
  Full.CitOmitYear = true;
  Full.CitPages = u"12-15";
  Full.CitPrefix = u"see ";
  Full.CitSuffix = u", fig. 2";
  static_cast<TFmtReference*>(Out.NewItem())->CitOmitYear = true;
  Out.NewItem();
  const WString Text = Out.SaveToXML();
  EXPECT_NE(Text.find(u"<Extra><DBUID>db=1</DBUID><CitOmitAuthors>1</CitOmitAuthors><CitOmitYear>1</CitOmitYear>"
                      u"<CitPages>12-15</CitPages><CitPrefix>see </CitPrefix><CitSuffix>, fig. 2</CitSuffix></Extra>"),
            WString::npos);
  EXPECT_NE(Text.find(u"<Extra><CitOmitYear>1</CitOmitYear></Extra>"), WString::npos);
  EXPECT_NE(Text.find(u"<Extra/></Item></References>"), WString::npos) << WToUtf8(Text);

  TFmtReferences In(true, true);
  In.LoadFromXML(Text, false);
  ASSERT_EQ(In.Count(), 3);
  const TFmtReference& R = *In.Items(0);
  EXPECT_EQ(R.DBUID, u"db=1");
  EXPECT_TRUE(R.CitOmitAuthors && R.CitOmitYear);
  EXPECT_EQ(R.CitPages, u"12-15");
  EXPECT_EQ(R.CitPrefix, u"see ");
  EXPECT_EQ(R.CitSuffix, u", fig. 2");
  EXPECT_TRUE(In.Items(1)->CitOmitYear);
  EXPECT_FALSE(In.Items(1)->CitOmitAuthors);
}

// Any non-zero integer counts as true here, including 2 and -1, and so do both spellings of
// "true". Other words such as "yes" count as false, as does an empty value.
TEST_F(RefsTest, OmitFlagsReadAsBooleans) {
  struct Case {
    WString Value;
    bool Flag;
  } Cases[] = {{u"True", true}, {u"true", true}, {u"1", true},     {u"2", true},  {u"-1", true},
               {u"0", false},   {u"False", false}, {u"yes", false}, {u"", false}};
  for (const Case& C : Cases) {
    TFmtReferences In(true, false);
    // The unknown element sits between the two flags to show that it is skipped and reading goes
    // on. The lower-case citpages is treated as unknown too.
    In.LoadFromXML(Payload(PayloadItem(1, u"", u"",
                                       u"<CitOmitAuthors>" + C.Value + u"</CitOmitAuthors><citpages>9</citpages>"
                                           u"<Other>x</Other><CitOmitYear>" + C.Value + u"</CitOmitYear>")),
                   false);
    EXPECT_EQ(In.Items(0)->CitOmitAuthors, C.Flag) << WToUtf8(C.Value);
    EXPECT_EQ(In.Items(0)->CitOmitYear, C.Flag) << WToUtf8(C.Value);
    EXPECT_EQ(In.Items(0)->CitPages, u"");  // names compare exactly
  }
}

// Each name field is handled on its own: a Chinese name without a translation gets one in Pinyin,
// and names already in Latin letters pass through unchanged. A mixed list is therefore translated
// as a whole, and both its original and translated forms are parsed.
TEST_F(RefsTest, LoadingTranslatesCJKNamesWithoutATranslation) {
  TFmtReferences In(true, true);
  In.LoadFromXML(Payload(PayloadItem(1, u"张三丰; Smith, John",
                                     u"<_secondary_author>欧阳, 修</_secondary_author>"
                                     u"<_subsidiary_author>张三</_subsidiary_author>"
                                     u"<_translated_subsidiary_author>Chang, San</_translated_subsidiary_author>",
                                     u"") +
                         PayloadItem(2, u"Smith, John; Doe, A", u"", u"")),
                 false);
  TFmtReference& Cjk = *In.Items(0);
  // The names are joined again with a bare semicolon, although the source had a space after it.
  // Without a comma in 张三丰, the first character is taken as the family name.
  EXPECT_EQ(Cjk.GetValues(u"_translated_author"), u"Zhang, San feng;Smith, John");
  EXPECT_EQ(Cjk.AuthorNames.Names.Count(), 2);
  ASSERT_EQ(Cjk.TranslatedNames.Names.Count(), 2);
  EXPECT_EQ(test::Describe(Cjk.TranslatedNames.Names.Names(0)), "Zhang|San feng||");
  // Here the comma in the source marks the family name, so both characters of 欧阳 stay together.
  EXPECT_EQ(Cjk.GetValues(u"_translated_secondary_author"), u"Ou yang, Xiu");
  EXPECT_EQ(Cjk.EditorNames.Names.Count(), 1);
  // a translation of its own is kept, and those names are not parsed here
  EXPECT_EQ(Cjk.GetValues(u"_translated_subsidiary_author"), u"Chang, San");
  EXPECT_EQ(Cjk.SubsidiaryNames.Names.Count(), 0);
  EXPECT_EQ(Cjk.TranslatedSubsidiaryNames.Names.Count(), 0);
  // There was no tertiary author to translate, so the field reads as empty.
  EXPECT_EQ(Cjk.GetValues(u"_translated_tertiary_author"), u"");

  TFmtReference& Latin = *In.Items(1);
  EXPECT_EQ(Latin.AuthorNames.Names.Count(), 2);
  EXPECT_EQ(Latin.TranslatedNames.Names.Count(), 0);
  // An index of -1 means the field was never created, which is stronger than reading back an empty
  // value.
  EXPECT_EQ(Latin.GetDetails().IndexOfName(u"_translated_author"), -1);
}

// The map is needed only once a Chinese name turns up: with the file removed, a Latin reference
// still loads. The later failure arrives as EReferencesPayload, whose message holds both the
// reference concerned and the underlying cause.
TEST_F(RefsTest, ACJKAuthorNeedsThePinyinMapToLoad) {
  std::filesystem::remove(Home.Path() + "/" + test::kConfigDir + "UnicodeMap.dat");
  TFmtReferences In(true, true);
  In.LoadFromXML(Payload(PayloadItem(1, u"Smith, J", u"", u"")), false);
  EXPECT_EQ(In.Count(), 1);
  try {
    In.LoadFromXML(Payload(PayloadItem(1, u"Smith, J", u"", u"") + PayloadItem(2, u"张三", u"", u"")), false);
    // Without this line a load that raised no error would pass unnoticed.
    ADD_FAILURE() << "no error";
  } catch (const EReferencesPayload& E) {
    EXPECT_NE(E.Message().find(u"Reference 2"), WString::npos) << WToUtf8(E.Message());
    EXPECT_NE(E.Message().find(u"Pinyin map file missed!"), WString::npos) << WToUtf8(E.Message());
  }
  EXPECT_EQ(In.Count(), 1);
}

// Author, editor and other names are copied with the citation state. Subsidiary names, translated
// names and the translated publisher text are not, so a copy that needs them must get them
// separately.
TEST_F(RefsTest, AssignCopiesTheCitationStateButNotTheTranslatedNames) {
  TItemPtr<TFmtReference> Src = MakeItem<TFmtReference>();
  Src->SetAuthor(u"Smith, J");
  Src->AuthorNames.Names.Parse(u"Smith, J");
  Src->AuthorNames.Suffix = u"et al.";
  Src->EditorNames.Names.Parse(u"Doe, A; Roe, B");
  Src->OtherNames.Names.Parse(u"Poe, C");
  Src->SubsidiaryNames.Names.Parse(u"Loe, D");
  Src->TranslatedNames.Names.Parse(u"Moe, E");
  Src->DBUID = u"db";
  Src->CitPages = u"3";
  Src->CitOmitYear = true;
  Src->AmbYearLetter = 2;
  Src->AmbTitle = u"On";
  Src->PageCount = 4;
  Src->Journal = u"J";
  Src->AnonymousOutputed = true;
  Src->PublisherText = u"P";
  Src->TranslatedPublisherText = u"TP";
  Src->Index = 7;
  // A null entry is enough to make the list non-empty; the test never follows the pointer.
  Src->Groups().push_back(nullptr);

  // Create yields a new item of the same class through a base pointer, hence the cast on the next
  // line.
  TItemPtr<TKVItem> Copy = Src->Create();
  auto& Dst = static_cast<TFmtReference&>(*Copy);
  Dst.Assign(*Src);
  EXPECT_EQ(Dst.Author(), u"Smith, J");
  EXPECT_TRUE(Dst.AuthorNames.SameTo(Src->AuthorNames));
  EXPECT_EQ(Dst.EditorNames.Names.Count(), 2);
  EXPECT_EQ(Dst.OtherNames.Names.Count(), 1);
  EXPECT_EQ(Dst.SubsidiaryNames.Names.Count(), 0);
  EXPECT_EQ(Dst.TranslatedNames.Names.Count(), 0);
  EXPECT_EQ(Dst.DBUID, u"db");
  EXPECT_EQ(Dst.CitPages, u"3");
  EXPECT_TRUE(Dst.CitOmitYear);
  EXPECT_EQ(Dst.AmbYearLetter, 2);
  EXPECT_EQ(Dst.AmbTitle, u"On");
  EXPECT_EQ(Dst.PageCount, 4);
  EXPECT_EQ(Dst.Journal, u"J");
  EXPECT_TRUE(Dst.AnonymousOutputed);
  EXPECT_EQ(Dst.PublisherText, u"P");
  EXPECT_EQ(Dst.TranslatedPublisherText, u"");
  // Index and Groups tie a reference to its place in a document, so the copy starts without them.
  EXPECT_EQ(Dst.Index, 0);
  EXPECT_TRUE(Dst.Groups().empty());
  EXPECT_FALSE(Dst.IsAnonymous);

  TItemPtr<TReference> Plain = MakeItem<TReference>();
  // An author made of blanks counts as no author, so assigning it turns IsAnonymous on.
  Plain->SetAuthor(u" \t");
  Dst.Assign(*Plain);
  EXPECT_TRUE(Dst.IsAnonymous);
  EXPECT_EQ(Dst.DBUID, u"db");  // a plain reference has no citation state to copy
}

// The conversion makes new items, so the destination has to own its contents. A pointing list is
// refused with false and stays empty, whereas a null list is a caller's mistake and raises an
// assertion error.
TEST_F(RefsTest, PlainReferencesBecomeFormattedCopies) {
  TReferences Src(true, true);
  Src.NewItem()->SetAuthor(u"Smith, J");
  Src.NewItem()->SetAuthor(u"");
  TFmtReferences Dest(true, true);
  EXPECT_TRUE(ReferencesToFmtReferences(&Src, &Dest));
  ASSERT_EQ(Dest.Count(), 2);
  EXPECT_EQ(Dest.Items(0)->Author(), u"Smith, J");
  EXPECT_TRUE(Dest.Items(1)->IsAnonymous);

  TFmtReferences Pointing(false, true);
  EXPECT_FALSE(ReferencesToFmtReferences(&Src, &Pointing));
  EXPECT_EQ(Pointing.Count(), 0);
  EXPECT_THROW(ReferencesToFmtReferences(nullptr, &Dest), EAssertionFailed);
  EXPECT_THROW(ReferencesToFmtReferences(&Src, nullptr), EAssertionFailed);
}

// The source depends on the field: parsed names for _secondary_author and author, stored counts
// for _pages and _volume, and the text itself for others. In text, semicolons are counted for
// _editors but not for _keywords, which gives 1 when filled. An unset field gives 0.
TEST_F(RefsTest, PluralCountsPerField) {
  TItemPtr<TFmtReference> R = MakeItem<TFmtReference>();
  R->EditorNames.Names.Parse(u"A; B");
  R->AuthorNames.Names.Parse(u"A; B; C");
  R->PageCount = 5;
  R->VolumeCount = 2;
  R->SetValues(u"_editors", u"X; Y; “Z”");
  R->SetValues(u"_keywords", u"k1; k2");
  R->SetValues(u"title", u"On things");
  struct Case {
    WString Field;
    int32_t Count;
  } Cases[] = {{u"_secondary_author", 2}, {u"author", 3}, {u"_pages", 5}, {u"_volume", 2}, {u"_editors", 3},
               {u"_keywords", 1},         {u"title", 1},  {u"_isbn", 0},  {u"", 0}};
  for (const Case& C : Cases) EXPECT_EQ(R->GetPluralCount(C.Field), C.Count) << WToUtf8(C.Field);

  struct Pages {
    WString CitPages;
    // An empty field name asks about CitPages. The result tells singular from plural and is not a
    // page total: 12-15 gives 2, not 4.
    int32_t Count;
  } PageCases[] = {{u"12", 1}, {u"12-15", 2}, {u"3, 5", 2}, {u"3;5", 2}, {u"", 0}};
  for (const Pages& P : PageCases) {
    R->CitPages = P.CitPages;
    EXPECT_EQ(R->GetPluralCount(u""), P.Count) << WToUtf8(P.CitPages);
  }
}

TEST_F(RefsTest, ClearingOptionsAndLargeFields) {
  TFmtReferences List(true, true);
  TFmtReference& R = *static_cast<TFmtReference*>(List.NewItem());
  R.CitOmitAuthors = R.CitOmitYear = true;
  R.CitPages = R.CitPrefix = R.CitSuffix = u"x";
  R.DBUID = u"db";
  // The citation options are reset, but DBUID is kept because it identifies the source rather than
  // describing this citation.
  R.ClearExtraInfo();
  EXPECT_FALSE(R.CitOmitAuthors || R.CitOmitYear);
  // Joining the strings checks in one comparison that all three are empty.
  EXPECT_EQ(R.CitPages + R.CitPrefix + R.CitSuffix, u"");
  EXPECT_EQ(R.DBUID, u"db");

  for (const char16_t* Field : {u"_abstract", u"_notes", u"_ref_cite", u"_journal"}) R.SetValues(Field, u"long");
  // The abstract, notes and _ref_cite are emptied in the list's items, while a short field such as
  // _journal keeps its value.
  List.ClearHugeItems();
  EXPECT_EQ(R.GetValues(u"_abstract") + R.GetValues(u"_notes") + R.GetValues(u"_ref_cite"), u"");
  EXPECT_EQ(R.GetValues(u"_journal"), u"long");

  EXPECT_FALSE(R.HasTranslatedInfo());
  // Blanks alone do not count as translated information.
  R.SetValues(u"_translated_title", u" \t");
  EXPECT_FALSE(R.HasTranslatedInfo());
  R.SetValues(u"_translated_title", u"Title");
  EXPECT_TRUE(R.HasTranslatedInfo());
}

// The list takes over a raw pointer, so the caller must release its own hold first. The item can
// be reached by position but not by ID: Items(0) returns it while FindByID(5) finds nothing.
TEST_F(RefsTest, AddItemPtrLeavesTheIDIndexAlone) {
  TFmtReferences List(true, true);
  TItemPtr<TFmtReference> R = MakeItem<TFmtReference>();
  R->SetID(5);
  TFmtReference* Added = List.AddItemPtr(R.release());
  EXPECT_EQ(List.Count(), 1);
  EXPECT_EQ(List.Items(0), Added);
  EXPECT_EQ(List.FindByID(5), nullptr);
  // Deleting by position must also work for an item that the ID index does not know.
  List.Delete(0);
  EXPECT_EQ(List.Count(), 0);
}

}  // namespace
}  // namespace zv
