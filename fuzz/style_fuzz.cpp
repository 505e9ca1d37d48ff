// A style file's text through TStyleConfigFile, older versions upgraded on the
// way; a style that loads is written out again.
#include "core/runtime/exceptions.h"
#include "core/runtime/two_phase.h"
#include "model/style/style_config_file.h"
#include "fuzz_env.h"

namespace zv {

void fuzz::Run(const uint8_t* Data, size_t Size) {
  const auto Style = Create<TStyleConfigFile>();
  try {
    Style->LoadFromString(fuzz::Text(Data, Size), u"fuzz");
  } catch (const EKV&) {
    return;
  }
  Style->SaveToString(Style->Name());
}

}  // namespace zv
