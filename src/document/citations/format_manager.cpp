/*
 * Formatting switches the layer format only while the manager is enabled; output switches it even
 * when disabled.
 */
#include "document/citations/format_manager.h"

namespace zv {

void TFormatManager::DoFormatEx() {
  if (Enabled()) FEnv.ActivateCorrespondingStyleLayerFormatType();
  TFormatable::DoFormatEx();
}

void TFormatManager::DoOutputEx() {
  FEnv.ActivateCorrespondingStyleLayerFormatType();
  TFormatable::DoOutputEx();
}

}  // namespace zv
