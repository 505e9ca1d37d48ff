#include "document/citations/formatable.h"

namespace zv {

void TFormatable::DoFormatEx() {
  if (!FEnabled) return;
  FPrepareFailed = false;
  FFormatSuccess = false;
  try {
    FFormatSuccess = DoFormat();
  } catch (const EPrepareFailed&) {
    FPrepareFailed = true;
  }
}

void TFormatable::DoOutputEx() {
  if (FEnabled && !FPrepareFailed) DoOutput();
}

bool TFormatable::Format() {
  DoFormatEx();
  DoOutputEx();
  // a disabled object reports no success of an earlier run
  return FEnabled && FFormatSuccess && !FPrepareFailed;
}

}  // namespace zv
