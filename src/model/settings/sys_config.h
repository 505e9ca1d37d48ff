#pragma once
// The installation's system settings ("SysConfig.dat"): web addresses of the services,
// the report sender's settings and a few lists. Read only.

#include "model/settings/custom_config.h"

#include <cstdint>

namespace zv {

// The report password is a setting from the file: never logged, never written in the clear.
class TKVConfigSys : public TKVCustomConfig {
 public:
  TKVConfigSys() = default;
  const TClassInfo& ClassInfo() const override;
  WString GetDefaultFileName() const override;
  WString GetRootName() const override { return u"KVSys"; }
  void AfterLoad() override;
  void BeforeSave() override;
  void InitWebsiteRoot();

  int32_t CfgFilesRevision = 0;
  WString ExRptCGI, ExRptReciever, ExRptSenderAddr, ExRptSenderUser, ExRptSenderPass, ExRptSenderSmtp;
  WString HelpFile, LangCode;
  int32_t LocaleID = 1033;
  WString URLCfgFileUpdate, URLCfgFileUpdateCGI, URLForum, URLOnlineHelp, URLUXErrorReportConn, URLWebsite,
      URLGetTimestamp, URLDownloadupdate, URLPaperReview, URLParticiple;
  WString _FrequentlyRefType, _FileExtAndFilterNameMaps, _ServersAvailable;
  WString NaviUrl, URLUpgrade, URLUpgrade2, URLWordAddinHelp, URLWordAddinFindDup;

  TWideStringList FileExtAndFilterNameMaps, FrequentlyRefType, ServersAvailable;
  const WString& URLWebsiteRoot() const { return FURLWebsiteRoot; }

 protected:
  bool WritesTwin() const override { return false; }

 private:
  WString FURLWebsiteRoot;
};

// Created and loaded on first use. A first use that reads no file raises
// EDecodeFileError naming the file; later uses return the object as it is.
TKVConfigSys& ConfigSys();
void ResetConfigSys();

}  // namespace zv
