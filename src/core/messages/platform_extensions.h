#pragma once
// Services that differ between operating systems. On this platform only the
// path of the language file is real; the others report nothing.

#include "core/runtime/string_list.h"
#include "core/runtime/wstring.h"

namespace zv {

struct TConfigInfo {
  WString ScriptPath, GroupContainer, LanchePath, WordAddinPath, VersionFullPath, WordDataPath;
};

class TPlatformExtensions {
 public:
  virtual ~TPlatformExtensions() = default;
  virtual void GetSystemFonts(TWideStringList& List) = 0;
  virtual void GetRunningAplications(TWideStringList& List) = 0;
  virtual bool CheckApplicationIsRunning(const WString& Name) = 0;
  virtual TConfigInfo GetConfigInfo() = 0;
  virtual WString GetLangFileFullPath() = 0;
};

class TPlatformExtensionsLinux : public TPlatformExtensions {
 public:
  void GetSystemFonts(TWideStringList&) override {}
  void GetRunningAplications(TWideStringList&) override {}
  bool CheckApplicationIsRunning(const WString&) override { return false; }
  TConfigInfo GetConfigInfo() override { return {}; }
  // The language folder's "zh.txt" when the add-in's language is "Chinese", else "en.txt".
  WString GetLangFileFullPath() override;
};

TPlatformExtensions& oPlatformExtensions();

}  // namespace zv
