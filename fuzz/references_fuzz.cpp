// The references payload read against a small set of field definitions; a
// payload that reads is written and read again to the same text.
#include "core/files/file_io.h"
#include "core/files/paths.h"
#include "core/runtime/exceptions.h"
#include "core/runtime/text_conv.h"
#include "model/items/references.h"
#include "support/test_env.h"
#include "fuzz_env.h"

namespace zv {
namespace {

void Run(const uint8_t* Data, size_t Size) {
  TReferences Refs(true, true);
  try {
    Refs.LoadFromXML(fuzz::Text(Data, Size), false);
  } catch (const EKV&) {
    return;
  }
  const WString Written = Refs.SaveToXML();
  TReferences Again(true, true);
  Again.LoadFromXML(Written, false);
  if (Again.SaveToXML() != Written) __builtin_trap();
}

}  // namespace
}  // namespace zv

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  zv::fuzz::Environment();
  zv::KVStrToFile8(zv::ConfigPath() + u"FieldDefsSys.dat",
                   zv::UTF8DecodeEx(zv::test::ReadFixture("items/FieldDefsSys.xml")), true);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  zv::Run(Data, Size);
  return 0;
}
