#include "model/style/style_config_file.h"

#include "core/xml/xml_objects.h"

namespace zv {

TStyleConfigFile::TStyleConfigFile() = default;

const TClassInfo& TStyleConfigFile::ClassInfo() const {
  using T = TStyleConfigFile;
  static const TClassInfo Info = TPropsBuilder<T>(u"TStyleConfigFile")
                                     .Object(u"AmbiguousCitationSetting", &T::AmbiguousCitationSetting)
                                     .Enum(u"AnonymousWorks", &T::AnonymousWorks, scawBlank)
                                     .String(u"AnonymousWorks_Text", &T::AnonymousWorks_Text)
                                     .Stored(&T::CanSaveAnonymousWorkText)
                                     .String(u"DateFormatStr", &T::DateFormatStr)
                                     .Object(u"DualLanguageOptions", &T::DualLanguageOptions)
                                     .Boolean(u"EnableMultiLang", &T::EnableMultiLang, false)
                                     .Object(u"GroupOptions", &T::GroupOptions)
                                     .Object(u"JournalAbbrevFont", &T::JournalAbbrevFont)
                                     .Boolean(u"JournalAbbrevJournalsOnly", &T::JournalAbbrevJournalsOnly, false)
                                     .Boolean(u"JournalAbbrevUseFont", &T::JournalAbbrevUseFont, false)
                                     .Enum(u"JournalAbbrev", &T::JournalAbbrev, scjaAsIs)
                                     .Boolean(u"JournalAbbrevAddPeriod", &T::JournalAbbrevAddPeriod, false)
                                     .Enum(u"JournalCapitalization", &T::JournalCapitalization, scjcAsIs)
                                     .Object(u"Layers", &T::Layers)
                                     .String(u"MultiPageSeparator", &T::MultiPageSeparator)
                                     .Enum(u"PageNumberFormat", &T::PageNumberFormat, scpnAsIs)
                                     .String(u"PageSeparator", &T::PageSeparator)
                                     .String(u"Subject", &T::Subject, &T::SetSubject)
                                     .Build();
  return Info;
}

void TStyleConfigFile::WriteDefinition(TXmlNode Def) { FromObject(Def, *this, false); }

void TStyleConfigFile::ReadDefinition(TXmlNode Def) {
  struct TLoadingScope {
    bool& Flag;
    const bool Saved;
    explicit TLoadingScope(bool& F) : Flag(F), Saved(F) { Flag = true; }
    ~TLoadingScope() { Flag = Saved; }
  } Scope(FLoading);
  ToObject(Def, *this, false);
}

void TStyleConfigFile::SetSubject(const WString& Value) {
  if (Value == FSubject) return;
  FSubject = Value;
  Changed();
}

}  // namespace zv
