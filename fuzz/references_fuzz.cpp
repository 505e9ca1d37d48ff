// The references payload, read against the environment's field definitions; a
// payload that reads is written and read again to the same text.
#include "core/runtime/exceptions.h"
#include "model/items/references.h"
#include "fuzz_env.h"

namespace zv {

void fuzz::Run(const uint8_t* Data, size_t Size) {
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

}  // namespace zv
