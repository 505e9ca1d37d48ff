/*
 * Wraps a POSIX file descriptor in a stream whose failures become exceptions carrying the system's
 * error text. Constructors get the descriptor from OpenHandle, which reports failure by -1 and
 * errno, so the raising and the silent stream can share it. The stream owns the descriptor until
 * Close or the destructor, and -1 marks that it holds none. Failed system calls leave their reason
 * in errno, which has to be read before another call changes it.
 */
#include "core/files/wide_file_stream.h"

#include "core/files/file_utils.h"
#include "core/runtime/exceptions.h"
#include "core/runtime/format.h"
#include "core/runtime/text_conv.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <string>
#include <system_error>

namespace zv {

namespace {

WString SystemErrorText(int Error) { return Utf8ToW(std::generic_category().message(Error)); }

// Error texts name the file as an absolute path.
WString FullPath(const WString& FileName) {
  if (!FileName.empty() && FileName.front() == u'/') return FileName;
  std::string Cwd(PATH_MAX, '\0');
  if (!::getcwd(Cwd.data(), Cwd.size())) return FileName;
  return Utf8ToW(Cwd.c_str()) + u"/" + FileName;
}

// fmCreate empties a file that is already there, so it is picked just for a missing one.
uint16_t ChooseMode(const WString& FileName) {
  return WideFileExists(FileName) ? fmOpenReadWrite : fmCreate;
}

}  // namespace

bool WriteFully(const TWriteCall& Write, int Handle, const void* Buffer, size_t Count) {
  const auto* In = static_cast<const char*>(Buffer);
  size_t Done = 0;
  while (Done < Count) {
    // After a short write the next call resumes at the first byte not taken: with Count 10 and 4
    // bytes accepted, it gets In + 4 and 6.
    const ssize_t N = Write(Handle, In + Done, Count - Done);
    if (N < 0 && errno == EINTR) continue;
    if (N < 0) return false;
    // A zero-byte write would loop forever; the device took nothing.
    if (N == 0) {
      errno = ENOSPC;
      return false;
    }
    Done += static_cast<size_t>(N);
  }
  return true;
}

void RaiseOpenError(const WString& FileName, bool Create, int Error) {
  const WString Text = SystemErrorText(Error);
  if (Create) throw EFCreateError(Format(u"Cannot create file \"%s\". %s", {FullPath(FileName), Text}));
  throw EFOpenError(Format(u"Cannot open file \"%s\". %s", {FullPath(FileName), Text}));
}

// Error arrives by value, so a getcwd in FullPath that sets errno cannot alter the code reported.
void RaiseFileError(const WString& FileName, const char16_t* Action, int Error) {
  throw EInOutError(Format(u"Cannot %s file \"%s\". %s", {Action, FullPath(FileName), SystemErrorText(Error)}),
                    Error);
}

int TWideFileStream::OpenHandle(const WString& FileName, uint16_t Mode) {
  std::string Native;
  if (!TryNativePath(FileName, Native)) {
    errno = EINVAL;
    return -1;
  }
  if (Mode == fmCreate) return ::open(Native.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  static constexpr int kAccess[4] = {O_RDONLY, O_WRONLY, O_RDWR, O_RDWR};
  // The two low bits of Mode pick the access, which keeps the index within the table; fmCreate
  // would give 0, read-only, and is therefore handled above.
  return ::open(Native.c_str(), kAccess[Mode & 3] | O_CLOEXEC);
}

TWideFileStream::TWideFileStream(const WString& FileName, uint16_t Mode)
    : FHandle(OpenHandle(FileName, Mode)), FFileName(FileName) {
  if (FHandle < 0) RaiseOpenError(FileName, Mode == fmCreate, errno);
}

TWideFileStream::TWideFileStream(const WString& FileName)
    : TWideFileStream(FileName, ChooseMode(FileName)) {}

TWideFileStream::TWideFileStream(int Handle) : FHandle(Handle) {}

TWideFileStream::~TWideFileStream() {
  if (FHandle >= 0) ::close(FHandle);
}

void TWideFileStream::RaiseLastError(const char16_t* Action) const { RaiseFileError(FFileName, Action, errno); }

int64_t TWideFileStream::Size() const {
  struct stat Info {};
  if (::fstat(FHandle, &Info) != 0) RaiseLastError(u"read");
  return Info.st_size;
}

void TWideFileStream::SetSize(int64_t NewSize) {
  if (::ftruncate(FHandle, NewSize) != 0) RaiseLastError(u"truncate");
  // ftruncate leaves the position alone: after a cut from 100 to 10 bytes, a write still at 100
  // would leave a gap of zeros.
  Seek(NewSize, soBeginning);
}

int64_t TWideFileStream::Seek(int64_t Offset, TSeekOrigin Origin) {
  // Indexed by TSeekOrigin, so the order here has to follow that enum.
  static constexpr int kWhence[3] = {SEEK_SET, SEEK_CUR, SEEK_END};
  const off_t Result = ::lseek(FHandle, Offset, kWhence[Origin]);
  if (Result < 0) RaiseLastError(u"seek in");
  return Result;
}

size_t TWideFileStream::Read(void* Buffer, size_t Count) {
  auto* Out = static_cast<char*>(Buffer);
  size_t Done = 0;
  while (Done < Count) {
    const ssize_t N = ::read(FHandle, Out + Done, Count - Done);
    if (N < 0 && errno == EINTR) continue;
    if (N < 0) RaiseLastError(u"read");
    if (N == 0) break;
    Done += static_cast<size_t>(N);
  }
  return Done;
}

void TWideFileStream::ReadBuffer(void* Buffer, size_t Count) {
  if (Read(Buffer, Count) != Count)
    throw EInOutError(Format(u"Cannot read file \"%s\". The file is shorter than expected", {FullPath(FFileName)}),
                      EIO);
}

void TWideFileStream::WriteBuffer(const void* Buffer, size_t Count) {
  if (!WriteFully(::write, FHandle, Buffer, Count)) RaiseLastError(u"write");
}

void TWideFileStream::Close() {
  if (FHandle < 0) return;
  const int Handle = FHandle;
  // Cleared before the call so that the destructor does not close the same number again when this
  // raises; by then it may belong to another open file.
  FHandle = -1;
  if (::close(Handle) != 0) RaiseLastError(u"close");
}

// The base is built first, so Handle() already has the result when FHandleValid is set; the flag
// keeps that value after Close.
TSilentWideFileStream::TSilentWideFileStream(const WString& FileName, uint16_t Mode)
    : TWideFileStream(OpenHandle(FileName, Mode)), FHandleValid(Handle() >= 0) {}

TSilentWideFileStream::TSilentWideFileStream(const WString& FileName)
    : TSilentWideFileStream(FileName, ChooseMode(FileName)) {}

}  // namespace zv
