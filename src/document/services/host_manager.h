#pragma once
// IHostManager: what the document layer and the commands ask of the reference
// manager (its selection, stored records and single fields, its record editor
// and search window, the style browser), and the process-wide HostManager that
// the host installs at start-up.

#include "core/runtime/exceptions.h"
#include "core/runtime/wstring.h"
#include "format/refs/fmt_reference.h"

#include <cstdint>
#include <memory>
#include <string>

namespace zv {

// A call that needs the reference manager before the host installed one.
class ENoHostManager : public EKV {
 public:
  using EKV::EKV;
};

// An implementation raises its own exceptions; the commands report their messages.
class IHostManager {
 public:
  virtual ~IHostManager() = default;

  virtual int32_t GetNoteSelectionCount() = 0;
  // The number of references selected in the reference manager.
  virtual int32_t GetReferenceSelectionCount() = 0;
  virtual std::string GetSelectedNoteRTF(int32_t Index) = 0;
  // The selected references. The list stays the manager's and is valid until
  // the next call: callers copy what they keep.
  virtual TFmtReferences& GetSelectedReferences() = 0;
  // Brings the reference manager to the front; never fails.
  virtual void Activate() = 0;
  virtual void CloseHost() = 0;
  // Asks the reference manager to open Ref's record in its editor, then refreshes Ref.
  virtual bool EditReference(TFmtReference& Ref) = 0;
  virtual void EnsureHost() = 0;
  // The stored record found by its content; nullptr when there is none.
  virtual TItemPtr<TFmtReference> FindSpecReference(const WString& Author, const WString& Title, int32_t Year) = 0;
  // The stored value of one field of Ref's record; empty when it has none.
  virtual WString GetReferenceField(const TFmtReference& Ref, const WString& FieldName) = 0;
  // The chosen style's name; empty when none was chosen.
  virtual WString SelectStyle() = 0;
  virtual void ShowSearchWindow(const WString& EditorName) = 0;
  virtual void StartHost() = 0;
  // True when the stored record was read into Ref; false leaves Ref as it was.
  virtual bool UpdateReference(TFmtReference& Ref) = 0;
};

// The installed manager, kept until another is installed. Raises
// ENoHostManager while none is installed.
IHostManager& HostManager();
// Installed once at start-up, before the first request (tests install their
// own); nullptr removes it.
void SetHostManager(std::shared_ptr<IHostManager> Manager);

}  // namespace zv
