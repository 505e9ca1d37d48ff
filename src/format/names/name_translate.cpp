/*
 * Builds the pinyin form of an author list: the surname and given names of a CJK name are
 * converted apart, joined with a comma and parsed again, so that ComposeAll writes them like any
 * other name.
 */
#include "format/names/name_translate.h"

#include "core/runtime/format.h"
#include "core/text/field_parts.h"
#include "format/names/pinyin.h"

namespace zv {

namespace {

// Surname first through the comma; the result is no CJK name any more.
TPersonName PinyinName(const TPersonName& Name) {
  WString Sur = Name.ComposeSurname(true);
  // The title and particle are part of Sur here and count towards its length. A bare surname of
  // two units is not split.
  const bool SplitSurname = Sur.size() > 2 && Sur.find(u'-') == WString::npos;
  Sur = GetNamePinyinString(Sur, true, SplitSurname);
  const WString Giv = GetNamePinyinString(Name.ComposeGivenNames(true), true, false);
  TPersonName Result;
  Result.Parse(Format(u"%s, %s", {Sur, Giv}), false);
  return Result;
}

}  // namespace

WString TranslateChineseName(const TPersonNames& Names, bool Quoted) {
  bool AnyCJK = false;
  for (int32_t I = 0; I < Names.Count() && !AnyCJK; ++I) AnyCJK = Names.Names(I).IsCJK();
  // Leaving here means a list without CJK names never asks for pinyin.
  if (!AnyCJK) return WString();
  WString Result;
  for (int32_t I = 0; I < Names.Count(); ++I) {
    const TPersonName& Name = Names.Names(I);
    if (I > 0) Result += u';';
    Result += Name.IsCJK() ? PinyinName(Name).ComposeAll() : Name.ComposeAll();
  }
  return Quoted ? u'"' + Result + u'"' : Result;
}

WString TranslateChineseName(WStringView Authors) {
  TPersonNames Names;
  Names.Parse(Authors);
  return TranslateChineseName(Names, IsQuotedString(Authors));
}

}  // namespace zv
