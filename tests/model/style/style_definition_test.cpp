/*
 * Checks how a style's Def element is written from the style objects and read back into them. The
 * tests fill a style from text with ReadDef or set its members directly, then compare the members
 * or the text that DefText gives. Three sources of a value are kept apart throughout: what a
 * constructor sets, the declared default, and what the text says. A declared default stands in for
 * a missing child of an element that is present, and a value equal to it is left out when writing.
 * Stored conditions add a further rule, because they decide whether a property is written and
 * whether a missing one is reset.
 */
#include "core/persist/xml_objects.h"
#include "core/persist/xml_persistent.h"
#include "core/runtime/text_conv.h"
#include "model/style/style_config_file.h"
#include "style_test_util.h"

#include <gtest/gtest.h>

#include <functional>

namespace zv {
namespace {

using test::CompactFixture;
using test::DefText;
using test::ReadDef;

// Written from the declared tables: every value of a new style equals its
// declared default except the second list header's font, the order of
// bilingual output (declared without a default) and the two page separators.
constexpr WStringView kNewStyleDef =
    u"<Def><DualLanguageOptions><SecondListHeader><Font><Bold>1</Bold><Size>60</Size></Font></SecondListHeader>"
    u"<OutputOrder>scdloAuthorFirst</OutputOrder></DualLanguageOptions>"
    u"<MultiPageSeparator>, </MultiPageSeparator><PageSeparator>-</PageSeparator></Def>";

TEST(StyleDefinitionTest, NewStyleWritesItsMinimalDefinition) {
  const auto Style = Create<TStyleConfigFile>();
  EXPECT_EQ(DefText(*Style), kNewStyleDef);
  // A second, fresh style reads the same text, so the reader and the writer have to agree on it
  // and not merely each be consistent alone.
  const auto Read = Create<TStyleConfigFile>();
  ReadDef(*Read, kNewStyleDef);
  // Reading a definition without Layers leaves the list empty; no default layer is added by the
  // read.
  EXPECT_EQ(Read->Layers.Count(), 0);
  EXPECT_EQ(DefText(*Read), kNewStyleDef);
}

// A layer made outside a read: the new-layer layouts, and the author lists'
// constructor texts, which differ from their declared defaults.
TEST(StyleDefinitionTest, NewLayerWritesItsConstructorValues) {
  // The same texts are expected for the author and editor lists of both bibliographies and for the
  // author list of the citation, so the block is spliced in five times.
  const WString Lists = u"<KeepLastAuthor><TextInserted>,... </TextInserted></KeepLastAuthor>"
                        u"<TranslatedAfter>)</TranslatedAfter><TranslatedBefore>(</TranslatedBefore>"
                        u"<NameFormat_NameOrderTranslated>scnoGivennameFirst</NameFormat_NameOrderTranslated>";
  const WString Bibliography =
      u"<Bibliography><AuthorLists>" + Lists + u"</AuthorLists><EditorLists>" + Lists + u"</EditorLists></Bibliography>";
  const WString Layout =
      u"<Layout><BibTitle>References:</BibTitle>"
      u"<BibTitleFont><Bold>1</Bold><Name>Times New Roman</Name><PlainName>0</PlainName><PlainSize>0</PlainSize>"
      u"<Size>40</Size></BibTitleFont><BibTitlePara><Alignment>sclalCenter</Alignment></BibTitlePara>"
      u"<Font><Name>Times New Roman</Name><PlainName>0</PlainName><PlainSize>0</PlainSize></Font>"
      u"<LocaleFontName>\u5B8B\u4F53</LocaleFontName></Layout>";
  const WString Expected =
      u"<Def><DualLanguageOptions><SecondListHeader><Font><Bold>1</Bold><Size>60</Size></Font></SecondListHeader>"
      u"<OutputOrder>scdloAuthorFirst</OutputOrder></DualLanguageOptions><Layers><o>"
      u"<Comments>" + Bibliography + Layout + u"</Comments><LangID>Default</LangID>"
      u"<References>" + Bibliography + Layout + u"<Citation><AuthorLists>" + Lists + u"</AuthorLists>"
      u"<NumberType>scntNormal</NumberType><SecondTemplatesEnabled>0</SecondTemplatesEnabled>"
      u"<SecondaryYearFormat>scyfFourDigits</SecondaryYearFormat></Citation></References>"
      u"</o></Layers><MultiPageSeparator>, </MultiPageSeparator><PageSeparator>-</PageSeparator></Def>";
  const auto Style = Create<TStyleConfigFile>();
  // Called for its effect: the new style has no layers, and this call adds the one that Expected
  // describes. The returned layer is not needed here.
  Style->GetDefaultLayer();
  EXPECT_EQ(DefText(*Style), Expected);
  const auto Read = Create<TStyleConfigFile>();
  // Constructor values that differ from the declared defaults must survive a round trip. If the
  // writer left one out, the reader would put the declared default in its place and the second
  // text would differ.
  ReadDef(*Read, Expected);
  EXPECT_EQ(DefText(*Read), Expected);
}

TEST(StyleDefinitionTest, FullStyleReadsAndWritesBackUnchanged) {
  const WString Fixture = CompactFixture("styles/full_def.xml");
  const auto Style = Create<TStyleConfigFile>();
  ReadDef(*Style, Fixture);
  EXPECT_EQ(DefText(*Style), Fixture);

  ASSERT_EQ(Style->Layers.Count(), 2);
  TKVStyleLayer& English = *Style->Layers.GetItem(0);
  // The last character lies outside the basic plane, so in UTF-16 it is the pair D835 DCD0. It is
  // in the fixture to exercise surrogates in both directions.
  EXPECT_EQ(English.References.Layout.BibTitle, u"References \U0001D4D0");
  EXPECT_EQ(English.References.Citation.GetNumberRngInterval(), 2);
  EXPECT_EQ(English.References.Bibliography.Templates.GetItem(0).Fields.GetItem(2)->Dependences.GetItems(1).DependedItem,
            -1);
  // The style file keeps each UTF-16 unit of the title as its own sequence.
  TXmlDocument File;
  File.FromString(Style->SaveToString(u""));
  // D835 encodes as ED A0 B5 and DCD0 as ED B3 90. Standard UTF-8 would give the single sequence
  // F0 9D 93 90 instead, so a change of encoder shows up here.
  EXPECT_NE(File.ToUtf8(false).find("\xED\xA0\xB5\xED\xB3\x90"), std::string::npos);

  // A layer made by the read starts from the declared defaults, not from the
  // new-layer layouts: the second layer's file left its layouts out.
  const TKVStyleLayout& Chinese = Style->Layers.GetItem(1)->References.Layout;
  EXPECT_EQ(Chinese.BibTitle, u"");
  EXPECT_EQ(Chinese.LocaleFontName, u"");
  EXPECT_TRUE(Chinese.Font.PlainName);
  EXPECT_FALSE(Style->IsLoading());
}

TEST(StyleDefinitionTest, MissingElementsReadAsDeclaredDefaultsOrConstructorValues) {
  // Def is read into a new style, and Check then looks at the members the case is about.
  struct Case {
    const char* Name;
    WStringView Def;
    std::function<void(TStyleConfigFile&)> Check;
  } Cases[] = {
      {"a missing author list keeps the constructor's texts",
       u"<Def><Layers><o><LangID>x</LangID></o></Layers></Def>",
       [](TStyleConfigFile& S) {
         // The text has no References at all, so nothing below it is visited and the constructor's
         // texts stay. Compare the next case, where the element is present.
         const TKVStyleAuthorLists& A = S.Layers.GetItem(0)->References.Citation.AuthorLists;
         EXPECT_EQ(A.TranslatedBefore, u"(");
         EXPECT_EQ(A.TranslatedAfter, u")");
         EXPECT_EQ(A.KeepLastAuthor.TextInserted, u",... ");
       }},
      {"a present author list without them reads them empty",
       u"<Def><Layers><o><References><Citation><AuthorLists><KeepLastAuthor><Enabled>1</Enabled></KeepLastAuthor>"
       u"</AuthorLists></Citation></References></o></Layers></Def>",
       [](TStyleConfigFile& S) {
         // Here AuthorLists and KeepLastAuthor are both present, so each child they lack is reset
         // to its declared default, which is empty for these three texts. Merely having the parent
         // element is what changes the outcome.
         const TKVStyleAuthorLists& A = S.Layers.GetItem(0)->References.Citation.AuthorLists;
         EXPECT_EQ(A.TranslatedBefore, u"");
         EXPECT_EQ(A.TranslatedAfter, u"");
         EXPECT_EQ(A.KeepLastAuthor.TextInserted, u"");
         EXPECT_TRUE(A.KeepLastAuthor.Enabled);
       }},
      {"a layout without LocaleFontName reads it empty",
       u"<Def><Layers><o><References><Layout><BibTitle>B</BibTitle></Layout></References></o></Layers></Def>",
       [](TStyleConfigFile& S) {
         const TKVStyleLayout& L = S.Layers.GetItem(0)->References.Layout;
         EXPECT_EQ(L.BibTitle, u"B");
         EXPECT_EQ(L.LocaleFontName, u"");
         // Para is absent from the text too, and its spacing still comes out as 3000, not zero.
         EXPECT_EQ(L.Para.LineSpacingSetValue, 3000);
       }},
      {"a field without FieldType is text, a dependence without DependedItem has none",
       u"<Def><Layers><o><References><Citation><Templates><o><Fields><o><Dependences><o/></Dependences>"
       u"<Text>t</Text></o></Fields></o></Templates></Citation></References></o></Layers></Def>",
       [](TStyleConfigFile& S) {
         // Even the empty element <o/> adds an item to Dependences, which is why item 0 can be
         // asked for below.
         TKVStyleTemplateField& F = *S.Layers.GetItem(0)->References.Citation.Templates.GetItem(0).Fields.GetItem(0);
         EXPECT_EQ(F.FieldType, scftText);
         EXPECT_EQ(F.Dependences.GetItems(0).DependedItem, -1);
       }},
      {"a bibliography without sort fields reads its sort type as by appearance",
       u"<Def><Layers><o><References><Bibliography><SortType>scstByFields</SortType></Bibliography>"
       u"</References></o></Layers></Def>",
       [](TStyleConfigFile& S) {
         // The text says scstByFields, but the list of sort fields is empty, so the getter answers
         // by appearance. A bibliography with a sort field does answer scstByFields.
         EXPECT_EQ(S.Layers.GetItem(0)->References.Bibliography.GetSortType(), scstByAppearance);
       }},
      {"element names are found without regard to case, items only as \"o\"",
       u"<Def><layers><O><LangID>skipped</LangID></O><o><langid>kept</langid></o></layers></Def>",
       [](TStyleConfigFile& S) {
         // The lower-case "layers" and "langid" are found, while the upper-case "O" is passed
         // over. That leaves one layer, the one marked "kept".
         ASSERT_EQ(S.Layers.Count(), 1);
         EXPECT_EQ(S.Layers.GetItem(0)->LangID, u"kept");
       }},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Name);
    // A fresh style for each case, because values left by an earlier read could hide a missing
    // reset.
    const auto Style = Create<TStyleConfigFile>();
    ReadDef(*Style, C.Def);
    C.Check(*Style);
  }
}

TEST(StyleDefinitionTest, PropertiesWithoutDeclaredDefaultAreAlwaysWritten) {
  const auto Style = Create<TStyleConfigFile>();
  TKVStyleCitation& C = Style->GetDefaultLayer().References.Citation;
  // Taken before the sort type is changed below, so these checks see the layer exactly as its
  // constructors left it.
  const WString Def = DefText(*Style);
  for (WStringView Element : {u"<NumberType>scntNormal</NumberType>", u"<SecondTemplatesEnabled>0</SecondTemplatesEnabled>",
                              u"<SecondaryYearFormat>scyfFourDigits</SecondaryYearFormat>",
                              u"<NameFormat_NameOrderTranslated>scnoGivennameFirst</NameFormat_NameOrderTranslated>"})
    EXPECT_NE(Def.find(Element), WString::npos) << WToUtf8(Element);
  // Values equal to the declared default are left out, even where the
  // constructor gives something else.
  C.SetSortType(scstByAppearance);
  // The getter does not hand back what was just set: scstByAppearance goes in and
  // scstByBibliography comes out. No SortType element is written in this state.
  EXPECT_EQ(C.GetSortType(), scstByBibliography);
  EXPECT_EQ(DefText(*Style).find(u"<SortType>"), WString::npos);
}

// Each stored condition is asked when the persistence reaches its property,
// with the object's values at that moment.
TEST(StyleDefinitionTest, StoredConditionsAreEvaluatedWhenThePropertyIsReached) {
  TXmlDocument Doc(u"Citation");
  // Reads into the citation it is given without renewing it, so the reads below build on one
  // another.
  auto ReadCitation = [&Doc](TKVStyleCitation& C, WStringView Xml) {
    Doc.FromString(Xml);
    ToObject(Doc.Root(), C, false);
  };

  // UseGroupNumber comes after the separator: its earlier value decides.
  TKVStyleCitation Citation(nullptr);
  Citation.GroupNumberingSeparator = u"-";
  Citation.UseGroupNumber = false;
  // UseGroupNumber is still false when the separator is reached, so the missing separator is not
  // reset and "-" stays. Only afterwards does the flag become true.
  ReadCitation(Citation, u"<C><UseGroupNumber>1</UseGroupNumber></C>");
  EXPECT_EQ(Citation.GroupNumberingSeparator, u"-");
  // Now the flag left by the previous read is true when the separator is reached, so the missing
  // separator is reset to empty. The flag itself, also missing, then falls back to false.
  ReadCitation(Citation, u"<C/>");
  EXPECT_EQ(Citation.GroupNumberingSeparator, u"");
  EXPECT_FALSE(Citation.UseGroupNumber);
  // The flag is false again, yet the separator is taken, because the condition matters only for a
  // property the text leaves out.
  ReadCitation(Citation, u"<C><GroupNumberingSeparator>/</GroupNumberingSeparator></C>");
  EXPECT_EQ(Citation.GroupNumberingSeparator, u"/");

  // AnonymousWorks comes first: the value just read decides.
  struct Case {
    WStringView Def;
    WStringView Expected;
  } Cases[] = {
      {u"<Def><AnonymousWorks>scawText</AnonymousWorks></Def>", u""},
      {u"<Def><AnonymousWorks>scawAPA</AnonymousWorks></Def>", u"kept"},
      {u"<Def><AnonymousWorks_Text>read</AnonymousWorks_Text></Def>", u"read"},
  };
  for (const Case& C : Cases) {
    const auto Style = Create<TStyleConfigFile>();
    // Each case starts with the condition on and a text to lose. With scawText read, the missing
    // text is reset; with scawAPA the condition is already off when the text is reached, so "kept"
    // remains. In the third case the text is present and is read whatever AnonymousWorks has
    // become.
    Style->AnonymousWorks = scawText;
    Style->AnonymousWorks_Text = u"kept";
    ReadDef(*Style, C.Def);
    EXPECT_EQ(Style->AnonymousWorks_Text, C.Expected) << WToUtf8(C.Def);
  }

  const auto Style = Create<TStyleConfigFile>();
  // These values are set while the switches that govern them are off, so they live in the objects
  // but must not appear in the text.
  Style->AnonymousWorks_Text = u"hidden";
  Style->GroupOptions.Separator.Text = u"; ";
  TKVStyleAuthorLists& Authors = Style->GetDefaultLayer().References.Citation.AuthorLists;
  Authors.AbbrevFirst.NumList = 3;
  Authors.AbbrevFirst.Text = u" et al.";
  // With an empty SepBetween nothing in Separator1 is left to write, so the whole element
  // disappears and not just the child.
  Authors.Separator1.SepBetween = u"";
  const WString Hidden = DefText(*Style);
  for (WStringView Absent : {u"hidden", u"; ", u"AbbrevFirst", u"SepBetween", u"Separator1"})
    EXPECT_EQ(Hidden.find(Absent), WString::npos) << WToUtf8(Absent);
  // Only the switches change here. The texts and numbers that now appear are those set earlier, so
  // leaving them out of the first text did not clear them.
  Style->AnonymousWorks = scawText;
  Style->GroupOptions.Enabled = true;
  Authors.AbbrevFirst.Enabled = true;
  const WString Shown = DefText(*Style);
  for (WStringView Present : {u"<AnonymousWorks_Text>hidden<", u"<Separator><Text>; </Text></Separator>",
                              u"<AbbrevFirst><Enabled>1</Enabled><NumList>3</NumList><Text> et al.</Text>"})
    EXPECT_NE(Shown.find(Present), WString::npos) << WToUtf8(Present);
}

TEST(StyleDefinitionTest, AuthorSettingsReadUnderTheirConditions) {
  TXmlDocument Doc;
  TKVStyleAuthorLists Lists;
  Lists.AbbrevFirst.NumList = 4;
  Lists.AbbrevFirst.Text = u"kept";
  Lists.Separator1.SepBetween = u", ";
  // Enabled is missing from AbbrevFirst, so the conditions on NumList and Text are off and both
  // keep their values. SepBetween held ", " and is missing from a Separator1 that is present, so
  // it is reset to empty.
  Doc.FromString(u"<A><AbbrevFirst><NumMore>2</NumMore></AbbrevFirst><Separator1><NumEnd>3</NumEnd></Separator1></A>");
  ToObject(Doc.Root(), Lists, false);
  EXPECT_EQ(Lists.AbbrevFirst.NumList, 4);
  EXPECT_EQ(Lists.AbbrevFirst.NumMore, 2);  // present values are read whatever the condition
  EXPECT_EQ(Lists.AbbrevFirst.Text, u"kept");
  EXPECT_EQ(Lists.Separator1.SepBetween, u"");
  EXPECT_EQ(Lists.Separator1.NumEnd, 3);
}

TEST(StyleDefinitionTest, InvalidValuesFailTheReadWithTheirMessage) {
  struct Case {
    WStringView Def;
    WStringView Message;
  } Cases[] = {
      {u"<Def><AnonymousWorks>scawNone</AnonymousWorks></Def>", u"Invalid property element: scawNone"},
      {u"<Def><EnableMultiLang>yes</EnableMultiLang></Def>", u"Invalid boolean value (yes)."},
      {u"<Def><Layers><o><References><Citation><NumberRngInterval>2x</NumberRngInterval></Citation></References>"
       u"</o></Layers></Def>",
       u"Invalid integer value (2x)."},
  };
  for (const Case& C : Cases) {
    const auto Style = Create<TStyleConfigFile>();
    try {
      ReadDef(*Style, C.Def);
      // Records the failure without leaving the test, so the remaining cases still run.
      ADD_FAILURE() << "no error for " << WToUtf8(C.Def);
    } catch (const EKV& E) {
      EXPECT_EQ(E.Message(), C.Message);
    }
    // The loading state has to end when the read is left by an exception as well, or the style
    // would go on behaving as if a read were under way.
    EXPECT_FALSE(Style->IsLoading());
  }
}

}  // namespace
}  // namespace zv
