#include "core/files/fast_string_stream.h"

#include "core/runtime/text.h"
#include "core/runtime/text_conv.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace zv {

namespace {

constexpr int64_t kMaxSize = std::numeric_limits<int32_t>::max();
// Past this capacity the block at least doubles, so writing a long text in
// small pieces stays linear; below it, it grows to the end plus the size delta.
constexpr int64_t kGeometricFrom = 64 * 1024;

}  // namespace

TFastStringStream::TFastStringStream(std::string_view AString) {
  SetCapacity(CheckedEnd(AString.size(), FSizeDelta));
  if (!AString.empty()) std::memcpy(FStart.get(), AString.data(), AString.size());
  FSize = static_cast<int32_t>(AString.size());
}

TFastStringStream::TFastStringStream(WStringView AString) : TFastStringStream(WToUtf16LEBytes(AString)) {}

int32_t TFastStringStream::CheckedEnd(int64_t Start, int64_t Count) const {
  if (Start < 0 || Count < 0 || Start > kMaxSize - Count)
    throw EStreamError(u"Stream range out of bounds (" + IntToStr(Start) + u", " + IntToStr(Count) + u")");
  return static_cast<int32_t>(Start + Count);
}

void TFastStringStream::SetCapacity(int32_t NewSize) {
  if (NewSize < FSize) throw EStreamError(u"Invalid stream capacity (" + IntToStr(NewSize) + u")");
  auto Block = std::make_unique<uint8_t[]>(NewSize);  // zeroed: no old heap bytes reach a file
  const int32_t Kept = std::min(NewSize, FCapacity);
  if (Kept > 0) std::memcpy(Block.get(), FStart.get(), Kept);
  FStart = std::move(Block);
  FCapacity = NewSize;
  FPosition = std::min(FPosition, NewSize);
}

void TFastStringStream::SetSizeDelta(int32_t Value) {
  if (Value < 0) throw EStreamError(u"Invalid stream size delta (" + IntToStr(Value) + u")");
  FSizeDelta = Value;
}

void TFastStringStream::SetPosition(int32_t Value) {
  if (Value < 0) throw EStreamError(u"Invalid stream position (" + IntToStr(Value) + u")");
  FPosition = Value;
}

void TFastStringStream::SetSize(int64_t NewSize) {
  const int32_t Size = CheckedEnd(NewSize, 0);
  const int32_t Old = FSize;
  FSize = std::min(FSize, Size);
  SetCapacity(CheckedEnd(Size, FSizeDelta));
  if (Size > Old) std::memset(FStart.get() + Old, 0, Size - Old);
  FSize = Size;
  FPosition = std::min(FPosition, Size);
}

void TFastStringStream::EnsureSize(int64_t Count) {
  const int32_t End = CheckedEnd(FPosition, Count);
  if (End <= FSize) return;
  if (End > FCapacity) {
    int64_t Grown = CheckedEnd(End, FSizeDelta);
    if (FCapacity > kGeometricFrom) Grown = std::max(Grown, std::min(int64_t(FCapacity) * 2, kMaxSize));
    SetCapacity(static_cast<int32_t>(Grown));
  }
  // A write that starts past the data leaves a gap; it holds zeros, not stale bytes.
  if (FPosition > FSize) std::memset(FStart.get() + FSize, 0, FPosition - FSize);
  FSize = End;
}

int64_t TFastStringStream::Read(void* Buffer, int64_t Count) {
  CheckedEnd(0, Count);
  if (FPosition >= FSize) return 0;
  const int32_t N = static_cast<int32_t>(std::min<int64_t>(Count, FSize - FPosition));
  if (N > 0) std::memcpy(Buffer, FStart.get() + FPosition, N);
  FPosition += N;
  return N;
}

int64_t TFastStringStream::Write(const void* Buffer, int64_t Count) {
  EnsureSize(Count);
  if (Count > 0) std::memcpy(FStart.get() + FPosition, Buffer, Count);
  FPosition += static_cast<int32_t>(Count);
  return Count;
}

void TFastStringStream::ReadBuffer(void* Buffer, int64_t Count) {
  if (Read(Buffer, Count) != Count) throw EStreamError(u"Stream read error");
}

int64_t TFastStringStream::Seek(int64_t Offset, TSeekOrigin Origin) {
  const int64_t Base = Origin == soBeginning ? 0 : (Origin == soCurrent ? FPosition : FSize);
  if (Offset < -Base || Offset > kMaxSize - Base)
    throw EStreamError(u"Invalid stream position (" + IntToStr(Base) + u" + " + IntToStr(Offset) + u")");
  FPosition = static_cast<int32_t>(Base + Offset);
  return FPosition;
}

void TFastStringStream::MoveData(int32_t AFrom, int32_t ATo, int32_t ABytes) {
  if (ABytes < 1) return;
  if (CheckedEnd(AFrom, ABytes) > FSize || CheckedEnd(ATo, ABytes) > FSize)
    throw EStreamError(u"Stream move out of bounds (" + IntToStr(AFrom) + u", " + IntToStr(ATo) + u", " +
                       IntToStr(ABytes) + u")");
  // A rotation: the block lands at ATo and the bytes it passes shift over by
  // ABytes; nothing outside the two ranges is touched or lost.
  uint8_t* const Data = FStart.get();
  if (ATo <= AFrom)
    std::rotate(Data + ATo, Data + AFrom, Data + AFrom + ABytes);
  else
    std::rotate(Data + AFrom, Data + AFrom + ABytes, Data + ATo + ABytes);
  FPosition = FSize;
}

std::string TFastStringStream::ReadAnsiString(int32_t Count) {
  CheckedEnd(0, Count);
  std::string S(static_cast<size_t>(std::clamp<int64_t>(FSize - FPosition, 0, Count)), '\0');
  Read(S.data(), static_cast<int64_t>(S.size()));
  return S;
}

WString TFastStringStream::ReadWideString(int32_t Count) {
  CheckedEnd(0, Count);
  const int64_t Units = std::clamp<int64_t>((FSize - FPosition) / 2, 0, Count);
  std::string Bytes(static_cast<size_t>(Units * 2), '\0');
  Read(Bytes.data(), static_cast<int64_t>(Bytes.size()));
  return Utf16LEBytesToW(Bytes);
}

void TFastStringStream::WriteAnsiString(std::string_view AString) {
  Write(AString.data(), static_cast<int64_t>(AString.size()));
}

void TFastStringStream::WriteWideString(WStringView AString) {
  const std::string Bytes = WToUtf16LEBytes(AString);
  Write(Bytes.data(), static_cast<int64_t>(Bytes.size()));
}

std::string TFastStringStream::GetDataAnsiString() const {
  return FStart ? std::string(reinterpret_cast<const char*>(FStart.get()), FSize) : std::string();
}

WString TFastStringStream::GetDataWideString() const {
  return FStart ? Utf16LEBytesToW(std::string_view(reinterpret_cast<const char*>(FStart.get()), FSize)) : WString();
}

}  // namespace zv
