#pragma once
// TBibManager: the list at the end of a document (the bibliography of the
// reference citations, the comment list of the comments): groups sorted and
// numbered, then the list written into the last list field.
// TFmtRefItemCitToBib keeps copies of the shared references across the
// in-text preparation so that the list shows only its disambiguation.

#include "document/citations/format_manager.h"
#include "format/formatters/endnote_formater.h"
#include "format/refs/fmt_reference.h"
#include "model/kv_consts.h"

#include <cstdint>
#include <memory>

namespace zv {

class IProgress;
class TKVCustomProducer;
class TKVOleEditorProp;

// The disambiguation results that survive a restore.
enum TRefCitToBibFlag : uint8_t { rcbfAmbYearLetter, rcbfAmbAuthors };
using TRefCitToBibFlags = TEnumSet<TRefCitToBibFlag>;

class TFmtRefItemCitToBib {
 public:
  // Copies every reference of ARefsDst, which must outlive this object.
  explicit TFmtRefItemCitToBib(TFmtReferences& ARefsDst);
  TFmtRefItemCitToBib(const TFmtRefItemCitToBib&) = delete;
  TFmtRefItemCitToBib& operator=(const TFmtRefItemCitToBib&) = delete;

  // Every reference takes back its copied values but the results Flags name.
  void Restore(TRefCitToBibFlags Flags);

 private:
  void Backup();

  TFmtReferences FRefsOri{true, false};
  TFmtReferences& FRefsDst;
};

class TBibManager : public TFormatManager {
 public:
  explicit TBibManager(IFormatManagerEnvironment& AEnv);

  // Every shared reference shows its authors again before the list is formatted.
  bool Format() override;
  // The document's list fields of the system's kind are deleted.
  void DeleteField();
  // The formatter's editor properties take a copy of Value; nothing for null.
  void SetOleEditorProp(const TKVOleEditorProp* Value);
  void SetProgress(IProgress* Value) { FFormater->FProgress = Value; }

 protected:
  // Raises "Assertion failure" without a style.
  bool DoFormat() override;
  void DoOutput() override;

 private:
  void PassCitFmtPrepareResultsToBib();

  std::unique_ptr<TKVCustomProducer> FProducer;
  std::unique_ptr<TEndnoteFormater> FFormater;
};

}  // namespace zv
