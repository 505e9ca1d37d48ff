#pragma once
// Export of references formatted by a named style, as a bibliography or as one
// in-text citation: into a file (RTF for a ".rtf" name, plain text otherwise)
// or as the RTF of the paste file. Nothing in the host offers it yet: a caller
// takes style names from the style lists and the destination from the user.
// The spreadsheet exporter exports nothing.

#include "core/files/text_encoding.h"
#include "core/runtime/enum_names.h"
#include "core/runtime/wstring.h"
#include "format/output/producers.h"
#include "format/refs/fmt_reference.h"
#include "model/style/style_config_file.h"

#include <cstdint>
#include <memory>

namespace zv {

ZV_ENUM(TKVFormatType, uint8_t, ftBib, ftCit)

class TKVExporter {
 public:
  // Formatted references are shared; other references are copied into
  // formatted ones that the exporter owns.
  explicit TKVExporter(const TReferences& AItems);
  TKVExporter(const TKVExporter&) = delete;
  TKVExporter& operator=(const TKVExporter&) = delete;
  virtual ~TKVExporter() = default;

  const WString& DestFileName() const { return FDestFileName; }
  // Also keeps the upper-cased extension with its period.
  virtual void SetDestFileName(const WString& Value);
  // Each answers its Do step: false when it did nothing.
  bool BeforeExportData() { return DoBeforeExportData(); }
  bool ExportData() { return DoExportData(); }
  bool AfterExportData() { return DoAfterExportData(); }

  bool EncodeBOM = true;
  TKVFileEncodingType EncodeType = fetANSI;

 protected:
  // Raises EAbstractError when a subclass calls it.
  virtual bool DoExportData() = 0;
  virtual bool DoBeforeExportData() = 0;
  virtual bool DoAfterExportData() = 0;

  std::unique_ptr<TFmtReferences> FItems;
  WString FDestFileName;
  WString FDestFileExt;
};

// The base of the exporters of references: nothing to do before or after the
// export, and no export of its own (EAbstractError).
class TKVReferencesExporter : public TKVExporter {
 public:
  using TKVExporter::TKVExporter;

 protected:
  bool DoExportData() override { return TKVExporter::DoExportData(); }
  bool DoBeforeExportData() override { return false; }
  bool DoAfterExportData() override { return false; }
};

// A spreadsheet of the references: exports nothing.
class TKVXLSReferencesExporter : public TKVReferencesExporter {
 public:
  using TKVReferencesExporter::TKVReferencesExporter;

 protected:
  bool DoExportData() override { return false; }
};

class TKVRefsFormatExporter : public TKVReferencesExporter {
 public:
  using TKVReferencesExporter::TKVReferencesExporter;

  const WString& StyleName() const { return FStyleName; }
  // An existing file, else the file of a style of that name in the system or
  // the user style folder, else nothing; a file found is loaded (the style is
  // made once). Raises EKVConfigFile for a file that is no style.
  void SetStyleName(const WString& AValue);
  // The bibliography or the in-text citation of the references in AProducer's
  // form; nothing without a producer or a style. Raises "Assertion failure"
  // for another format type.
  void GetFormatted(TKVCustomProducer* AProducer);
  const WString& Formatted() const { return FFormatted; }
  bool HasStyle() const { return FStyle != nullptr; }

  TKVFormatType FormatType = ftBib;

 private:
  WString BibliographyOfReferences(TKVCustomProducer& AProducer);
  WString CitationOfReferences(TKVCustomProducer& AProducer);

  WString FStyleName;
  std::unique_ptr<TStyleConfigFile> FStyle;
  WString FFormatted;
};

// Into DestFileName: RTF for a ".RTF" extension (any case), else text in
// EncodeType with a byte order mark when EncodeBOM. False without a style, a
// destination or a known encoding; raises EFCreateError when the file cannot
// be written.
class TKVRefsFmtFileExporter : public TKVRefsFormatExporter {
 public:
  using TKVRefsFormatExporter::TKVRefsFormatExporter;

 protected:
  bool DoExportData() override;
};

// The RTF into the data root's paste file. False without a style.
class TKVRefsFmtClipboardExporter : public TKVRefsFormatExporter {
 public:
  using TKVRefsFormatExporter::TKVRefsFormatExporter;

 protected:
  bool DoExportData() override;
};

}  // namespace zv
