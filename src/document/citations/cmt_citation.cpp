/*
 * Writes, loads and saves the single note of a comment. A text waiting in FParam reaches the field
 * once, through WriteParam, and DoOutputCitation answers with it only on the call that wrote it.
 * Loading fills a group first and counts the references afterwards.
 */
#include "document/citations/cmt_citation.h"

#include "core/runtime/format.h"
#include "model/style/style_config_file.h"

namespace zv {

bool TCmtCitation::WriteParam() {
  if (FParam.empty()) return false;
  const WString Text = FParam;
  // Text is a copy because FParam is emptied before the write; a repeated call then stops at the
  // check above.
  FParam.clear();
  FField->WriteResult(Text, false);
  FOutputText = Text;
  return true;
}

void TCmtCitation::DoLoadData(TXmlNode Root) {
  LoadRefsAndAddGroup(std::make_unique<TFmtRefGroup>(), Root);
  const int32_t Count = FGroups.RefCount();
  if (Count != 1)
    throw EReferencesPayload(
        zv::Format(u"The comment field %s holds %d notes instead of one", {FField->GetCode(), Count}));
}

// Only data that held one note went into the cache.
void TCmtCitation::DoLoadCached(const TKVCitationData& Data) { LoadCachedGroups(Data); }

WString TCmtCitation::DoOutputCitation() { return WriteParam() ? FOutputText : WString(); }

void TCmtCitation::DoSaveData(TXmlNode Root) {
  if (FGroups.Count() > 0) FGroups.Items(0).References().SaveToXML(Root.NodeNewUnicode(u"References"));
}

bool TCmtCitation::GetHandleMirrorGroups() {
  TStyleConfigFile* Style = FContainer.GetStyle();
  if (Style == nullptr) return false;
  TKVStyleLayer& Layer = Style->GetDefaultLayer();
  // For generated footnotes, repeats are mirrored only when the style omits consecutive ones.
  if (Layer.References.GetGenFootnotes()) return Layer.Comments.Footnotes.Repeated.ConsecutiveRef == scfcrOmit;
  return Layer.Comments.GetGenBib();
}

}  // namespace zv
