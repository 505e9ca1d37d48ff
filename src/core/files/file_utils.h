#pragma once
// Path helpers over UTF-16 paths with "/" as the only separator, and the few
// file-system queries and folder operations the system needs.

#include "core/runtime/date_core.h"
#include "core/runtime/wstring.h"

#include <cstdint>
#include <string>
#include <vector>

namespace zv {

// Pure text operations; none of them touches the disk.
WString WideExtractFilePath(WStringView FileName);
WString WideExtractFileName(WStringView FileName);
// From the last "." of the name part, "." included; empty when the name has none.
WString WideExtractFileExt(WStringView FileName);
WString WideChangeFileExt(WStringView FileName, WStringView Extension);
WString WideExtractFileNameNoExt(WStringView FileName);
WString WideExcludeTrailingPathDelimiter(WStringView Path);

// The path as the operating system takes it (strict UTF-8); false when it holds
// a NUL unit, which would silently cut the path short.
bool TryNativePath(WStringView Path, std::string& Native);

// Symbolic links are followed.
bool WideFileExists(const WString& FileName);
bool WideDirectoryExists(const WString& Dir);
// Tells one version of a file from another without reading it: a replace
// gives it a new identity, a write a new size or change time.
struct TFileStamp {
  uint64_t Device = 0, Inode = 0;
  int64_t Size = -1, ChangeSec = 0, ChangeNsec = 0, WriteSec = 0, WriteNsec = 0;
  bool operator==(const TFileStamp&) const = default;
};
// The stamp of FileName (links followed); a file that cannot be asked gives
// the empty stamp, Size -1.
TFileStamp WideFileStamp(const WString& FileName);
// Local last-write time with its sub-second part; raises EInOutError for a
// blank path, a missing folder or a missing file.
TDateTime WideGetFileLastWrite(const WString& FileName);
// The full names of the files (symbolic links followed, folders left out)
// directly in Dir whose names end with Suffix, in the order the folder listing
// gives; empty when Dir does not exist or cannot be read.
std::vector<WString> WideListFiles(const WString& Dir, WStringView Suffix);
// Creates the one folder Dir, private to the user (0700); false when it cannot
// be created (also when it exists).
bool WideCreateDir(const WString& Dir);
// Creates Dir and its missing parents, top down, each as WideCreateDir does;
// true when Dir exists at the end, whoever made it.
// An empty Dir (also the parent of a relative one-part name) raises EInOutError.
bool WideForceDirectories(const WString& Dir);

}  // namespace zv
