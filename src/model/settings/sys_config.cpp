/*
 * Keeps the system settings in one shared object that is loaded the first time it is asked for.
 * ConfigSys creates the object and loads it; the AfterLoad hook turns the raw list strings into
 * string lists and derives the website root, and BeforeSave turns the lists back into strings. The
 * published strings are the stored form, so a change to a list reaches its string only in
 * BeforeSave.
 */
#include "model/settings/sys_config.h"

#include "core/files/file_io.h"
#include "core/files/paths.h"
#include "core/runtime/format.h"
#include "core/runtime/text.h"

#include <memory>

namespace zv {

const TClassInfo& TKVConfigSys::ClassInfo() const {
  using T = TKVConfigSys;
  // Built once, on the first call, and shared by all objects of the class. It continues the base
  // class's table and publishes the underscored strings, but neither the lists made from them nor
  // the website root, which is why AfterLoad has to rebuild those.
  static const TClassInfo Info = TPropsBuilder<T>(u"TKVConfigSys", TKVCustomConfig::ClassInfo())
                                     .Integer(u"CfgFilesRevision", &T::CfgFilesRevision, 0)
                                     .String(u"ExRptCGI", &T::ExRptCGI)
                                     .String(u"ExRptReciever", &T::ExRptReciever)
                                     .String(u"ExRptSenderAddr", &T::ExRptSenderAddr)
                                     .String(u"ExRptSenderUser", &T::ExRptSenderUser)
                                     .String(u"ExRptSenderPass", &T::ExRptSenderPass)
                                     .String(u"ExRptSenderSmtp", &T::ExRptSenderSmtp)
                                     .String(u"HelpFile", &T::HelpFile)
                                     .String(u"LangCode", &T::LangCode)
                                     .Integer(u"LocaleID", &T::LocaleID)
                                     .String(u"URLCfgFileUpdate", &T::URLCfgFileUpdate)
                                     .String(u"URLCfgFileUpdateCGI", &T::URLCfgFileUpdateCGI)
                                     .String(u"URLForum", &T::URLForum)
                                     .String(u"URLOnlineHelp", &T::URLOnlineHelp)
                                     .String(u"URLUXErrorReportConn", &T::URLUXErrorReportConn)
                                     .String(u"URLWebsite", &T::URLWebsite)
                                     .String(u"URLGetTimestamp", &T::URLGetTimestamp)
                                     .String(u"URLDownloadupdate", &T::URLDownloadupdate)
                                     .String(u"URLPaperReview", &T::URLPaperReview)
                                     .String(u"URLParticiple", &T::URLParticiple)
                                     .String(u"_FrequentlyRefType", &T::_FrequentlyRefType)
                                     .String(u"_FileExtAndFilterNameMaps", &T::_FileExtAndFilterNameMaps)
                                     .String(u"_ServersAvailable", &T::_ServersAvailable)
                                     .String(u"NaviUrl", &T::NaviUrl)
                                     .String(u"URLUpgrade", &T::URLUpgrade)
                                     .String(u"URLUpgrade2", &T::URLUpgrade2)
                                     .String(u"URLWordAddinHelp", &T::URLWordAddinHelp)
                                     .String(u"URLWordAddinFindDup", &T::URLWordAddinFindDup)
                                     .Build();
  return Info;
}

WString TKVConfigSys::GetDefaultFileName() const { return ConfigFileName(u"SysConfig.dat"); }

void TKVConfigSys::AfterLoad() {
  TKVCustomConfig::AfterLoad();
  FileExtAndFilterNameMaps.SetText(Trim(_FileExtAndFilterNameMaps));
  ServersAvailable.SetCommaText(Trim(_ServersAvailable));
  // The stored form separates entries by commas, the list by lines: "A,B" becomes the two entries
  // A and B. An entry therefore cannot contain a comma itself.
  FrequentlyRefType.SetText(ReplaceAll(Trim(_FrequentlyRefType), u",", u"\r\n"));
  InitWebsiteRoot();
}

// Mirrors AfterLoad and must use the same separators. The three strings are overwritten from the
// lists, so a value put directly into one of them is lost here.
void TKVConfigSys::BeforeSave() {
  _FileExtAndFilterNameMaps = ReplaceAll(FileExtAndFilterNameMaps.Text(), FileExtAndFilterNameMaps.LineBreak, u"\r\n");
  _ServersAvailable = ServersAvailable.CommaText();
  _FrequentlyRefType = ReplaceAll(FrequentlyRefType.Text(), FrequentlyRefType.LineBreak, u",");
  TKVCustomConfig::BeforeSave();
}

void TKVConfigSys::InitWebsiteRoot() {
  FURLWebsiteRoot = URLWebsite;
  const int Dot = Pos(u".", URLWebsite);
  if (Dot == 0) return;
  const int Slash = Pos(u"/", Copy(URLWebsite, Dot + 1, Length(URLWebsite)));
  if (Slash > 0) FURLWebsiteRoot = Copy(URLWebsite, 1, Dot + Slash);
}

namespace {

std::unique_ptr<TKVConfigSys>& SysInstance() {
  static std::unique_ptr<TKVConfigSys> Instance;
  return Instance;
}

}  // namespace

TKVConfigSys& ConfigSys() {
  auto& Instance = SysInstance();
  if (Instance) return *Instance;
  // The object is stored before it is loaded, so it stays in place when the load fails, and the
  // next call returns it at the check above without raising again.
  Instance = std::make_unique<TKVConfigSys>();
  Instance->Load();
  if (!Instance->LoadSuccess())
    throw EDecodeFileError(Format(SEDecodeFileErrorFmt, {Instance->GetDefaultFileName()}));
  return *Instance;
}

// Destroys the object, so references obtained from ConfigSys earlier must not be used any more;
// the next ConfigSys call reads the file anew.
void ResetConfigSys() { SysInstance().reset(); }

}  // namespace zv
