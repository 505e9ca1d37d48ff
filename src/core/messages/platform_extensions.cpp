/*
 * Chooses the translation file by the add-in's reported language and hands out one shared services
 * object, created on first use.
 */
#include "core/messages/platform_extensions.h"

#include "core/files/paths.h"
#include "core/protocol/net_mode.h"

namespace zv {

WString TPlatformExtensionsLinux::GetLangFileFullPath() {
  return TranlatePath() + (NetMode().FSystemLanuage == u"Chinese" ? u"zh.txt" : u"en.txt");
}

TPlatformExtensions& oPlatformExtensions() {
  static TPlatformExtensionsLinux Extensions;
  return Extensions;
}

}  // namespace zv
