#pragma once
// TKVBaseApplication: what a document needs of the registry that holds it:
// live formatting, progress, and the mark of a citation insertion in progress.

#include "core/messages/progress.h"

namespace zv {

class TKVBaseApplication : public IProgress {
 public:
  // Automatic formatting is on.
  virtual bool GetLiveFormat() = 0;

  bool CitationUpdating() const { return FCitationUpdating; }
  void SetCitationUpdating(bool Value) { FCitationUpdating = Value; }

 protected:
  bool FCitationUpdating = false;
};

}  // namespace zv
