#pragma once
// File streams opened by a UTF-16 path over an operating-system handle. Every
// read, write, truncate and close is checked; failures raise EInOutError.

#include "core/runtime/wstring.h"

#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <functional>

namespace zv {

// The platform's mode words; no mode locks the file.
constexpr uint16_t fmOpenRead = 0x0000;
constexpr uint16_t fmOpenWrite = 0x0001;
constexpr uint16_t fmOpenReadWrite = 0x0002;
// Creates the file, or empties an existing one, and opens it for reading and writing.
constexpr uint16_t fmCreate = 0xFF00;

enum TSeekOrigin : uint8_t { soBeginning, soCurrent, soEnd };

// A call with the contract of ::write.
using TWriteCall = std::function<ssize_t(int Handle, const void* Buffer, size_t Count)>;

// Writes all Count bytes through Write, again after an interruption or a short
// write; false with errno set when a call fails (ENOSPC when one takes nothing).
bool WriteFully(const TWriteCall& Write, int Handle, const void* Buffer, size_t Count);

// The streams' own errors, for writers that open their files another way:
// EFCreateError "Cannot create file "%s". %s" when Create, else EFOpenError
// "Cannot open file ...", with the full path and Error's text.
[[noreturn]] void RaiseOpenError(const WString& FileName, bool Create, int Error);
// EInOutError "Cannot <Action> file "%s". %s" with Error as its code.
[[noreturn]] void RaiseFileError(const WString& FileName, const char16_t* Action, int Error);

class TWideFileStream {
 public:
  // Raises EFOpenError "Cannot open file "%s". %s" (EFCreateError "Cannot create
  // file ..." for fmCreate) with the full path and the system's error text.
  TWideFileStream(const WString& FileName, uint16_t Mode);
  // Opens for reading and writing when the file exists, else creates it.
  explicit TWideFileStream(const WString& FileName);
  // Closes without reporting; call Close where a failed close matters.
  ~TWideFileStream();
  TWideFileStream(const TWideFileStream&) = delete;
  TWideFileStream& operator=(const TWideFileStream&) = delete;

  const WString& FileName() const { return FFileName; }
  int Handle() const { return FHandle; }

  int64_t Size() const;
  // Truncates or extends the file to NewSize and moves the position there.
  void SetSize(int64_t NewSize);
  int64_t Seek(int64_t Offset, TSeekOrigin Origin);
  int64_t Position() { return Seek(0, soCurrent); }
  // Reads up to Count bytes; fewer only at the end of the file.
  size_t Read(void* Buffer, size_t Count);
  // Exactly Count bytes or EInOutError.
  void ReadBuffer(void* Buffer, size_t Count);
  void WriteBuffer(const void* Buffer, size_t Count);
  void Close();

 protected:
  // Takes over Handle (which may be -1) without a file name.
  explicit TWideFileStream(int Handle);
  // The handle of FileName opened with Mode, or -1 with errno set.
  static int OpenHandle(const WString& FileName, uint16_t Mode);

 private:
  [[noreturn]] void RaiseLastError(const char16_t* Action) const;

  int FHandle;
  WString FFileName;
};

// Never raises while opening; HandleValid tells whether it worked. Its file name stays empty.
class TSilentWideFileStream : public TWideFileStream {
 public:
  TSilentWideFileStream(const WString& FileName, uint16_t Mode);
  explicit TSilentWideFileStream(const WString& FileName);
  bool HandleValid() const { return FHandleValid; }

 private:
  bool FHandleValid;
};

}  // namespace zv
