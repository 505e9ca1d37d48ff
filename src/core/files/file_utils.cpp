#include "core/files/file_utils.h"

#include "core/runtime/exceptions.h"
#include "core/runtime/text.h"
#include "core/runtime/text_conv.h"

#include <dirent.h>
#include <sys/stat.h>

#include <cerrno>
#include <memory>
#include <system_error>

namespace zv {

namespace {

// The error codes callers of the path functions have always seen.
constexpr int kErrorFileNotFound = 2;
constexpr int kErrorPathNotFound = 3;
constexpr int kErrorInvalidName = 123;

size_t LastDelimiter(WStringView FileName) { return FileName.rfind(u'/'); }

// Position of the extension's "." in FileName, or npos.
size_t ExtensionStart(WStringView FileName) {
  const size_t Dot = FileName.rfind(u'.');
  const size_t Slash = LastDelimiter(FileName);
  if (Dot == WStringView::npos || (Slash != WStringView::npos && Dot < Slash)) return WStringView::npos;
  return Dot;
}

bool StatPath(const WString& Path, struct stat& Info) {
  std::string Native;
  return TryNativePath(Path, Native) && ::stat(Native.c_str(), &Info) == 0;
}

}  // namespace

WString WideExtractFilePath(WStringView FileName) {
  const size_t Slash = LastDelimiter(FileName);
  return Slash == WStringView::npos ? WString() : WString(FileName.substr(0, Slash + 1));
}

WString WideExtractFileName(WStringView FileName) {
  const size_t Slash = LastDelimiter(FileName);
  return WString(Slash == WStringView::npos ? FileName : FileName.substr(Slash + 1));
}

WString WideExtractFileExt(WStringView FileName) {
  const size_t Dot = ExtensionStart(FileName);
  return Dot == WStringView::npos ? WString() : WString(FileName.substr(Dot));
}

WString WideChangeFileExt(WStringView FileName, WStringView Extension) {
  const size_t Dot = ExtensionStart(FileName);
  return WString(Dot == WStringView::npos ? FileName : FileName.substr(0, Dot)) + WString(Extension);
}

WString WideExtractFileNameNoExt(WStringView FileName) {
  return WideChangeFileExt(WideExtractFileName(FileName), u"");
}

WString WideExcludeTrailingPathDelimiter(WStringView Path) {
  return WString(EndsWith(Path, u"/") ? Path.substr(0, Path.size() - 1) : Path);
}

bool TryNativePath(WStringView Path, std::string& Native) {
  if (Path.find(u'\0') != WStringView::npos) return false;
  Native = WToUtf8(Path);
  return true;
}

bool WideFileExists(const WString& FileName) {
  struct stat Info {};
  return StatPath(FileName, Info) && !S_ISDIR(Info.st_mode);
}

bool WideDirectoryExists(const WString& Dir) {
  struct stat Info {};
  return StatPath(Dir, Info) && S_ISDIR(Info.st_mode);
}

TFileStamp WideFileStamp(const WString& FileName) {
  struct stat Info {};
  if (!StatPath(FileName, Info)) return TFileStamp();
  return {static_cast<uint64_t>(Info.st_dev), static_cast<uint64_t>(Info.st_ino), static_cast<int64_t>(Info.st_size),
          Info.st_ctim.tv_sec, Info.st_ctim.tv_nsec, Info.st_mtim.tv_sec, Info.st_mtim.tv_nsec};
}

TDateTime WideGetFileLastWrite(const WString& FileName) {
  if (Trim(FileName).empty() || FileName.find(u'\0') != WString::npos)
    throw EInOutError(u"Invalid characters in path", kErrorInvalidName);
  struct stat Info {};
  if (StatPath(FileName, Info)) return TimeSpecToLocalDateTime(Info.st_mtim);
  const int Error = errno;
  if (Error != ENOENT && Error != ENOTDIR)
    throw EInOutError(Utf8ToW(std::generic_category().message(Error)), Error);
  const WString Folder = WideExtractFilePath(FileName);
  if (!Folder.empty() && !WideDirectoryExists(Folder))
    throw EInOutError(u"The specified path was not found", kErrorPathNotFound);
  throw EInOutError(u"The specified file was not found", kErrorFileNotFound);
}

std::vector<WString> WideListFiles(const WString& Dir, WStringView Suffix) {
  std::vector<WString> Files;
  std::string Native;
  if (!TryNativePath(Dir, Native)) return Files;
  const std::unique_ptr<DIR, int (*)(DIR*)> Handle(::opendir(Native.c_str()), &::closedir);
  if (!Handle) return Files;
  const WString Folder = WideExcludeTrailingPathDelimiter(Dir) + u"/";
  while (const dirent* Entry = ::readdir(Handle.get())) {
    const WString Name = Utf8ToW(Entry->d_name);
    if (!EndsWith(Name, Suffix) || !WideFileExists(Folder + Name)) continue;
    Files.push_back(Folder + Name);
  }
  return Files;
}

bool WideCreateDir(const WString& Dir) {
  std::string Native;
  // The folders hold the user's own data: private to the user.
  return TryNativePath(Dir, Native) && ::mkdir(Native.c_str(), 0700) == 0;
}

bool WideForceDirectories(const WString& Dir) {
  if (Dir.empty()) throw EInOutError(u"Unable to create directory", kErrorPathNotFound);
  const WString Folder = WideExcludeTrailingPathDelimiter(Dir);
  if (Folder.empty() || WideDirectoryExists(Folder)) return true;
  // Another process may make the same folder at the same moment.
  return WideForceDirectories(WideExtractFilePath(Folder)) && (WideCreateDir(Folder) || WideDirectoryExists(Folder));
}

}  // namespace zv
