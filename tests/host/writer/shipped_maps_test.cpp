// The shipped field-name maps of the writer service against the shipped field
// definitions and styles, and the fake writer service's shipped records.

#include "core/files/file_io.h"
#include "core/files/paths.h"
#include "core/runtime/text.h"
#include "core/runtime/text_conv.h"
#include "core/runtime/two_phase.h"
#include "fake_writer/fake_writer.h"
#include "format/text/translated_fields.h"
#include "host/setup/data_root_setup.h"
#include "host/writer/translated_zv_fields.h"
#include "host/writer/writer_client.h"
#include "model/meta/meta_data_mgr.h"
#include "model/style/style_config_file.h"
#include "support/test_env.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace zv {
namespace {

// One line of a map file: the section (record kind) it stands in, its two cells.
struct TMapLine {
  WString Section, Name, Value;
};

std::vector<TMapLine> MapLines(const WString& FileName) {
  std::string Bytes;
  EXPECT_TRUE(KVFileToStr(Utf8ToW(ZV_SHIPPED_DATA_DIR) + u"Config/" + FileName, Bytes, false)) << WToUtf8(FileName);
  std::vector<TMapLine> Lines;
  WString Section;
  std::istringstream In(Bytes);
  for (std::string Line; std::getline(In, Line);) {
    const size_t Tab = Line.find('\t');
    EXPECT_NE(Tab, std::string::npos) << WToUtf8(FileName) << ": " << Line;
    if (Tab == std::string::npos) continue;
    const WString Name = Utf8ToW(Line.substr(0, Tab)), Value = Utf8ToW(Line.substr(Tab + 1));
    EXPECT_TRUE(Trim(Name) == Name && Trim(Value) == Value && !Value.empty()) << Line;
    if (Name == u"$--------")
      Section = Value;
    else
      Lines.push_back({Section, Name, Value});
  }
  return Lines;
}

const TMetaTemplate& TemplateOfKind(const WString& Kind) {
  return MetaRef().GetTemplatesExplicit(TranslatedZVFieldsMap().GetTemplateName(Kind));
}

class ShippedMapsTest : public test::HomeTest {
 protected:
  void SetUp() override {
    SetupDataRoot(Utf8ToW(ZV_SHIPPED_DATA_DIR));
    Reset();
  }
  void TearDown() override { Reset(); }
  static void Reset() {
    ResetMetaDataMgr();
    ResetTranslatedZVFieldsMap();
    ResetTranslatedFieldsMap();
  }
};

TEST_F(ShippedMapsTest, EveryMappedNameHasADefinition) {
  for (const TMapLine& Line : MapLines(u"TranslatedZVTemplate.dat"))
    EXPECT_FALSE(MetaRef().GetTemplatesExplicit(Line.Value).Name().empty()) << WToUtf8(Line.Value);
  for (const TMapLine& Line : MapLines(u"TranslatedZVFields.dat")) {
    const TMetaTemplate& Template = TemplateOfKind(Line.Section);
    ASSERT_FALSE(Template.Name().empty()) << WToUtf8(Line.Section) << ": no template";
    const WString Field = TranslatedZVFieldsMap().GetTranslatedField(Line.Section + u"_" + Line.Name);
    EXPECT_EQ(Field, Line.Value) << WToUtf8(Line.Section) << " " << WToUtf8(Line.Name) << " mapped twice";
    EXPECT_GE(Template.IndexOf(Field), 0) << WToUtf8(Line.Section) << " " << WToUtf8(Line.Name) << ": "
                                          << WToUtf8(Field) << " is not a field of "
                                          << WToUtf8(Template.Name());
  }
}

// The fields a template of a style names, by reference type; fields that
// every type's entry may use (sort order, prefix, suffix) under "*".
using TUsedFields = std::set<std::pair<WString, WString>>;

void CollectFields(const WString& Type, const TKVStyleTemplateFields& Fields, TUsedFields& Used) {
  for (int I = 0; I < Fields.Count(); ++I)
    if (Fields.GetItem(I)->FieldType == scftField) Used.insert({Type, Fields.GetItem(I)->Text});
}

void CollectTemplates(const TKVStyleTemplates& Templates, TUsedFields& Used) {
  for (int T = 0; T < Templates.Count(); ++T)
    CollectFields(Templates.GetItem(T).TypeName, Templates.GetItem(T).Fields, Used);
}

void CollectList(const TKVStyleBibliography& Bib, TUsedFields& Used) {
  CollectTemplates(Bib.Templates, Used);
  for (const TKVStyleTemplateFields* Fields : {&Bib.SortOrder, &Bib.PrefixFields, &Bib.SuffixFields})
    CollectFields(u"*", *Fields, Used);
}

TUsedFields ShippedStyleFields() {
  TUsedFields Used;
  for (const char16_t* Name : {u"Author-Date", u"Numbered", u"Footnotes", u"Numbered-Bilingual"}) {
    const auto Style = Create<TStyleConfigFile>();
    Style->LoadFromFile(KVAppDataPath() + u"Styles/" + Name + u".kvs");
    for (int L = 0; L < Style->Layers.Count(); ++L) {
      TKVStyleLayer& Layer = *Style->Layers.GetItem(L);
      CollectList(Layer.References.Bibliography, Used);
      CollectTemplates(Layer.References.Citation.Templates, Used);
      CollectTemplates(Layer.References.Citation.SecondaryTemplates, Used);
      CollectFields(u"*", Layer.References.Citation.SortOrder, Used);
      if (Layer.Comments.Enabled) CollectList(Layer.Comments.Bibliography, Used);
    }
  }
  return Used;
}

// Every field a shipped style writes, and its translated companion where the
// type has one, is filled from the writer service for every record kind of
// that type: a field without a service name stays empty in every document.
TEST_F(ShippedMapsTest, EveryFieldTheShippedStylesUseIsFilledForEachKind) {
  std::map<WString, std::set<WString>> Filled;  // kind to the fields its names fill
  for (const TMapLine& Line : MapLines(u"TranslatedZVFields.dat"))
    Filled[Line.Section].insert(TranslatedZVFieldsMap().GetTranslatedField(Line.Section + u"_" + Line.Name));
  const std::vector<TMapLine> Kinds = MapLines(u"TranslatedZVTemplate.dat");
  const TUsedFields Used = ShippedStyleFields();
  ASSERT_FALSE(Used.empty());
  for (const auto& [Type, Field] : Used) {
    bool TypeHasKind = Type == u"*";
    for (const TMapLine& Kind : Kinds) {
      const TMetaTemplate& Template = MetaRef().GetTemplatesExplicit(Kind.Value);
      if (Type != u"*" && Kind.Value != Type) continue;
      TypeHasKind = true;
      const WString Companion = TranslatedFieldsMap().GetTranslatedField(Field);
      for (const WString& F : {Field, Companion}) {
        if (F.empty() || Template.IndexOf(F) < 0) continue;
        EXPECT_TRUE(Filled[Kind.Name].count(F)) << WToUtf8(Kind.Name) << " has no name for " << WToUtf8(F);
      }
    }
    EXPECT_TRUE(TypeHasKind) << "no record kind reads as " << WToUtf8(Type);
  }
}

// The fake writer service speaks the shipped maps' names: each of its
// records reads into fields of its type only, and it has a record of every kind.
TEST_F(ShippedMapsTest, TheFakeWriterRecordsReadIntoDefinedFields) {
  TFakeWriterService Service(ParseFakeWriterData(test::ReadFixture("writer/shipped_records.json")));
  Service.Start();
  THostManager Manager(Service.Port());
  TFmtReferences& Refs = Manager.GetSelectedReferences();
  std::set<WString> Templates;
  for (int I = 0; I < Refs.Count(); ++I) {
    TFmtReference& Ref = *Refs.Items(I);
    const TMetaTemplate& Template = MetaRef().GetTemplatesExplicit(Ref.MetaTemplateName());
    ASSERT_FALSE(Template.Name().empty()) << WToUtf8(Ref.MetaTemplateName());
    Templates.insert(Template.Name());
    TItemDetailStringList& Details = Ref.GetDetails();
    for (int D = 0; D < Details.Count(); ++D) {
      const WString Name = Details.Names(D);
      // The record's kind itself is kept under its own name, as every unmapped member is.
      if (Name.ends_with(u"_key")) continue;
      EXPECT_GE(Template.IndexOf(Name), 0) << WToUtf8(Template.Name()) << ": " << WToUtf8(Name);
    }
    EXPECT_FALSE(Ref.Title().empty());
    EXPECT_FALSE(Ref.Author().empty());
  }
  for (const TMapLine& Kind : MapLines(u"TranslatedZVTemplate.dat"))
    EXPECT_TRUE(Templates.count(Kind.Value)) << "no record of the kind " << WToUtf8(Kind.Name);
}

}  // namespace
}  // namespace zv
