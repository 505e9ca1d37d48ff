/*
 * Publishes, copies, reads, writes and upgrades the definition of a citation style. Reading resets
 * the object before filling it from the XML node, and saving writes the published properties back.
 * Upgrading works on the node itself, one version step at a time, while the version number is kept
 * in the object.
 */
#include "model/style/style_config_file.h"

#include "core/persist/copy_published.h"
#include "core/persist/restore_defaults.h"
#include "core/persist/xml_objects.h"
#include "model/style/style_upgrades.h"

namespace zv {

const TClassInfo& TStyleConfigFile::ClassInfo() const {
  using T = TStyleConfigFile;
  // AnonymousWorks_Text is stored only while AnonymousWorks is scawText. Subject is written
  // through SetSubject, so setting it as a property can mark the file changed. LayerFormatType is
  // left out, as it is not part of the file.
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

void TStyleConfigFile::Assign(const TPersistent& Source) {
  TKVCustomConfigFile::Assign(Source);
  const auto* Src = dynamic_cast<const TStyleConfigFile*>(&Source);
  // A source that is another kind of configuration file has given its header by now and has
  // nothing more to copy.
  if (Src == nullptr) return;
  // The group and dual-language options and the journal period and
  // capitalization stay the target's own; the subject goes without Changed.
  CopyPublished(TStyleConfigFile::ClassInfo(), *this, *Src,
                {u"DualLanguageOptions", u"GroupOptions", u"JournalAbbrevAddPeriod", u"JournalCapitalization",
                 u"Subject"});
  FSubject = Src->FSubject;
  // Not a published property, so CopyPublished passes it over and it has to be copied by hand.
  LayerFormatType = Src->LayerFormatType;
}

void TStyleConfigFile::LoadDefinition(TXmlNode Node) {
  // Has to come first: a property missing from the node is not touched by the read, so a
  // JournalAbbrevUseFont left true by earlier content would otherwise stay true.
  RestoreObjectDefaultProperties(*this);
  ToObject(Node, *this, false);
}

void TStyleConfigFile::SaveDefinition(TXmlNode Node) { FromObject(Node, *this, false); }

void TStyleConfigFile::Upgrade(TXmlNode Node) {
  struct TStep {
    int32_t From, To;
    bool (*Run)(TXmlNode);
  };
  // The rows must stay in ascending order, each To being the next From, and the last To must equal
  // LatestVersion. A new file version needs a row here and a higher LatestVersion.
  static constexpr TStep Steps[] = {{200, 210, &Upgrade200To210},
                                    {210, 211, &Upgrade210To211},
                                    {211, 212, &Upgrade211To212},
                                    {212, 213, &Upgrade212To213}};
  for (const TStep& Step : Steps) {
    // The version is read afresh for every row, so one pass chains the steps: 200 runs all four,
    // 212 only the last, and a version that is no row's From runs none. It advances only after a
    // step reports success.
    if (Version() != Step.From) continue;
    if (Step.Run(Node))
      SetVersion(Step.To);
    else
      UpgradeError();
  }
}

void TStyleConfigFile::SetSubject(const WString& Value) {
  // Setting the same subject again must not mark the file changed.
  if (Value == FSubject) return;
  FSubject = Value;
  Changed();
}

}  // namespace zv
