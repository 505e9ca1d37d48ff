#pragma once
// Where the system keeps its files: the data root under HOME, its folders and the
// user folder under the desktop's documents folder. Computed anew on every call.

#include "core/runtime/wstring.h"

namespace zv {

// "$HOME/ZorvikWpsAddin/"; "/ZorvikWpsAddin/" when HOME is unset.
WString AppDataPath();
WString KVAppDataPath();
// The base of the system folders of the configuration-file kinds.
WString CfgBasePathSys();
WString ConfigPath();
WString ConfigFileName(WStringView Name);
WString TranlatePath();
// The XDG documents folder with one trailing "/"; "/" when it is unknown.
WString MyDocPath();
// The user folder: MyDocPath + "KivrelWebWordAddin/Documents/".
WString KVMyDocPath();

}  // namespace zv
