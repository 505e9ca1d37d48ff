// The "index.dat" text of a configuration folder, enciphered as the folder
// holds it: the text form, or a legacy XML index that is rewritten.
#include "core/runtime/exceptions.h"
#include "core/runtime/two_phase.h"
#include "model/config/config_list.h"
#include "fuzz_env.h"

namespace zv {

void fuzz::Run(const uint8_t* Data, size_t Size) {
  const WString File = fuzz::DataFile("index.dat", fuzz::Bytes(Data, Size), true);
  const auto List = Create<TIndependentConfigList>();
  try {
    List->LoadFromFile(File);
    List->Sort();
    List->SaveToFile(File);
  } catch (const EKV&) {
  }
}

}  // namespace zv
