// A settings file, enciphered as the configuration folder holds it, read by the
// settings class its first byte picks; settings that load are saved again.
#include "core/runtime/exceptions.h"
#include "model/settings/addin_config.h"
#include "model/settings/sys_config.h"
#include "model/settings/template_info.h"
#include "fuzz_env.h"

#include <memory>

namespace zv {
namespace {

std::unique_ptr<TKVCustomConfig> Settings(uint8_t Kind) {
  switch (Kind % 3) {
    case 0: return std::make_unique<TKVConfigAddinUser>();
    case 1: return std::make_unique<TKVConfigSys>();
    default: return std::make_unique<TKVConfigTemplateInfo>();
  }
}

}  // namespace

void fuzz::Run(const uint8_t* Data, size_t Size) {
  if (Size == 0) return;
  const std::unique_ptr<TKVCustomConfig> Config = Settings(Data[0]);
  const WString File = fuzz::DataFile("Config/Fuzz.dat", fuzz::Bytes(Data + 1, Size - 1), true);
  try {
    Config->LoadFromFile(File);
    if (Config->LoadSuccess()) Config->SaveToFile(File);
  } catch (const EKV&) {
  }
}

}  // namespace zv
