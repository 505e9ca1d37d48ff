#pragma once
// The one writer of whole data files: the new content goes to a temporary file
// beside the target, is synced and renamed over it, so a crash or a power cut
// leaves the old or the new file whole, and a reader sees one of them.

#include "core/files/wide_file_stream.h"
#include "core/runtime/wstring.h"

#include <sys/types.h>
#include <unistd.h>

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace zv {

// The calls that put the data on the disk; tests put failing ones in their place.
struct TReplaceCalls {
  TWriteCall Write = ::write;
  // Syncs the temporary file, then the folder after the rename. Empty for a
  // file nobody needs after a crash: it is never synced, and the old file is
  // removed just before the new one takes its name (a reader that has the old
  // one open still reads all of it).
  std::function<int(int Handle)> Sync = ::fsync;
};

// The temporary file is named "." + the target's name + ".zvtmp-" + 6 random
// letters or digits: an extension no folder scan takes for a data file. A
// target that is a symbolic link is resolved and the file it points to is
// replaced. A device or pipe has nothing to replace and is written directly.
class TReplacingFile {
 public:
  // Creates the temporary file exclusively. Raises as opening the target for
  // writing does (an existing target EFOpenError, e.g. when it is read-only or
  // its folder is, a new one EFCreateError, e.g. when its folder is missing).
  explicit TReplacingFile(const WString& FileName, TReplaceCalls Calls = {});
  // Without Commit, removes the temporary file: the target stays as it was.
  ~TReplacingFile();
  TReplacingFile(const TReplacingFile&) = delete;
  TReplacingFile& operator=(const TReplacingFile&) = delete;

  // Raises EInOutError "Cannot write file ...".
  void WriteBuffer(const void* Buffer, size_t Count);
  // Syncs the content, gives it the old file's permission bits (a new file
  // is 0600, private to the user), renames it over the target and syncs the
  // folder; then removes this target's temporary files that a killed save left
  // more than a minute ago. Raises EInOutError; a failure before the rename
  // leaves the target untouched (without Sync, only one before the old file's
  // removal), a failed folder sync raises with the new content in place.
  void Commit();

 private:
  void Close();
  void SyncFolder();

  WString FFileName;
  TReplaceCalls FCalls;
  std::string FTarget;
  // Empty when writing directly, and once renamed.
  std::string FTemp;
  int FHandle = -1;
  bool FKeepMode = false;
  mode_t FMode = 0;
};

// Replaces FileName's content with Data, as TReplacingFile does.
void ReplaceFile(const WString& FileName, std::string_view Data, const TReplaceCalls& Calls = {});

}  // namespace zv
