/*
 * Holds the templates and options that shape citations and bibliographies, and copies them between
 * formats. Both classes share the lists part, which carries the author lists, sort order,
 * templates and sort type, and each adds its own properties. Assign runs in two steps: the lists
 * part is copied from either kind of source, and the rest only when the source is of the same
 * class. A citation keeps a second set of templates and texts, and the Current methods pick the
 * set by one flag.
 */
#include "model/style/style_lists.h"

#include "core/persist/copy_published.h"

namespace zv {

namespace {

// Colours the font of each field in each template and leaves the other font traits alone. Fields
// added later are not painted.
void PaintTemplates(TKVStyleTemplates& Templates, TColor Value) {
  for (int T = 0; T < Templates.Count(); ++T) {
    TKVStyleTemplateFields& Fields = Templates.Items(T).Fields;
    for (int F = 0; F < Fields.Count(); ++F) Fields.GetItem(F)->Font.Color = Value;
  }
}

}  // namespace

const TClassInfo& TKVStyleCustomLists::ClassInfo() const {
  using T = TKVStyleCustomLists;
  static const TClassInfo Info = TPropsBuilder<T>(u"TKVStyleCustomLists")
                                     .Object(u"AuthorLists", &T::AuthorLists)
                                     .Object(u"SortOrder", &T::SortOrder)
                                     .Object(u"Templates", &T::Templates)
                                     .Build();
  return Info;
}

void TKVStyleCustomLists::Assign(const TKVStyleCustomLists& Source) {
  CopyPublished(TKVStyleCustomLists::ClassInfo(), *this, Source);
  // The sort type as the source's getter answers, without the target's setter.
  FSortType = Source.GetSortType();
}

TKVStyleCitation::TKVStyleCitation(TKVStyleFormat* AStyleFormat) : TKVStyleCustomLists(AStyleFormat) {
  FSortType = scstByBibliography;
}

// SortType and NumberRngInterval go through their setters, so a value read from a file is
// corrected on the way in.
const TClassInfo& TKVStyleCitation::ClassInfo() const {
  using T = TKVStyleCitation;
  static const TClassInfo Info =
      TPropsBuilder<T>(u"TKVStyleCitation", TKVStyleCustomLists::ClassInfo())
          .String(u"GroupNumberingSeparator", &T::GroupNumberingSeparator)
          .Stored(&T::UseGroupNumber)
          .String(u"NumberRngConn", &T::NumberRngConn)
          .Integer(u"NumberRngInterval", &T::GetNumberRngInterval, &T::SetNumberRngInterval, 1)
          .Enum(u"NumberType", &T::NumberType)
          .Boolean(u"OmitRepeated", &T::OmitRepeated, false)
          .Boolean(u"OmitRepeated_ForAmb", &T::OmitRepeated_ForAmb, false)
          .Boolean(u"OmitRepeated_NoOmit", &T::OmitRepeated_NoOmit, false)
          .String(u"OmitRepeated_Sep", &T::OmitRepeated_Sep)
          .Boolean(u"UseGroupNumber", &T::UseGroupNumber, false)
          .Boolean(u"UseNumberRange", &T::UseNumberRange, false)
          .Object(u"Prefix", &T::Prefix)
          .Object(u"Separator", &T::Separator)
          .Enum(u"SortType", &T::GetSortType, &T::SetSortType, scstByBibliography)
          .Object(u"Suffix", &T::Suffix)
          .Enum(u"YearFormat", &T::YearFormat, scyfFourDigits)
          .Object(u"SecondaryTemplates", &T::SecondaryTemplates)
          .Object(u"SecondaryPrefix", &T::SecondaryPrefix)
          .Object(u"SecondarySeparator", &T::SecondarySeparator)
          .Object(u"SecondarySuffix", &T::SecondarySuffix)
          .Boolean(u"SecondTemplatesEnabled", &T::SecondTemplatesEnabled)
          .Enum(u"SecondaryYearFormat", &T::SecondaryYearFormat)
          .Build();
  return Info;
}

void TKVStyleCitation::Assign(const TKVStyleCustomLists& Source) {
  TKVStyleCustomLists::Assign(Source);
  const auto* C = dynamic_cast<const TKVStyleCitation*>(&Source);
  if (C == nullptr) return;
  // The lists part has copied the sort type; the interval goes as stored.
  CopyPublished(TKVStyleCitation::ClassInfo(), *this, *C, {u"NumberRngInterval", u"SortType"},
                &TKVStyleCustomLists::ClassInfo());
  FNumberRngInterval = C->FNumberRngInterval;
}

// Order of appearance is not a choice for a citation: scstByAppearance becomes scstByBibliography,
// and the other three values are kept as given.
void TKVStyleCitation::SetSortType(TSCSortType Value) {
  FSortType = Value == scstByAppearance ? scstByBibliography : Value;
}

// The interval is at least 1: 0 and -5 become 1, while 3 stays 3.
void TKVStyleCitation::SetNumberRngInterval(int32_t Value) { FNumberRngInterval = Value <= 0 ? 1 : Value; }

void TKVStyleCitation::SetColor(TColor Value) {
  PaintTemplates(Templates, Value);
  Prefix.Font.Color = Value;
  Separator.Font.Color = Value;
  Suffix.Font.Color = Value;
  FColor = Value;
}

void TKVStyleCitation::SetSecondaryColor(TColor Value) {
  PaintTemplates(SecondaryTemplates, Value);
  SecondaryPrefix.Font.Color = Value;
  SecondarySeparator.Font.Color = Value;
  SecondarySuffix.Font.Color = Value;
  FSecondaryColor = Value;
}

// True when OmitRepeated is on and the first template of the chosen set has an author field. The
// first answer is kept per slot, 0 for the main set and 1 for the secondary, so the settings
// should be final before the first call: a later change is not seen while the known flag is set.
bool TKVStyleCitation::IsOmmitConsecutiveAuthor(bool UseSecondTemplates) {
  const int Slot = UseSecondTemplates ? 1 : 0;
  if (FOmitAuthorKnown[Slot]) return FOmitAuthor[Slot];
  bool Answer = false;
  if (OmitRepeated) {
    // An empty secondary set falls back to the main templates; the answer is still kept in slot 1.
    const TKVStyleTemplates& Chosen =
        UseSecondTemplates && SecondaryTemplates.Count() > 0 ? SecondaryTemplates : Templates;
    // A citation without templates omits nothing rather than failing.
    Answer = Chosen.Count() > 0 && Chosen.Items(0).Fields.IndexOfField(u"author", scftField) >= 0;
  }
  // False is kept as well, which is why a separate flag marks the slot as known.
  FOmitAuthor[Slot] = Answer;
  FOmitAuthorKnown[Slot] = true;
  return Answer;
}

// Unlike IsOmmitConsecutiveAuthor, this gives the secondary set even when it is empty, and does
// not look at SecondTemplatesEnabled; the caller decides both. The reference is to the member
// itself, so edits through it change the citation.
TKVStyleTemplates& TKVStyleCitation::CurrentTemplates(bool UseSecondTemplates) {
  return UseSecondTemplates ? SecondaryTemplates : Templates;
}

TKVStyleText& TKVStyleCitation::CurrentPrefix(bool UseSecondTemplates) {
  return UseSecondTemplates ? SecondaryPrefix : Prefix;
}

TKVStyleText& TKVStyleCitation::CurrentSeparator(bool UseSecondTemplates) {
  return UseSecondTemplates ? SecondarySeparator : Separator;
}

TKVStyleText& TKVStyleCitation::CurrentSuffix(bool UseSecondTemplates) {
  return UseSecondTemplates ? SecondarySuffix : Suffix;
}

TSCYearFormat TKVStyleCitation::CurrentYearFormat(bool UseSecondTemplates) const {
  return UseSecondTemplates ? SecondaryYearFormat : YearFormat;
}

TKVStyleBibliography::TKVStyleBibliography(TKVStyleFormat* AStyleFormat) : TKVStyleCustomLists(AStyleFormat) {
  FSortType = scstByAppearance;
}

const TClassInfo& TKVStyleBibliography::ClassInfo() const {
  using T = TKVStyleBibliography;
  static const TClassInfo Info =
      TPropsBuilder<T>(u"TKVStyleBibliography", TKVStyleCustomLists::ClassInfo())
          .Boolean(u"DefaultLayerForTranslatedAuthor", &T::DefaultLayerForTranslatedAuthor, false)
          .Object(u"EditorLists", &T::EditorLists)
          .Object(u"PrefixFields", &T::PrefixFields)
          .Object(u"SuffixFields", &T::SuffixFields)
          .Enum(u"NumberSpacing", &T::NumberSpacing, scbnsBefore)
          .Enum(u"SortType", &T::GetSortType, &T::SetSortType, scstByAppearance)
          .String(u"SubsequentSameAuthorText", &T::SubsequentSameAuthorText)
          .Enum(u"SubsequentSameAuthor", &T::SubsequentSameAuthor, scsaAsIs)
          .Enum(u"TitleCapitalization", &T::TitleCapitalization, sccAsIs)
          .Build();
  return Info;
}

void TKVStyleBibliography::Assign(const TKVStyleCustomLists& Source) {
  TKVStyleCustomLists::Assign(Source);
  const auto* B = dynamic_cast<const TKVStyleBibliography*>(&Source);
  // From a citation, the lists and sort type are taken while the editor lists, prefix and suffix
  // fields stay.
  if (B == nullptr) return;
  // The lists part has copied the sort type.
  CopyPublished(TKVStyleBibliography::ClassInfo(), *this, *B, {u"SortType"}, &TKVStyleCustomLists::ClassInfo());
}

// With an empty SortOrder the answer is scstByAppearance, whatever is stored. FSortType itself is
// untouched, so a stored scstByFields shows again once a sort field is added.
TSCSortType TKVStyleBibliography::GetSortType() const {
  return SortOrder.Count() == 0 ? scstByAppearance : FSortType;
}

}  // namespace zv
