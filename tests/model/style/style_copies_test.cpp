// Copies kept in step with the property tables: every object of a style,
// each property set away from its default, is copied into a fresh style and
// compared property by property; only the properties its class leaves out of
// a copy may differ.
#include "core/persist/collection.h"
#include "core/runtime/text_conv.h"
#include "model/style/style_config_file.h"
#include "model/style/style_layers.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace zv {
namespace {

using TCopy = std::function<void(TPersistent& Target, const TPersistent& Source)>;

template <class X>
TCopy CopyOf() {
  return [](TPersistent& Target, const TPersistent& Source) {
    static_cast<X&>(Target).Assign(static_cast<const X&>(Source));
  };
}

// Each class of the style tree that copies, by class name.
const std::map<WString, TCopy>& Copies() {
  static const std::map<WString, TCopy> Map = {
      {u"TKVStyleAmbiguousSetting", CopyOf<TKVStyleAmbiguousSetting>()},
      {u"TKVStyleAuthorAbbrev", CopyOf<TKVStyleAuthorAbbrev>()},
      {u"TKVStyleAuthorLists", CopyOf<TKVStyleAuthorLists>()},
      {u"TKVStyleAuthorSeparator", CopyOf<TKVStyleAuthorSeparator>()},
      {u"TKVStyleBibliography", CopyOf<TKVStyleBibliography>()},
      {u"TKVStyleCitation", CopyOf<TKVStyleCitation>()},
      {u"TKVStyleDependence", CopyOf<TKVStyleDependence>()},
      {u"TKVStyleDependences", CopyOf<TKVStyleDependences>()},
      {u"TKVStyleFont", CopyOf<TKVStyleFont>()},
      {u"TKVStyleFootnoteRepeated", CopyOf<TKVStyleFootnoteRepeated>()},
      {u"TKVStyleFootnotes", CopyOf<TKVStyleFootnotes>()},
      {u"TKVStyleFormatComments", CopyOf<TKVStyleFormatComments>()},
      {u"TKVStyleFormatReferences", CopyOf<TKVStyleFormatReferences>()},
      {u"TKVStyleGroupOptions", CopyOf<TKVStyleGroupOptions>()},
      {u"TKVStyleLayer", CopyOf<TKVStyleLayer>()},
      {u"TKVStyleLayers", CopyOf<TKVStyleLayers>()},
      {u"TKVStyleLayout", CopyOf<TKVStyleLayout>()},
      {u"TKVStyleLayoutParagraph", CopyOf<TKVStyleLayoutParagraph>()},
      {u"TKVStyleTemplate", CopyOf<TKVStyleTemplate>()},
      {u"TKVStyleTemplateField", CopyOf<TKVStyleTemplateField>()},
      {u"TKVStyleTemplateFields", CopyOf<TKVStyleTemplateFields>()},
      {u"TKVStyleTemplates", CopyOf<TKVStyleTemplates>()},
      {u"TKVStyleText", CopyOf<TKVStyleText>()},
      {u"TStyleConfigFile", CopyOf<TStyleConfigFile>()},
  };
  return Map;
}

// The properties a class's copy leaves as the target had them.
const std::map<WString, std::set<WString>>& NotCopied() {
  static const std::map<WString, std::set<WString>> Map = {
      {u"TKVStyleAmbiguousSetting", {u"AddLetterForYearDiffAuthor"}},
      {u"TKVStyleAuthorLists",
       {u"ReplacePublisherEnabled", u"KeepLastAuthor", u"TranslatedAfter", u"TranslatedBefore", u"TranslatedCombine",
        u"TranslatedCombinePosition", u"ReplacePublisherText"}},
      {u"TKVStyleTemplateField", {u"Required"}},
      {u"TStyleConfigFile",
       {u"DualLanguageOptions", u"GroupOptions", u"JournalAbbrevAddPeriod", u"JournalCapitalization"}},
  };
  return Map;
}

// Classes with a property table and no copy of their own: copying one fails,
// or nothing copies it.
const std::set<WString>& WithoutCopy() {
  static const std::set<WString> Set = {
      u"TKVStyleKeepLastAuthor", u"TKVStyleDualLanguageSetting", u"TKVAShortcut", u"TKVConfigAddinUser",
      u"TKVConfigSys",           u"TKVTemplateAuthor",           u"TKVConfigTemplateInfo",
  };
  return Set;
}

// Bases whose objects are always of a subclass, which the walk copies.
const std::set<WString>& ReachedThroughSubclasses() {
  static const std::set<WString> Set = {u"TKVStyleCustomLists", u"TKVStyleFormat"};
  return Set;
}

bool IsCopied(const TPersistent& Obj, const TPropInfo& P) {
  const auto It = NotCopied().find(Obj.ClassName());
  return It == NotCopied().end() || !It->second.contains(P.Name);
}

// One step from an object to a held one: the property, and the item of a
// held collection (-1 for the held object itself).
struct TStep {
  WString Prop;
  int Item;
};
using TPath = std::vector<TStep>;

std::string PathText(const TPath& Path) {
  std::string S = "style";
  for (const TStep& Step : Path) {
    S += "." + WToUtf8(Step.Prop);
    if (Step.Item >= 0) S += "[" + std::to_string(Step.Item) + "]";
  }
  return S;
}

TPersistent& Follow(TPersistent& Root, const TPath& Path) {
  TPersistent* Obj = &Root;
  for (const TStep& Step : Path) {
    Obj = Obj->ClassInfo().Find(Step.Prop)->GetObject(*Obj).Object;
    if (Step.Item >= 0) Obj = &static_cast<TCollection*>(Obj)->Items(Step.Item);
  }
  return *Obj;
}

// Gives every collection of the tree one item, so both trees have the same shape.
void Grow(TPersistent& Obj) {
  if (auto* Collection = dynamic_cast<TCollection*>(&Obj)) Collection->Add();
  for (const TPropInfo& P : Obj.ClassInfo().Props()) {
    if (P.Kind != pkObject) continue;
    const TPropObject Held = P.GetObject(Obj);
    if (Held.Object != nullptr) Grow(*Held.Object);
  }
  if (auto* Collection = dynamic_cast<TCollection*>(&Obj))
    for (int I = 0; I < Collection->Count(); ++I) Grow(Collection->Items(I));
}

// Sets every value of the tree to one its class does not start with.
void SetAwayFromDefaults(TPersistent& Obj, const std::string& Where) {
  for (const TPropInfo& P : Obj.ClassInfo().Props()) {
    const std::string Name = Where + "." + WToUtf8(P.Name);
    switch (P.Kind) {
      case pkBoolean:
        P.SetOrdinal(Obj, P.GetOrdinal(Obj) == 0 ? 1 : 0);
        break;
      case pkEnumeration: {
        // The next value the setter takes.
        const int64_t Old = P.GetOrdinal(Obj);
        for (int64_t Step = 1; Step < P.Names->Count() && P.GetOrdinal(Obj) == Old; ++Step)
          P.SetOrdinal(Obj, (Old + Step) % P.Names->Count());
        break;
      }
      case pkSet:
        P.SetOrdinal(Obj, P.GetOrdinal(Obj) ^ 1);
        break;
      case pkInteger:
      case pkChar:
      case pkInt64: {
        const int64_t Old = P.GetOrdinal(Obj);
        P.SetOrdinal(Obj, Old + 1 == P.Default ? Old + 2 : Old + 1);
        break;
      }
      case pkFloat:
      case pkDateTime:
        P.SetFloat(Obj, P.GetFloat(Obj) + 1.5);
        break;
      case pkString:
        P.SetString(Obj, P.GetString(Obj) + u"\u00E9" + P.Name);
        break;
      case pkObject: {
        const TPropObject Held = P.GetObject(Obj);
        if (Held.Lines != nullptr) Held.Lines->Add(P.Name);
        if (Held.Object != nullptr) SetAwayFromDefaults(*Held.Object, Name);
        break;
      }
    }
  }
  if (auto* Collection = dynamic_cast<TCollection*>(&Obj))
    for (int I = 0; I < Collection->Count(); ++I)
      SetAwayFromDefaults(Collection->Items(I), Where + "[" + std::to_string(I) + "]");
}

// Every copied property of Copy equals Source's, held objects and items in turn.
void ExpectCopied(TPersistent& Source, TPersistent& Copy, const std::string& Where) {
  ASSERT_EQ(WToUtf8(Copy.ClassName()), WToUtf8(Source.ClassName())) << Where;
  for (const TPropInfo& P : Source.ClassInfo().Props()) {
    if (!IsCopied(Source, P)) continue;
    const std::string Name = Where + "." + WToUtf8(P.Name);
    switch (P.Kind) {
      case pkFloat:
      case pkDateTime:
        EXPECT_EQ(P.GetFloat(Copy), P.GetFloat(Source)) << Name;
        break;
      case pkString:
        EXPECT_EQ(WToUtf8(P.GetString(Copy)), WToUtf8(P.GetString(Source))) << Name;
        break;
      case pkObject: {
        const TPropObject From = P.GetObject(Source), To = P.GetObject(Copy);
        if (From.Lines != nullptr) {
          EXPECT_EQ(WToUtf8(To.Lines->Text()), WToUtf8(From.Lines->Text())) << Name;
        }
        if (From.Object != nullptr) ExpectCopied(*From.Object, *To.Object, Name);
        break;
      }
      default:
        EXPECT_EQ(P.GetOrdinal(Copy), P.GetOrdinal(Source)) << Name;
    }
  }
  if (auto* From = dynamic_cast<TCollection*>(&Source)) {
    auto& To = static_cast<TCollection&>(Copy);
    ASSERT_EQ(To.Count(), From->Count()) << Where;
    for (int I = 0; I < From->Count(); ++I)
      ExpectCopied(From->Items(I), To.Items(I), Where + "[" + std::to_string(I) + "]");
  }
}

// The path of every object of the tree, the root's first.
void CollectPaths(TPersistent& Obj, const TPath& Path, std::vector<TPath>& Paths) {
  Paths.push_back(Path);
  for (const TPropInfo& P : Obj.ClassInfo().Props()) {
    if (P.Kind != pkObject) continue;
    TPersistent* Held = P.GetObject(Obj).Object;
    if (Held == nullptr) continue;
    TPath Next = Path;
    Next.push_back({P.Name, -1});
    CollectPaths(*Held, Next, Paths);
    if (auto* Collection = dynamic_cast<TCollection*>(Held))
      for (int I = 0; I < Collection->Count(); ++I) {
        TPath Item = Path;
        Item.push_back({P.Name, I});
        CollectPaths(Collection->Items(I), Item, Paths);
      }
  }
}

std::unique_ptr<TStyleConfigFile> GrownStyle() {
  auto Style = Create<TStyleConfigFile>();
  Grow(*Style);
  return Style;
}

TEST(StyleCopies, EveryObjectCopiesEveryPropertyOfItsTable) {
  const auto Source = GrownStyle();
  SetAwayFromDefaults(*Source, "style");
  std::vector<TPath> Paths;
  CollectPaths(*Source, {}, Paths);
  std::set<WString> Seen;
  for (const TPath& Path : Paths) {
    TPersistent& From = Follow(*Source, Path);
    Seen.insert(From.ClassName());
    const auto Copy = Copies().find(From.ClassName());
    if (Copy == Copies().end()) {
      EXPECT_TRUE(WithoutCopy().contains(From.ClassName())) << PathText(Path) << ": " << WToUtf8(From.ClassName());
      continue;
    }
    const auto Target = GrownStyle();
    TPersistent& To = Follow(*Target, Path);
    Copy->second(To, From);
    ExpectCopied(From, To, PathText(Path));
  }
  for (const auto& [Name, Copy] : Copies()) EXPECT_TRUE(Seen.contains(Name)) << WToUtf8(Name) << " is not reached";
}

// A value the walk sets must differ from the fresh tree's, or a lost copy would go unseen.
TEST(StyleCopies, EveryValueIsSetAwayFromTheFreshOne) {
  const auto Fresh = GrownStyle();
  const auto Changed = GrownStyle();
  SetAwayFromDefaults(*Changed, "style");
  std::vector<TPath> Paths;
  CollectPaths(*Changed, {}, Paths);
  for (const TPath& Path : Paths) {
    TPersistent& A = Follow(*Fresh, Path);
    TPersistent& B = Follow(*Changed, Path);
    for (const TPropInfo& P : A.ClassInfo().Props()) {
      const std::string Name = PathText(Path) + "." + WToUtf8(P.Name);
      switch (P.Kind) {
        case pkObject:
          break;
        case pkFloat:
        case pkDateTime:
          EXPECT_NE(P.GetFloat(A), P.GetFloat(B)) << Name;
          break;
        case pkString:
          EXPECT_NE(P.GetString(A), P.GetString(B)) << Name;
          break;
        default:
          EXPECT_NE(P.GetOrdinal(A), P.GetOrdinal(B)) << Name;
      }
    }
  }
}

// Every class of the model that builds a property table is walked above or
// has no copy of its own; a new one must take its place in these tables.
TEST(StyleCopies, EveryTableOfTheModelIsKnown) {
  const std::regex Table(R"re(TPropsBuilder<\w+>\(u"(\w+)")re");
  std::set<std::string> Names;
  for (const auto& Entry : std::filesystem::recursive_directory_iterator(ZV_SOURCE_DIR "/src/model")) {
    if (Entry.path().extension() != ".cpp") continue;
    std::ifstream In(Entry.path());
    const std::string Text((std::istreambuf_iterator<char>(In)), std::istreambuf_iterator<char>());
    for (std::sregex_iterator It(Text.begin(), Text.end(), Table), End; It != End; ++It) Names.insert((*It)[1]);
  }
  EXPECT_GE(Names.size(), 20u);
  for (const std::string& Name : Names) {
    const WString W = Utf8ToW(Name);
    EXPECT_TRUE(Copies().contains(W) || WithoutCopy().contains(W) || ReachedThroughSubclasses().contains(W))
        << Name;
  }
}

}  // namespace
}  // namespace zv
