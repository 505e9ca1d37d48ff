#pragma once
// Pinyin of CJK characters from the map "UnicodeMap.dat" in the configuration
// folder (enciphered; one line per character: four hexadecimal digits, two
// unread units, the readings with tone digits, one unread unit).

#include "core/containers/hash_map.h"
#include "core/runtime/exceptions.h"
#include "core/runtime/wstring.h"

namespace zv {

inline constexpr char16_t CPinyinFileMiss[] = u"Pinyin map file missed!";

// The map file is missing.
class EPinyinMapError : public EKV {
 public:
  EPinyinMapError() : EKV(CPinyinFileMiss) {}
};

class TKVPinyinTranslator {
 public:
  // Loads the map; raises EPinyinMapError, or EDecodeFileError for a file
  // that cannot be deciphered.
  TKVPinyinTranslator();
  TKVPinyinTranslator(const TKVPinyinTranslator&) = delete;
  TKVPinyinTranslator& operator=(const TKVPinyinTranslator&) = delete;

  // The first reading without its tone digit, lower case (the first letter
  // upper with FirstUpper); a blank for a character without a reading; any
  // other than a CJK character unchanged.
  WString GetCharPinyin(char16_t AChar, bool FirstUpper) const;
  // Syllable by syllable; "'" before a syllable starting with a, o or e
  // unless SplitBySpace, which puts a blank between syllables instead
  // («西安»: «xi'an» or «xi an»). With FirstUpper a syllable at the start,
  // after "-" or after a blank is capitalised.
  WString GetStringPinyin(WStringView AString, bool FirstUpper, bool SplitBySpace) const;
  // As GetStringPinyin, but a syllable without "'" goes after a blank, so
  // that each is a word of its own when the text is parsed as a name.
  WString GetNamePinyin(WStringView AString, bool FirstUpper, bool SplitBySpace) const;

 private:
  WString Transcribe(WStringView AString, bool FirstUpper, bool SplitBySpace, bool ForName) const;

  THashMapWStrWStr FMap;
};

// Made on the first call; a failed creation leaves none, so the next call
// tries again. Raises as the constructor does. Not thread-safe.
TKVPinyinTranslator& PinyinTranslator();
// Drops the translator (tests).
void ResetPinyinTranslator();

// GetNamePinyin of the process-wide translator.
WString GetNamePinyinString(WStringView AString, bool FirstUpper, bool SplitBySpace);

}  // namespace zv
