#include "core/files/paths.h"

#include "core/runtime/text.h"
#include "core/runtime/text_conv.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace zv {

namespace {

WString GetEnvW(const char* Name) {
  const char* Value = std::getenv(Name);
  return Value ? Utf8ToW(Value) : WString();
}

// HOME, else the current user's entry in the user database.
WString HomeFolder() {
  WString Home = GetEnvW("HOME");
  if (!Home.empty()) return Home;
  long Size = sysconf(_SC_GETPW_R_SIZE_MAX);
  std::vector<char> Buffer(Size > 0 ? static_cast<size_t>(Size) : 16384);
  passwd Entry{};
  passwd* Found = nullptr;
  if (getpwuid_r(getuid(), &Entry, Buffer.data(), Buffer.size(), &Found) != 0 || !Found ||
      !Found->pw_dir)
    return {};
  return Utf8ToW(Found->pw_dir);
}

// The value of XDG_DOCUMENTS_DIR in the desktop's user-dirs file; empty when unknown.
WString DocumentsFolder() {
  const WString Home = HomeFolder();
  if (Home.empty()) return {};
  const WString ConfigHome = GetEnvW("XDG_CONFIG_HOME");
  const WString DirsFile =
      ConfigHome.empty() ? Home + u"/.config/user-dirs.dirs" : ConfigHome + u"/user-dirs.dirs";
  std::ifstream In(WToUtf8(DirsFile));
  std::string Line;
  while (std::getline(In, Line)) {
    const WString Text = Trim(Utf8ToW(Line));
    const int Eq = Pos(u"=", Text);
    if (Eq == 0 || Trim(Copy(Text, 1, Eq - 1)) != u"XDG_DOCUMENTS_DIR") continue;
    WString Value = Trim(Copy(Text, Eq + 1, Length(Text)));
    if (Value.size() >= 2 && Value.front() == u'"' && Value.back() == u'"')
      Value = Copy(Value, 2, Length(Value) - 2);
    return ReplaceAll(Value, u"$HOME", Home);
  }
  return {};
}

}  // namespace

WString AppDataPath() { return GetEnvW("HOME") + u"/ZorvikWpsAddin/"; }

WString KVAppDataPath() { return AppDataPath(); }

WString CfgBasePathSys() { return KVAppDataPath(); }

WString ConfigPath() { return KVAppDataPath() + u"Config/"; }

WString ConfigFileName(WStringView Name) { return ConfigPath() + WString(Name); }

WString TranlatePath() { return CfgBasePathSys() + u"locale/"; }

WString MyDocPath() {
  // Without a documents folder the user's files stay in the home folder, as
  // the desktop's own tools fall back: the root folder is not the user's.
  WString Folder = DocumentsFolder();
  if (Folder.empty()) Folder = HomeFolder();
  return EndsWith(Folder, u"/") ? Folder : Folder + u"/";
}

WString KVMyDocPath() { return MyDocPath() + u"KivrelWebWordAddin/" + u"Documents/"; }

}  // namespace zv
