#pragma once
// Errors of the configuration files: EKVConfigFile and the routines that build
// its messages, and EConfigName for names that would leave their folder.

#include "core/runtime/exceptions.h"
#include "core/runtime/wstring.h"

namespace zv {

// A configuration name that would leave its folder.
class EConfigName : public EKV {
 public:
  using EKV::EKV;
};

// A configuration file, list or usage file that cannot be read or written.
class EKVConfigFile : public EKV {
 public:
  using EKV::EKV;
};

[[noreturn]] void ConfigFileError(const WString& AMsg);
// "Load config file "<name>" error"
[[noreturn]] void ConfigFileLoadError(const WString& AFileName);
// "Load config file content error": a wrong root or a wrong child count.
[[noreturn]] void ConfigFileLoadXMLError();
[[noreturn]] void ConfigFileSaveError(const WString& AFileName);
[[noreturn]] void ConfigFileUpgradeError(const WString& ACaption);

}  // namespace zv
