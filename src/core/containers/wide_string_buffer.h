#pragma once
// An append-only UTF-16 buffer for joining many small pieces; it grows by at
// least SizeDelta units at a time, and at least doubles once past 64 KiB.

#include "core/runtime/wstring.h"

#include <cstdint>
#include <memory>

namespace zv {

class TWideStringBuffer {
 public:
  TWideStringBuffer() = default;
  TWideStringBuffer(const TWideStringBuffer&) = delete;
  TWideStringBuffer& operator=(const TWideStringBuffer&) = delete;

  void Add(const char16_t* S, int32_t Count);
  void Add(WStringView S) { Add(S.data(), static_cast<int32_t>(S.size())); }
  WString AsString() const { return FStart ? WString(FStart.get(), FLength) : WString(); }
  // Frees the block.
  void Clear();

  int32_t SizeDelta() const { return FSizeDelta; }
  void SetSizeDelta(int32_t Value) { FSizeDelta = Value; }
  int32_t Capacity() const { return FCapacity; }
  int32_t Length() const { return FLength; }

 private:
  std::unique_ptr<char16_t[]> FStart;
  int32_t FLength = 0;
  int32_t FCapacity = 0;
  int32_t FSizeDelta = 2048;
};

}  // namespace zv
