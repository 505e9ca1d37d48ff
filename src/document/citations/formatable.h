#pragma once
// TFormatable: the format protocol that citations, footnotes, managers and
// formatting systems share: prepare and format, then output, each step
// skipped while the object is disabled.

#include "core/runtime/exceptions.h"

namespace zv {

// Raised by a DoFormat whose preparation failed: the object's output is
// skipped and Format answers false; the command goes on.
class EPrepareFailed : public EKV {
 public:
  using EKV::EKV;
};

class TFormatable {
 public:
  TFormatable() = default;
  TFormatable(const TFormatable&) = delete;
  TFormatable& operator=(const TFormatable&) = delete;
  virtual ~TFormatable() = default;

  // Formats unless disabled; EPrepareFailed is swallowed, anything else passes on.
  virtual void DoFormatEx();
  // Outputs unless disabled or the preparation failed.
  virtual void DoOutputEx();
  // Both steps; true when enabled, formatting succeeded and the preparation did not fail.
  virtual bool Format();

  // The owner switches it off: a disabled object neither formats nor outputs.
  bool Enabled() const { return FEnabled; }
  void SetEnabled(bool Value) { FEnabled = Value; }
  bool FormatSuccess() const { return FFormatSuccess; }
  bool PrepareFailed() const { return FPrepareFailed; }

 protected:
  virtual bool DoFormat() { return false; }
  virtual void DoOutput() {}

 private:
  bool FEnabled = true;
  bool FFormatSuccess = false;
  bool FPrepareFailed = false;
};

}  // namespace zv
