// The shipped sources of the default data root (data/): the styles, field
// definitions, system settings and word lists, each read the way the data
// root holds it.

#include "core/files/file_io.h"
#include "core/files/paths.h"
#include "core/runtime/text.h"
#include "core/runtime/text_conv.h"
#include "core/xml/xml_document.h"
#include "format/names/name_lists.h"
#include "format/names/name_parser.h"
#include "format/names/person_name.h"
#include "format/templates/template_parse.h"
#include "format/text/case_prefs.h"
#include "format/text/translated_fields.h"
#include "model/config/cfg_file_info_matrix.h"
#include "model/meta/meta_data_mgr.h"
#include "model/settings/sys_config.h"
#include "model/style/style_config_file.h"
#include "support/test_env.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace zv {
namespace {

// Reads in binary so that the bytes arrive unchanged, line ends included. A missing file throws
// with its path, so no test goes on with empty text.
std::string ReadData(const std::string& RelativePath) {
  std::ifstream In(std::filesystem::path(ZV_DATA_DIR) / RelativePath, std::ios::binary);
  if (!In) throw std::runtime_error("cannot read data/" + RelativePath);
  std::ostringstream Bytes;
  Bytes << In.rdbuf();
  return Bytes.str();
}

WString DataText(const std::string& RelativePath) { return Utf8ToW(ReadData(RelativePath)); }

// Every attribute and element of Source stands in Written with the same text,
// the n-th element of a name matched with the n-th of that name: what a
// reader ignores (a misspelt name, a value equal to its default, a property
// whose condition is off) or reads otherwise does not come back.
void ExpectKept(TXmlNode Source, TXmlNode Written, const std::string& Path) {
  // The comparison runs one way: attributes and elements that only Written has are not reported.
  for (const TXmlAttribute A : Source.Attributes())
    EXPECT_EQ(WToUtf8(Written.GetAttribute(A.Name())), WToUtf8(A.Value())) << Path << " @" << WToUtf8(A.Name());
  // Grouping by name makes the order between different names irrelevant; only the order among
  // elements of one name counts.
  std::map<WString, std::vector<TXmlNode>> ByName;
  for (const TXmlNode W : Written.ChildElements()) ByName[W.GetNameAsUnicode()].push_back(W);
  std::map<WString, size_t> Seen;
  for (const TXmlNode C : Source.ChildElements()) {
    const WString Name = C.GetNameAsUnicode();
    // Counts from 0, so a path ending in "[1]" is the second element of that name.
    const size_t N = Seen[Name]++;
    const std::string At = Path + "/" + WToUtf8(Name) + "[" + std::to_string(N) + "]";
    // A name that Written lacks yields an empty list here, which the size check below reports.
    const std::vector<TXmlNode>& Same = ByName[Name];
    if (N >= Same.size()) {
      ADD_FAILURE() << At << " is not written back";
      // Skips the whole subtree, so a lost element gives one failure and not one for each of its
      // descendants.
      continue;
    }
    // Text is compared on leaves only; around child elements it would be mere layout.
    if (C.ElementCount() == 0) {
      EXPECT_EQ(WToUtf8(Same[N].GetValueAsUnicode()), WToUtf8(C.GetValueAsUnicode())) << At;
    }
    ExpectKept(C, Same[N], At);
  }
}

// Reads with the same flag that KVStrToFile8 is given when this fixture writes a file. A failed
// read is recorded without stopping the test, and the caller then gets Text as it stands.
WString DecipheredText(const WString& FileName) {
  WString Text;
  EXPECT_TRUE(KVFileToStr8(FileName, Text, true)) << WToUtf8(FileName);
  return Text;
}

// Gives each test a data root of its own holding the shipped field definitions, and drops the
// shared managers and lists before and after it. Tests that need a further file put it in place
// before they first ask for what is read from it.
class DataSourcesTest : public test::HomeTest {
 protected:
  void SetUp() override {
    Home.MakeDataRoot();
    KVStrToFile8(ConfigPath() + u"FieldDefsSys.dat", DataText("Config/FieldDefsSys.dat"), true);
    // Comes after the file is written, so nothing loaded earlier can stand in for it.
    Reset();
  }
  // Keeps what was loaded from this test's folder from reaching the next test.
  void TearDown() override { Reset(); }
  static void Reset() {
    ResetMetaDataMgr();
    ResetTranslatedFieldsMap();
    ResetConfigSys();
    ResetNameParser();
    ResetNameTitles();
    ResetNameParticles();
    ResetCasePreferences();
  }
  // Plain text, as the word lists lie in the configuration folder.
  void CopyToConfig(const std::string& Name) const {
    // Belongs before the first parse of a name or the first call of CasePreferences(), as Reset
    // has only just dropped those lists.
    Home.WriteFile("ZorvikWpsAddin/Config/" + Name, ReadData("Config/" + Name));
  }
};

// Looks at the kind alone, whatever the text; an empty list has none.
bool HasKind(const TKVStyleTemplateFields& Fields, TSCFieldType Kind) {
  for (int I = 0; I < Fields.Count(); ++I)
    if (Fields.GetItem(I)->FieldType == Kind) return true;
  return false;
}

// Needs at least one template. The one at index 0 is the template that ExpectKnownFields requires
// to be "Generic".
const TKVStyleTemplateFields& FirstCitationTemplate(TKVStyleLayer& Layer) {
  return Layer.References.Citation.Templates.GetItem(0).Fields;
}

// The number has to stand both in the citation and before the list entry, or a reader could not
// get from one to the other. Each message names the layer's language, since a bilingual style runs
// this once per layer.
void ExpectNumbered(TKVStyleLayer& Layer) {
  const TKVStyleFormatReferences& R = Layer.References;
  EXPECT_TRUE(HasKind(FirstCitationTemplate(Layer), scftBibNum)) << WToUtf8(Layer.LangID);
  EXPECT_TRUE(R.Citation.UseNumberRange) << WToUtf8(Layer.LangID);
  EXPECT_TRUE(HasKind(R.Bibliography.PrefixFields, scftBibNum)) << WToUtf8(Layer.LangID);
  EXPECT_TRUE(R.Layout.EnableHangingIndent) << WToUtf8(Layer.LangID);
  EXPECT_TRUE(R.GetGenBib()) << WToUtf8(Layer.LangID);
}

void ExpectAuthorDate(TStyleConfigFile& Style) {
  TKVStyleLayer& Layer = Style.GetDefaultLayer();
  const TKVStyleTemplateFields& Citation = FirstCitationTemplate(Layer);
  EXPECT_GE(Citation.IndexOfField(u"author", scftField), 0);
  EXPECT_GE(Citation.IndexOfField(u"year", scftField), 0);
  // A number item would make this a numbered style; the list is ordered by its fields instead.
  EXPECT_FALSE(HasKind(Citation, scftBibNum));
  EXPECT_TRUE(Layer.References.GetGenBib());
  EXPECT_EQ(Layer.References.Bibliography.GetSortType(), scstByFields);
  // Insert Comment needs a style that formats comments; these go to a list at the end.
  EXPECT_TRUE(Layer.Comments.Enabled);
  EXPECT_TRUE(Layer.Comments.GetGenBib());
}

void ExpectNumberedHanging(TStyleConfigFile& Style) {
  EXPECT_EQ(Style.Layers.Count(), 1);
  ExpectNumbered(Style.GetDefaultLayer());
}

void ExpectFootnotesWithIbid(TStyleConfigFile& Style) {
  const TKVStyleFormatReferences& R = Style.GetDefaultLayer().References;
  EXPECT_TRUE(R.GetGenFootnotes());
  EXPECT_EQ(R.Footnotes.Repeated.ConsecutiveSource, scfcsReplace);
  EXPECT_EQ(R.Footnotes.Repeated.ConsecutiveSourceText.Text, u"Ibid.");
  // The footnote marks stand for the citations, which write nothing in the text.
  EXPECT_EQ(FirstCitationTemplate(Style.GetDefaultLayer()).Count(), 0);
}

void ExpectBilingual(TStyleConfigFile& Style) {
  // Asserted because the next lines read layers 0 and 1. A failure leaves only this helper, and
  // the caller goes on.
  ASSERT_EQ(Style.Layers.Count(), 2);
  EXPECT_EQ(Style.Layers.GetItem(0)->LangID, u"Chinese");
  EXPECT_EQ(Style.Layers.GetItem(1)->LangID, u"English");
  EXPECT_TRUE(Style.EnableMultiLang);
  EXPECT_TRUE(Style.DualLanguageOptions.IsSingleMixedAuthorTied());
  // Each layer carries its own citation and bibliography settings, so one numbered layer says
  // nothing about the other.
  for (int L = 0; L < Style.Layers.Count(); ++L) ExpectNumbered(*Style.Layers.GetItem(L));
}

// One shipped style and what it must turn out to be. Name serves as the file name without its
// extension and as the name the loaded style reports.
struct TStyleCase {
  const char16_t* Name;
  const char16_t* Title;
  const char16_t* Category;
  // Called last, on the style read back from disk, after the general checks have already parsed
  // its templates in place.
  void (*ExpectKind)(TStyleConfigFile&);
};

// The list is kept by hand: a style added to the data folder is tested only once it has an entry
// here.
const TStyleCase kStyles[] = {
    {u"Author-Date", u"Author-Date", u"Author-Date", ExpectAuthorDate},
    {u"Numbered", u"Numbered, Hanging Indent", u"Numbered", ExpectNumberedHanging},
    {u"Footnotes", u"Footnotes with Ibid.", u"Notes", ExpectFootnotesWithIbid},
    {u"Numbered-Bilingual", u"Numbered, English and Chinese", u"Bilingual", ExpectBilingual},
};

// Every reference field a template names is defined for the template's
// reference type, and every dependence of its own names a field of it: a
// misspelt name is empty for every reference, and its text never shows.
void ExpectKnownFields(const TKVStyleTemplates& Templates, const std::string& Where) {
  ASSERT_GT(Templates.Count(), 0) << Where;
  // FirstCitationTemplate and ExpectUsableFormat pick this template by its index 0, so its place
  // matters.
  EXPECT_EQ(Templates.GetItem(0).TypeName, u"Generic") << Where;
  for (int T = 0; T < Templates.Count(); ++T) {
    const TKVStyleTemplate& Template = Templates.GetItem(T);
    const std::string At = Where + " " + WToUtf8(Template.TypeName);
    // The explicit lookup answers an unknown type with a nameless template. GetTemplates would
    // fall back to the first one, and a misspelt type would pass unseen.
    const TMetaTemplate& Meta = MetaRef().GetTemplatesExplicit(Template.TypeName);
    ASSERT_FALSE(Meta.Name().empty()) << At << ": no such reference type";
    for (int I = 0; I < Template.Fields.Count(); ++I) {
      const TKVStyleTemplateField& Item = *Template.Fields.GetItem(I);
      if (Item.FieldType == scftField) {
        // For a field item, Text holds the field's name.
        EXPECT_GE(Meta.IndexOf(Item.Text), 0) << At << ": " << WToUtf8(Item.Text);
      }
      for (int D = 0; D < Item.Dependences.Count(); ++D) {
        const WString& Field = Item.Dependences.GetItems(D).DependedField;
        // An empty name means the dependence is on an item by index, which ExpectBoundInside
        // checks after parsing.
        if (!Field.empty()) {
          // Looked up in the template itself: it is not enough that the reference type defines the
          // field.
          EXPECT_GE(Template.Fields.IndexOfField(Field, scftField), 0) << At << ": " << WToUtf8(Field);
        }
      }
    }
  }
}

// Sort, prefix and suffix fields belong to no single reference type, so their names are checked
// against all field definitions for references.
void ExpectDefinedFields(const TKVStyleTemplateFields& Fields, const std::string& Where) {
  for (int I = 0; I < Fields.Count(); ++I) {
    const TKVStyleTemplateField& Item = *Fields.GetItem(I);
    if (Item.FieldType == scftField) {
      EXPECT_GE(MetaDataMgr().GetFieldDefs(itRef).IndexOfField(Item.Text), 0) << Where << ": " << WToUtf8(Item.Text);
    }
  }
}

// After parsing, every text of a template is bound to an item of it or to none.
void ExpectBoundInside(const TKVStyleTemplateFields& Fields, const std::string& Where) {
  for (int I = 0; I < Fields.Count(); ++I) {
    const TKVStyleDependences& Deps = Fields.GetItem(I)->Dependences;
    for (int D = 0; D < Deps.Count(); ++D) {
      const TKVStyleDependence& Dep = Deps.GetItems(D);
      // A dependence with a field name is found by that name. One without needs an index from 0 to
      // Count() - 1: in a template of five items 4 passes, while -1 and 5 fail.
      if (Dep.DependedField.empty()) {
        EXPECT_TRUE(Dep.DependedItem >= 0 && Dep.DependedItem < Fields.Count()) << Where << " item " << I;
      }
    }
  }
}

void ExpectParsedTemplates(TKVStyleTemplates& Templates, const std::string& Where) {
  // Parses the caller's templates in place, and the indices checked below are those this call
  // leaves.
  TemplateFieldsParseTemplates(Templates);
  for (int T = 0; T < Templates.Count(); ++T)
    ExpectBoundInside(Templates.GetItem(T).Fields, Where + " " + WToUtf8(Templates.GetItem(T).TypeName));
}

// What the formatting needs of one format: a bibliography template with
// fields in every layer, a citation template, known fields, parsed texts.
void ExpectUsableFormat(TKVStyleFormat& Format, TKVStyleCitation* Citation, const std::string& Where) {
  TKVStyleBibliography& Bib = Format.Bibliography;
  // Names are checked on the templates as loaded, before the parsing further down works on them.
  ExpectKnownFields(Bib.Templates, Where + " bibliography");
  EXPECT_GT(Bib.Templates.GetItem(0).Fields.Count(), 0) << Where;
  for (const TKVStyleTemplateFields* Fields : {&Bib.SortOrder, &Bib.PrefixFields, &Bib.SuffixFields})
    ExpectDefinedFields(*Fields, Where + " list fields");
  ExpectParsedTemplates(Bib.Templates, Where + " bibliography");
  // The sort order is left out here: it is checked for known names only and not parsed.
  for (TKVStyleTemplateFields* Fields : {&Bib.PrefixFields, &Bib.SuffixFields}) {
    TemplateFieldsParse(*Fields);
    ExpectBoundInside(*Fields, Where + " prefix or suffix");
  }
  // Comments pass null, as they are checked for their list alone.
  if (Citation == nullptr) return;
  ExpectKnownFields(Citation->Templates, Where + " citation");
  ExpectDefinedFields(Citation->SortOrder, Where + " citation sort");
  ExpectParsedTemplates(Citation->Templates, Where + " citation");
  // Secondary templates are optional: this check accepts an empty list, while ExpectKnownFields
  // demands at least one template.
  ExpectParsedTemplates(Citation->SecondaryTemplates, Where + " secondary citation");
}

// Takes each style from the shipped source through a save and a load. It then compares the written
// XML with the source and checks the loaded style for what formatting needs.
TEST_F(DataSourcesTest, ShippedStylesLoadWholeAndTheirTemplatesParse) {
  const TCfgFileInfoMatrix& Kind = CfgFileInfoMatrix(cftStyle);
  // Asserted first, as the styles are saved under this kind's paths below.
  ASSERT_TRUE(Kind.EnsurePathData());
  for (const TStyleCase& C : kStyles) {
    const std::string Name = WToUtf8(C.Name);
    // Adds the style's name to each failure, including those raised inside the helpers.
    SCOPED_TRACE(Name);
    const WString Source = DataText("Styles/" + Name + ".kvs");
    // Laid out as the set-up does: read from the source, written by the style file.
    const WString Path = Kind.FileNameSys(C.Name);
    const auto Setup = Create<TStyleConfigFile>();
    Setup->LoadFromString(Source, C.Name);
    Setup->SaveToFile(Path);

    // A second object, so that nothing Setup still holds in memory can pass for what the file
    // contains.
    const auto Style = Create<TStyleConfigFile>();
    Style->LoadFromFile(Path);
    EXPECT_EQ(Style->Name(), C.Name);
    EXPECT_EQ(Style->Title(), C.Title);
    EXPECT_EQ(Style->Category(), C.Category);
    EXPECT_EQ(Style->Version(), 213);

    TXmlDocument Shipped, Written;
    Shipped.FromString(Source);
    Written.FromString(DecipheredText(Path));
    // What the loader did not take in cannot be written out again, so this finds entries in the
    // source that have no effect.
    ExpectKept(Shipped.Root(), Written.Root(), Name);

    // A failure here ends the whole test, so the styles further down the table are not run.
    ASSERT_GT(Style->Layers.Count(), 0);
    EXPECT_TRUE(Style->GetDefaultLayer().References.Enabled);
    for (int L = 0; L < Style->Layers.Count(); ++L) {
      TKVStyleLayer& Layer = *Style->Layers.GetItem(L);
      const std::string Where = Name + " " + WToUtf8(Layer.LangID);
      ExpectUsableFormat(Layer.References, &Layer.References.Citation, Where);
      // The default layer's switch decides for all layers, but the comment templates are then
      // checked in each of them.
      if (Style->GetDefaultLayer().Comments.Enabled) ExpectUsableFormat(Layer.Comments, nullptr, Where + " comments");
    }
    C.ExpectKind(*Style);
  }
}

TEST_F(DataSourcesTest, FieldDefinitionsHoldTheFieldsTheEngineReadsByName) {
  // A manager of its own, loaded explicitly from the file SetUp wrote, so a failed load shows at
  // once.
  TItemMetaDataManager Meta;
  ASSERT_TRUE(Meta.LoadFileSys());
  const TMetaFieldDefs& Defs = Meta.GetFieldDefs(itRef);
  struct TDef {
    const char16_t* Name;
    TFieldType Type;
    // Defaults to true, so only the fields that must not be edited spell it out.
    bool Editable = true;
  } Engine[] = {
      {u"author", ftName},
      {u"year", ftInteger},
      {u"title", ftString},
      {u"_journal", ftString},
      {u"_volume", ftString},
      {u"_pages", ftString},
      {u"_publisher", ftString},
      {u"_place_published", ftString},
      {u"_secondary_title", ftString},
      {u"_tertiary_title", ftString},
      {u"_short_title", ftString},
      // written as stored, so no conversion to a day count
      {u"_date", ftString},
      {u"_secondary_author", ftName},
      {u"_subsidiary_author", ftName},
      {u"_tertiary_author", ftName},
      {u"_translated_author", ftName},
      {u"_translated_secondary_author", ftName},
      {u"_translated_subsidiary_author", ftName},
      {u"_translated_tertiary_author", ftName},
      {u"_translated_title", ftString},
      {u"_translated_publisher", ftString},
      {u"_translated_place_published", ftString},
      {u"_translated_secondary_title", ftString},
      {u"_translated_tertiary_title", ftString},
      {u"_abstract", ftString},
      {u"_notes", ftString},
      {u"_ref_cite", ftString},
      {u"_marked_fields", ftString, false},
      {u"_created", ftDateTime, false},
      {u"_modified", ftDateTime, false},
      {u"_accessed", ftDateTime, false},
  };
  for (const TDef& D : Engine) {
    const TMetaFieldDef& Def = Defs.GetFields(D.Name);
    // An unknown name yields a null definition; stopping here avoids comparing the type of a field
    // that does not exist.
    ASSERT_FALSE(Def.IsNull()) << WToUtf8(D.Name);
    EXPECT_EQ(Def.FieldType(), D.Type) << WToUtf8(D.Name);
    EXPECT_EQ(Def.Editable(), D.Editable) << WToUtf8(D.Name);
  }
  EXPECT_FALSE(Defs.GetFields(u"_marked_fields").Viewable());

  const TMetaTemplates& Templates = Meta.GetTemplates(itRef);
  // A record of an unknown kind gets the first template.
  EXPECT_EQ(Templates.GetTemplates(u"").Name(), u"Generic");
  const std::set<WString> Types = {u"Generic",          u"Journal Article", u"Book",     u"Book Section", u"Thesis",
                                   u"Conference Paper", u"Report",          u"Web Page", u"Patent"};
  // Together with the lookups below this makes the list exact: an extra type breaks the count, a
  // missing one its lookup.
  EXPECT_EQ(Templates.Count(), static_cast<int32_t>(Types.size()));
  for (const WString& Type : Types) EXPECT_EQ(Templates.GetTemplatesExplicit(Type).Name(), Type);
  EXPECT_EQ(Meta.GetTemplates(itNote).GetTemplates(u"").Name(), u"General");

  for (int32_t T = 0; T < Templates.Count(); ++T) {
    const TMetaTemplate& Template = Templates.GetTemplateByIndex(T);
    for (int32_t F = 0; F < Template.Count(); ++F) {
      const TMetaFieldTmpl& Field = Template.GetFieldByIndex(F);
      const std::string At = WToUtf8(Template.Name()) + " " + WToUtf8(Field.Name());
      // A template field without a definition silently reads as text.
      EXPECT_GE(Defs.IndexOfField(Field.Name()), 0) << At;
      EXPECT_FALSE(Field.Title().empty()) << At;
      EXPECT_FALSE(Field.Group().empty()) << At;
      // Where a value can have a translation, the template offers the field for it.
      const WString Translated = TranslatedFieldsMap().GetTranslatedField(Field.Name());
      // An empty name means the field has no translated counterpart. Fields that are themselves
      // translations are passed over, so no translation of a translation is asked for.
      if (!Translated.empty() && !TranslatedFieldsMap().IsTranslatedField(Field.Name())) {
        EXPECT_GE(Template.IndexOf(Translated), 0) << At << " without " << WToUtf8(Translated);
      }
    }
  }
}

TEST_F(DataSourcesTest, FieldDefinitionsReadAsTheyAreWritten) {
  TItemMetaDataManager Meta;
  ASSERT_TRUE(Meta.LoadFileSys());
  // A separate file, so the definitions written by SetUp stay as they were loaded.
  const WString Written = ConfigPath() + u"Written.dat";
  ASSERT_TRUE(Meta.SaveToFileSys(Written));
  TXmlDocument Shipped, Back;
  Shipped.FromString(DataText("Config/FieldDefsSys.dat"));
  Back.FromString(DecipheredText(Written));
  // A definition or property the loader passes over is absent from the saved file and shows up
  // here with its path.
  ExpectKept(Shipped.Root(), Back.Root(), "FieldDefsSys.dat");
}

TEST_F(DataSourcesTest, SystemSettingsLoadWithoutAddressesOrSecrets) {
  // Has to precede the first ConfigSys() call, since SetUp has dropped the settings and left only
  // the field definitions in place.
  KVStrToFile8(ConfigPath() + u"SysConfig.dat", DataText("Config/SysConfig.dat"), true);
  const TKVConfigSys& Sys = ConfigSys();
  EXPECT_EQ(Sys.CfgFilesRevision, 1);
  EXPECT_EQ(Sys.LocaleID, 1033);
  EXPECT_EQ(Sys.URLWordAddinHelp, u"");
  EXPECT_EQ(Sys.URLWordAddinFindDup, u"");
  EXPECT_EQ(Sys.ExRptSenderPass, u"");
}

TEST_F(DataSourcesTest, WordListsHoldOneTrimmedTermPerLineOnce) {
  for (const char* Name : {"NameTitleList.dat", "NameParticleList.dat", "CasePref.dat"}) {
    const std::string Text = ReadData(std::string("Config/") + Name);
    ASSERT_FALSE(Text.empty()) << Name;
    // The loop below returns the last term with or without a line end, so only this check notices
    // a missing one.
    EXPECT_EQ(Text.back(), '\n') << Name;
    // Holds the terms in upper case, so two spellings that differ only in case count as the same
    // term.
    std::set<WString> Folded;
    std::istringstream Lines(Text);
    for (std::string Line; std::getline(Lines, Line);) {
      const WString Term = Utf8ToW(Line);
      // An empty line between terms fails as well, not just blanks around one.
      EXPECT_TRUE(!Term.empty() && Trim(Term) == Term) << Name << ": \"" << Line << "\"";
      // The insertion reports false when the folded term is already there.
      EXPECT_TRUE(Folded.insert(WideUpperCase(Term)).second) << Name << ": " << Line << " twice";
    }
  }
}

TEST_F(DataSourcesTest, NameListsFindTitlesAndParticlesButNoInitials) {
  // Both lists are in place before the first Parse, which has to tell titles and particles from
  // the rest of the name.
  CopyToConfig("NameTitleList.dat");
  CopyToConfig("NameParticleList.dat");
  // Title collects what stands on either side of the name, the trailing part first: "Dr. John
  // Smith Jr." gives "Jr. Dr.". A particle may span several words, and all that follows it is the
  // surname, as in "de la" and "Vallée Poussin".
  struct Case {
    const char16_t* Text;
    const char16_t* Title;
    const char16_t* Particle;
    const char16_t* Surname;
  } Cases[] = {
      {u"Dr. John Smith Jr.", u"Jr. Dr.", u"", u"Smith"},
      {u"Prof. Anna Berg", u"Prof.", u"", u"Berg"},
      {u"Ludwig van Beethoven", u"", u"van", u"Beethoven"},
      {u"Jan van der Berg", u"", u"van der", u"Berg"},
      {u"Charles de la Vallée Poussin", u"", u"de la", u"Vallée Poussin"},
      // initials written without dots are no titles
      {u"Smith, JR", u"", u"", u"Smith"},
      {u"Ivanov, II", u"", u"", u"Ivanov"},
      // syllables of romanised Chinese names are no particles
      {u"Da Wang", u"", u"", u"Wang"},
      {u"Du Fu", u"", u"", u"Fu"},
  };
  for (const Case& C : Cases) {
    // A fresh name for each case, so no part of the previous one can linger.
    TPersonName Name;
    ASSERT_TRUE(Name.Parse(C.Text, false)) << WToUtf8(C.Text);
    EXPECT_EQ(Name.Title(), C.Title) << WToUtf8(C.Text);
    EXPECT_EQ(Name.Particle(), C.Particle) << WToUtf8(C.Text);
    EXPECT_EQ(Name.Surname(), C.Surname) << WToUtf8(C.Text);
  }
}

TEST_F(DataSourcesTest, CasePreferencesKeepSmallWordsAndAcronyms) {
  CopyToConfig("CasePref.dat");
  const TCasePreferences& Prefs = CasePreferences();
  // Acronyms regain their own spelling from lower case, even a mixed one such as "mRNA". The "a"
  // after the colon is capitalised although it is a small word, because it opens the subtitle.
  EXPECT_EQ(Prefs.HeadlineCapitalize2(u"the role of dna and mrna in hiv research: a review"),
            u"The Role of DNA and mRNA in HIV Research: A Review");
  // With the input all in capitals, case says nothing about which words are acronyms, so "pH",
  // "UK" and "USA" have to come from the list while the rest is lowered.
  EXPECT_EQ(Prefs.SentenceCapitalize2(u"SOIL PH IN THE UK AND THE USA"), u"Soil pH in the UK and the USA");
  // words that acronyms would spell are left alone
  EXPECT_EQ(Prefs.HeadlineCapitalize2(u"who led us to it"), u"Who Led Us to It");
}

}  // namespace
}  // namespace zv
