#pragma once
// TReportFormater: the proofreading report of a document: which cited
// references lack fields that the style's bibliography templates require, and
// where each is cited. Run by Execute; then FillCitationResult with where the
// references are cited, then GetResult. The texts are translation keys.

#include "core/containers/owned_list.h"
#include "core/protocol/citation_report_info.h"
#include "core/runtime/guid.h"
#include "core/runtime/string_list.h"
#include "format/formatters/custom_formater.h"

#include <cstdint>

namespace zv {

// One occurrence of a reference in the run's groups.
class TReportItem {
 public:
  // Where and how the reference is cited.
  WString CitationOutput;
  int32_t GroupIndex = 0;
  // Names of the required fields found empty.
  TWideStringList MissedFields;
  // Position in its group.
  int32_t RefIndex = 0;
  // The reference's template name.
  WString TypeName;
  TGUID UID{};
  // «(author, year)».
  WString Desc;
};

class TReportItems {
 public:
  int32_t Count() const { return FList.Count(); }
  // Raises "List index out of bounds" outside the list.
  TReportItem& Items(int32_t Index) const { return FList[Index]; }
  TReportItem& Add() { return FList.Add(std::make_unique<TReportItem>()); }
  void Clear() {
    FList.Clear();
    FIncorrectCount = 0;
  }
  // The checked occurrences with missing fields.
  int32_t IncorrectCount() const { return FIncorrectCount; }
  void AddIncorrect() { ++FIncorrectCount; }

 private:
  TOwnedList<TReportItem> FList;
  int32_t FIncorrectCount = 0;
};

class TReportFormater : public TKVCustomFormater {
 public:
  explicit TReportFormater(TInitKey Key) : TKVCustomFormater(Key) {}

  // One report item per reference of every group, in order.
  void DoPrepare() override;
  // Checks every occurrence into its own item and writes the title and the
  // counts. Raises "Assertion failure" when a reference's layer has no
  // bibliography template.
  bool DoExecute() override;
  // Every item with missing fields, its place and the translated titles of
  // the fields, or that all references are correct; then the producer's result.
  WString GetResult() override;

  // The citation places of the items whose UID is in ACitationResultMap;
  // after Execute, before GetResult.
  void FillCitationResult(const TCitationReportInfoMap& ACitationResultMap);
  const TReportItems& ReportItems() const { return FReportItems; }

 private:
  // False when a field that ARef's bibliography template requires is empty;
  // the field names go to AItem.
  bool DoCheckFields(TFmtReference& ARef, TReportItem& AItem);
  WString CitationPlace(const TReportItem& AItem, const TCitationReportInfo& AInfo) const;

  TReportItems FReportItems;
};

}  // namespace zv
