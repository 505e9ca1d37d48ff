#pragma once
// A configuration file and list of the style kind for the list tests, apart
// from the real style model.

#include "model/config/config_file.h"
#include "model/config/config_list.h"

namespace zv::test {

class TTestStyle : public TKVCustomConfigFile {
 public:
  using TKVCustomConfigFile::TKVCustomConfigFile;
  TKVConfigFileType CfgFileType() const override { return cftStyle; }
};

class TTestStyleList : public TKVCustomConfigList {
 public:
  using TKVCustomConfigList::TKVCustomConfigList;

 protected:
  TKVConfigFileClass GetCfgFileClass() const override { return &NewConfigFile<TTestStyle>; }
  WString GetRootNodeName() const override { return u"StyleList"; }
};

}  // namespace zv::test
