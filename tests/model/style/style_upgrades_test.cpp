/*
 * Runs each of the four upgrade steps, from 200 to 213, on small hand-written definitions and
 * compares the rewritten XML as text. A step changes the document in place, and each one is tested
 * alone, not chained to the one before. Since whole texts are compared, the order of elements
 * counts as much as their content. The layer helpers build the old and new form of the same layer
 * for the largest step, and the last test collects definitions that must raise an error.
 */
#include "model/style/style_upgrades.h"

#include "core/runtime/exceptions.h"
#include "core/runtime/text_conv.h"
#include "style_test_util.h"

#include <gtest/gtest.h>

namespace zv {
namespace {

using test::ElementText;

// Runs Step on the "Def" text and answers the rewritten "Def".
WString Upgraded(bool (*Step)(TXmlNode), WStringView Def) {
  TXmlDocument Doc;
  Doc.FromString(Def);
  // True is expected even where a step finds nothing to change, as with an empty line spacing
  // value.
  EXPECT_TRUE(Step(Doc.Root()));
  return ElementText(Doc.Root());
}

// An old layer: bibliography with start and end fields and templates, a
// citation, and footnotes with templates of their own.
WString OldLayer(WStringView Id, bool OwnFootnoteTemplates) {
  // The name goes into every text of the layer, giving E1, E2, E-bib and E-fn for E, so a value
  // that lands in the wrong layer or place is visible in the comparison.
  const WString I(Id);
  return u"<o><LangID>" + I + u"</LangID><Bibliography><LayoutStart><o><Text>" + I + u"1</Text></o></LayoutStart>"
         u"<LayoutEnd><o><Text>" + I + u"2</Text></o></LayoutEnd><Templates><o><TypeName>" + I +
         u"-bib</TypeName></o></Templates></Bibliography><Citation><Prefix><Text>(</Text></Prefix></Citation>"
         u"<Footnotes><Templates><o><TypeName>" + I + u"-fn</TypeName></o></Templates>" +
         (OwnFootnoteTemplates ? u"<TemplatesSource>scftsFootnote</TemplatesSource>" : u"") + u"</Footnotes></o>";
}

// Old layers have no layout; the step gives this one to the references format, while a comments
// format gets only a bibliography.
constexpr WStringView kNewLayout =
    u"<Layout><BibTitle>References:</BibTitle><BibTitleFont><Bold>1</Bold><Name>Times New Roman</Name><Size>40</Size>"
    u"<PlainName>0</PlainName><PlainSize>0</PlainSize></BibTitleFont><BibTitlePara><Alignment>sclalCenter</Alignment>"
    u"</BibTitlePara><Font><Name>Times New Roman</Name><Size>20</Size><PlainName>0</PlainName><PlainSize>0</PlainSize>"
    u"</Font><LocaleFontName>\u5B8B\u4F53</LocaleFontName></Layout>";

WString NewBibliography(const WString& Id, WStringView Templates) {
  // The start and end fields of the old layout become prefix and suffix fields. The ending in
  // Templates tells which list was taken: -bib for the bibliography's own, -fn for that of the
  // footnotes.
  return u"<Bibliography><PrefixFields><o><Text>" + Id + u"1</Text></o></PrefixFields><SuffixFields><o><Text>" + Id +
         u"2</Text></o></SuffixFields><Templates><o><TypeName>" + Id + WString(Templates) +
         u"</TypeName></o></Templates></Bibliography>";
}

// The layer after the step. Templates name the suffix of the template type
// that each bibliography ends with; an empty CommentsTemplates: no comments.
WString NewLayer(WStringView Id, bool OwnFootnoteTemplates, WStringView Position, WStringView BibTemplates,
                 WStringView CommentsTemplates) {
  const WString I(Id);
  // LangID stood first in the old layer and now follows the formats. The footnotes keep their
  // templates even when a bibliography has taken them over.
  WString S = u"<o><References>" + WString(kNewLayout) + NewBibliography(I, BibTemplates) +
              u"<Citation><Prefix><Text>(</Text></Prefix></Citation><Footnotes><Templates><o><TypeName>" + I +
              u"-fn</TypeName></o></Templates>" +
              (OwnFootnoteTemplates ? u"<TemplatesSource>scftsFootnote</TemplatesSource>" : u"") + u"</Footnotes>";
  // An empty position stands for a list at the end, for which the step writes no Position element.
  if (!Position.empty()) S += u"<Position>" + WString(Position) + u"</Position>";
  S += u"</References>";
  if (!CommentsTemplates.empty()) S += u"<Comments>" + NewBibliography(I, CommentsTemplates) + u"</Comments>";
  return S + u"<LangID>" + I + u"</LangID></o>";
}

TEST(StyleUpgradesTest, From200TheLayerSettingsMoveIntoFormats) {
  // With both switches on, the layer gets a second bibliography under Comments, which uses the
  // footnote templates if these are in use. With footnotes only, there is no Comments part: the
  // references format itself moves to the footnotes and takes those templates. Missing switches
  // act like a list at the end without footnotes.
  struct Case {
    const char* Name;
    WStringView Switches;
    bool FirstOwnsFootnoteTemplates;
    WStringView Position;
    WStringView BibTemplates;
    WStringView CommentsTemplates;
  } Cases[] = {
      {"no switches: a list at the end", u"", true, u"", u"-bib", u""},
      {"both", u"<GenBib>1</GenBib><GenFootnotes>1</GenFootnotes>", true, u"", u"-bib", u"-fn"},
      {"both, footnotes without templates of their own", u"<GenBib>1</GenBib><GenFootnotes>1</GenFootnotes>", false,
       u"", u"-bib", u"-bib"},
      {"footnotes only", u"<GenBib>0</GenBib><GenFootnotes>1</GenFootnotes>", true, u"scfpFootnote", u"-fn", u""},
      {"footnotes only, without templates of their own", u"<GenBib>0</GenBib><GenFootnotes>1</GenFootnotes>", false,
       u"scfpFootnote", u"-bib", u""},
      {"neither", u"<GenBib>0</GenBib><GenFootnotes>0</GenFootnotes>", true, u"scfpNowhere", u"-bib", u""},
      {"a list at the end, footnotes switched off", u"<GenBib>1</GenBib><GenFootnotes>0</GenFootnotes>", true, u"",
       u"-bib", u""},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Name);
    // The first layer decides for every layer whether footnote templates are used.
    const WString Old = u"<Def>" + WString(C.Switches) + u"<Layers>" + OldLayer(u"E", C.FirstOwnsFootnoteTemplates) +
                        OldLayer(u"C", false) + u"</Layers></Def>";
    // The second layer never names a template source of its own, yet in the case "both" its
    // comments end with C-fn, because the first layer does. The old switches stay in the
    // definition.
    const WString New = u"<Def>" + WString(C.Switches) + u"<Layers>" +
                        NewLayer(u"E", C.FirstOwnsFootnoteTemplates, C.Position, C.BibTemplates, C.CommentsTemplates) +
                        NewLayer(u"C", false, C.Position, C.BibTemplates, C.CommentsTemplates) + u"</Layers></Def>";
    EXPECT_EQ(WToUtf8(Upgraded(&Upgrade200To210, Old)), WToUtf8(New));
  }

  // A bibliography without templates of its own takes the footnote templates.
  const WString Old =
      u"<Def><GenBib>0</GenBib><GenFootnotes>1</GenFootnotes><Layers><o><Bibliography/><Footnotes><Templates><o/>"
      u"</Templates><TemplatesSource>scftsFootnote</TemplatesSource></Footnotes></o></Layers></Def>";
  // The old bibliography had no start or end fields, so no empty prefix or suffix elements are
  // expected either.
  const WString New =
      u"<Def><GenBib>0</GenBib><GenFootnotes>1</GenFootnotes><Layers><o><References>" + WString(kNewLayout) +
      u"<Bibliography><Templates><o/></Templates></Bibliography><Footnotes><Templates><o/></Templates>"
      u"<TemplatesSource>scftsFootnote</TemplatesSource></Footnotes><Position>scfpFootnote</Position></References>"
      u"</o></Layers></Def>";
  EXPECT_EQ(WToUtf8(Upgraded(&Upgrade200To210, Old)), WToUtf8(New));
}

TEST(StyleUpgradesTest, From210TheSortSettingsMoveIntoEveryLayer) {
  // The layer starts with sort settings of its own, to show that the style-wide ones replace them.
  // The definition has no sort order for citations, so the citation's old one has to disappear.
  // The Comments part and the layer without formats must come through unchanged.
  const WString Old =
      u"<Def><BibSortOrder><o><Text>year</Text></o></BibSortOrder><BibSortType>scstByFields</BibSortType>"
      u"<CitationSortType>scstDontSort</CitationSortType><Layers>"
      u"<o><References><Bibliography><SortType>scstByAppearance</SortType><SortOrder><o/></SortOrder>"
      u"<Templates/></Bibliography><Citation><SortOrder><o/></SortOrder></Citation></References>"
      u"<Comments><Bibliography><SortType>scstDontSort</SortType></Bibliography></Comments></o>"
      u"<o><LangID>no formats</LangID></o></Layers></Def>";
  // The new sort elements follow Templates because the old ones are removed and the new ones
  // appended. The style-wide settings stay where they were.
  const WString New =
      u"<Def><BibSortOrder><o><Text>year</Text></o></BibSortOrder><BibSortType>scstByFields</BibSortType>"
      u"<CitationSortType>scstDontSort</CitationSortType><Layers>"
      u"<o><References><Bibliography><Templates/><SortOrder><o><Text>year</Text></o></SortOrder>"
      u"<SortType>scstByFields</SortType></Bibliography><Citation><SortType>scstDontSort</SortType></Citation>"
      u"</References><Comments><Bibliography><SortType>scstDontSort</SortType></Bibliography></Comments></o>"
      u"<o><LangID>no formats</LangID></o></Layers></Def>";
  EXPECT_EQ(WToUtf8(Upgraded(&Upgrade210To211, Old)), WToUtf8(New));
}

TEST(StyleUpgradesTest, From211TitlePositionsAreRenamedAndTheHangingIndentCopied) {
  // Two title positions get new names, while scntpAfterDot is kept. The second References has
  // neither a layout nor a hanging indent, which is fine: a layout is needed only when there is an
  // indent to copy.
  const WString Old =
      u"<Def><Layers><o><References><Bibliography><AuthorLists><TitlePos>scntpSurname</TitlePos></AuthorLists>"
      u"<EditorLists><TitlePos>scntpGivenName</TitlePos></EditorLists><EnableHangingIndent>1</EnableHangingIndent>"
      u"</Bibliography><Layout><BibTitle>R</BibTitle></Layout><Citation><AuthorLists><TitlePos>scntpAfterDot"
      u"</TitlePos></AuthorLists></Citation></References><Comments><References><Bibliography/></References>"
      u"</Comments></o></Layers></Def>";
  // The indent is copied, not moved, so it now stands in both the bibliography and the layout.
  const WString New =
      u"<Def><Layers><o><References><Bibliography><AuthorLists><TitlePos>scntpBefore</TitlePos></AuthorLists>"
      u"<EditorLists><TitlePos>scntpAfter</TitlePos></EditorLists><EnableHangingIndent>1</EnableHangingIndent>"
      u"</Bibliography><Layout><BibTitle>R</BibTitle><EnableHangingIndent>1</EnableHangingIndent></Layout>"
      u"<Citation><AuthorLists><TitlePos>scntpAfterDot</TitlePos></AuthorLists></Citation></References>"
      u"<Comments><References><Bibliography/></References></Comments></o></Layers></Def>";
  EXPECT_EQ(WToUtf8(Upgraded(&Upgrade211To212, Old)), WToUtf8(New));
}

TEST(StyleUpgradesTest, From212MultipleLineSpacingCountsThousandths) {
  // Whole numbers are multiplied by 100, so 30 becomes 3000; an empty value or 1.5 is left as it
  // is. In the last case 30000000 times 100 is 3000000000, which less 4294967296 gives
  // -1294967296.
  struct Case {
    WStringView Value, Expected;
  } Cases[] = {{u"<LineSpacingSetValue>30</LineSpacingSetValue>", u"<LineSpacingSetValue>3000</LineSpacingSetValue>"},
               {u"<LineSpacingSetValue>-7</LineSpacingSetValue>", u"<LineSpacingSetValue>-700</LineSpacingSetValue>"},
               {u"<LineSpacingSetValue>0</LineSpacingSetValue>", u"<LineSpacingSetValue>0</LineSpacingSetValue>"},
               {u"<LineSpacingSetValue/>", u"<LineSpacingSetValue/>"},
               {u"<LineSpacingSetValue>1.5</LineSpacingSetValue>", u"<LineSpacingSetValue>1.5</LineSpacingSetValue>"},
               // 32-bit wrap-around, as the stored number has
               {u"<LineSpacingSetValue>30000000</LineSpacingSetValue>",
                u"<LineSpacingSetValue>-1294967296</LineSpacingSetValue>"}};
  // Puts the same paragraph inside a layer and directly under the definition, so the step has to
  // reach both depths.
  auto Def = [](WStringView V) {
    const WString Para = u"<Para>" + WString(V) + u"</Para>";
    return u"<Def><Layers><o><Layout>" + Para + u"</Layout></o></Layers>" + Para + u"</Def>";
  };
  for (const Case& C : Cases)
    EXPECT_EQ(Upgraded(&Upgrade212To213, Def(C.Value)), Def(C.Expected)) << WToUtf8(C.Value);
}

TEST(StyleUpgradesTest, DefinitionsAStepCannotHandleRaise) {
  // Missing structure fails an assertion, while a switch whose text is not an integer raises a
  // conversion error with that text in its message. Element names are matched with case, so a
  // lower-case layer list counts as missing.
  struct Case {
    const char* Name;
    bool (*Step)(TXmlNode);
    WStringView Def;
    WStringView Message;  // empty: an assertion failure in the upgrade module
  } Cases[] = {
      {"200 without layers", &Upgrade200To210, u"<Def/>", u""},
      {"200 with an empty layer list", &Upgrade200To210, u"<Def><Layers/></Def>", u""},
      {"200 with a layer list of another case", &Upgrade200To210, u"<Def><layers><o/></layers></Def>", u""},
      {"200 switch that is no number", &Upgrade200To210, u"<Def><GenBib>yes</GenBib><Layers><o/></Layers></Def>",
       u"'yes' is not a valid integer value"},
      {"200 empty switch", &Upgrade200To210, u"<Def><GenFootnotes/><Layers><o/></Layers></Def>",
       u"'' is not a valid integer value"},
      {"210 without layers", &Upgrade210To211, u"<Def/>", u""},
      {"210 references without bibliography", &Upgrade210To211,
       u"<Def><Layers><o><References><Citation/></References></o></Layers></Def>", u""},
      {"210 references without citation", &Upgrade210To211,
       u"<Def><Layers><o><References><Bibliography/></References></o></Layers></Def>", u""},
      {"211 references without bibliography", &Upgrade211To212, u"<Def><References/></Def>", u""},
      {"211 hanging indent without layout", &Upgrade211To212,
       u"<Def><References><Bibliography><EnableHangingIndent>1</EnableHangingIndent></Bibliography></References>"
       u"</Def>",
       u""},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Name);
    TXmlDocument Doc;
    Doc.FromString(C.Def);
    try {
      C.Step(Doc.Root());
      // Reached only if the step returns normally. An exception of some other type is not caught
      // below and fails the test through the framework.
      ADD_FAILURE() << "no error";
    } catch (const EAssertionFailed& E) {
      EXPECT_TRUE(C.Message.empty());
      // The message has to name the upgrade module, so an assertion raised in the XML code does
      // not pass for the step's own check.
      EXPECT_NE(E.Message().find(u"style_upgrades.cpp"), WString::npos) << WToUtf8(E.Message());
    } catch (const EConvertError& E) {
      // A case with no message expects an assertion, so a conversion error there fails this
      // comparison.
      EXPECT_EQ(E.Message(), C.Message);
    }
  }
  // A null node is refused as well, even by the step that has no failing definition in the table.
  EXPECT_THROW(Upgrade212To213(TXmlNode()), EAssertionFailed);
}

}  // namespace
}  // namespace zv
