// zv-pinyin-map: writes the pinyin map "UnicodeMap.dat" from the Unihan
// readings (Unihan_Readings.txt, decompressed; "-" reads standard input).
//
//   zv-pinyin-map <Unihan_Readings.txt|-> <out>
//
// One line per BMP character with a Mandarin reading, in code order:
// "5F20 (zhang1,zhang4)": the kMandarin readings first, then further
// kHanyuPinyin ones, each with its tone as a digit (5 for the neutral tone).
// The output is the plain form; the data root enciphers it with its own key.

#include "core/runtime/text_conv.h"
#include "core/runtime/wstring.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

using zv::WString;

struct TTonedLetter {
  char16_t Toned;
  char16_t Base;
  char Tone;
};

constexpr TTonedLetter kTonedLetters[] = {
    {u'ā', u'a', '1'}, {u'á', u'a', '2'}, {u'ǎ', u'a', '3'}, {u'à', u'a', '4'}, {u'ē', u'e', '1'},
    {u'é', u'e', '2'}, {u'ě', u'e', '3'}, {u'è', u'e', '4'}, {u'ī', u'i', '1'}, {u'í', u'i', '2'},
    {u'ǐ', u'i', '3'}, {u'ì', u'i', '4'}, {u'ō', u'o', '1'}, {u'ó', u'o', '2'}, {u'ǒ', u'o', '3'},
    {u'ò', u'o', '4'}, {u'ū', u'u', '1'}, {u'ú', u'u', '2'}, {u'ǔ', u'u', '3'}, {u'ù', u'u', '4'},
    {u'ǖ', u'ü', '1'}, {u'ǘ', u'ü', '2'}, {u'ǚ', u'ü', '3'}, {u'ǜ', u'ü', '4'}, {u'ń', u'n', '2'},
    {u'ň', u'n', '3'}, {u'ǹ', u'n', '4'}, {u'ḿ', u'm', '2'}, {u'ế', u'ê', '2'}, {u'ề', u'ê', '4'},
    // tone marks written as combining characters after their letter
    {u'\u0304', 0, '1'}, {u'\u0301', 0, '2'}, {u'\u030C', 0, '3'}, {u'\u0300', 0, '4'},
};

// «zhāng» becomes «zhang1», «lǜ» «lü4», «ma» «ma5».
std::string WithToneDigit(const std::string& Reading) {
  WString Letters;
  char Tone = '5';
  for (const char16_t C : zv::Utf8ToW(Reading)) {
    const auto* Hit = std::find_if(std::begin(kTonedLetters), std::end(kTonedLetters),
                                   [C](const TTonedLetter& L) { return L.Toned == C; });
    if (Hit == std::end(kTonedLetters)) {
      Letters += C;
      continue;
    }
    Tone = Hit->Tone;
    if (Hit->Base != 0) Letters += Hit->Base;
  }
  return zv::WToUtf8(Letters) + Tone;
}

std::vector<std::string> Split(const std::string& S, char Sep) {
  std::vector<std::string> Parts;
  std::string Part;
  std::istringstream In(S);
  while (std::getline(In, Part, Sep))
    if (!Part.empty()) Parts.push_back(Part);
  return Parts;
}

struct TReadings {
  std::vector<std::string> Mandarin, HanyuPinyin;
};

// "U+5F20<tab>kMandarin<tab>zhāng"; kHanyuPinyin values are "10048.060:liǎo,le"
// entries separated by blanks. Comments, other fields and code points beyond
// U+FFFF are skipped.
void ReadLine(const std::string& Line, std::map<uint32_t, TReadings>& Map) {
  if (Line.rfind("U+", 0) != 0) return;
  const std::vector<std::string> Fields = Split(Line, '\t');
  if (Fields.size() < 3) return;
  const unsigned long Code = std::stoul(Fields[0].substr(2), nullptr, 16);
  if (Code > 0xFFFF) return;
  TReadings& R = Map[static_cast<uint32_t>(Code)];
  if (Fields[1] == "kMandarin") {
    for (const std::string& V : Split(Fields[2], ' ')) R.Mandarin.push_back(V);
  } else if (Fields[1] == "kHanyuPinyin") {
    for (const std::string& Entry : Split(Fields[2], ' ')) {
      const size_t Colon = Entry.find(':');
      if (Colon == std::string::npos) continue;
      for (const std::string& V : Split(Entry.substr(Colon + 1), ',')) R.HanyuPinyin.push_back(V);
    }
  }
}

std::string MapLine(uint32_t Code, const TReadings& R) {
  std::vector<std::string> Readings;
  for (const auto* List : {&R.Mandarin, &R.HanyuPinyin})
    for (const std::string& V : *List) {
      const std::string Toned = WithToneDigit(V);
      if (std::find(Readings.begin(), Readings.end(), Toned) == Readings.end()) Readings.push_back(Toned);
    }
  char Hex[8];
  std::snprintf(Hex, sizeof Hex, "%04X", Code);
  std::string Line = std::string(Hex) + " (";
  for (size_t I = 0; I < Readings.size(); ++I) Line += (I ? "," : "") + Readings[I];
  return Line + ")\n";
}

int Run(const std::string& InName, const std::filesystem::path& OutName) {
  std::ifstream File;
  if (InName != "-") {
    File.open(InName, std::ios::binary);
    if (!File) {
      std::cerr << "zv-pinyin-map: cannot read " << InName << "\n";
      return 1;
    }
  }
  std::istream& In = InName == "-" ? std::cin : File;
  std::map<uint32_t, TReadings> Map;
  std::string Line;
  while (std::getline(In, Line)) ReadLine(Line, Map);
  if (In.bad()) {
    std::cerr << "zv-pinyin-map: cannot read " << InName << "\n";
    return 1;
  }
  // the whole map or the old file: written beside the target, then renamed over it
  const std::filesystem::path Temp = OutName.string() + ".tmp";
  {
    std::ofstream Out(Temp, std::ios::binary | std::ios::trunc);
    for (const auto& [Code, R] : Map)
      if (!R.Mandarin.empty() || !R.HanyuPinyin.empty()) Out << MapLine(Code, R);
    Out.close();
    if (!Out) {
      std::cerr << "zv-pinyin-map: cannot write " << Temp.string() << "\n";
      return 1;
    }
  }
  std::error_code Error;
  std::filesystem::rename(Temp, OutName, Error);
  if (Error) {
    std::cerr << "zv-pinyin-map: cannot write " << OutName.string() << ": " << Error.message() << "\n";
    return 1;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: zv-pinyin-map <Unihan_Readings.txt|-> <out>\n";
    return 2;
  }
  try {
    return Run(argv[1], argv[2]);
  } catch (const std::exception& E) {
    std::cerr << "zv-pinyin-map: " << E.what() << "\n";
    return 1;
  }
}
