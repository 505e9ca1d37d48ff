#pragma once
// The in-text formatter driven as the document layer drives it: a pass's
// preparation over every reference of the document, then citations one by
// one, each counted as cited once written.

#include "core/text/guid_text.h"
#include "format/formatters/citation_formater.h"
#include "format/formatters/formatter_test_util.h"

#include <initializer_list>
#include <memory>
#include <vector>

namespace zv::test {

// Citations «(Smith 2001; Wang & Li 1999)»: surnames, «&» before the last name.
inline std::unique_ptr<TStyleConfigFile> AuthorDateCitationStyle(WStringView Template = u"{author} {year}") {
  auto Style = Create<TStyleConfigFile>();
  TKVStyleFormatReferences& R = Style->GetDefaultLayer().References;
  R.Enabled = true;
  R.Position = scfpEndnote;
  AddTemplate(R.Bibliography.Templates, u"Journal Article", u"{author}. {title}.");
  TKVStyleCitation& C = R.Citation;
  TKVStyleAuthorLists& A = C.AuthorLists;
  A.NameFormat_Initials = scniLastName;
  A.Separator1.SepBetween = A.Separator2.SepBetween = u", ";
  A.Separator1.SepBeforeLast = A.Separator2.SepBeforeLast = u" & ";
  AddTemplate(C.Templates, u"Generic", Template);
  C.Prefix.Text = u"(";
  C.Suffix.Text = u")";
  C.Separator.Text = u"; ";
  return Style;
}

class CitationTest : public FormatterTest {
 protected:
  // Another document, cited by a new formatter.
  void Fresh() {
    Citations.clear();
    Refs.Clear();
    World = std::make_unique<TRefWorld>();
    Cited.Clear();
    Out.Clear();
    F = Create<TCitationFormater>();
  }
  // A reference of the document.
  TFmtReference& Add(const TRefSpec& Spec) {
    TFmtReference& R = World->Add(Spec);
    Refs.AddItemPtr(&R);
    return R;
  }
  TFmtReference& Add(int32_t ID, WStringView Author, int32_t Year) {
    return Add(Ref(ID).Titled(u"Title " + IntToStr(ID)).By(WString(Author)).In(Year));
  }
  // The pass's preparation, as the citation manager runs it.
  void Prepare(TStyleConfigFile& Style) {
    Cited.Clear();
    F->FStyle = &Style;
    F->FReferences = &Refs;
    F->FCitedRefUIDs = &Cited;
    F->DoPrepareForAll();
    F->FAllRefGroups = &World->Groups;
  }
  // A citation of one group per list, kept in the document's groups.
  TFmtRefGroups& Citation(std::initializer_list<std::initializer_list<TFmtReference*>> Groups) {
    TFmtRefGroups& C = *Citations.emplace_back(std::make_unique<TFmtRefGroups>(false));
    for (const auto& G : Groups) C.Add(World->Group(G));
    return C;
  }
  // The citation's text as the citation formats itself; its references then count as cited.
  WString Write(TFmtRefGroups& Groups, bool UseSecondTemplates = false) {
    F->SetGroups(&Groups);
    F->SetUseSecondTemplates(UseSecondTemplates);
    F->SetProducer(&Out);
    if (!F->CanExecute()) return u"<none>";
    F->DoPrepare();
    F->FCurrentPositionFontName = u"Document Font";
    F->FCurrentPositionFontSize = 24;
    if (!F->DoExecute()) return u"<empty>";
    const WString Result = F->GetResult();
    for (int32_t I = 0; I < Groups.Count(); ++I) {
      const TFmtReferences& R = Groups.Items(I).References();
      for (int32_t J = 0; J < R.Count(); ++J) Cited.Add(GUIDToWideString(R.Items(J)->UID()));
    }
    return Result;
  }
  WString Cite(std::initializer_list<std::initializer_list<TFmtReference*>> Groups) {
    return Write(Citation(Groups));
  }

  // The citations before the references and groups they point to.
  std::vector<std::unique_ptr<TFmtRefGroups>> Citations;
  TFmtReferences Refs{false, false};
  std::unique_ptr<TRefWorld> World = std::make_unique<TRefWorld>();
  TWideStringList Cited;
  TRecordingProducer Out;
  std::unique_ptr<TCitationFormater> F = Create<TCitationFormater>();
};

}  // namespace zv::test
