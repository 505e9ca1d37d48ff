/*
 * Transcribes CJK text into pinyin from a map that is loaded into FMap under keys of four
 * hexadecimal digits. PinyinTranslator makes the process-wide object on demand. Both string
 * methods go through Transcribe, which asks GetCharPinyin for each CJK character and passes other
 * characters on as they are.
 */
#include "format/names/pinyin.h"

#include "core/files/file_io.h"
#include "core/files/file_utils.h"
#include "core/files/paths.h"
#include "core/runtime/text.h"
#include "core/text/unicode.h"

#include <memory>

namespace zv {

namespace {

// About one bucket per BMP ideograph of the common blocks.
constexpr uint32_t kMapBuckets = 21504;

// Digits a to f are raised so that «5b89» and «5B89» make the same key, in the form the IntToHex
// lookup uses.
WString KeyOf(WStringView Digits) {
  WString Key(Digits);
  for (char16_t& C : Key)
    if (C >= u'a' && C <= u'f') C = static_cast<char16_t>(C - 32);
  return Key;
}

std::unique_ptr<TKVPinyinTranslator>& Instance() {
  static std::unique_ptr<TKVPinyinTranslator> Translator;
  return Translator;
}

}  // namespace

TKVPinyinTranslator::TKVPinyinTranslator() : FMap(kMapBuckets) {
  const WString FileName = ConfigPath() + u"UnicodeMap.dat";
  if (!WideFileExists(FileName)) throw EPinyinMapError();
  WString Text;
  if (!KVFileToStr8(FileName, Text, true)) throw EPinyinMapError();
  size_t Start = 0;
  while (Start < Text.size()) {
    size_t End = Text.find_first_of(u"\r\n", Start);
    if (End == WString::npos) End = Text.size();
    // A line with the reading «an1» has 4 + 2 + 3 + 1 = 10 units, so substr(6, 3) takes it; with 7
    // units or fewer there is no reading left.
    const WStringView Line = WStringView(Text).substr(Start, End - Start);
    // the readings stand between the two unread units after the code and the last one
    FMap.Add(KeyOf(Line.substr(0, 4)), Line.size() > 7 ? WString(Line.substr(6, Line.size() - 7)) : WString());
    Start = End + 1;
    if (Start < Text.size() && Text[End] == u'\r' && Text[Start] == u'\n') ++Start;
  }
}

WString TKVPinyinTranslator::GetCharPinyin(char16_t AChar, bool FirstUpper) const {
  if (!IsCJKChar(AChar)) return WString(1, AChar);
  WString Readings;
  FMap.Find(IntToHex(AChar, 4), Readings);
  // «an1,an4» is cut to «an1», then to «an». The last unit goes without a test, so each reading in
  // the map must end in its tone digit.
  WString Reading = Readings.substr(0, Readings.find(u','));
  if (!Reading.empty()) Reading.pop_back();  // the tone digit
  if (Reading.empty()) return u" ";
  Reading = WideLowerCase(Reading);
  if (FirstUpper) Reading[0] = ToUpper(Reading[0]);
  return Reading;
}

WString TKVPinyinTranslator::Transcribe(WStringView AString, bool FirstUpper, bool SplitBySpace, bool ForName) const {
  WString Result;
  for (size_t I = 0; I < AString.size(); ++I) {
    const char16_t C = AString[I];
    if (!IsCJKChar(C)) {
      Result += C;
      continue;
    }
    // Decided before this syllable's own blank is added, so that blank does not count: with the
    // readings zhang1 and san1, GetNamePinyin without SplitBySpace gives « Zhang san».
    const bool Upper =
        FirstUpper && (I == 0 || AString[I - 1] == u'-' || (!Result.empty() && Result.back() == u' '));
    const WString S = GetCharPinyin(C, Upper);
    const char16_t First = S.empty() ? u'\0' : S[0];
    // «xi'an»: a syllable that starts with a vowel would run into the one before
    if (!SplitBySpace && (First == u'a' || First == u'A' || First == u'o' || First == u'O' || First == u'e' ||
                          First == u'E'))
      Result += u'\'';
    else if (ForName)
      Result += u' ';
    Result += S;
    // No blank is added at the end or before an existing blank or hyphen, which would otherwise be
    // doubled or torn off.
    if (SplitBySpace && I + 1 < AString.size() && AString[I + 1] != u' ' && AString[I + 1] != u'-') Result += u' ';
  }
  return Result;
}

WString TKVPinyinTranslator::GetStringPinyin(WStringView AString, bool FirstUpper, bool SplitBySpace) const {
  return Transcribe(AString, FirstUpper, SplitBySpace, false);
}

WString TKVPinyinTranslator::GetNamePinyin(WStringView AString, bool FirstUpper, bool SplitBySpace) const {
  return Transcribe(AString, FirstUpper, SplitBySpace, true);
}

TKVPinyinTranslator& PinyinTranslator() {
  std::unique_ptr<TKVPinyinTranslator>& Translator = Instance();
  if (!Translator) Translator = std::make_unique<TKVPinyinTranslator>();
  return *Translator;
}

// References handed out earlier by PinyinTranslator dangle after this.
void ResetPinyinTranslator() { Instance().reset(); }

WString GetNamePinyinString(WStringView AString, bool FirstUpper, bool SplitBySpace) {
  return PinyinTranslator().GetNamePinyin(AString, FirstUpper, SplitBySpace);
}

}  // namespace zv
