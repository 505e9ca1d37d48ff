/*
 * Describes the smaller settings groups to the persistence layer and copies them. Each ClassInfo
 * lists the published properties of its class, and the Assign methods hand that same list to
 * CopyPublished, so a property added to a list is also copied unless it is named as an exception.
 * Members outside the lists are working state and need a line of their own in Assign if they are
 * to be carried over. The bilingual settings have a property list and starting values but no
 * Assign.
 */
#include "model/style/style_settings.h"

#include "core/persist/copy_published.h"

namespace zv {

namespace {

// The style font's own default size.
constexpr int32_t kStyleFontSize = 20;

}  // namespace

const TClassInfo& TKVStyleFootnoteRepeated::ClassInfo() const {
  using T = TKVStyleFootnoteRepeated;
  // Built on the first call and shared by all objects of the class. The defaults given here repeat
  // the member initialisers in the header; change both together, or the list and a new object
  // disagree about what an unset property means.
  static const TClassInfo Info = TPropsBuilder<T>(u"TKVStyleFootnoteRepeated")
                                     .Boolean(u"ShortForm", &T::ShortForm, false)
                                     .Enum(u"ConsecutiveRef", &T::ConsecutiveRef, scfcrNone)
                                     .Object(u"ConsecutiveRefText", &T::ConsecutiveRefText)
                                     .Enum(u"ConsecutiveSource", &T::ConsecutiveSource, scfcsNone)
                                     .Object(u"ConsecutiveSourceText", &T::ConsecutiveSourceText)
                                     .Build();
  return Info;
}

void TKVStyleFootnoteRepeated::Assign(const TKVStyleFootnoteRepeated& Source) {
  // The qualified call bypasses virtual dispatch, so exactly this class's properties are copied
  // even if the target is of a derived class.
  CopyPublished(TKVStyleFootnoteRepeated::ClassInfo(), *this, Source);
}

const TClassInfo& TKVStyleFootnotes::ClassInfo() const {
  using T = TKVStyleFootnotes;
  // Repeated is published as a nested object, so its own property list describes what lies beneath
  // it.
  static const TClassInfo Info = TPropsBuilder<T>(u"TKVStyleFootnotes")
                                     .Enum(u"NumberCounting", &T::NumberCounting, scfncContinuous)
                                     .Object(u"Repeated", &T::Repeated)
                                     .Build();
  return Info;
}

void TKVStyleFootnotes::Assign(const TKVStyleFootnotes& Source) {
  CopyPublished(TKVStyleFootnotes::ClassInfo(), *this, Source);
}

const TClassInfo& TKVStyleGroupOptions::ClassInfo() const {
  using T = TKVStyleGroupOptions;
  // Stored applies to the property just before it: Separator is written only while Enabled is
  // true, whereas the prefix and suffix carry no such condition.
  static const TClassInfo Info = TPropsBuilder<T>(u"TKVStyleGroupOptions")
                                     .Boolean(u"Enabled", &T::Enabled, false)
                                     .Enum(u"Numbering", &T::Numbering, scgnAsciiLower)
                                     .Object(u"NumberingPrefix", &T::NumberingPrefix)
                                     .Object(u"NumberingSuffix", &T::NumberingSuffix)
                                     .Object(u"Separator", &T::Separator)
                                     .Stored(&T::Enabled)
                                     .Build();
  return Info;
}

void TKVStyleGroupOptions::Assign(const TKVStyleGroupOptions& Source) {
  CopyPublished(TKVStyleGroupOptions::ClassInfo(), *this, Source);
}

const TClassInfo& TKVStyleAmbiguousSetting::ClassInfo() const {
  using T = TKVStyleAmbiguousSetting;
  // CheckAuthor, CheckYear and CurrInitial are left out because they are working state that must
  // not reach a stored style.
  static const TClassInfo Info = TPropsBuilder<T>(u"TKVStyleAmbiguousSetting")
                                     .Boolean(u"AddAuthors", &T::AddAuthors, false)
                                     .Enum(u"AddLetterForYear", &T::AddLetterForYear, scaylAsIs)
                                     .Boolean(u"AddLetterForYearDiffAuthor", &T::AddLetterForYearDiffAuthor, false)
                                     .Enum(u"AddTitle", &T::AddTitle, scaatAsIs)
                                     .Enum(u"IncludeNameInitials", &T::IncludeNameInitials, scniUndefined)
                                     .Object(u"YearLetterFont", &T::YearLetterFont)
                                     .Build();
  return Info;
}

void TKVStyleAmbiguousSetting::Assign(const TKVStyleAmbiguousSetting& Source) {
  // The different-authors letter stays the target's own.
  CopyPublished(TKVStyleAmbiguousSetting::ClassInfo(), *this, Source, {u"AddLetterForYearDiffAuthor"});
  // CurrInitial is not published, so CopyPublished can't reach it and it is copied by hand.
  // CheckAuthor and CheckYear keep the target's values.
  CurrInitial = Source.CurrInitial;
}

TKVStyleDualLanguageSetting::TKVStyleDualLanguageSetting() {
  // The header starts at three times the default size, 3 * 20 = 60, and in bold. This is set in
  // the constructor because it departs from the defaults of TKVStyleText, and it holds until a
  // caller or a loaded style changes it.
  SecondListHeader.Font.Size = 3 * kStyleFontSize;
  SecondListHeader.Font.Bold = true;
}

const TClassInfo& TKVStyleDualLanguageSetting::ClassInfo() const {
  using T = TKVStyleDualLanguageSetting;
  // OutputOrder is the one enum here listed without a default; its starting value,
  // scdloAuthorFirst, comes from the member initialiser alone.
  static const TClassInfo Info = TPropsBuilder<T>(u"TKVStyleDualLanguageSetting")
                                     .Boolean(u"Enabled", &T::Enabled, false)
                                     .Enum(u"Direction", &T::Direction, scdldBaseChinese)
                                     .Enum(u"OutputType", &T::OutputType, scdltSingle)
                                     .Enum(u"SingleOption", &T::SingleOption, scdlsMixedAuthorCross)
                                     .Object(u"SecondListHeader", &T::SecondListHeader)
                                     .Enum(u"OutputOrder", &T::OutputOrder)
                                     .Object(u"TranslatedPrefix", &T::TranslatedPrefix)
                                     .Object(u"TranslatedSuffix", &T::TranslatedSuffix)
                                     .String(u"TranslatedDoctor", &T::TranslatedDoctor)
                                     .String(u"TranslatedMaster", &T::TranslatedMaster)
                                     .String(u"TranslatedBachelor", &T::TranslatedBachelor)
                                     .Build();
  return Info;
}

}  // namespace zv
