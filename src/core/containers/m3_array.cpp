/*
 * Holds the pointers in one block that is replaced whenever the capacity changes, so a pointer
 * taken from M3Array goes stale then. Reads are bounded by the count and writes by the capacity,
 * and a failed check raises EKV before anything changes.
 */
#include "core/containers/m3_array.h"

#include "core/runtime/text.h"

#include <algorithm>

namespace zv {

namespace {

[[noreturn]] void IndexError(int32_t Index) {
  throw EKV(u"List index out of bounds (" + IntToStr(Index) + u")");
}

}  // namespace

int32_t TM3Array::Add(void* Item) {
  if (FCount == fCapacity) SetCapacity(fCapacity + kGrowth);
  FM3Array[FCount] = Item;
  return FCount++;
}

void* TM3Array::Get(int32_t Index) const {
  if (Index < 0 || Index >= FCount) IndexError(Index);
  return FM3Array[Index];
}

void TM3Array::Put(int32_t Index, void* Item) {
  if (Index < 0 || Index >= fCapacity) IndexError(Index);
  FM3Array[Index] = Item;
}

void TM3Array::SetCount(int32_t Value) {
  if (Value < 0) IndexError(Value);
  if (Value > fCapacity) SetCapacity(Value);
  FCount = Value;
}

void TM3Array::SetCapacity(int32_t NewCapacity) {
  if (NewCapacity < FCount) IndexError(NewCapacity);
  TSlots Slots = std::make_unique<void*[]>(NewCapacity);
  // Copies up to the old capacity, not the count, since Put may have filled slots past it; added
  // slots start null.
  std::copy_n(FM3Array.get(), std::min(fCapacity, NewCapacity), Slots.get());
  FM3Array = std::move(Slots);
  fCapacity = NewCapacity;
}

void TM3Array::Clear() {
  FM3Array.reset();
  FCount = 0;
  fCapacity = 0;
}

}  // namespace zv
