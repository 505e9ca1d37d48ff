#pragma once
// TRefCitation: a reference citation (field tag "ZV.Ref"): its groups written
// by the in-text formatter (and as footnotes with a footnote style), each
// reference's options of this citation, and the field data document with the
// root "Citation" (attribute "SecTmpl" for the secondary templates).

#include "document/citations/citation.h"
#include "document/citations/plain_text_producer.h"

#include <memory>

namespace zv {

class TRefCitation : public TCitation {
 public:
  // The producer comes from the container's document.
  TRefCitation(ICitationContainer& Container, TKVOleField& Field);

  // The container prepares the formatting of all its citations first.
  bool Format() override;

  // Every format and save restores this citation's options into the shared
  // references first, so that another citation's never show in it.
  void ExtraInfosAdd(const TFmtReferences& Refs) override;
  void ExtraInfosBackup() override;
  void ExtraInfosClear() override { FExtraInfos.clear(); }
  void ExtraInfosRestore() override;
  const TCitationExtraInfos& ExtraInfos() const { return FExtraInfos; }

  // The groups' order: by appearance with the bibliography's fields for a
  // footnote style, else by the citation settings. Nothing without the
  // formatter's style.
  void Sort();

  // Format with the style's secondary citation templates; set by the citation editors.
  bool FUseSecondaryTemplates = false;
  // Set by the citation editors' Update button; kept with the citation, not read here.
  bool FDoUpdate = false;

 protected:
  bool DoFormatCitation() override;
  void DoLoadData(TXmlNode Root) override;
  void DoLoadCached(const TKVCitationData& Data) override;
  WString DoOutputCitation() override;
  void DoSaveData(TXmlNode Root) override;
  WString GetDocRootName() const override { return u"Citation"; }
  // The style groups references.
  bool GetHandleGroups() override;
  // Always without footnotes; with them only when consecutive references are omitted.
  bool GetHandleMirrorGroups() override;

 private:
  TCitationExtraInfos FExtraInfos;
  TCitationFormater& FFormater;
  std::unique_ptr<TKVPlainTextRecorder> FProducer;
};

}  // namespace zv
