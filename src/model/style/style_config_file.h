#pragma once
// A citation style in memory: its style-wide settings and language layers,
// read from and written to a style definition ("Def") element.

#include "core/persist/published.h"
#include "core/xml/xml_document.h"
#include "model/style/style_consts.h"
#include "model/style/style_font.h"
#include "model/style/style_layers.h"
#include "model/style/style_settings.h"

namespace zv {

class TStyleConfigFile : public TPersistent {
 public:
  TStyleConfigFile();
  TStyleConfigFile(const TStyleConfigFile&) = delete;
  TStyleConfigFile& operator=(const TStyleConfigFile&) = delete;
  const TClassInfo& ClassInfo() const override;

  // The definition's elements go straight into Def, one per stored property.
  void WriteDefinition(TXmlNode Def);
  // Reads Def into the live tree; layers made by the read keep their declared
  // defaults. Values not valid for their property raise the persistence errors.
  void ReadDefinition(TXmlNode Def);
  // True while a definition is being read.
  bool IsLoading() const { return FLoading; }

  // The stored condition of AnonymousWorks_Text.
  bool CanSaveAnonymousWorkText() const { return AnonymousWorks == scawText; }
  const WString& Subject() const { return FSubject; }
  // A different value marks the style changed.
  void SetSubject(const WString& Value);
  virtual void Changed() { FIsDirty = true; }
  bool IsDirty() const { return FIsDirty; }
  void SetIsDirty(bool Value) { FIsDirty = Value; }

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

 private:
  WString FSubject;
  bool FLoading = false;
  bool FIsDirty = false;
};

}  // namespace zv
