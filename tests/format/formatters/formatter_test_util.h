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

// The text without the recorded bookmarks around the references.
inline WString WithoutBookmarks(WStringView Text) {
  WString Result;
  for (size_t I = 0; I < Text.size(); ++I) {
    if (Text[I] == u'{') {
      I = Text.find(u'}', I);
      continue;
    }
    Result += Text[I];
  }
  return Result;
}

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

// Items from a compact form: "{name}" a field, "{@num}" the bibliography
// number, "{@rec}" the record number, "{@tab}" a tab item, "{@para}" a
// paragraph item, the text between them text items.
inline void AddItems(TKVStyleTemplateFields& Fields, WStringView Form) {
  while (!Form.empty()) {
    const size_t Open = Form.find(u'{');
    if (Open != 0) {
      AddText(Fields, Form.substr(0, Open));
      if (Open == WStringView::npos) return;
      Form.remove_prefix(Open);
    }
    const size_t Close = Form.find(u'}');
    const WStringView Name = Form.substr(1, Close - 1);
    if (Name == u"@num")
      AddItem(Fields, scftBibNum);
    else if (Name == u"@rec")
      AddItem(Fields, scftRecNum);
    else if (Name == u"@tab")
      AddItem(Fields, scftTab);
    else if (Name == u"@para")
      AddItem(Fields, scftPara);
    else
      AddField(Fields, Name);
    Form.remove_prefix(Close + 1);
  }
}
inline void AddTemplate(TKVStyleTemplates& Templates, WStringView TypeName, WStringView Form) {
  AddItems(AddTemplate(Templates, TypeName), Form);
}

// A style read from the "Def" of a plain fixture under tests/fixtures/formatters/.
inline std::unique_ptr<TStyleConfigFile> FixtureStyle(const std::string& Name) {
  auto Style = Create<TStyleConfigFile>();
  Style->LoadFromString(u"<Style><Desc Version=\"213\"/>" + Utf8ToW(ReadFixture("formatters/" + Name)) + u"</Style>",
                        Utf8ToW(Name));
  return Style;
}

// A reference described in one expression: Ref(1).Titled(u"T").By(u"Smith, J").In(2001).
// Author-date entries: «Smith, J., & Wang, L. (2001). Title. Journal, 12, 34-56.»,
// sorted by author, a repeated author written «———», anonymous works under
// their full title, year letters in italics.
inline std::unique_ptr<TStyleConfigFile> AuthorDateStyle() {
  auto Style = Create<TStyleConfigFile>();
  TKVStyleFormatReferences& R = Style->GetDefaultLayer().References;
  R.Enabled = true;
  R.Position = scfpEndnote;
  TKVStyleBibliography& B = R.Bibliography;
  for (TKVStyleAuthorLists* A : {&B.AuthorLists, &B.EditorLists}) {
    A->NameFormat_NameOrderFirst = A->NameFormat_NameOrderOther = scnoSurnameCommaFirst;
    A->NameFormat_Initials = scniAbbrevDot;
    A->Separator1.SepBetween = A->Separator2.SepBetween = u", ";
    A->Separator1.SepBeforeLast = A->Separator2.SepBeforeLast = u", & ";
  }
  AddTemplate(B.Templates, u"Journal Article", u"{author} ({year}). {title}. {_journal}, {_volume}, {_pages}.");
  AddTemplate(B.Templates, u"Book", u"{author} ({year}). {title}. {_place_published}: {_publisher}.");
  AddField(B.SortOrder, u"author");
  B.NumberSpacing = scbnsNone;
  B.SubsequentSameAuthor = scsaText;
  B.SubsequentSameAuthorText = u"\u2014\u2014\u2014";
  R.Layout.BibTitle.clear();
  R.Layout.Para.HangingIndent = 24;
  AddTemplate(R.Citation.Templates, u"Generic", u"{author}, {year}");
  Style->AnonymousWorks = scawFullTitle;
  Style->AmbiguousCitationSetting.AddLetterForYear = scaylLetter;
  Style->AmbiguousCitationSetting.YearLetterFont.Italic = true;
  return Style;
}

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

// «Smith J, Wang L. A study of things[J]. Journal of Tests, 2001, 12: 34-56.»
inline TRefSpec StudyOfThings(int32_t ID) {
  return Ref(ID)
      .Titled(u"A study of things")
      .By(u"Smith, John; Wang, Li")
      .In(2001)
      .With(u"_journal", u"Journal of Tests")
      .With(u"_volume", u"12")
      .With(u"_pages", u"34-56");
}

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
