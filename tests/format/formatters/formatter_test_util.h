#pragma once
// The formatter tests' world: a producer that records what reaches it, styles
// and templates built in code or read from plain style fixtures, references
// and groups held for a run, and fresh process-wide lists per case with a
// display of 72 pixels per inch (a pixel is a point).

#include "core/runtime/text.h"
#include "core/runtime/text_conv.h"
#include "format/journals/journal_manager.h"
#include "format/output/producers.h"
#include "format/refs/fmt_ref_group.h"
#include "format/refs/refs_test_util.h"
#include "format/text/case_prefs.h"
#include "format/text/translated_fields.h"
#include "model/style/style_config_file.h"
#include "support/scripted_ui.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

namespace zv::test {

// Runs verbatim, "¶" per paragraph, "{name}" and "{/}" around bookmarks.
class TRecordingProducer : public TKVCustomProducer {
 public:
  struct TRun {
    WString Text;
    bool Bold, Italic, SmallCaps;
    WString Name;
    int32_t Size;
  };
  struct TPara {
    int32_t LeftIndent, HangingIndent, LayoutStartLength;
  };

  int32_t GetPosition() const override { return static_cast<int32_t>(FLog.size() * 2); }
  WString GetResult() const override { return FLog; }
  void MoveText(int32_t, int32_t, int32_t) override { ADD_FAILURE() << "the formatters never move text"; }
  void Clear() override {
    FLog.clear();
    Runs.clear();
    Paras.clear();
  }
  void BookmarkBegin(const std::string& Name) override { FLog += u"{" + Utf8ToW(Name) + u"}"; }
  void BookmarkEnd() override { FLog += u"{/}"; }
  void WriteParagraph(const TKVStyleLayoutParagraph& P) override {
    FLog += u"\u00B6";
    Paras.push_back({P.LeftIndent, P.HangingIndent, P.LayoutStartLength});
  }
  void WriteText(WStringView Text, const TKVStyleFont* Font) override {
    FLog += Text;
    const TKVStyleFont Plain;
    const TKVStyleFont& F = Font ? *Font : Plain;
    Runs.push_back({WString(Text), F.Bold, F.Italic, F.SmallCaps, F.Name, F.Size});
  }

  std::vector<TRun> Runs;
  std::vector<TPara> Paras;

 private:
  WString FLog;
};

inline TKVStyleTemplateField& AddItem(TKVStyleTemplateFields& Fields, TSCFieldType Type, WStringView Text = u"") {
  TKVStyleTemplateField& Item = Fields.Add();
  Item.FieldType = Type;
  Item.Text = Text;
  return Item;
}
inline TKVStyleTemplateField& AddText(TKVStyleTemplateFields& Fields, WStringView Text) {
  return AddItem(Fields, scftText, Text);
}
inline TKVStyleTemplateField& AddField(TKVStyleTemplateFields& Fields, WStringView Name) {
  return AddItem(Fields, scftField, Name);
}
inline TKVStyleTemplateFields& AddTemplate(TKVStyleTemplates& Templates, WStringView TypeName) {
  TKVStyleTemplate& T = Templates.Add();
  T.TypeName = TypeName;
  return T.Fields;
}

// A style read from the "Def" of a plain fixture under tests/fixtures/formatters/.
inline std::unique_ptr<TStyleConfigFile> FixtureStyle(const std::string& Name) {
  auto Style = Create<TStyleConfigFile>();
  Style->LoadFromString(u"<Style><Desc Version=\"213\"/>" + Utf8ToW(ReadFixture("formatters/" + Name)) + u"</Style>",
                        Utf8ToW(Name));
  return Style;
}

// A reference described in one expression: Ref(1).Titled(u"T").By(u"Smith, J").In(2001).
struct TRefSpec {
  explicit TRefSpec(int32_t AID) : ID(AID) {}
  TRefSpec& Titled(WString V) { return Set(Title, std::move(V)); }
  TRefSpec& By(WString V) { return Set(Author, std::move(V)); }
  TRefSpec& In(int32_t V) { return Set(Year, V); }
  TRefSpec& Of(WString V) { return Set(Template, std::move(V)); }
  TRefSpec& With(WString Name, WString Value) {
    Values.emplace_back(std::move(Name), std::move(Value));
    return *this;
  }

  int32_t ID;
  WString Title;
  WString Author;
  int32_t Year = 0;
  WString Template = u"Journal Article";
  std::vector<std::pair<WString, WString>> Values;

 private:
  template <class T>
  TRefSpec& Set(T& Member, T Value) {
    Member = std::move(Value);
    return *this;
  }
};
inline TRefSpec Ref(int32_t ID) { return TRefSpec(ID); }

// References as the document layer makes them (copied, so IsAnonymous is
// known), and owning groups of them.
class TRefWorld {
 public:
  TFmtReference& Add(const TRefSpec& Spec) {
    TItemPtr<TFmtReference> Source = MakeItem<TFmtReference>();
    Source->SetID(Spec.ID);
    Source->SetTitle(Spec.Title);
    Source->SetAuthor(Spec.Author);
    Source->SetYear(Spec.Year);
    Source->SetMetaTemplateName(Spec.Template);
    Source->SetUID(TGUID{static_cast<uint32_t>(Spec.ID), 0, 0, {}});
    for (const auto& [Name, Value] : Spec.Values) Source->SetValues(Name, Value);
    TItemPtr<TFmtReference> Ref = MakeItem<TFmtReference>();
    Ref->Assign(*Source);
    FRefs.push_back(std::move(Ref));
    return *FRefs.back();
  }
  TFmtRefGroup& Group(std::initializer_list<TFmtReference*> Refs) {
    TFmtRefGroup& G = Groups.Add(std::make_unique<TFmtRefGroup>());
    for (TFmtReference* R : Refs) G.References().AddItem(R);
    return G;
  }
  // One group per reference.
  TFmtRefGroup& Single(const TRefSpec& Spec) { return Group({&Add(Spec)}); }

  TFmtRefGroups Groups{true};

 private:
  std::vector<TItemPtr<TFmtReference>> FRefs;
};

class FormatterTest : public RefsTest {
 protected:
  void SetUp() override {
    RefsTest::SetUp();
    UI->PixelsPerInch = 72;
    ResetServices();
  }
  void TearDown() override {
    ResetServices();
    RefsTest::TearDown();
  }
  static void ResetServices() {
    ResetTranslatedFieldsMap();
    ResetCasePreferences();
    ResetJournalManager();
  }

  InstalledScriptedUI UI;
};

}  // namespace zv::test
