#pragma once
// The list of the style files of one folder: a configuration list that reads
// its files as styles and lists each style name once.

#include "model/config/config_list.h"

namespace zv {

class TStyleConfigList : public TKVCustomConfigList {
 public:
  using TKVCustomConfigList::TKVCustomConfigList;
  const TClassInfo& ClassInfo() const override;

 protected:
  // A refresh keeps the items already listed, also those whose file has gone,
  // and adds only the styles not listed yet.
  void DoClear() override {}
  // Refuses a missing item and a name that is listed already.
  bool ItemCanAdd(const TIndependentConfigItem* AItem) override;
  TKVConfigFileClass GetCfgFileClass() const override;
  WString GetRootNodeName() const override { return u"StyleList"; }
};

}  // namespace zv
