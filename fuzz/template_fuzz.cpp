// A style template's fields as a style file stores them (the "o" items of a
// "Fields" element), parsed and then evaluated for a reference in a citation
// and in the bibliography. The parse keeps every item that is not text in its
// order, marks every text item it leaves, and leaves no dependence pointing
// past the template; the evaluation gives every item a status, and a plural
// text only to an item that has one.
#include "core/persist/xml_persistent.h"
#include "core/runtime/exceptions.h"
#include "format/templates/field_dependences.h"
#include "format/templates/template_parse.h"
#include "fuzz_env.h"

#include <utility>
#include <vector>

namespace zv {
namespace {

std::vector<std::pair<TSCFieldType, WString>> ItemsNotText(const TKVStyleTemplateFields& Fields) {
  std::vector<std::pair<TSCFieldType, WString>> Items;
  for (int I = 0; I < Fields.Count(); ++I) {
    const TKVStyleTemplateField& Item = *Fields.GetItem(I);
    if (!Item.IsTextOrSpecialTextField()) Items.emplace_back(Item.FieldType, Item.Text);
  }
  return Items;
}

bool Parsed(const TKVStyleTemplateFields& Fields) {
  for (int I = 0; I < Fields.Count(); ++I) {
    const TKVStyleTemplateField& Item = *Fields.GetItem(I);
    if (Item.IsTextOrSpecialTextField() && !Item.Dependences.Auto) return false;
    for (int J = 0; J < Item.Dependences.Count(); ++J)
      if (Item.Dependences.GetItems(J).DependedItem >= Fields.Count()) return false;
  }
  return true;
}

bool Evaluated(const TKVStyleTemplateFields& Fields) {
  for (int I = 0; I < Fields.Count(); ++I) {
    const TKVStyleTemplateField& Item = *Fields.GetItem(I);
    if (Item.Status == scfsUnknown || (Item.UsePlural && Item.PluralText.empty())) return false;
  }
  return true;
}

// Two authors, a year, a title and pages; no editor, no cited pages.
TFmtReference& Reference() {
  static const TItemPtr<TFmtReference> Ref = [] {
    TItemPtr<TFmtReference> R = MakeItem<TFmtReference>();
    R->SetAuthor(u"Smith, J; Doe, A");
    R->SetYear(2020);
    R->SetTitle(u"A title");
    R->SetValues(u"_pages", u"12-15");
    return R;
  }();
  return *Ref;
}

}  // namespace

void fuzz::Run(const uint8_t* Data, size_t Size) {
  TKVStyleTemplateFields Fields;
  try {
    TNativeXMLReader::LoadXML(Fields, fuzz::Text(Data, Size));
  } catch (const EKV&) {
    return;
  }
  const auto Kept = ItemsNotText(Fields);
  TemplateFieldsParse(Fields);
  if (ItemsNotText(Fields) != Kept || !Parsed(Fields)) __builtin_trap();
  for (const bool InCitation : {true, false}) {
    DependencesFieldsEvaluate(Reference(), Fields, InCitation);
    if (!Evaluated(Fields)) __builtin_trap();
  }
}

}  // namespace zv
