/*
 * Tests style files as a whole: loading, saving, upgrading old versions, refusing broken files and
 * copying one style to another. The fixture class keeps the .kvs files in the test home directory,
 * writing them enciphered with Write and getting them back as text with Read or as raw bytes with
 * Bytes. Comparing raw bytes before and after a load shows whether the load rewrote the file.
 * Versions 200, 210, 211 and 212 are converted to 213 and rewritten, while a current file, an
 * unknown version or a file that fails to load must be left as it was. The later tests go through
 * tables of cases, each loading into a new style.
 */
#include "core/files/file_io.h"
#include "core/runtime/exceptions.h"
#include "core/runtime/format.h"
#include "core/runtime/text_conv.h"
#include "core/xml/xml_document.h"
#include "model/config/config_errors.h"
#include "model/style/style_config_file.h"
#include "style_test_util.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace zv {
namespace {

using test::CompactFixture;
using test::DefOfFile;
using test::DefText;
using test::ExactChild;

// The full definition in a current-version file whose header has a subject of its own.
WString FullStyleText() {
  // The header says "Header subject" while the definition has a subject of its own, "Medicine", so
  // a test can tell which of the two it was given.
  return u"<Style><Desc Title=\"Full\" Version=\"213\" Subject=\"Header subject\"/>" +
         CompactFixture("styles/full_def.xml") + u"</Style>";
}

class StyleFileTest : public test::HomeTest {
 protected:
  WString Path(const std::string& Name) const { return Utf8ToW(Home.Path() + "/" + Name + ".kvs"); }
  std::string Bytes(const std::string& Name) const { return Home.ReadFile(Name + ".kvs"); }
  // Enciphered, as the system stores styles.
  WString Write(const std::string& Name, const WString& Xml) const {
    KVStrToFile8(Path(Name), Xml, true);
    return Path(Name);
  }
  WString WriteFixture(const std::string& Name) const { return Write(Name, CompactFixture("styles/" + Name + ".xml")); }
  WString Read(const std::string& Name) const {
    WString Xml;
    // A failed read is recorded but does not end the test; the caller then goes on with whatever
    // is in Xml.
    EXPECT_TRUE(KVFileToStr8(Path(Name), Xml, true)) << Name;
    return Xml;
  }
  // Takes the version from the text of the file and not from a loaded style, so it shows what was
  // really written.
  static WString DescVersion(const WString& Xml) {
    TXmlDocument Doc;
    Doc.FromString(Xml);
    return ExactChild(Doc.Root(), u"Desc").GetAttribute(u"Version");
  }
};

TEST_F(StyleFileTest, EmptyDefinitionLoadsAsTheDeclaredDefaultsIntoAUsedStyle) {
  const auto Style = Create<TStyleConfigFile>();
  // The style is filled first so that the second load has old values to clear. Loading into a new
  // style would not show whether anything was left over.
  Style->LoadFromString(FullStyleText(), u"full");
  Style->LayerFormatType = sclftComments;
  WriteFixture("minimal_213");
  const std::string Before = Bytes("minimal_213");

  Style->LoadFromFile(Path("minimal_213"));
  EXPECT_EQ(Style->Title(), u"Minimal");
  EXPECT_EQ(Style->Caption(), u"minimal_213.kvs");
  EXPECT_EQ(Style->Version(), 213);
  EXPECT_EQ(Style->Layers.Count(), 0);
  EXPECT_EQ(Style->PageSeparator, u"");
  EXPECT_EQ(Style->MultiPageSeparator, u"");
  EXPECT_EQ(Style->JournalAbbrev, scjaAsIs);
  EXPECT_EQ(Style->Subject(), u"");
  // The declared defaults are size 20 and not bold, whereas a newly made style has size 60 and
  // bold. The load therefore resets to the declared values, not to those of a new style.
  EXPECT_EQ(Style->DualLanguageOptions.SecondListHeader.Font.Size, 20);
  EXPECT_FALSE(Style->DualLanguageOptions.SecondListHeader.Font.Bold);
  EXPECT_FALSE(Style->GroupOptions.Enabled);
  // Not reached by the reset: properties whose condition was already off, and
  // what is not published.
  EXPECT_EQ(Style->GroupOptions.Separator.Text, u"; ");
  EXPECT_EQ(Style->AnonymousWorks_Text, u"Anon.");
  EXPECT_EQ(Style->LayerFormatType, sclftComments);
  // OutputOrder has no declared default and so is written even though the file's definition was
  // empty.
  EXPECT_EQ(DefText(*Style),
            u"<Def><DualLanguageOptions><OutputOrder>scdloAuthorFirst</OutputOrder></DualLanguageOptions></Def>");
  // The file already has the latest version, so loading it must not write it back.
  EXPECT_EQ(Bytes("minimal_213"), Before);
  EXPECT_EQ(Style->Observer()->FileName(), Path("minimal_213"));
}

TEST_F(StyleFileTest, FullStyleIsSavedAndLoadedUnchanged) {
  const auto Style = Create<TStyleConfigFile>();
  Style->LoadFromString(FullStyleText(), u"");
  Style->SaveToFile(Path("Full"));
  // The style was loaded from a string under an empty name; its caption now comes from the path it
  // was saved to.
  EXPECT_EQ(Style->Caption(), u"Full.kvs");

  const auto Loaded = Create<TStyleConfigFile>();
  Loaded->LoadFromFile(Path("Full"));
  EXPECT_EQ(DefOfFile(Read("Full")), CompactFixture("styles/full_def.xml"));
  EXPECT_EQ(DefText(*Loaded), CompactFixture("styles/full_def.xml"));
  EXPECT_EQ(Loaded->Layers.Count(), 2);
  EXPECT_EQ(Loaded->Subject(), u"Medicine");
  // The qualified call bypasses the style's own Subject, which answers from the definition, and
  // gets the one from the header. Both must survive saving and loading.
  EXPECT_EQ(Loaded->TIndependentConfigFile::Subject(), u"Header subject");
  EXPECT_FALSE(Loaded->IsLoading());
}

// The fixture of an older version, with the two switches of version 200
// (null: left out) put into its definition.
WString OldStyle(const std::string& Fixture, const char16_t* GenBib, const char16_t* GenFootnotes) {
  // A null pointer leaves a switch out, while u"0" writes it as off; the upgrade treats the two
  // differently for GenBib. Both go in at position 0, so with both given GenFootnotes ends up
  // before GenBib.
  TXmlDocument Doc;
  Doc.FromString(CompactFixture("styles/" + Fixture + ".xml"));
  TXmlNode Def = ExactChild(Doc.Root(), u"Def");
  if (GenBib) Def.NodeInsertUnicode(0, u"GenBib").SetValueAsUnicode(GenBib);
  if (GenFootnotes) Def.NodeInsertUnicode(0, u"GenFootnotes").SetValueAsUnicode(GenFootnotes);
  return test::WithoutFinalBreak(Doc.ToString());
}

WString TypeOfFirstTemplate(const TKVStyleCustomLists& Lists) {
  // An empty list gives an empty name, so a case can expect "no template" by comparing with u"".
  return Lists.Templates.Count() == 0 ? WString() : Lists.Templates.GetItem(0).TypeName;
}

TEST_F(StyleFileTest, OlderVersionsAreUpgradedStepByStepAndRewrittenAsTheLatest) {
  // What every old fixture holds once it has reached the latest version.
  auto CheckCommon = [](TStyleConfigFile& S, int32_t LineSpacing) {
    const TKVStyleFormatReferences& R = S.Layers.GetItem(0)->References;
    EXPECT_EQ(R.Bibliography.AuthorLists.TitlePos, scntpBefore);
    EXPECT_EQ(R.Bibliography.GetSortType(), scstByFields);
    ASSERT_EQ(R.Bibliography.SortOrder.Count(), 1);
    EXPECT_EQ(R.Bibliography.SortOrder.GetItem(0)->Text, u"year");
    EXPECT_EQ(R.Citation.GetSortType(), scstDontSort);
    EXPECT_TRUE(R.Layout.EnableHangingIndent);
    EXPECT_EQ(R.Layout.Para.LineSpacingSetValue, LineSpacing);
  };
  // Version 200: the templates the bibliography and the comments end with, and where the entries go.
  auto Check200 = [&](WStringView BibTemplate, WStringView CommentsTemplate, TSCFormatPosition Position) {
    // Captured by copy because the arguments of Check200 are gone by the time the returned lambda
    // runs in the loop below.
    return [=](TStyleConfigFile& S) {
      CheckCommon(S, 3000);
      ASSERT_EQ(S.Layers.Count(), 2);
      const TKVStyleLayer& English = *S.Layers.GetItem(0);
      const TKVStyleFormatReferences& R = English.References;
      EXPECT_EQ(R.Position, Position);
      EXPECT_EQ(TypeOfFirstTemplate(R.Bibliography), BibTemplate);
      EXPECT_EQ(TypeOfFirstTemplate(English.Comments.Bibliography), CommentsTemplate);
      EXPECT_EQ(TypeOfFirstTemplate(R.Citation), u"Generic");
      EXPECT_EQ(R.Layout.BibTitle, u"References:");
      EXPECT_EQ(R.Layout.BibTitleFont.Size, 40);
      ASSERT_EQ(R.Bibliography.PrefixFields.Count(), 1);
      EXPECT_EQ(R.Bibliography.PrefixFields.GetItem(0)->FieldType, scftBibNum);
      ASSERT_EQ(R.Bibliography.SuffixFields.Count(), 1);
      EXPECT_EQ(R.Bibliography.SuffixFields.GetItem(0)->Text, u".");
      EXPECT_EQ(S.Layers.GetItem(1)->References.Bibliography.AuthorLists.TitlePos, scntpAfter);
    };
  };
  // The version-200 cases show how the two switches combine. Without them the result has the
  // bibliography on and footnotes off: "Book" as endnotes and no comments template. With both on,
  // "Footnote" goes to the comments as well. With footnotes only, the bibliography itself takes
  // "Footnote" and the position becomes scfpFootnote. With neither, "Book" stays but the position
  // is scfpNowhere.
  struct Case {
    const char* Name;
    WString Xml;
    std::function<void(TStyleConfigFile&)> Check;
  } Cases[] = {
      {"200 without switches", OldStyle("v200", nullptr, nullptr), Check200(u"Book", u"", scfpEndnote)},
      {"200 with both", OldStyle("v200", u"1", u"1"), Check200(u"Book", u"Footnote", scfpEndnote)},
      {"200 with footnotes only", OldStyle("v200", u"0", u"1"), Check200(u"Footnote", u"", scfpFootnote)},
      {"200 with neither", OldStyle("v200", u"0", u"0"), Check200(u"Book", u"", scfpNowhere)},
      {"210", OldStyle("v210", nullptr, nullptr), [&](TStyleConfigFile& S) { CheckCommon(S, 1500); }},
      {"211", OldStyle("v211", nullptr, nullptr), [&](TStyleConfigFile& S) { CheckCommon(S, 1500); }},
      {"212", OldStyle("v212", nullptr, nullptr), [&](TStyleConfigFile& S) { CheckCommon(S, 1500); }},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Name);
    const WString File = Write("Old", C.Xml);
    const auto Style = Create<TStyleConfigFile>();
    Style->LoadFromFile(File);
    EXPECT_EQ(Style->Version(), 213);
    // The style still counts as changed after the load, although the upgraded file has already
    // been written.
    EXPECT_TRUE(Style->IsDirty());
    C.Check(*Style);

    // Rewritten once, from the objects, as the latest version.
    const WString Rewritten = Read("Old");
    EXPECT_EQ(DescVersion(Rewritten), u"213");
    // The new file must hold exactly what the objects would write, so nothing of the old layout
    // can linger in it.
    EXPECT_EQ(DefOfFile(Rewritten), DefText(*Style));
    const std::string Bytes = this->Bytes("Old");
    const auto Again = Create<TStyleConfigFile>();
    // The second load meets a file of version 213, so no step runs. Equal bytes afterwards prove
    // that the rewriting happens once and not at each load.
    Again->LoadFromFile(File);
    C.Check(*Again);
    EXPECT_EQ(this->Bytes("Old"), Bytes);
  }
}

TEST_F(StyleFileTest, VersionsNoStepHandlesAreReadAsTheyAreAndLeftAlone) {
  // The same definition is put under three version numbers, so any difference in the outcome could
  // come only from the number.
  const WString Def = DefOfFile(CompactFixture("styles/v205.xml"));
  struct Case {
    const char* Name;
    WString Xml;
    int32_t Version;
  } Cases[] = {
      {"205", CompactFixture("styles/v205.xml"), 205},
      {"199", u"<Style><Desc Version=\"199\"/>" + Def + u"</Style>", 199},
      {"above the latest", u"<Style><Desc Version=\"300\"/>" + Def + u"</Style>", 300},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Name);
    const WString File = Write("Unknown", C.Xml);
    const std::string Before = Bytes("Unknown");
    const auto Style = Create<TStyleConfigFile>();
    Style->LoadFromFile(File);
    EXPECT_EQ(Style->Version(), C.Version);
    EXPECT_FALSE(Style->IsDirty());
    // The spacing checked below stays at the 15 found in the file. An upgrade from 212 would have
    // turned it into 1500, so the raw number proves that no step ran.
    ASSERT_EQ(Style->Layers.Count(), 1);
    // Read without conversion: the old bibliography in the layer is ignored.
    EXPECT_EQ(Style->Layers.GetItem(0)->References.Layout.Para.LineSpacingSetValue, 15);
    EXPECT_EQ(Style->Layers.GetItem(0)->References.Bibliography.Templates.Count(), 0);
    EXPECT_EQ(Bytes("Unknown"), Before);
  }
}

TEST_F(StyleFileTest, FilesThatCannotBeLoaded) {
  const WString Missing = Path("Missing");
  const WString Plain = Path("Plain");
  auto LoadError = [](const WString& File) { return u"Load config file \"" + File + u"\" error"; };
  struct Case {
    const char* Name;
    // Called inside the loop, so a file is written just before its own load. The "missing" case
    // writes nothing and only names a path.
    std::function<WString()> Make;  // writes the file and answers its name
    WString Message;
    bool Prefix;  // the message only begins so
  } Cases[] = {
      {"missing", [&] { return Missing; }, LoadError(Missing), false},
      {"empty", [&] { return Write("Empty", u""); }, LoadError(Path("Empty")), false},
      {"another root", [&] { return WriteFixture("broken_root"); }, LoadError(Path("broken_root")), false},
      {"three children", [&] { return WriteFixture("broken_children"); }, LoadError(Path("broken_children")), false},
      {"not enciphered",
       [&] {
         Home.WriteFile("Plain.kvs", "<Style><Desc/><Def/></Style>");
         return Plain;
       },
       Format(SEDecodeFileErrorFmt, {Plain}), false},
      {"not well-formed", [&] { return Write("Cut", u"<Style><Desc/><Def>"); }, u"XML parse error: ", true},
      {"an upgrade without layers", [&] { return WriteFixture("broken_no_layers"); }, u"Assertion failure (", true},
      {"an upgrade without layout", [&] { return WriteFixture("broken_no_layout"); }, u"Assertion failure (", true},
      {"a switch that is no number", [&] { return WriteFixture("broken_switch"); },
       u"'yes' is not a valid integer value", false},
      {"an invalid value", [&] { return WriteFixture("broken_value"); }, u"Invalid boolean value (yes).", false},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Name);
    const WString File = C.Make();
    // Home.ReadFile wants a name relative to the home directory, so the home path and the slash
    // after it are cut off.
    const std::string Relative = WToUtf8(File).substr(Home.Path().size() + 1);
    // Read after Make has written the file and before the load, to be compared once the load has
    // failed. The missing file has no bytes to compare.
    const std::string Before = File == Missing ? std::string() : Home.ReadFile(Relative);
    const auto Style = Create<TStyleConfigFile>();
    try {
      Style->LoadFromFile(File);
      ADD_FAILURE() << "loaded";
    } catch (const EKV& E) {
      // For a prefix case the message is cut to the expected length before comparing, since its
      // end holds details the table does not spell out. The other messages must match in full.
      EXPECT_EQ(WToUtf8(C.Prefix ? E.Message().substr(0, C.Message.size()) : E.Message()), WToUtf8(C.Message));
    }
    // A failed load has to leave the style usable: no longer loading, and with no file name in its
    // observer, so it is not tied to the file it could not read.
    EXPECT_FALSE(Style->IsLoading());
    EXPECT_EQ(Style->Observer()->FileName(), u"");
    if (File != Missing) {
      EXPECT_EQ(Home.ReadFile(Relative), Before) << "not written back";
    }
  }
}

// Crafted files: nesting far deeper than any real style, and more layers than
// a style may hold. The deep ones load through every upgrade step; too many
// layers fail with a clear error before a single layer is built.
TEST_F(StyleFileTest, CraftedSizesLoadOrFailWithAClearError) {
  // Code that calls itself once per level would need 200,000 nested calls for this text. The
  // LineSpacingSetValue at the bottom gives an upgrade step that looks for such elements something
  // to find at full depth.
  constexpr int kDepth = 200000;
  WString Deep;
  for (int I = 0; I < kDepth; ++I) Deep += u"<x>";
  Deep += u"<LineSpacingSetValue>2</LineSpacingSetValue>";
  for (int I = 0; I < kDepth; ++I) Deep += u"</x>";
  // Each <o/> is an empty but valid item and builds one layer, so N is the number of layers asked
  // for.
  auto Layers = [](int N) {
    WString S;
    for (int I = 0; I < N; ++I) S += u"<o/>";
    return u"<Style><Desc Version=\"213\"/><Def><Layers>" + S + u"</Layers></Def></Style>";
  };
  // The limit is tested from both sides: 1024 layers must load, and 250,000 must fail with a
  // message that names the list, the number asked for and the limit.
  struct Case {
    const char* Name;
    WString Xml;
    WString Message;  // empty: loads, with Layers layers and the first one's LineSpacing (0: not checked)
    int32_t LineSpacing;
    int Layers;
  } Cases[] = {
      {"a version-212 definition nested deep",
       u"<Style><Desc Version=\"212\"/><Def><Layers><o><References><Layout><Para><LineSpacingSetValue>15"
       u"</LineSpacingSetValue></Para></Layout><Bibliography>" + Deep + u"</Bibliography></References></o>"
       u"</Layers></Def></Style>",
       u"", 1500, 1},
      {"a version-210 sort order nested deep, replaced by the upgrade",
       u"<Style><Desc Version=\"210\"/><Def><Layers><o><References><Bibliography><SortOrder>" + Deep +
           u"</SortOrder></Bibliography><Citation/></References></o></Layers></Def></Style>",
       u"", 0, 1},
      {"as many layers as a style may hold", Layers(1024), u"", 0, 1024},
      {"250,000 empty layers", Layers(250000), u"\"Layers\": 250000 items is more than the list can hold (1024)", 0, 0},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Name);
    const WString File = Write("Crafted", C.Xml);
    const auto Style = Create<TStyleConfigFile>();
    // A message means that the load must fail. Such a case ends here, since the checks further
    // down are about a loaded style.
    if (!C.Message.empty()) {
      try {
        Style->LoadFromFile(File);
        ADD_FAILURE() << "loaded";
      } catch (const EKV& E) {
        EXPECT_EQ(WToUtf8(E.Message()), WToUtf8(C.Message));
      }
      continue;
    }
    Style->LoadFromFile(File);
    EXPECT_EQ(Style->Version(), 213);
    ASSERT_EQ(Style->Layers.Count(), C.Layers);
    // Only the version-212 case sets this: 15 in the file becomes 1500, the same conversion as for
    // a file of ordinary depth.
    if (C.LineSpacing != 0) {
      EXPECT_EQ(Style->Layers.GetItem(0)->References.Layout.Para.LineSpacingSetValue, C.LineSpacing);
    }
  }
}

TEST_F(StyleFileTest, AssignCopiesTheStyleButItsGroupAndBilingualSettings) {
  const auto Source = Create<TStyleConfigFile>();
  Source->LoadFromString(FullStyleText(), u"full");
  const auto Target = Create<TStyleConfigFile>();
  // The target gets a layer and settings of its own first, so that what Assign replaces can be
  // told from what it leaves.
  Target->GetDefaultLayer().LangID = u"Mine";
  Target->JournalAbbrevAddPeriod = true;
  Target->JournalCapitalization = scjcAllUppercase;
  Target->GroupOptions.Numbering = scgnDigits;
  Target->DualLanguageOptions.OutputOrder = scdloAuthorFirst;
  // Set last, after the other changes, so that the target is certainly marked as changed when
  // Assign has to clear the mark.
  Target->SetIsDirty(true);

  Target->Assign(*Source);
  EXPECT_EQ(Target->Name(), u"full");
  EXPECT_EQ(Target->Title(), u"Full");
  EXPECT_FALSE(Target->IsDirty());
  EXPECT_EQ(Target->Subject(), u"Medicine");
  EXPECT_EQ(Target->AnonymousWorks_Text, u"Anon.");
  EXPECT_EQ(Target->PageSeparator, u"\u2013");
  EXPECT_TRUE(Target->JournalAbbrevFont.Italic);
  ASSERT_EQ(Target->Layers.Count(), 2);
  // The items must be different objects: the target gets copies, so editing a layer of one style
  // does not touch the other.
  EXPECT_NE(Target->Layers.GetItem(0), Source->Layers.GetItem(0));
  EXPECT_EQ(Target->Layers.GetItem(0)->LangID, u"English");
  // These four must still hold what was set on the target before the call. Besides the group and
  // bilingual settings, that includes two of the journal settings.
  EXPECT_TRUE(Target->JournalAbbrevAddPeriod);
  EXPECT_EQ(Target->JournalCapitalization, scjcAllUppercase);
  EXPECT_EQ(Target->GroupOptions.Numbering, scgnDigits);
  EXPECT_EQ(Target->DualLanguageOptions.OutputOrder, scdloAuthorFirst);

  // Another kind of configuration file gives its header only; anything else fails.
  const auto Plain = Create<TKVCustomConfigFile>();
  Plain->SetTitle(u"Plain");
  // The title changes while the two layers from the first Assign stay, so a source that is not a
  // style leaves the definition alone.
  Target->Assign(*Plain);
  EXPECT_EQ(Target->Title(), u"Plain");
  EXPECT_EQ(Target->Layers.Count(), 2);
  try {
    // The argument is a part of the target itself, but only its type matters here: it is not a
    // configuration file, so the call must throw an error naming both classes.
    Target->Assign(Target->GroupOptions);
    FAIL();
  } catch (const EConvertError& E) {
    EXPECT_EQ(E.Message(), u"Cannot assign a TKVStyleGroupOptions to a TStyleConfigFile");
  }
}

}  // namespace
}  // namespace zv
