// The references payload, read against the environment's field definitions; a
// payload that reads is written, and what the system wrote reads back to the
// same text.
#include "core/runtime/exceptions.h"
#include "model/items/references.h"
#include "fuzz_env.h"

namespace zv {

namespace {

WString Rewritten(const WString& Payload) {
  TReferences Refs(true, true);
  Refs.LoadFromXML(Payload, false);
  return Refs.SaveToXML();
}

}  // namespace

void fuzz::Run(const uint8_t* Data, size_t Size) {
  WString Written;
  try {
    Written = Rewritten(fuzz::Text(Data, Size));
  } catch (const EKV&) {
    return;
  }
  // Characters XML cannot hold are left out when written, which can empty a
  // detail that reading then drops: the text settles from its second writing on.
  const WString Settled = Rewritten(Written);
  if (Rewritten(Settled) != Settled) __builtin_trap();
}

}  // namespace zv
