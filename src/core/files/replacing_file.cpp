#include "core/files/replacing_file.h"

#include "core/files/file_utils.h"
#include "core/runtime/exceptions.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <climits>
#include <ctime>
#include <memory>
#include <random>

namespace zv {

namespace {

constexpr char kTempMark[] = ".zvtmp-";
constexpr size_t kSuffixLength = 6;
// Longer than any save takes: a younger temporary file may be another writer's.
constexpr time_t kLeftoverAge = 60;
constexpr int kMaxLinks = 40;
constexpr int kMaxTries = 100;

// Up to and including the last "/"; empty for a bare name.
std::string FolderOf(const std::string& Path) { return Path.substr(0, Path.rfind('/') + 1); }

std::string NameOf(const std::string& Path) { return Path.substr(Path.rfind('/') + 1); }

// Follows Path while it is a symbolic link; false with errno set when a link
// cannot be read or the chain does not end.
bool ResolveLinks(std::string& Path) {
  for (int Hop = 0; Hop < kMaxLinks; ++Hop) {
    struct stat Info {};
    if (::lstat(Path.c_str(), &Info) != 0 || !S_ISLNK(Info.st_mode)) return true;
    std::string Link(PATH_MAX, '\0');
    const ssize_t N = ::readlink(Path.c_str(), Link.data(), Link.size());
    if (N < 0) return false;
    Link.resize(static_cast<size_t>(N));
    Path = Link.front() == '/' ? Link : FolderOf(Path) + Link;
  }
  errno = ELOOP;
  return false;
}

// The temporary files of Target share this path up to their random suffix.
std::string TempPrefix(const std::string& Target) {
  // The target's name is cut where the whole name would pass the longest one a folder takes.
  const size_t Room = NAME_MAX - 1 - (sizeof(kTempMark) - 1) - kSuffixLength;
  return FolderOf(Target) + "." + NameOf(Target).substr(0, Room) + kTempMark;
}

std::string RandomSuffix() {
  static constexpr char kChars[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  thread_local std::mt19937 Random{std::random_device{}()};
  std::uniform_int_distribution<size_t> Pick(0, sizeof(kChars) - 2);
  std::string Suffix;
  for (size_t I = 0; I < kSuffixLength; ++I) Suffix += kChars[Pick(Random)];
  return Suffix;
}

// A new file of its own beside the target, so a second writer never shares it;
// -1 with errno set when none can be made.
int CreateTemp(const std::string& Prefix, std::string& Temp) {
  for (int Try = 0; Try < kMaxTries; ++Try) {
    const std::string Name = Prefix + RandomSuffix();
    // Private to the user; a file that is replaced gets its old mode back.
    const int Handle = ::open(Name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (Handle >= 0) Temp = Name;
    if (Handle >= 0 || errno != EEXIST) return Handle;
  }
  return -1;
}

std::string FolderToOpen(const std::string& Path) {
  const std::string Folder = FolderOf(Path);
  return Folder.empty() ? "." : Folder;
}

// Housekeeping after a save that succeeded: a file that cannot be removed
// costs nothing but its space, so failures pass silently.
void RemoveLeftovers(const std::string& Prefix) {
  const std::unique_ptr<DIR, int (*)(DIR*)> Folder(::opendir(FolderToOpen(Prefix).c_str()), &::closedir);
  if (!Folder) return;
  const std::string Start = NameOf(Prefix);
  const time_t Limit = std::time(nullptr) - kLeftoverAge;
  while (const dirent* Entry = ::readdir(Folder.get())) {
    const std::string_view Name = Entry->d_name;
    if (Name.size() != Start.size() + kSuffixLength || !Name.starts_with(Start)) continue;
    const std::string Path = FolderOf(Prefix) + std::string(Name);
    struct stat Info {};
    if (::lstat(Path.c_str(), &Info) == 0 && S_ISREG(Info.st_mode) && Info.st_mtime < Limit) ::unlink(Path.c_str());
  }
}

}  // namespace

TReplacingFile::TReplacingFile(const WString& FileName, TReplaceCalls Calls)
    : FFileName(FileName), FCalls(std::move(Calls)) {
  if (!TryNativePath(FileName, FTarget)) RaiseOpenError(FileName, true, EINVAL);
  struct stat Info {};
  const bool Exists = ::stat(FTarget.c_str(), &Info) == 0;
  // A folder cannot be written over.
  if (Exists && S_ISDIR(Info.st_mode)) RaiseOpenError(FileName, true, EISDIR);
  if (!ResolveLinks(FTarget)) RaiseOpenError(FileName, !Exists, errno);
  if (Exists && !S_ISREG(Info.st_mode)) {
    FHandle = ::open(FTarget.c_str(), O_WRONLY | O_CLOEXEC);
    if (FHandle < 0) RaiseOpenError(FileName, false, errno);
    return;
  }
  // A read-only file stays as protected as when it was written in place.
  if (Exists && ::faccessat(AT_FDCWD, FTarget.c_str(), W_OK, AT_EACCESS) != 0) RaiseOpenError(FileName, false, errno);
  FKeepMode = Exists;
  FMode = Info.st_mode & 07777;
  FHandle = CreateTemp(TempPrefix(FTarget), FTemp);
  if (FHandle < 0) RaiseOpenError(FileName, !Exists, errno);
}

TReplacingFile::~TReplacingFile() {
  if (FHandle >= 0) ::close(FHandle);
  if (!FTemp.empty()) ::unlink(FTemp.c_str());
}

void TReplacingFile::WriteBuffer(const void* Buffer, size_t Count) {
  KV_ASSERT(FHandle >= 0);
  if (!WriteFully(FCalls.Write, FHandle, Buffer, Count)) RaiseFileError(FFileName, u"write", errno);
}

void TReplacingFile::Commit() {
  KV_ASSERT(FHandle >= 0);
  if (FTemp.empty()) {
    Close();
    return;
  }
  if (FKeepMode && ::fchmod(FHandle, FMode) != 0) RaiseFileError(FFileName, u"write", errno);
  if (FCalls.Sync && FCalls.Sync(FHandle) != 0) RaiseFileError(FFileName, u"sync", errno);
  Close();
  // A rename over an existing file makes some file systems (ext4) write the
  // new content out at once; an unsynced file is renamed onto a free name.
  if (!FCalls.Sync) ::unlink(FTarget.c_str());
  if (::rename(FTemp.c_str(), FTarget.c_str()) != 0) RaiseFileError(FFileName, u"replace", errno);
  FTemp.clear();
  if (FCalls.Sync) SyncFolder();
  RemoveLeftovers(TempPrefix(FTarget));
}

void TReplacingFile::Close() {
  const int Handle = FHandle;
  FHandle = -1;
  if (::close(Handle) != 0) RaiseFileError(FFileName, u"close", errno);
}

// The rename is durable only once the folder is on the disk.
void TReplacingFile::SyncFolder() {
  const int Handle = ::open(FolderToOpen(FTarget).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (Handle < 0) RaiseFileError(FFileName, u"sync the folder of", errno);
  const int Result = FCalls.Sync(Handle);
  const int Error = errno;
  ::close(Handle);
  if (Result != 0) RaiseFileError(FFileName, u"sync the folder of", Error);
}

void ReplaceFile(const WString& FileName, std::string_view Data, const TReplaceCalls& Calls) {
  TReplacingFile File(FileName, Calls);
  File.WriteBuffer(Data.data(), Data.size());
  File.Commit();
}

}  // namespace zv
