/*
 * Makes a folder's list open its files as styles, and turns away a null item or one whose name
 * FindByName already finds.
 */
#include "model/style/style_config_list.h"

#include "model/style/style_config_file.h"

namespace zv {

const TClassInfo& TStyleConfigList::ClassInfo() const {
  static const TClassInfo Info(u"TStyleConfigList", {});
  return Info;
}

bool TStyleConfigList::ItemCanAdd(const TIndependentConfigItem* AItem) {
  return AItem != nullptr && FindByName(AItem->Name()) == nullptr;
}

TKVConfigFileClass TStyleConfigList::GetCfgFileClass() const { return &NewConfigFile<TStyleConfigFile>; }

}  // namespace zv
