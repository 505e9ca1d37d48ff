/*
 * Runs small templates through the parser and compares the items it leaves with an expected
 * one-line description. Each table case goes through Build, TemplateFieldsParse and Describe, and
 * what Describe does not print is not compared. Two more tests parse their templates a second
 * time, since the parser must leave its own output as it is. The random one also looks at the
 * items directly, for properties that hold whatever the input was.
 */
#include "format/templates/template_parse.h"

#include "core/runtime/text.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <iterator>
#include <random>
#include <vector>

namespace zv {
namespace {

// One template item as a case writes it; Depends >= 0 gives it a dependence of its own.
struct TItemSpec {
  TSCFieldType Type = scftText;
  WStringView Text = {};
  int32_t Depends = -1;
  TSCDependentCondition Condition = scdcNotEmpty;
  bool Italic = false;
  bool Bold = false;
};

TItemSpec F(WStringView Name) { return {.Type = scftField, .Text = Name}; }
// The kind is left to the default of TItemSpec, plain text.
TItemSpec T(WStringView Text) { return {.Text = Text}; }

// Appends one item per spec, so with an empty Fields the place of a spec in the list is the index
// that another spec's Depends names.
void Build(TKVStyleTemplateFields& Fields, const std::vector<TItemSpec>& Items) {
  for (const TItemSpec& Spec : Items) {
    TKVStyleTemplateField& Item = Fields.Add();
    Item.FieldType = Spec.Type;
    Item.Text = Spec.Text;
    Item.Font.Italic = Spec.Italic;
    Item.Font.Bold = Spec.Bold;
    // Index 0 is a real target, the first item, so only negative values mean no dependence. The
    // upper end is not checked here, which lets a case name item 99 of a template of three.
    if (Spec.Depends >= 0) {
      TKVStyleDependence& D = Item.Dependences.Add();
      D.DependedItem = Spec.Depends;
      D.Condition = Spec.Condition;
    }
  }
}

// {field}, "text", <other kind>; then
// ^plural, /b /i for the font, @condition:target per dependence (the
// condition left out for scdcVisible; a target that is no field as #index).
WString Describe(const TKVStyleTemplateFields& Fields) {
  WString Out;
  for (int I = 0; I < Fields.Count(); ++I) {
    const TKVStyleTemplateField& Item = *Fields.GetItem(I);
    if (!Out.empty()) Out += u' ';
    if (Item.FieldType == scftField)
      Out += u"{" + Item.Text + u"}";
    else if (Item.FieldType == scftText)
      Out += u"\"" + Item.Text + u"\"";
    else
      Out += u"<" + EnumNames(Item.FieldType).Name(Item.FieldType) + u">";
    if (!Item.PluralText.empty()) Out += u"^\"" + Item.PluralText + u"\"";
    // Fonts are written for text items alone; a font set on a field item would not show in a
    // comparison.
    if (Item.IsTextOrSpecialTextField() && Item.Font.Bold) Out += u"/b";
    if (Item.IsTextOrSpecialTextField() && Item.Font.Italic) Out += u"/i";
    for (int J = 0; J < Item.Dependences.Count(); ++J) {
      const TKVStyleDependence& D = Item.Dependences.GetItems(J);
      Out += u"@";
      // The parser binds its own texts with scdcVisible, so a condition written out marks a
      // dependence that came with the template.
      if (D.Condition != scdcVisible) Out += EnumNames(D.Condition).Name(D.Condition) + u":";
      // An index outside the list yields no target and is printed as its number, which is how #-1
      // gets into an expected text.
      const TKVStyleTemplateField* Target = Fields.GetItem(D.DependedItem);
      Out += Target && Target->FieldType == scftField ? Target->Text : u"#" + IntToStr(D.DependedItem);
    }
  }
  return Out;
}

struct Case {
  const char* Name;
  std::vector<TItemSpec> Items;
  // What Describe must return once Items have been parsed.
  const char16_t* Parsed;
};

// Blanks cut a text into parts, and the parts next to a field are bound to it. From ", pp. "
// between _volume and _pages come ", " bound to _volume, "pp." with no dependence, and a blank
// bound to _pages. A star writes a blank that does not cut, a bar cuts without being written,
// backquotes keep the blanks between them from cutting, and a caret starts the plural text.
const std::vector<Case>& Cases() {
  // Depends counts the items before the parse, # in an expected text those after it. In the case
  // with "ed.", the text ", pp. " turns into two items, so the index 2 that field c names has
  // become 3 and is written #3.
  static const std::vector<Case> All = {
      {"text between two fields binds its ends to them",
       {F(u"_volume"), T(u", pp. "), F(u"_pages")},
       u"{_volume} \", \"@_volume \"pp.\" \" \"@_pages {_pages}"},
      {"a fixed blank is no boundary",
       {F(u"_volume"), T(u", pp.*"), F(u"_pages")},
       u"{_volume} \", \"@_volume \"pp. \"@_pages {_pages}"},
      {"leading text is written up to its last boundary",
       {T(u"See also ("), F(u"author")},
       u"\"See also \" \"(\"@author {author}"},
      {"leading text without a boundary depends on the first field", {T(u"("), F(u"author")}, u"\"(\"@author {author}"},
      {"a bar in leading text goes with the part after it",
       {T(u"See|("), F(u"author")},
       u"\"See\" \"(\"@author {author}"},
      {"trailing text: its first word goes with the last field",
       {F(u"url"), T(u". Retrieved")},
       u"{url} \". \"@url \"Retrieved\""},
      {"text next to a number item is written always on that side",
       {F(u"title"), T(u" ["), {.Type = scftBibNum}, T(u"] "), F(u"author")},
       u"{title} \" \"@title \"[\" <scftBibNum> \"] \" {author}"},
      {"a quoted blank is no boundary", {F(u"a"), T(u" `b c` "), F(u"d")}, u"{a} \" \"@a \"b c\" \" \"@d {d}"},
      {"two quotes write one", {F(u"a"), T(u" ``b`` "), F(u"d")}, u"{a} \" \"@a \"`b`\" \" \"@d {d}"},
      {"an odd quote is closed at the end", {F(u"a"), T(u" `b c"), F(u"d")}, u"{a} \" \"@a \"b c\"@d {d}"},
      {"a bar is a boundary that disappears", {F(u"a"), T(u"ab|cd"), F(u"d")}, u"{a} \"ab\"@a \"cd\"@d {d}"},
      {"plural text after the caret",
       {F(u"_volume"), T(u", p.^pp.*"), F(u"_pages")},
       u"{_volume} \", \"@_volume \"p. \"^\"pp. \"@_pages {_pages}"},
      {"the plural text takes the leading symbols",
       {F(u"_volume"), T(u" [p.^pp.*"), F(u"_pages")},
       u"{_volume} \" \"@_volume \"[p. \"^\"[pp. \"@_pages {_pages}"},
      {"an item with its own dependences keeps them and gets its plural",
       {F(u"_volume"), {.Text = u", p.^pp.", .Depends = 2}, F(u"_pages")},
       u"{_volume} \", p.\"^\", pp.\"@scdcNotEmpty:_pages {_pages}"},
      {"dependences of the style's items follow the items they name",
       {F(u"a"),
        T(u", pp. "),
        {.Text = u"ed.", .Depends = 4},
        T(u" "),
        F(u"b"),
        T(u". "),
        {.Type = scftField, .Text = u"c", .Depends = 2, .Condition = scdcVisible}},
       u"{a} \", \"@a \"pp. \" \"ed.\"@scdcNotEmpty:b \" \"@b {b} \". \"@b {c}@#3"},
      {"a tab item joins the text as a tab",
       {F(u"a"), T(u","), {.Type = scftTab}, T(u"b"), F(u"c")},
       u"{a} \",\t\"@a \"b\"@c {c}"},
      {"a paragraph item joins the text as a line break",
       {F(u"a"), T(u"."), {.Type = scftPara}, F(u"b")},
       u"{a} \".\r\n\"@a {b}"},
      {"a tab item with its own dependences keeps its place",
       {F(u"a"), T(u", "), {.Type = scftTab, .Depends = 0, .Condition = scdcVisible}, T(u"x"), F(u"c")},
       u"{a} \", \"@a <scftTab>@a \"x\"@c {c}"},
      {"a template of text alone", {T(u"Hello ``world``")}, u"\"Hello \" \"`world`\""},
      {"a placeholder character in the style's text is dropped",
       {F(u"a"), T(u"x\u0001y z"), F(u"b")},
       u"{a} \"xy \"@a \"z\"@b {b}"},
      {"a dependence outside the template stays outside",
       {{.Type = scftField, .Text = u"a", .Depends = 99}, T(u". "), F(u"b")},
       u"{a}@scdcNotEmpty:#-1 \". \"@a {b}"},
  };
  return All;
}

// Neighbouring text items are cut as one text, then cut again where the font changes. Italic "x y"
// and bold "z w" read as "x yz w"; the middle part "yz" spans both fonts and ends up as "y" and
// "z". When a bound part is cut this way, both pieces keep the dependence, as "," and "x " do in
// the second case.
const std::vector<Case>& FontCases() {
  static const std::vector<Case> All = {
      {"items take the font of their run; a part that crosses a run is cut",
       {F(u"a"), {.Text = u"x y", .Italic = true}, {.Text = u"z w", .Bold = true}, F(u"b")},
       u"{a} \"x \"/i@a \"y\"/i \"z\"/b \" w\"/b@b {b}"},
      {"the cut piece keeps the dependence",
       {F(u"a"), {.Text = u",", .Italic = true}, {.Text = u"x y", .Bold = true}, F(u"b")},
       u"{a} \",\"/i@a \"x \"/b@a \"y\"/b@b {b}"},
      {"an item with its own dependences keeps its own font",
       {F(u"a"),
        {.Text = u", ", .Italic = true},
        {.Text = u"ed.", .Depends = 0, .Bold = true},
        {.Text = u" x", .Italic = true},
        F(u"b")},
       u"{a} \", \"/i@a \"ed.\"/b@scdcNotEmpty:a \" x\"/i@b {b}"},
      {"one font for the whole run",
       {F(u"a"), {.Text = u", ", .Italic = true}, {.Text = u"pp. ", .Italic = true}, F(u"b")},
       u"{a} \", \"/i@a \"pp.\"/i \" \"/i@b {b}"},
  };
  return All;
}

void ExpectParsed(const std::vector<Case>& Table) {
  for (const Case& C : Table) {
    SCOPED_TRACE(C.Name);
    // The parser works in place, so each case needs a list of its own.
    TKVStyleTemplateFields Fields;
    Build(Fields, C.Items);
    TemplateFieldsParse(Fields);
    EXPECT_EQ(Describe(Fields), C.Parsed);
  }
}

TEST(TemplateParseTest, TextBindsToTheFieldsAroundIt) { ExpectParsed(Cases()); }

TEST(TemplateParseTest, FontRunsGoToTheItemsTheyCover) { ExpectParsed(FontCases()); }

// Markup is gone after the first pass: the quoted `b c` has become a plain "b c", which a second
// pass would split at its blank if it took the text for unparsed.
TEST(TemplateParseTest, ParsingTwiceChangesNothing) {
  TKVStyleTemplates Templates(nullptr);
  // Both tables go into one collection, which also covers the entry point that parses a whole
  // collection.
  for (const std::vector<Case>* Table : {&Cases(), &FontCases()})
    for (const Case& C : *Table) Build(Templates.Add().Fields, C.Items);
  TemplateFieldsParseTemplates(Templates);
  std::vector<WString> Once;
  for (int I = 0; I < Templates.Count(); ++I) Once.push_back(Describe(Templates.GetItem(I).Fields));
  TemplateFieldsParseTemplates(Templates);
  for (int I = 0; I < Templates.Count(); ++I) EXPECT_EQ(Describe(Templates.GetItem(I).Fields), Once[I]);
}

// Templates of random kinds, markup characters and dependences of their own
// (scdcNotEmpty, some outside the template) must parse without reading past a
// table, leave every text item marked parsed, bind the texts the parser makes
// to field items only, and stay as they are on a second parse.
TEST(TemplateParseTest, RandomTemplatesKeepTheInvariants) {
  // All the markup characters, both control characters that tab and paragraph items stand for, and
  // the placeholder that the parser drops.
  static constexpr char16_t kChars[] = u"ab .,`|*^\t\n\u0001(";
  static constexpr TSCFieldType kKinds[] = {scftField, scftText, scftText,   scftText,
                                            scftTab,   scftPara, scftBibNum, scftCitedPages};
  // The fixed seed makes each run produce the same templates, so a failing round can be repeated.
  std::mt19937 Random(15);
  for (int Round = 0; Round < 2000; ++Round) {
    TKVStyleTemplateFields Fields;
    // From 0 to 7 items; the empty template is one of the inputs.
    const int Count = static_cast<int>(Random() % 8);
    for (int I = 0; I < Count; ++I) {
      TKVStyleTemplateField& Item = Fields.Add();
      Item.FieldType = kKinds[Random() % std::size(kKinds)];
      // Up to six characters, given to items of every kind. The size of kChars includes the
      // terminating null, which the - 1 keeps out of the texts.
      for (int J = static_cast<int>(Random() % 7); J > 0; --J) Item.Text += kChars[Random() % (std::size(kChars) - 1)];
      Item.Font.Italic = Random() % 2 == 0;
      if (Random() % 4 == 0) {
        TKVStyleDependence& D = Item.Dependences.Add();
        D.Condition = scdcNotEmpty;
        // Gives -2 to 9, while a template has at most eight items, so some targets lie before or
        // after the list. The cast comes before the subtraction because the generator's values are
        // unsigned and 0 - 2 would wrap.
        D.DependedItem = static_cast<int32_t>(Random() % 12) - 2;
      }
    }
    const WString Before = Describe(Fields);
    SCOPED_TRACE(testing::PrintToString(Before));
    TemplateFieldsParse(Fields);
    for (int I = 0; I < Fields.Count(); ++I) {
      const TKVStyleTemplateField& Item = *Fields.GetItem(I);
      if (!Item.IsTextOrSpecialTextField()) continue;
      EXPECT_TRUE(Item.Dependences.Auto);
      // The random dependences all use scdcNotEmpty, so a text item with no dependence or a
      // scdcVisible one was made by the parser. Items with their own dependences are exempt from
      // the next checks.
      const bool Made = Item.Dependences.Count() == 0 || Item.Dependences.GetItems(0).Condition == scdcVisible;
      if (Made) {
        EXPECT_EQ(Item.Text.find(u'\u0001'), WString::npos);
      }
      if (!Made || Item.Dependences.Count() == 0) continue;
      const TKVStyleTemplateField* Target = Fields.GetItem(Item.Dependences.GetItems(0).DependedItem);
      // Must end the test on failure, since Target is dereferenced next.
      ASSERT_NE(Target, nullptr);
      // Cited pages count as a field here; a bibliography number does not, and text beside it
      // stays unbound.
      EXPECT_TRUE(Target->FieldType == scftField || Target->FieldType == scftCitedPages);
    }
    const WString Once = Describe(Fields);
    TemplateFieldsParse(Fields);
    EXPECT_EQ(Describe(Fields), Once);
  }
}

}  // namespace
}  // namespace zv
