#pragma once
// A citation style: its style-wide settings and language layers, kept in a
// ".kvs" configuration file whose "Def" holds the style's published properties.
// Styles are made with Create<TStyleConfigFile>() (core/runtime/two_phase.h).

#include "core/persist/published.h"
#include "core/xml/xml_document.h"
#include "model/config/config_file.h"
#include "model/style/style_consts.h"
#include "model/style/style_font.h"
#include "model/style/style_layers.h"
#include "model/style/style_settings.h"

namespace zv {

class TStyleConfigFile : public TKVCustomConfigFile {
 public:
  explicit TStyleConfigFile(TInitKey Key) : TKVCustomConfigFile(Key) {}
  // The "Def" properties only: the header's are not published.
  const TClassInfo& ClassInfo() const override;

  // The base class's copy of the header, then, from another style, its settings
  // and layers; GroupOptions, DualLanguageOptions, JournalAbbrevAddPeriod and
  // JournalCapitalization keep their values.
  void Assign(const TPersistent& Source) override;
  int32_t LatestVersion() const override { return 213; }
  WString GetRootNodeName() const override { return u"Style"; }
  TKVConfigFileType CfgFileType() const override { return cftStyle; }

  // True while a file is being read: layers made then keep their declared defaults.
  bool IsLoading() const { return Loading(); }

  // The stored condition of AnonymousWorks_Text.
  bool CanSaveAnonymousWorkText() const { return AnonymousWorks == scawText; }
  // The style's own subject, kept in the "Def"; the header's is
  // TIndependentConfigFile::Subject.
  const WString& Subject() const { return FSubject; }
  // A different value marks the file changed.
  void SetSubject(const WString& Value);

  TKVStyleLayer& GetDefaultLayer() { return Layers.GetDefaultLayer(); }

  TKVStyleAmbiguousSetting AmbiguousCitationSetting;
  TSCAnonymousWorks AnonymousWorks = scawBlank;
  TUBBString AnonymousWorks_Text;
  WString DateFormatStr;
  TKVStyleDualLanguageSetting DualLanguageOptions;
  // The formatting engine chooses a layer per reference language.
  bool EnableMultiLang = false;
  TKVStyleGroupOptions GroupOptions;
  TKVStyleFont JournalAbbrevFont;
  bool JournalAbbrevJournalsOnly = false;
  bool JournalAbbrevUseFont = false;
  TSCJournalAbbrev JournalAbbrev = scjaAsIs;
  bool JournalAbbrevAddPeriod = false;
  TSCJournalCapitalization JournalCapitalization = scjcAsIs;
  TKVStyleLayers Layers{this};
  WString MultiPageSeparator = u", ";
  TSCPageNumbering PageNumberFormat = scpnAsIs;
  TUBBString PageSeparator = u"-";

  // Which format of every layer is current; never stored.
  TSCLayerFormatType LayerFormatType = sclftReferences;

 protected:
  // A read starts from the declared defaults, so nothing of an earlier
  // content survives but what the reset leaves by rule.
  void LoadDefinition(TXmlNode Node) override;
  void SaveDefinition(TXmlNode Node) override;
  // Runs the steps from the version read, each only on its exact version.
  void Upgrade(TXmlNode Node) override;

 private:
  WString FSubject;
};

}  // namespace zv
