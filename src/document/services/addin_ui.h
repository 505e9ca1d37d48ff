#pragma once
// IAddinUI: the dialogs the commands open (citation editors, reference picker,
// format and preference dialogs) and the progress display, as the document
// layer and the commands call them. The add-in object owns the one
// implementation; the document registry only points at it.

#include "core/runtime/guid.h"

#include <cstdint>

namespace zv {

class TCitation;
class TFmtRefGroups;
class TKVDocument;

// Every operation runs on the GUI thread. A show operation answers true when
// the user confirmed.
class IAddinUI {
 public:
  virtual ~IAddinUI() = default;

  virtual void CloseProgress() = 0;
  virtual bool ShowEditCommentForm(TCitation& Citation) = 0;
  virtual bool ShowEditGroupForm(TCitation& Citation, bool EnableSecondTemplates) = 0;
  // The command reports this dialog's end to the protocol object itself.
  virtual bool ShowEditReferenceForm(TCitation& Citation, bool EnableSecondTemplates) = 0;
  virtual bool ShowFormatForm(TKVDocument& Document) = 0;
  virtual bool ShowPreferenceForm(TKVDocument& Document) = 0;
  // UID receives the reference picked from Groups.
  virtual bool ShowSelectReferenceForm(TFmtRefGroups& Groups, TGUID& UID) = 0;
  virtual void UpdateProgress(int32_t Total, int32_t Current) = 0;
};

}  // namespace zv
