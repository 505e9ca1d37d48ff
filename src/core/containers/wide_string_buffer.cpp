#include "core/containers/wide_string_buffer.h"

#include "core/runtime/exceptions.h"
#include "core/runtime/text.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace zv {

namespace {

// Past this many units (64 KiB) the block at least doubles, so appending stays
// linear however long the text grows; below it, it grows by the size delta.
constexpr int64_t kGeometricFrom = 64 * 1024 / sizeof(char16_t);
constexpr int64_t kMaxUnits = std::numeric_limits<int32_t>::max();

}  // namespace

void TWideStringBuffer::Add(const char16_t* S, int32_t Count) {
  if (Count < 0) throw EKV(u"Invalid buffer count (" + IntToStr(Count) + u")");
  if (FCapacity - FLength <= Count) {
    int64_t Grown = int64_t(FCapacity) + std::max(Count, FSizeDelta);
    if (FCapacity > kGeometricFrom) Grown = std::max(Grown, std::min(int64_t(FCapacity) * 2, kMaxUnits));
    if (Grown > kMaxUnits || Grown < int64_t(FLength) + Count)
      throw EKV(u"Buffer too large (" + IntToStr(Grown) + u")");
    auto Block = std::make_unique<char16_t[]>(Grown);
    if (FLength > 0) std::memcpy(Block.get(), FStart.get(), FLength * sizeof(char16_t));
    FStart = std::move(Block);
    FCapacity = static_cast<int32_t>(Grown);
  }
  if (Count > 0) std::memcpy(FStart.get() + FLength, S, Count * sizeof(char16_t));
  FLength += Count;
}

void TWideStringBuffer::Clear() {
  FStart.reset();
  FLength = 0;
  FCapacity = 0;
}

}  // namespace zv
