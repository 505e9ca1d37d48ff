#pragma once
// TReportManager: the proofreading report at the end of a document: the
// report formatter's check of every cited reference, with where each is
// first cited, written into the last report field.

#include "document/citations/format_manager.h"
#include "format/formatters/report_formater.h"

#include <memory>

namespace zv {

class TKVCustomProducer;

class TReportManager : public TFormatManager {
 public:
  explicit TReportManager(IFormatManagerEnvironment& AEnv);

  // The document's report fields of the system's kind are deleted.
  void DeleteField();

 protected:
  // False while the user setting for the report is off.
  bool DoFormat() override;
  // With the report off only a blank report text is stored for the add-in.
  void DoOutput() override;

 private:
  void FillCitationResult();

  // Declared so that the producer goes first.
  std::unique_ptr<TReportFormater> FFormater;
  std::unique_ptr<TKVCustomProducer> FProducer;
};

}  // namespace zv
