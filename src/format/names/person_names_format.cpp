/*
 * Renders parsed names as display lines. DoPersonNamesFormat is the core: it turns each name into
 * a line of NamesFmt with PersonNameFormat, lets PersonNamesAbbreviate drop lines and set the
 * suffix, then lets PersonNamesAddSep put separator lines between the rest. That order matters,
 * because both later steps take one line to be one name. The PersonNamesFormat forms lead to this
 * core, differing in the bilingual settings they fill in.
 */
#include "format/names/person_names_format.h"

#include "core/runtime/exceptions.h"
#include "core/runtime/text.h"
#include "core/text/unicode.h"

#include <algorithm>

namespace zv {

namespace {

// The separator passed on decides the look of the initials: for the given names John and Ronald,
// ". " gives «J. R.», "." gives «J.R.» and ".-" gives «J.-R.», as the composer drops a trailing
// hyphen or blank.
WString GivenPart(const TPersonName& AName, TSCNameInitial Initial) {
  switch (Initial) {
    case scniFullName:
      return AName.ComposeGivenNames(true);
    case scniAbbrevDotSpace:
      return AName.ComposeGivenNamesAbbrev(u". ");
    case scniAbbrevDot:
      return AName.ComposeGivenNamesAbbrev(u".");
    case scniAbbrevSpace:
      return AName.ComposeGivenNamesAbbrev(u" ");
    case scniAbbrev:
      return AName.ComposeGivenNamesAbbrev(u"");
    case scniFullNameMinus:
      return AName.ComposeGivenNamesSep(u"-");
    case scniAbbrevDotMinus:
      return AName.ComposeGivenNamesAbbrev(u".-");
    case scniAbbrevMinus:
      return AName.ComposeGivenNamesAbbrev(u"-");
    case scniLastNamePinyin:
      return AName.ComposeGivenNamePinyin();
    case scniUndefined:
    case scniLastName:
    case scniLastNameAsian:
      break;
  }
  return WString();
}

bool IsSurnameOnly(TSCNameInitial Initial) { return Initial == scniLastName || Initial == scniLastNameAsian; }

// «o'neil» becomes «O'Neil».
void RaiseAfterApostrophe(WString& S) {
  const size_t Apostrophe = S.find(u'\'');
  if (Apostrophe != WString::npos && Apostrophe + 1 < S.size() && IsLower(S[Apostrophe + 1]))
    S[Apostrophe + 1] = ToUpper(S[Apostrophe + 1]);
}

}  // namespace

// Lowering the whole text first is what turns «SMITH-JONES» into «Smith-Jones». A first letter
// outside a to z stays lower case.
WString SimpleTitleCase(WStringView Str) {
  WString S = WideLowerCase(Str);
  for (size_t I = 0; I < S.size(); ++I)
    if ((I == 0 || S[I - 1] == u' ' || S[I - 1] == u'-') && S[I] >= u'a' && S[I] <= u'z')
      S[I] = static_cast<char16_t>(S[I] - 32);
  return S;
}

WString PersonNameFormat(const TPersonName& AName, TSCNameCapitalization Cap, TSCNameInitial Initial,
                         TSCNameOrder Order, TSCNameTitlePos TitlePos) {
  // The literal test comes first: a literal goes out exactly as stored, without particle, title or
  // recasing, whatever its CJK flag says.
  if (AName.IsReserved()) return AName.Surname();
  if (AName.IsCJK()) return Initial == scniLastNameAsian ? AName.Surname() : AName.ComposeAll();

  WString G = GivenPart(AName, Initial);
  WString S;
  switch (Cap) {
    case scncNormal:
      // Full given names are title-cased, initials go to capitals, and the pinyin form keeps the
      // single capital its composer gave it («Xiaoming»).
      if (Initial == scniFullName || Initial == scniFullNameMinus)
        G = SimpleTitleCase(G);
      else if (!IsSurnameOnly(Initial) && Initial != scniLastNamePinyin)
        G = WideUpperCase(G);
      S = SimpleTitleCase(AName.Surname());
      RaiseAfterApostrophe(S);
      break;
    case scncAllUpper:
      G = WideUpperCase(G);
      S = WideUpperCase(AName.Surname());
      break;
    case scncSurnameUpper:
      S = WideUpperCase(AName.Surname());
      break;
    case scncAsIs:
    case scncSmallCaps:
      // small capitals are the writer's font
      S = AName.Surname();
      break;
  }
  // Added after the casing, so the particle keeps its own: «van» and «Berg» give «van BERG» under
  // scncSurnameUpper.
  if (!AName.Particle().empty()) S = AName.Particle() + u' ' + S;

  // Without a given part the surname stands alone, so no stray comma or blank is left behind.
  // Otherwise «van Berg» and «J.R.» give «van Berg, J.R.» under scnoSurnameCommaFirst.
  WString Result = S;
  if (!IsSurnameOnly(Initial) && !G.empty()) {
    switch (Order) {
      case scnoGivennameFirst:
        Result = G + u' ' + S;
        break;
      case scnoSurnameCommaFirst:
        Result = S + u", " + G;
        break;
      case scnoSurnameFirst:
        Result = S + u' ' + G;
        break;
    }
  }
  if (AName.Title().empty()) return Result;
  switch (TitlePos) {
    case scntpBefore:
      return AName.Title() + u' ' + Result;
    case scntpAfter:
      return Result + u' ' + AName.Title();
    case scntpAfterDot:
      return Result + u", " + AName.Title();
    case scntpNone:
      break;
  }
  return Result;
}

// An enabled et-al. rule shuts out the keep-last rule even when the list is too short for it to
// act. NamesFmt must hold names alone here, as each line counts as an author.
int32_t PersonNamesAbbreviate(TFmtPersonNames& ANames, const TKVStyleAuthorAbbrev* AbbrevSetting,
                              const TKVStyleKeepLastAuthor* KeepLastName) {
  TWideStringList& Fmt = ANames.NamesFmt;
  const int32_t C = Fmt.Count();
  if (AbbrevSetting && AbbrevSetting->Enabled) {
    ANames.Suffix.clear();
    if (C >= AbbrevSetting->NumMore) {
      KV_ASSERT(AbbrevSetting->NumList <= AbbrevSetting->NumMore);
      // With NumMore 4 and NumList 3, five names become three plus the suffix. When both limits
      // equal the number of names nothing is dropped, so the suffix stays empty.
      if (C > AbbrevSetting->NumList) ANames.Suffix = AbbrevSetting->Text;
      // A negative NumList is taken as 0; without that the loop would go on deleting from an empty
      // list.
      const int32_t Keep = std::max(AbbrevSetting->NumList, 0);
      while (Fmt.Count() > Keep) Fmt.Delete(Fmt.Count() - 1);
    }
  } else if (KeepLastName && KeepLastName->Enabled) {
    ANames.Suffix.clear();
    if (C >= KeepLastName->NumberGEAuthors) {
      // Six names with NumberListAuthors 3 lose indexes 4 and 3, leaving 0, 1, 2 and 5. Going
      // downwards keeps the indexes still to be deleted valid.
      KV_ASSERT(KeepLastName->NumberListAuthors <= KeepLastName->NumberGEAuthors);
      // the first NumberListAuthors names and the last one remain
      for (int32_t I = C - 2; I >= std::max(KeepLastName->NumberListAuthors, 0); --I) Fmt.Delete(I);
    }
  }
  ANames.NamesFmtCount = Fmt.Count();
  return ANames.NamesFmtCount;
}

// Expects NamesFmt to hold names alone, so it must run once per formatting; a second run would put
// separators around the first ones.
void PersonNamesAddSep(TFmtPersonNames& ANames, TKVStyleAuthorLists& AuthorOption, bool AbbrevFirst) {
  AuthorOption.FixSeparators();
  TWideStringList& Fmt = ANames.NamesFmt;
  const int32_t C = Fmt.Count();
  if (C <= 1) return;
  const TKVStyleAuthorSeparator& Pair = C <= AuthorOption.Separator1.NumEnd ? AuthorOption.Separator1
                                                                              : AuthorOption.Separator2;
  const TKVStyleAuthorAbbrev& EtAl = AbbrevFirst ? AuthorOption.AbbrevFirst : AuthorOption.AbbrevThereAfter;
  const TKVStyleKeepLastAuthor& KeepLast = AuthorOption.KeepLastAuthor;
  // The threshold is tested against the parsed names, because NamesFmt may already have been cut
  // below it by PersonNamesAbbreviate.
  const bool LastKept = !EtAl.Enabled && KeepLast.Enabled && ANames.Names.Count() >= KeepLast.NumberGEAuthors;
  TWideStringList Joined;
  for (int32_t I = 0; I < C; ++I) {
    // Three names give name, SepBetween, name, SepBeforeLast, name. The marker object tells
    // separator lines from names, which carry their own objects along.
    if (I > 0)
      Joined.AddObject(I < C - 1 ? Pair.SepBetween : LastKept ? KeepLast.TextInserted : Pair.SepBeforeLast,
                       TFmtPersonNames::SeparatorItem());
    Joined.AddObject(Fmt.Strings(I), Fmt.Objects(I));
  }
  Fmt.Assign(Joined);
}

int32_t DoPersonNamesFormat(TFmtPersonNames& ANames, const TFmtPersonNames* ATranslatedNames,
                            TKVStyleAuthorLists& AuthorOption, const TKVStyleAuthorLists* OtherAuthorOption,
                            bool AbbrevFirst, const TAuthorBilingualSetting& BilingualSetting) {
  const TPersonNames& Names = ANames.Names;
  if (Names.Count() == 0) return 0;
  const TKVStyleAuthorLists& Option = OtherAuthorOption ? *OtherAuthorOption : AuthorOption;
  ANames.NamesFmt.Clear();
  ANames.NamesFmtCount = 0;
  const bool Paired = BilingualSetting.TranslatedCombine && BilingualSetting.TransAuthorMixedCross && ATranslatedNames;
  for (int32_t I = 0; I < Names.Count(); ++I) {
    const TSCNameOrder Order = BilingualSetting.TranslatedCombine ? Option.NameFormat_NameOrderTranslated
                               : I == 0                           ? Option.NameFormat_NameOrderFirst
                                                                  : Option.NameFormat_NameOrderOther;
    const auto Format = [&](const TPersonName& Name) {
      return PersonNameFormat(Name, Option.NameFormat_Capitalization, Option.NameFormat_Initials, Order,
                              Option.TitlePos);
    };
    WString N = Format(Names.Names(I));
    if (Paired && I < ATranslatedNames->Names.Count()) {
      const WString T = Format(ATranslatedNames->Names.Names(I));
      // Skipped when empty, so that the prefix and suffix never enclose nothing. With « (» and «)»
      // a pair reads «A (B)», and it stays one line, so abbreviation counts it as one author.
      if (!T.empty()) {
        const WString Counterpart = BilingualSetting.TranslatedBefore + T + BilingualSetting.TranslatedAfter;
        if (BilingualSetting.TransOutputOrder == scdloAuthorFirst)
          N += Counterpart;
        else if (BilingualSetting.TransOutputOrder == scdloTranslatedFirst)
          N = Counterpart + N;
        else
          KV_ASSERT(false);
      }
    }
    ANames.NamesFmt.Add(N);
  }
  // Kept as the result because NamesFmt also holds separators after the next call: three names
  // make five lines.
  const int32_t Shown = PersonNamesAbbreviate(
      ANames, AbbrevFirst ? &AuthorOption.AbbrevFirst : &AuthorOption.AbbrevThereAfter, &AuthorOption.KeepLastAuthor);
  PersonNamesAddSep(ANames, AuthorOption, AbbrevFirst);
  return Shown;
}

int32_t PersonNamesFormat(TFmtPersonNames& ANames, const TFmtPersonNames* ATranslatedNames,
                          TKVStyleAuthorLists& AuthorOption, bool AbbrevFirst, bool ForTranslatedName) {
  // TransAuthorMixedCross stays false here, so ATranslatedNames is not read.
  TAuthorBilingualSetting Setting;
  Setting.TranslatedCombine = ForTranslatedName;
  Setting.TranslatedAfter = AuthorOption.TranslatedAfter;
  Setting.TranslatedBefore = AuthorOption.TranslatedBefore;
  Setting.TransOutputOrder =
      AuthorOption.TranslatedCombinePosition == cpTranslatedNameFirst ? scdloTranslatedFirst : scdloAuthorFirst;
  return DoPersonNamesFormat(ANames, ATranslatedNames, AuthorOption, nullptr, AbbrevFirst, Setting);
}

int32_t PersonNamesFormat(TFmtPersonNames& ANames, const TFmtPersonNames* ATranslatedNames,
                          TKVStyleAuthorLists& AuthorOption, const TKVStyleAuthorLists* OtherAuthorOption,
                          bool AbbrevFirst, const TKVStyleDualLanguageSetting& DualLangSetting) {
  TAuthorBilingualSetting Setting;
  Setting.TranslatedCombine = DualLangSetting.Enabled;
  Setting.TranslatedBefore = DualLangSetting.TranslatedPrefix.Text;
  Setting.TranslatedAfter = DualLangSetting.TranslatedSuffix.Text;
  Setting.TransOutputOrder = DualLangSetting.OutputOrder;
  Setting.TransAuthorMixedCross = DualLangSetting.IsSingleMixedAuthorCross();
  return DoPersonNamesFormat(ANames, ATranslatedNames, AuthorOption, OtherAuthorOption, AbbrevFirst, Setting);
}

int32_t PersonNamesFormat(TFmtPersonNames& ANames, TKVStyleAuthorLists& AuthorOption, bool AbbrevFirst,
                          bool ForTranslatedName) {
  return PersonNamesFormat(ANames, nullptr, AuthorOption, AbbrevFirst, ForTranslatedName);
}

}  // namespace zv
