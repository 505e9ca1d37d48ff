#pragma once
// Name output: the parsed names of a TFmtPersonNames rendered by a style's
// author settings (order, initials, capitals, title, et al., separators and
// bilingual pairs) into its formatted lines. No state of its own.

#include "core/runtime/wstring.h"
#include "format/names/fmt_person_names.h"
#include "format/names/person_name.h"
#include "model/style/style_authors.h"
#include "model/style/style_consts.h"
#include "model/style/style_settings.h"

#include <cstdint>

namespace zv {

struct TAuthorBilingualSetting {
  // The names take the translated order and may be paired with their counterparts.
  bool TranslatedCombine = false;
  WString TranslatedAfter;
  WString TranslatedBefore;
  TSCDualLangOutputOrder TransOutputOrder = scdloAuthorFirst;
  // Each name is joined by its translated counterpart in the same list.
  bool TransAuthorMixedCross = false;
};

// One name. The particle keeps its casing in every mode; literal and CJK names
// ignore capitalisation, order and title position.
WString PersonNameFormat(const TPersonName& AName, TSCNameCapitalization Cap, TSCNameInitial Initial,
                         TSCNameOrder Order, TSCNameTitlePos TitlePos);
// Lower case, then "a" to "z" at the start and after a blank or "-" raised
// («jean-paul sartre» gives «Jean-Paul Sartre»).
WString SimpleTitleCase(WStringView Str);

// The et-al. rule (AbbrevSetting) when enabled, else the keep-last rule;
// either may be absent. Sets NamesFmtCount and answers it. A rule whose list
// count exceeds its threshold raises "Assertion failure" when it applies.
int32_t PersonNamesAbbreviate(TFmtPersonNames& ANames, const TKVStyleAuthorAbbrev* AbbrevSetting,
                              const TKVStyleKeepLastAuthor* KeepLastName);
// Separator lines between the formatted names; normalises AuthorOption's
// separators in place first. The keep-last text goes before the last name
// only where the keep-last rule is in force: not while the et-al. rule of
// AbbrevFirst is enabled.
void PersonNamesAddSep(TFmtPersonNames& ANames, TKVStyleAuthorLists& AuthorOption, bool AbbrevFirst);

// The common body of the PersonNamesFormat forms: OtherAuthorOption (when
// given) formats the names, AuthorOption always gives the et-al. rules and
// separators. Answers the count shown; 0, changing nothing, without names.
int32_t DoPersonNamesFormat(TFmtPersonNames& ANames, const TFmtPersonNames* ATranslatedNames,
                            TKVStyleAuthorLists& AuthorOption, const TKVStyleAuthorLists* OtherAuthorOption,
                            bool AbbrevFirst, const TAuthorBilingualSetting& BilingualSetting);

// ForTranslatedName: the names are translated ones (their own order); no pairing.
int32_t PersonNamesFormat(TFmtPersonNames& ANames, const TFmtPersonNames* ATranslatedNames,
                          TKVStyleAuthorLists& AuthorOption, bool AbbrevFirst, bool ForTranslatedName);
// Pairing by the style's dual-language settings.
int32_t PersonNamesFormat(TFmtPersonNames& ANames, const TFmtPersonNames* ATranslatedNames,
                          TKVStyleAuthorLists& AuthorOption, const TKVStyleAuthorLists* OtherAuthorOption,
                          bool AbbrevFirst, const TKVStyleDualLanguageSetting& DualLangSetting);
int32_t PersonNamesFormat(TFmtPersonNames& ANames, TKVStyleAuthorLists& AuthorOption, bool AbbrevFirst,
                          bool ForTranslatedName);

}  // namespace zv
