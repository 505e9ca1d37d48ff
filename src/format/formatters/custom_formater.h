#pragma once
// TKVCustomFormater: one formatting run of citation groups with a style into an
// output producer; the base of the bibliography, footnote, in-text and report
// formatters. It holds the run's steps, the held-back text run that merges
// punctuation where two runs meet, the text writer with its escapes, the
// dispatch of template fields with the per-field writer registry, and the
// per-reference preparations that every output needs. Made with Create<T>()
// (core/runtime/two_phase.h): the second phase registers the subclass's writers.
// The style, the groups and the producer are the caller's; one thread at a time.

#include "core/containers/hash_map.h"
#include "core/runtime/two_phase.h"
#include "core/runtime/wstring.h"
#include "format/formatters/ole_editor_prop.h"
#include "format/output/producers.h"
#include "format/refs/fmt_ref_group.h"
#include "format/refs/fmt_reference.h"
#include "format/text/marked_fields.h"
#include "model/style/style_config_file.h"

#include <cstdint>
#include <memory>
#include <type_traits>

namespace zv {

class TKVCustomFormater;

// A field writer: an operation of a formatter registered under a field name.
using TKVFieldWriter = void (TKVCustomFormater::*)(TFmtReference& ARef, TKVStyleTemplateField& Field);

// The writer registry's kind: field names matched exactly, case included.
struct TKVFieldWriterHashKind {
  using Key = WString;
  using Arg = WStringView;
  using Value = TKVFieldWriter;
  static uint32_t HashOf(Arg Name) { return StrHash(Name); }
  static bool SameValue(const Key& A, Arg B) { return A == B; }
};

class TKVCustomFormater {
 public:
  explicit TKVCustomFormater(TInitKey);
  TKVCustomFormater(const TKVCustomFormater&) = delete;
  TKVCustomFormater& operator=(const TKVCustomFormater&) = delete;
  virtual ~TKVCustomFormater() = default;
  void Init(TInitKey) { RegisterKVFields(); }

  TFmtRefGroups* Groups() const { return FGroups; }
  virtual void SetGroups(TFmtRefGroups* Value) { FGroups = Value; }
  TKVCustomProducer* Producer() const { return FProducer; }
  // The held-back run goes to the old producer first.
  void SetProducer(TKVCustomProducer* Value);

  // CanExecute, DoPrepare, then DoExecute; DoClearup runs afterwards on every
  // way out of the last two. False when nothing was formatted.
  bool Execute();
  // Style, groups and producer are set; each missing one is logged.
  virtual bool CanExecute();
  // Raises "Assertion failure" without a producer; empties the producer.
  virtual void DoPrepare();
  virtual bool DoExecute() { return true; }
  // The anonymous works of the groups get their own author texts back.
  virtual void DoClearup();
  virtual void CalculateBibNumberings() {}
  // The producer's result after the held-back run; "Assertion failure" without a producer.
  virtual WString GetResult();

  // Set directly by the document layer: every group of the document (for
  // per-page numbering), the first number of continuous numbering, the
  // editor's layout values and the style.
  TFmtRefGroups* FAllRefGroups = nullptr;
  int32_t FStartingNumber = 1;
  TKVOleEditorProp FOleEditorProp;
  TStyleConfigFile* FStyle = nullptr;

 protected:
  virtual void BeforeGetResult() {}
  // The value to write of a field with its translated companion.
  virtual WString DoOutputField(const WString& AValue, const WString& ATranslated);
  virtual void DoStyleLayerTemplateFieldsLayer(TKVStyleLayer&) {}
  // The held-back run: a text reaches the producer when the next one arrives
  // or on Flush. AFont may be null only for an empty text.
  virtual void DoWriteText(WStringView AText, const TKVStyleFont* AFont, bool Flush);
  // "_pages"; subclasses add theirs after calling this.
  virtual void RegisterKVFields();
  virtual WString GetAPAAnonymousText(TFmtReference&) { return WString(); }

  // Adds or replaces the writer of AField; AWriter is an operation of this formatter's class.
  template <class T>
  void RegisterKVField(WStringView AField, void (T::*AWriter)(TFmtReference&, TKVStyleTemplateField&)) {
    static_assert(std::is_base_of_v<TKVCustomFormater, T>);
    FKVFieldHashes.Add(AField, static_cast<TKVFieldWriter>(AWriter));
  }

  // "\n" and line breaks make paragraphs, "\t" a tab, "\\" a backslash; the
  // last unit is never read as an escape.
  void WriteText(WStringView AText, const TKVStyleFont* AFont, bool Flush = false);
  // Flushes, writes AParagraph and keeps a copy for the entry's further paragraphs.
  void WriteParagraph(const TKVStyleLayoutParagraph& AParagraph);
  // A further paragraph of the entry: at the hanging position, no outdent.
  void WriteSubsequentParagraph();
  void FlushProducerBuffer() { DoWriteText(WStringView(), nullptr, true); }
  // Kinds without a writer of their own write nothing.
  void DoWriteField(TFmtReference& ARef, const TFmtRefGroup& AGroup, TKVStyleTemplateField& Field);
  // The registered writer, else the value through the text writer.
  void DoWriteKVField(TFmtReference& ARef, TKVStyleTemplateField& Field);
  // AFieldValue, or the field's value combined with its translated companion;
  // then with the reference's styled runs of that field as inline tags.
  WString GetFormatedValueWithReference(TFmtReference& ARef, const WString& AFieldName, const WString& AFieldValue);
  void DoWriteKVFieldPages(TFmtReference& ARef, TKVStyleTemplateField& Field);
  // The formatted names, separators never in small capitals, then the et-al.
  // text when AbbrevSetting is enabled. Font's small capitals are restored.
  void DoWritePersonNames(TFmtPersonNames& Names, TKVStyleFont& Font, bool IsSmallCaps,
                          const TKVStyleAuthorAbbrev& AbbrevSetting);
  // The same, ending with AbbrevSetting's own et-al. text.
  void DoWriteTranslatePersonNames(TFmtPersonNames& Names, TKVStyleFont& Font, bool IsSmallCaps,
                                   const TKVStyleAuthorAbbrev& AbbrevSetting);

  // The layer of ARef's language ("Chinese" for a CJK title) and the other one.
  void SwitchStyleLayer(const TFmtReference* ARef);
  void DoStyleLayerTemplateFields();
  void DoAnonymousWorks(TFmtReference& ARef);
  void DoPageNumbering(TFmtReference& ARef);
  void DoVolumeNumbering(TFmtReference& ARef);
  void DoReplacePublisher(TFmtReference& ARef);
  // Raises "Assertion failure" for a mirror group without its main group.
  void DoBibNumberingsContinuous();
  void DoBibNumberingsPerPage();

  WString FBufferedText;
  TKVStyleFont FBufferedFont;
  TMarkedFields FMarkedFields;
  bool FOutputTranslated = false;
  TKVStyleLayoutParagraph FPrevParagraph;
  TKVStyleLayer* FStyleLayer = nullptr;
  TKVStyleLayer* FOtherStyleLayer = nullptr;
  // The layout-start fields hold a bibliography number.
  bool FStyleHasBibNum = false;
  // Digits of the largest bibliography number.
  int32_t FMaxBibNumLength = 0;

 private:
  void DoWritePersonNameItems(TFmtPersonNames& Names, TKVStyleFont& Font, bool IsSmallCaps);

  TCustomHashMap<TKVFieldWriterHashKind> FKVFieldHashes{1021};
  TFmtRefGroups* FGroups = nullptr;
  TKVCustomProducer* FProducer = nullptr;
};

// A formatter kind as the document layer keeps it.
using TKVFormaterClass = std::unique_ptr<TKVCustomFormater> (*)();
template <class T>
std::unique_ptr<TKVCustomFormater> NewFormater() {
  return Create<T>();
}

// True when ATemplate holds a bibliography-number field; the index of the
// first one goes to PIndex when given.
bool FieldsHasBibNumber(const TKVStyleTemplateFields& ATemplate, int32_t* PIndex = nullptr);

}  // namespace zv
