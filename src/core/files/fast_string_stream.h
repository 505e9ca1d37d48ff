#pragma once
// An in-memory byte stream with readers and writers for byte strings and UTF-16
// strings; it grows to the needed end plus SizeDelta bytes, and at least
// doubles once past 64 KiB.

#include "core/files/wide_file_stream.h"
#include "core/runtime/exceptions.h"
#include "core/runtime/wstring.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace zv {

// A position, count or range the stream cannot honour.
class EStreamError : public EKV {
 public:
  using EKV::EKV;
};

class TFastStringStream {
 public:
  TFastStringStream() = default;
  explicit TFastStringStream(std::string_view AString);
  explicit TFastStringStream(WStringView AString);
  TFastStringStream(const TFastStringStream&) = delete;
  TFastStringStream& operator=(const TFastStringStream&) = delete;

  int64_t GetSize() const { return FSize; }
  // Capacity becomes NewSize + SizeDelta; new bytes are zero; a position past
  // NewSize moves to it.
  void SetSize(int64_t NewSize);
  // Copies up to Count bytes from the position; 0 at or past the end.
  int64_t Read(void* Buffer, int64_t Count);
  // Writes exactly Count bytes at the position; a gap after the data is zero-filled.
  int64_t Write(const void* Buffer, int64_t Count);
  // Exactly Count bytes, or EStreamError.
  void ReadBuffer(void* Buffer, int64_t Count);
  void WriteBuffer(const void* Buffer, int64_t Count) { Write(Buffer, Count); }
  // The new position; from the end it counts from the size. A position below
  // 0 or beyond 32 bits is refused.
  int64_t Seek(int64_t Offset, TSeekOrigin Origin);
  int64_t Size() const { return FSize; }

  // Any stream with Seek, Size and ReadBuffer / WriteBuffer (file streams, this class).
  template <typename Stream>
  void LoadFromStream(Stream& AStream);
  // Writes the data at AStream's position; this stream's position is unchanged.
  template <typename Stream>
  void SaveToStream(Stream& AStream) const {
    if (FSize > 0) AStream.WriteBuffer(FStart.get(), FSize);
  }

  // Moves the ABytes bytes at AFrom so that they start at ATo; the bytes in
  // between shift to make room. The position goes to the end.
  void MoveData(int32_t AFrom, int32_t ATo, int32_t ABytes);

  std::string ReadAnsiString(int32_t Count);
  // Count units, or the whole units left.
  WString ReadWideString(int32_t Count);
  void WriteAnsiString(std::string_view AString);
  void WriteUnicodeString(WStringView AString) { WriteWideString(AString); }
  void WriteWideString(WStringView AString);

  int32_t Capacity() const { return FCapacity; }
  // Keeps the leading bytes and the position's offset (clamped to NewSize);
  // a capacity below the size is refused.
  void SetCapacity(int32_t NewSize);
  int32_t SizeDelta() const { return FSizeDelta; }
  void SetSizeDelta(int32_t Value);
  int32_t Position() const { return FPosition; }
  void SetPosition(int32_t Value);

  std::string GetDataAnsiString() const;
  WString GetDataUnicodeString() const { return GetDataWideString(); }
  WString GetDataWideString() const;
  // Null until the first growth.
  const uint8_t* Memory() const { return FStart.get(); }

 private:
  void EnsureSize(int64_t Count);
  int32_t CheckedEnd(int64_t Start, int64_t Count) const;

  std::unique_ptr<uint8_t[]> FStart;
  int32_t FPosition = 0;
  int32_t FCapacity = 0;
  int32_t FSize = 0;
  int32_t FSizeDelta = 2048;
};

template <typename Stream>
void TFastStringStream::LoadFromStream(Stream& AStream) {
  AStream.Seek(0, soBeginning);
  const int32_t N = CheckedEnd(AStream.Size(), 0);
  const int32_t Capacity = CheckedEnd(N, FSizeDelta);
  // read aside first, so a failed read leaves the old data in place
  auto Block = std::make_unique<uint8_t[]>(Capacity);
  if (N > 0) AStream.ReadBuffer(Block.get(), N);
  FStart = std::move(Block);
  FCapacity = Capacity;
  FSize = N;
  FPosition = 0;
}

}  // namespace zv
