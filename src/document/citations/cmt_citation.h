#pragma once
// TCmtCitation: a comment citation (field tag "ZV.Cmt"): one note record in
// one group, the comment's text written once into the field when inserted,
// and the field data document with the root "Comment".

#include "document/citations/citation.h"

namespace zv {

class TCmtCitation : public TCitation {
 public:
  using TCitation::TCitation;

  // Writes the text given at insertion (Param) into the field as plain text,
  // once; false when there is none.
  bool WriteParam();

 protected:
  bool DoFormatCitation() override { return true; }
  // Raises EReferencesPayload when the data does not hold exactly one note.
  void DoLoadData(TXmlNode Root) override;
  void DoLoadCached(const TKVCitationData& Data) override;
  WString DoOutputCitation() override;
  void DoSaveData(TXmlNode Root) override;
  WString GetDocRootName() const override { return u"Comment"; }
  bool GetHandleGroups() override { return false; }
  bool GetHandleMirrorGroups() override;
};

}  // namespace zv
