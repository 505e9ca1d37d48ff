/*
 * Publishes and copies the author-list settings of a style and keeps its two separator ranges
 * joined. The property tables drive the work: they state defaults and the conditions under which a
 * value is stored, and the Assign methods copy by walking the same tables. A property added to a
 * table is therefore copied as well, unless an Assign method excludes it by name.
 */
#include "model/style/style_authors.h"

#include "core/persist/copy_published.h"

namespace zv {

const TClassInfo& TKVStyleAuthorAbbrev::ClassInfo() const {
  using T = TKVStyleAuthorAbbrev;
  // Stored applies to the property named just before it. While Enabled is false the two numbers
  // and the text are not stored, so a disabled abbreviation does not keep them through a save and
  // a load. Enabled itself carries no condition.
  static const TClassInfo Info = TPropsBuilder<T>(u"TKVStyleAuthorAbbrev")
                                     .Boolean(u"Enabled", &T::Enabled, false)
                                     .Integer(u"NumList", &T::NumList, 0)
                                     .Stored(&T::Enabled)
                                     .Integer(u"NumMore", &T::NumMore, 0)
                                     .Stored(&T::Enabled)
                                     .String(u"Text", &T::Text)
                                     .Stored(&T::Enabled)
                                     .Build();
  return Info;
}

void TKVStyleAuthorAbbrev::Assign(const TKVStyleAuthorAbbrev& Source) {
  // Names the class's own table instead of calling the virtual method through the object, so
  // exactly these four properties are copied even if the object is of a derived class.
  CopyPublished(TKVStyleAuthorAbbrev::ClassInfo(), *this, Source);
}

// Compares all four values whether or not the abbreviation is enabled: two disabled ones that
// differ in NumList alone are unequal.
bool TKVStyleAuthorAbbrev::EqualTo(const TKVStyleAuthorAbbrev& AAbbrev) const {
  return Enabled == AAbbrev.Enabled && NumList == AAbbrev.NumList && NumMore == AAbbrev.NumMore &&
         Text == AAbbrev.Text;
}

const TClassInfo& TKVStyleKeepLastAuthor::ClassInfo() const {
  using T = TKVStyleKeepLastAuthor;
  // The defaults 8 and 6 repeat the member initialisers in the class and have to change together
  // with them. TextInserted declares no default here, although its member starts with a text.
  static const TClassInfo Info = TPropsBuilder<T>(u"TKVStyleKeepLastAuthor")
                                     .Boolean(u"Enabled", &T::Enabled, false)
                                     .Integer(u"NumberGEAuthors", &T::NumberGEAuthors, 8)
                                     .Integer(u"NumberListAuthors", &T::NumberListAuthors, 6)
                                     .String(u"TextInserted", &T::TextInserted)
                                     .Build();
  return Info;
}

const TClassInfo& TKVStyleAuthorSeparator::ClassInfo() const {
  using T = TKVStyleAuthorSeparator;
  // Empty separators are left out of the stored form through the two CanSave conditions. The
  // default range of 1 to 100 matches the member initialisers.
  static const TClassInfo Info = TPropsBuilder<T>(u"TKVStyleAuthorSeparator")
                                     .Integer(u"NumEnd", &T::NumEnd, 100)
                                     .Integer(u"NumStart", &T::NumStart, 1)
                                     .String(u"SepBeforeLast", &T::SepBeforeLast)
                                     .Stored(&T::CanSaveSepLast)
                                     .String(u"SepBetween", &T::SepBetween)
                                     .Stored(&T::CanSaveSepBetween)
                                     .Build();
  return Info;
}

void TKVStyleAuthorSeparator::Assign(const TKVStyleAuthorSeparator& Source) {
  CopyPublished(TKVStyleAuthorSeparator::ClassInfo(), *this, Source);
}

const TClassInfo& TKVStyleAuthorLists::ClassInfo() const {
  using T = TKVStyleAuthorLists;
  // The defaults given here repeat the initialisers of the members. NameFormat_NameOrderTranslated
  // and the strings are published without one.
  static const TClassInfo Info = TPropsBuilder<T>(u"TKVStyleAuthorLists")
                                     .Object(u"AbbrevFirst", &T::AbbrevFirst)
                                     .Object(u"AbbrevThereAfter", &T::AbbrevThereAfter)
                                     .Boolean(u"ReplacePublisherEnabled", &T::ReplacePublisherEnabled, false)
                                     .Object(u"KeepLastAuthor", &T::KeepLastAuthor)
                                     .String(u"TranslatedAfter", &T::TranslatedAfter)
                                     .String(u"TranslatedBefore", &T::TranslatedBefore)
                                     .Boolean(u"TranslatedCombine", &T::TranslatedCombine, false)
                                     .Enum(u"TranslatedCombinePosition", &T::TranslatedCombinePosition,
                                           cpAuthorNameFirst)
                                     .Enum(u"NameFormat_Capitalization", &T::NameFormat_Capitalization, scncAsIs)
                                     .Enum(u"NameFormat_Initials", &T::NameFormat_Initials, scniFullName)
                                     .Enum(u"NameFormat_NameOrderFirst", &T::NameFormat_NameOrderFirst,
                                           scnoGivennameFirst)
                                     .Enum(u"NameFormat_NameOrderOther", &T::NameFormat_NameOrderOther,
                                           scnoGivennameFirst)
                                     .Enum(u"NameFormat_NameOrderTranslated", &T::NameFormat_NameOrderTranslated)
                                     .String(u"ReplacePublisherText", &T::ReplacePublisherText)
                                     .Object(u"Separator1", &T::Separator1)
                                     .Object(u"Separator2", &T::Separator2)
                                     .Enum(u"TitlePos", &T::TitlePos, scntpBefore)
                                     .Build();
  return Info;
}

// The excluded names must match the published names in ClassInfo letter for letter, since they are
// plain strings the compiler cannot check.
void TKVStyleAuthorLists::Assign(const TKVStyleAuthorLists& Source) {
  // The publisher replacement, the last-author rule and the translated names
  // stay the target's own.
  CopyPublished(TKVStyleAuthorLists::ClassInfo(), *this, Source,
                {u"ReplacePublisherEnabled", u"KeepLastAuthor", u"TranslatedAfter", u"TranslatedBefore",
                 u"TranslatedCombine", u"TranslatedCombinePosition", u"ReplacePublisherText"});
}

// Pins the outer ends at 1 and 100 and makes the inner ends meet at one number, the larger of the
// two. Ends of 3 and 5 both become 5, and 6 and 4 both become 6.
void TKVStyleAuthorLists::FixSeparators() {
  Separator1.NumStart = 1;
  Separator2.NumEnd = 100;
  // A first range ending at 1 would cover a single name. Both inner ends are set to 2, because the
  // larger one wins below: with a second range starting at 7, changing NumEnd alone would give 7
  // instead of 2.
  if (Separator1.NumEnd == 1) {
    Separator1.NumEnd = 2;
    Separator2.NumStart = 2;
  }
  if (Separator2.NumStart < Separator1.NumEnd)
    Separator2.NumStart = Separator1.NumEnd;
  else
    Separator1.NumEnd = Separator2.NumStart;
}

}  // namespace zv
