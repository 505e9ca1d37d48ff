/*
 * Formats a set of references with a style and sends the result to a file or the clipboard.
 * SetStyleName loads the style, GetFormatted runs a bibliography or citation formatter over one
 * group per reference, and the text stays in FFormatted until DoExportData hands it on. The style
 * therefore has to be set before the export, which otherwise returns false.
 */
#include "format/formatters/exporters.h"

#include "core/files/file_utils.h"
#include "core/protocol/pub_utils.h"
#include "core/runtime/exceptions.h"
#include "core/runtime/text.h"
#include "core/runtime/text_conv.h"
#include "format/formatters/citation_formater.h"
#include "format/formatters/endnote_formater.h"
#include "format/refs/fmt_ref_group.h"
#include "model/config/cfg_file_info_matrix.h"

namespace zv {

namespace {

// One group per reference, in order.
void OneGroupPerReference(const TFmtReferences& Refs, TFmtRefGroups& Groups) {
  for (int32_t I = 0; I < Refs.Count(); ++I)
    Groups.Add(std::make_unique<TFmtRefGroup>()).References().AddItem(Refs.Items(I));
}

// The result of a whole run of AFormater, empty when it formatted nothing.
WString RunFormater(TKVCustomFormater& AFormater, TStyleConfigFile& AStyle, TFmtRefGroups& AGroups,
                    TKVCustomProducer& AProducer) {
  AFormater.FStyle = &AStyle;
  AFormater.SetGroups(&AGroups);
  AFormater.SetProducer(&AProducer);
  // The result is fetched here, while the groups, the formatter and the producer all still exist.
  return AFormater.Execute() ? AFormater.GetResult() : WString();
}

}  // namespace

TKVExporter::TKVExporter(const TReferences& AItems) {
  // The test is on the list's dynamic type: references already in formatting form are added
  // directly, and only plain ones are converted.
  if (const auto* Formatted = dynamic_cast<const TFmtReferences*>(&AItems)) {
    FItems = std::make_unique<TFmtReferences>(false, false);
    FItems->AddItems(*Formatted);
    return;
  }
  FItems = std::make_unique<TFmtReferences>(true, false);
  ReferencesToFmtReferences(&AItems, FItems.get());
}

bool TKVExporter::DoExportData() { throw EAbstractError(); }

void TKVExporter::SetDestFileName(const WString& Value) {
  FDestFileName = Value;
  // Upper case lets DoExportData recognise ".rtf" and ".Rtf" with a single comparison.
  FDestFileExt = AsciiUpperCase(WideExtractFileExt(Value));
}

void TKVRefsFormatExporter::SetStyleName(const WString& AValue) {
  const TCfgFileInfoMatrix& Styles = CfgFileInfoMatrix(cftStyle);
  bool IsUser = false;
  // An existing file path wins over a style name of the same spelling.
  if (!AValue.empty() && WideFileExists(AValue))
    FStyleName = AValue;
  else if (Styles.FileExists(AValue, &IsUser))
    FStyleName = Styles.FileName(AValue, IsUser);
  else
    FStyleName.clear();
  // A style loaded earlier stays in FStyle when the new name is not found, so the exports test the
  // name as well as the style.
  if (FStyleName.empty() || !WideFileExists(FStyleName)) return;
  if (!FStyle) FStyle = Create<TStyleConfigFile>();
  FStyle->LoadFromFile(FStyleName);
}

void TKVRefsFormatExporter::GetFormatted(TKVCustomProducer* AProducer) {
  // Without a producer or a style FFormatted keeps its former value.
  if (!AProducer || !FStyle) return;
  switch (FormatType) {
    case ftBib:
      FFormatted = BibliographyOfReferences(*AProducer);
      return;
    case ftCit:
      FFormatted = CitationOfReferences(*AProducer);
      return;
  }
  // Reached only with a FormatType outside the two cases.
  KV_ASSERT(false);
}

WString TKVRefsFormatExporter::BibliographyOfReferences(TKVCustomProducer& AProducer) {
  if (FItems->Count() == 0) return WString();
  TFmtRefGroups Groups(true);
  OneGroupPerReference(*FItems, Groups);
  const std::unique_ptr<TEndnoteFormater> Formater = Create<TEndnoteFormater>();
  // The text is the entries alone: no title, and paragraphs only between entries.
  Formater->FOmitParaLayout = true;
  return RunFormater(*Formater, *FStyle, Groups, AProducer);
}

WString TKVRefsFormatExporter::CitationOfReferences(TKVCustomProducer& AProducer) {
  if (FItems->Count() == 0) return WString();
  TFmtRefGroups Groups(true);
  OneGroupPerReference(*FItems, Groups);
  for (int32_t I = 0; I < Groups.Count(); ++I) Groups.Items(I).Index = 0;
  const std::unique_ptr<TCitationFormater> Formater = Create<TCitationFormater>();
  // The formatter gets a plain pointer; FItems belongs to the exporter and outlives this local
  // formatter.
  Formater->FReferences = FItems.get();
  return RunFormater(*Formater, *FStyle, Groups, AProducer);
}

bool TKVRefsFmtFileExporter::DoExportData() {
  if (StyleName().empty() || !HasStyle() || FDestFileName.empty()) return false;
  const bool IsRtf = FDestFileExt == u".RTF";
  // Any extension other than RTF, or none, gives plain text.
  std::unique_ptr<TKVCustomProducer> Producer =
      IsRtf ? NewProducer<TKVRtfProducer>() : NewProducer<TKVTextProducer>();
  GetFormatted(Producer.get());
  // RTF is an ASCII-based format that has to begin with its own header, so the caller's encoding
  // and byte order mark apply only to plain text.
  if (IsRtf) return KVStrToFileWWithEncodingType(FDestFileName, fetANSI, Formatted(), false);
  return KVStrToFileWWithEncodingType(FDestFileName, EncodeType, Formatted(), EncodeBOM);
}

bool TKVRefsFmtClipboardExporter::DoExportData() {
  if (StyleName().empty() || !HasStyle()) return false;
  TKVRtfProducer Rtf;
  GetFormatted(&Rtf);
  // The producer's wide string is converted to UTF-8 bytes for the clipboard call, whose outcome
  // does not affect the returned true.
  RTFToClipboard(WToUtf8(Formatted()));
  return true;
}

}  // namespace zv
