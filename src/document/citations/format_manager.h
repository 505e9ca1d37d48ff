#pragma once
// TFormatManager: the base of the citation, bibliography and report managers
// of a formatting system: the format protocol, each step taken with the
// style's layer format switched to the system's kind first.

#include "document/citations/format_manager_env.h"
#include "document/citations/formatable.h"

namespace zv {

class TKVOleDocument;

class TFormatManager : public TFormatable {
 public:
  // AEnv (the formatting system owning the manager) must be fully built and outlive it.
  explicit TFormatManager(IFormatManagerEnvironment& AEnv) : FEnv(AEnv) {}

  void DoFormatEx() override;
  void DoOutputEx() override;

  IFormatManagerEnvironment& Env() const { return FEnv; }
  TKVOleDocument& OleDoc() const { return FEnv.GetOleDoc(); }

 protected:
  IFormatManagerEnvironment& FEnv;
};

}  // namespace zv
