/*
 * Exercises the style objects in memory: finding layers, templates and fields, the setters and
 * getters that compute their answer, what the copies take over, and the numbering labels. Layer
 * tests mostly build a whole style, because a layer's current format depends on it; the template
 * and citation tests make do with objects that have no owner. Many tests run a table of cases, and
 * several compare addresses, so that a look-up has to answer the very object in the list and not
 * an equal one.
 */
#include "core/runtime/exceptions.h"
#include "core/runtime/text_conv.h"
#include "model/style/style_config_file.h"
#include "model/style/style_numbering.h"
#include "style_test_util.h"

#include <gtest/gtest.h>

namespace zv {
namespace {

// Joins the language names in list order, so that a reordering of one-letter layers can be
// compared as one short text such as CAB.
WString LangIDs(const TKVStyleLayers& Layers) {
  WString S;
  for (int I = 0; I < Layers.Count(); ++I) S += Layers.GetItem(I)->LangID;
  return S;
}

// Adds straight to the list, so no default layer is made on the way and the indexes follow the
// order of the names.
void AddLayers(TStyleConfigFile& Style, std::initializer_list<WStringView> Names) {
  for (WStringView N : Names) Style.Layers.Add().LangID = WString(N);
}

// On an empty list the first look-up creates the layer. Later look-ups of blank or unknown names
// must fall back to that same layer, which the equal addresses and the count of 1 show.
TEST(StyleLayersTest, DefaultLayerIsMadeOnceOnDemand) {
  const auto Style = Create<TStyleConfigFile>();
  TKVStyleLayer& First = Style->Layers.GetLayer(u"");
  EXPECT_EQ(&Style->Layers.GetLayer(u"  "), &First);
  EXPECT_EQ(&Style->Layers.GetLayer(u"Klingon"), &First);
  EXPECT_EQ(&Style->GetDefaultLayer(), &First);
  EXPECT_EQ(Style->Layers.Count(), 1);
  EXPECT_EQ(First.LangID, u"Default");
  // A layer made outside a read gets the new-layer layouts in both formats.
  for (const TKVStyleLayout* L : {&First.References.Layout, &First.Comments.Layout}) {
    EXPECT_EQ(L->BibTitle, u"References:");
    EXPECT_EQ(L->LocaleFontName, u"\u5B8B\u4F53");
    EXPECT_EQ(L->BibTitleFont.Size, 40);
    // A bare style font starts with both plain switches on; the new-layer layout has to turn them
    // off.
    EXPECT_FALSE(L->Font.PlainName);
    EXPECT_FALSE(L->Font.GetPlainSize());
    EXPECT_EQ(L->BibTitlePara.Alignment, sclalCenter);
    EXPECT_EQ(L->Para.Alignment, sclalJustified);
  }
}

TEST(StyleLayersTest, LayerLookUps) {
  const auto Style = Create<TStyleConfigFile>();
  AddLayers(*Style, {u"Default", u"English", u"Chinese"});
  TKVStyleLayers& L = Style->Layers;
  // Case is ignored but blanks are not: the name with a leading space matches nothing and gets
  // layer 0, as do an unknown and an empty name.
  struct Case {
    WStringView Asked;
    int Found;
  } Cases[] = {{u"english", 1}, {u" English", 0}, {u"CHINESE", 2}, {u"German", 0}, {u"", 0}};
  for (const Case& C : Cases)
    EXPECT_EQ(&L.GetLayer(C.Asked), L.GetItem(C.Found)) << WToUtf8(C.Asked);
  // An index outside the list gives null here, while the template list raises an error for it.
  EXPECT_EQ(L.GetItem(-1), nullptr);
  EXPECT_EQ(L.GetItem(3), nullptr);
  EXPECT_TRUE(L.LayerExists(u"ENGLISH", -1));
  // The second argument is the index of a layer to leave out. Leaving out layer 1, which is the
  // English one itself, means the name is not found; -1 leaves out none.
  EXPECT_FALSE(L.LayerExists(u"English", 1));
}

TEST(StyleLayersTest, SetDefaultLayerAndCloneLayer) {
  // The chosen layer moves to the front and the others keep their order: index 2 of ABC gives CAB.
  // Index 0 and indexes outside the list change nothing.
  struct Case {
    int Index;
    WStringView Expected;
  } Cases[] = {{0, u"ABC"}, {3, u"ABC"}, {-1, u"ABC"}, {2, u"CAB"}, {1, u"BAC"}};
  for (const Case& C : Cases) {
    const auto Style = Create<TStyleConfigFile>();
    AddLayers(*Style, {u"A", u"B", u"C"});
    Style->Layers.SetDefaultLayer(C.Index);
    EXPECT_EQ(LangIDs(Style->Layers), C.Expected) << C.Index;
  }

  const auto Style = Create<TStyleConfigFile>();
  AddLayers(*Style, {u"English", u"Chinese"});
  // Marks the source layer, so that the clone can be shown to hold its content and not just a new
  // name.
  Style->Layers.GetItem(1)->References.Citation.Prefix.Text = u"[";
  // Both calls are refused and leave the count at 2: the first because the name exists in another
  // case, the second because index 2 is past the end.
  EXPECT_FALSE(Style->Layers.CloneLayer(0, u"english"));
  EXPECT_FALSE(Style->Layers.CloneLayer(2, u"German"));
  EXPECT_EQ(Style->Layers.Count(), 2);
  EXPECT_TRUE(Style->Layers.CloneLayer(1, u"German"));
  ASSERT_EQ(Style->Layers.Count(), 3);
  const TKVStyleLayer& Clone = *Style->Layers.GetItem(2);
  EXPECT_EQ(Clone.LangID, u"German");
  EXPECT_EQ(Clone.References.Citation.Prefix.Text, u"[");
  // The copied template list must lead back to the lists object of the clone. A back pointer taken
  // over from the source would give the address of the source's templates.
  EXPECT_EQ(&Clone.References.Citation.Templates, &Clone.References.Citation.Templates.Lists()->Templates);
}

TEST(StyleLayersTest, CurrentFormatFollowsTheStyle) {
  const auto Style = Create<TStyleConfigFile>();
  TKVStyleLayer& Layer = Style->GetDefaultLayer();
  EXPECT_EQ(&Layer.GetCurrent(), &Layer.References);
  Style->LayerFormatType = sclftComments;
  EXPECT_EQ(&Layer.GetCurrent(), &Layer.Comments);
  // A layer list without a style has no format type to follow and uses the references format.
  TKVStyleLayers Alone(nullptr);
  EXPECT_EQ(&Alone.GetDefaultLayer().GetCurrent(), &Alone.GetDefaultLayer().References);

  struct Case {
    TSCFormatPosition Position;
    TSCFootnoteNumberCounting Counting;
    // Counting per page matters only for footnotes: the first case asks for it with endnotes and
    // still gets false.
    bool GenBib, GenFootnotes, PerPage;
  } Cases[] = {{scfpEndnote, scfncPerPage, true, false, false},
               {scfpFootnote, scfncPerPage, false, true, true},
               {scfpFootnote, scfncContinuous, false, true, false},
               {scfpNowhere, scfncPerPage, false, false, false}};
  for (const Case& C : Cases) {
    TKVStyleFormat& F = Layer.Comments;
    F.Position = C.Position;
    F.Footnotes.NumberCounting = C.Counting;
    EXPECT_EQ(F.GetGenBib(), C.GenBib);
    EXPECT_EQ(F.GetGenFootnotes(), C.GenFootnotes);
    EXPECT_EQ(F.GetIsNumberingPerPage(), C.PerPage);
  }
}

// Appends a template with a single field. The first field is what the tests on omitting repeated
// authors depend on.
void AddTemplate(TKVStyleTemplates& Templates, WStringView TypeName, WStringView FirstField) {
  TKVStyleTemplate& T = Templates.Add();
  T.TypeName = WString(TypeName);
  TKVStyleTemplateField& F = T.Fields.Add();
  F.FieldType = scftField;
  F.Text = WString(FirstField);
}

TEST(StyleTemplatesTest, TemplateLookUps) {
  TKVStyleTemplates Templates(nullptr);
  // An empty list has no first template to fall back on, so the look-up fails an assertion
  // instead.
  EXPECT_THROW(Templates.GetItemByTypeName(u"Book"), EAssertionFailed);
  EXPECT_FALSE(Templates.AdjustOrder());
  AddTemplate(Templates, u"Book", u"author");
  AddTemplate(Templates, u"Journal", u"title");
  AddTemplate(Templates, u"GENERIC", u"title");
  EXPECT_EQ(&Templates.GetItemByTypeName(u"journal"), &Templates.GetItem(1));
  // An unknown type gets the template at index 0, which is Book until the order is adjusted.
  // AdjustOrder then moves the generic template to the front, whatever its case, and Book becomes
  // index 1.
  EXPECT_EQ(&Templates.GetItemByTypeName(u"Thesis"), &Templates.GetItem(0));
  EXPECT_TRUE(Templates.AdjustOrder());
  EXPECT_EQ(Templates.GetItem(0).TypeName, u"GENERIC");
  EXPECT_EQ(Templates.GetItem(1).TypeName, u"Book");
  try {
    Templates.GetItem(3);
    ADD_FAILURE() << "no index error";
  } catch (const EKV& E) {
    EXPECT_EQ(E.Message(), u"List index out of bounds (3)");
  }
  EXPECT_THROW(Templates.GetItem(0).Fields.GetItem(0)->Dependences.GetItems(0), EKV);

  // Copying a template or a list onto itself keeps what it holds.
  Templates.SetItem(1, Templates.GetItem(1));
  // Emptying the target before reading the source would leave 0 fields here.
  EXPECT_EQ(Templates.GetItem(1).Fields.Count(), 1);
  Templates.Assign(Templates);
  EXPECT_EQ(Templates.Count(), 3);
}

TEST(StyleTemplatesTest, FieldLookUpsAndSiblings) {
  TKVStyleTemplateFields Fields;
  TKVStyleTemplateField& Author = Fields.Add();
  Author.FieldType = scftField;
  Author.Text = u"author";
  TKVStyleTemplateField& Tab = Fields.Add();
  Tab.FieldType = scftTab;
  // The references to the author and tab fields are used again after this insert, so inserting
  // must not move existing fields in memory.
  TKVStyleTemplateField& Text = Fields.Insert(1);
  Text.Text = u"author";
  EXPECT_EQ(Text.FieldType, scftText);
  EXPECT_EQ(Fields.IndexOfField(u"author", scftField), 0);
  // Field texts are compared with case, unlike layer and template type names.
  EXPECT_EQ(Fields.IndexOfField(u"Author", scftField), -1);
  EXPECT_EQ(Fields.IndexOfField(u"author", scftText), 1);
  EXPECT_EQ(Fields.GetItem(3), nullptr);
  EXPECT_EQ(Fields.GetItem(-1), nullptr);
  EXPECT_EQ(Author.GetPrevSibling(), nullptr);
  EXPECT_EQ(Author.GetNextSibling(), &Text);
  EXPECT_EQ(Tab.GetPrevSibling(), &Text);
  EXPECT_EQ(Tab.GetNextSibling(), nullptr);
  EXPECT_FALSE(Author.IsTextOrSpecialTextField());
  // A tab counts as special text but not as a plain text field, so the two predicates differ for
  // it.
  EXPECT_TRUE(Tab.IsTextOrSpecialTextField());
  EXPECT_FALSE(Tab.IsTextField());
  EXPECT_TRUE(Text.IsTextField());
}

TEST(StyleAuthorListsTest, FixSeparators) {
  struct Case {
    // The two inner bounds end up equal. Normally the larger one wins: 3 and 6 give 6, 7 and 4
    // give 7. A first end of 1 gives 2 for both, even when the second range starts at 5.
    int End1, Start2, ExpectedEnd1, ExpectedStart2;
  } Cases[] = {{1, 5, 2, 2}, {3, 6, 6, 6}, {7, 4, 7, 7}, {1, 1, 2, 2}};
  for (const Case& C : Cases) {
    TKVStyleAuthorLists Lists;
    Lists.Separator1.NumStart = 9;
    // The 9 here and the 12 below are there to be overwritten: the outer bounds always become 1
    // and 100.
    Lists.Separator1.NumEnd = C.End1;
    Lists.Separator2.NumStart = C.Start2;
    Lists.Separator2.NumEnd = 12;
    Lists.FixSeparators();
    EXPECT_EQ(Lists.Separator1.NumStart, 1);
    EXPECT_EQ(Lists.Separator1.NumEnd, C.ExpectedEnd1) << C.End1 << "/" << C.Start2;
    EXPECT_EQ(Lists.Separator2.NumStart, C.ExpectedStart2) << C.End1 << "/" << C.Start2;
    EXPECT_EQ(Lists.Separator2.NumEnd, 100);
  }
}

TEST(StyleCitationTest, OmitConsecutiveAuthorIsComputedOncePerTemplateSet) {
  TKVStyleCitation Citation(nullptr);
  Citation.OmitRepeated = true;
  EXPECT_FALSE(Citation.IsOmmitConsecutiveAuthor(false));  // no template: nothing to omit
  TKVStyleCitation WithTemplates(nullptr);
  WithTemplates.OmitRepeated = true;
  AddTemplate(WithTemplates.Templates, u"Generic", u"author");
  EXPECT_TRUE(WithTemplates.IsOmmitConsecutiveAuthor(true));  // no secondary templates: the primary ones
  // The answer for secondary templates was computed above and stays true after the switch goes
  // off. The one for primary templates is first asked for now, so it sees the new value. Swapping
  // these calls would change the results.
  WithTemplates.OmitRepeated = false;
  EXPECT_TRUE(WithTemplates.IsOmmitConsecutiveAuthor(true));
  EXPECT_FALSE(WithTemplates.IsOmmitConsecutiveAuthor(false));

  TKVStyleCitation Secondary(nullptr);
  Secondary.OmitRepeated = true;
  AddTemplate(Secondary.Templates, u"Generic", u"author");
  AddTemplate(Secondary.SecondaryTemplates, u"Generic", u"year");
  // The secondary template starts with the year, not the author, so there is nothing to omit even
  // though the switch is on.
  EXPECT_FALSE(Secondary.IsOmmitConsecutiveAuthor(true));
  EXPECT_TRUE(Secondary.IsOmmitConsecutiveAuthor(false));
  EXPECT_EQ(&Secondary.CurrentTemplates(true), &Secondary.SecondaryTemplates);
  EXPECT_EQ(&Secondary.CurrentSuffix(false), &Secondary.Suffix);
}

TEST(StyleCitationTest, SettersWithBehaviour) {
  TKVStyleCitation Citation(nullptr);
  // Values below 1 are stored as 1.
  struct Case {
    int32_t Value, Stored;
  } Intervals[] = {{-5, 1}, {0, 1}, {3, 3}};
  for (const Case& C : Intervals) {
    Citation.SetNumberRngInterval(C.Value);
    EXPECT_EQ(Citation.GetNumberRngInterval(), C.Stored);
  }
  Citation.SetSortType(scstByFields);
  EXPECT_EQ(Citation.GetSortType(), scstByFields);

  TKVStyleBibliography Bibliography(nullptr);
  Bibliography.SetSortType(scstByFields);
  // Without a sort field the bibliography reads as sorted by appearance, but the type that was set
  // is kept: adding one field brings it back without a second call. A citation has no such
  // condition.
  EXPECT_EQ(Bibliography.GetSortType(), scstByAppearance);
  Bibliography.SortOrder.Add();
  EXPECT_EQ(Bibliography.GetSortType(), scstByFields);

  AddTemplate(Citation.Templates, u"Generic", u"author");
  AddTemplate(Citation.SecondaryTemplates, u"Generic", u"year");
  Citation.SetColor(0x0000FF);
  Citation.SetSecondaryColor(0x00FF00);
  // Checked after both setters have run, so this also shows that the secondary colour leaves the
  // primary parts alone.
  EXPECT_EQ(Citation.Color(), 0x0000FF);
  EXPECT_EQ(Citation.Templates.GetItem(0).Fields.GetItem(0)->Font.Color, 0x0000FF);
  EXPECT_EQ(Citation.Separator.Font.Color, 0x0000FF);
  EXPECT_EQ(Citation.SecondaryTemplates.GetItem(0).Fields.GetItem(0)->Font.Color, 0x00FF00);
  EXPECT_EQ(Citation.SecondaryPrefix.Font.Color, 0x00FF00);

  const auto Style = Create<TStyleConfigFile>();
  Style->SetSubject(u"");
  EXPECT_FALSE(Style->IsDirty());
  Style->SetSubject(u"Law");
  EXPECT_TRUE(Style->IsDirty());
}

TEST(StyleCopyTest, CopiesLeaveWhatTheyDoNotCopy) {
  TKVStyleAuthorLists Source;
  Source.AbbrevFirst.Enabled = true;
  Source.NameFormat_Initials = scniAbbrev;
  Source.TranslatedBefore = u"<";
  Source.KeepLastAuthor.Enabled = true;
  TKVStyleAuthorLists Lists;
  Lists.Assign(Source);
  EXPECT_TRUE(Lists.AbbrevFirst.EqualTo(Source.AbbrevFirst));
  EXPECT_EQ(Lists.NameFormat_Initials, scniAbbrev);
  // The copy skips this text and the KeepLastAuthor setting, so the target still has the values of
  // a new object.
  EXPECT_EQ(Lists.TranslatedBefore, u"(");
  EXPECT_FALSE(Lists.KeepLastAuthor.Enabled);

  TKVStyleTemplateFields Fields;
  TKVStyleTemplateField& From = Fields.Add();
  From.Required = true;
  From.UsePlural = true;
  From.Dependences.Add().DependedItem = 4;
  TKVStyleTemplateField& To = Fields.Add();
  To.Assign(From);
  // Required stays behind, while the plural switch and the dependences come along.
  EXPECT_FALSE(To.Required);
  EXPECT_TRUE(To.UsePlural);
  EXPECT_EQ(To.Dependences.GetItems(0).DependedItem, 4);

  // A citation takes the lists part of a bibliography, with its sort type as read.
  TKVStyleBibliography Bibliography(nullptr);
  // There is no sort field, so this bibliography reads as sorted by appearance, and that is what
  // the citation receives. Copying the stored type would show up as scstByFields, because a
  // citation answers its type as it is.
  Bibliography.SetSortType(scstByFields);
  TKVStyleCitation Citation(nullptr);
  Citation.Prefix.Text = u"(";
  Citation.Assign(Bibliography);
  EXPECT_EQ(Citation.GetSortType(), scstByAppearance);
  EXPECT_EQ(Citation.Prefix.Text, u"(");
}

TEST(StyleDualLanguageTest, SinglePredicates) {
  struct Case {
    bool Enabled;
    TSCDualLangType Type;
    TSCDualLangSingleOption Option;
    // The cross form is a special case of mixed, so its row sets both columns, while the tied form
    // sets only Mixed. In the twin and disabled rows no predicate holds.
    bool Mixed, Cross, FullEnglish, Twice;
  } Cases[] = {{true, scdltSingle, scdlsMixedAuthorCross, true, true, false, false},
               {true, scdltSingle, scdlsMixedAuthorTied, true, false, false, false},
               {true, scdltSingle, scdlsFullEnglish, false, false, true, false},
               {true, scdltSingle, scdlsConjection, false, false, false, true},
               {true, scdltTwin, scdlsAbreast, false, false, false, false},
               {false, scdltSingle, scdlsAbreast, false, false, false, false}};
  for (const Case& C : Cases) {
    TKVStyleDualLanguageSetting D;
    D.Enabled = C.Enabled;
    D.OutputType = C.Type;
    D.SingleOption = C.Option;
    EXPECT_EQ(D.IsSingleMixed(), C.Mixed);
    EXPECT_EQ(D.IsSingleMixedAuthorCross(), C.Cross);
    EXPECT_EQ(D.IsSingleFullEnglish(), C.FullEnglish);
    EXPECT_EQ(D.IsSingleOutputTwice(), C.Twice);
  }
}

TEST(StyleNumberingTest, Labels) {
  // Numbers outside the range of a label type come out as plain digits, as 27 does for letters and
  // 21 for numbers with a point. Circled numbers lie in three separate Unicode runs, 1 to 20, 21
  // to 35 and 36 to 50, so the cases sit on the edges of the runs: 35 is U+3251 plus 14, and 51
  // falls back to digits.
  struct Case {
    TSCNumberType Type;
    int32_t Number;
    WStringView Label;
  } Cases[] = {
      {scntUppercase, 1, u"A"},        {scntUppercase, 26, u"Z"},        {scntUppercase, 27, u"27"},
      {scntLowercase, 0, u"0"},        {scntLowercase, -3, u"-3"},       {scntRomanLower, 4, u"iv"},
      {scntRomanUpper, 26, u"XXVI"},   {scntRomanUpper, 19, u"XIX"},     {scntNormal, 5, u"5"},
      {scntNumWithPoint, 1, u"\u2488"}, {scntNumWithPoint, 20, u"\u249B"}, {scntNumWithPoint, 21, u"21"},
      {scntNumWithCircle, 20, u"\u2473"}, {scntNumWithCircle, 21, u"\u3251"}, {scntNumWithCircle, 35, u"\u325F"},
      {scntNumWithCircle, 36, u"\u32B1"}, {scntNumWithCircle, 50, u"\u32BF"}, {scntNumWithCircle, 51, u"51"},
      {scntNumWithParenthesis, 20, u"\u2487"},
  };
  for (const Case& C : Cases)
    EXPECT_EQ(GetNumberingString(C.Type, C.Number), C.Label) << int(C.Type) << " " << C.Number;

  // Group numbering has its own enumeration and thus its own overload.
  struct GroupCase {
    TSCGroupNumbering Numbering;
    int32_t Number;
    WStringView Label;
  } Groups[] = {{scgnDigits, 3, u"3"}, {scgnNone, 2, u"2"}, {scgnAsciiLower, 2, u"b"},
                {scgnAsciiUpper, 3, u"C"}, {scgnRomanLower, 9, u"ix"}, {scgnRomanUpper, 14, u"XIV"}};
  for (const GroupCase& C : Groups) EXPECT_EQ(GetNumberingString(C.Numbering, C.Number), C.Label);
}

}  // namespace
}  // namespace zv
