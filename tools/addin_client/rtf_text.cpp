/*
 * Turns RTF into UTF-8 text and a list of bookmark names in a single pass. Read walks the input by
 * FPos and hands control words, control symbols and plain bytes to their handlers; what these
 * produce goes to the text, to the bookmark name being gathered, or nowhere, as the innermost
 * group says. A stack of groups holds that state, so a closing brace brings back the outer one. A
 * reader serves for one Read, since the result is moved out, and ReadRtf makes a new one for each
 * call.
 */
#include "addin_client/rtf_text.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <utility>

namespace zv::addin {

namespace {

// Destinations whose text is not part of the document's text.
constexpr std::array<std::string_view, 17> kHiddenDestinations = {
    "fonttbl", "colortbl", "stylesheet", "info",   "pict",      "object",  "header",     "footer",   "headerl",
    "headerr", "footerl",  "footerr",    "fldinst", "listtable", "bkmkend", "themedata", "generator"};

// Control words that stand for one character.
constexpr std::array<std::pair<std::string_view, char32_t>, 12> kCharacterWords = {{
    {"par", U'\n'},
    {"line", U'\n'},
    {"sect", U'\n'},
    {"tab", U'\t'},
    {"emdash", U'\u2014'},
    {"endash", U'\u2013'},
    {"lquote", U'\u2018'},
    {"rquote", U'\u2019'},
    {"ldblquote", U'\u201C'},
    {"rdblquote", U'\u201D'},
    {"bullet", U'\u2022'},
    {"emspace", U' '},
}};

bool IsLetter(char C) { return (C >= 'a' && C <= 'z') || (C >= 'A' && C <= 'Z'); }
bool IsDigit(char C) { return C >= '0' && C <= '9'; }

int HexValue(char C) {
  if (IsDigit(C)) return C - '0';
  if (C >= 'a' && C <= 'f') return C - 'a' + 10;
  if (C >= 'A' && C <= 'F') return C - 'A' + 10;
  return -1;
}

// Takes a code point, not a UTF-16 unit: Unicode joins surrogates or replaces them before they get
// here. U+2014 takes the three-byte branch and becomes E2 80 94.
void AppendUtf8(std::string& Out, char32_t C) {
  if (C < 0x80) {
    Out += static_cast<char>(C);
  } else if (C < 0x800) {
    Out += static_cast<char>(0xC0 | (C >> 6));
    Out += static_cast<char>(0x80 | (C & 0x3F));
  } else if (C < 0x10000) {
    Out += static_cast<char>(0xE0 | (C >> 12));
    Out += static_cast<char>(0x80 | ((C >> 6) & 0x3F));
    Out += static_cast<char>(0x80 | (C & 0x3F));
  } else {
    Out += static_cast<char>(0xF0 | (C >> 18));
    Out += static_cast<char>(0x80 | ((C >> 12) & 0x3F));
    Out += static_cast<char>(0x80 | ((C >> 6) & 0x3F));
    Out += static_cast<char>(0x80 | (C & 0x3F));
  }
}

class TRtfReader {
 public:
  explicit TRtfReader(std::string_view Rtf) : FRtf(Rtf) {}
  TRtfText Read();

 private:
  // The state a closing brace undoes. Read copies it from the outer group, so a group nested in a
  // hidden destination starts out hidden too.
  struct TGroup {
    bool Hidden = false;
    bool Bookmark = false;  // the text is a bookmark's name
    int64_t FallbackLength = 1;  // characters standing in for a \uN
  };

  void ControlWord(std::string_view Word, bool HasParameter, int64_t Parameter);
  void ControlSymbol(char C);
  void Unicode(int64_t Value);
  // A whole character of the text; a high surrogate still waiting for its pair is lost.
  void Character(char32_t C);
  // A byte of the text; the fallback after a \uN is dropped.
  void Byte(char C);
  void Emit(char32_t C);
  void EndGroup();

  std::string_view FRtf;
  size_t FPos = 0;
  // The first entry stands for the text outside the braces and is never popped, so back() is valid
  // throughout.
  std::vector<TGroup> FGroups{TGroup{}};
  bool FDestinationMark = false;  // a "\*" opened this group
  int64_t FFallbackLeft = 0;
  char32_t FHighSurrogate = 0;
  std::string FBookmarkName;
  TRtfText FOut;
};

TRtfText TRtfReader::Read() {
  while (FPos < FRtf.size()) {
    const char C = FRtf[FPos++];
    if (C == '{') {
      FGroups.push_back(FGroups.back());
      // The copy must not count as a bookmark, or its closing brace would record the name before
      // the outer group ends.
      FGroups.back().Bookmark = false;
      FDestinationMark = false;
    } else if (C == '}') {
      EndGroup();
    } else if (C == '\\') {
      if (FPos >= FRtf.size()) break;
      if (!IsLetter(FRtf[FPos])) {
        ControlSymbol(FRtf[FPos++]);
        continue;
      }
      const size_t Start = FPos;
      while (FPos < FRtf.size() && IsLetter(FRtf[FPos])) ++FPos;
      const std::string_view Word = FRtf.substr(Start, FPos - Start);
      const bool Negative = FPos < FRtf.size() && FRtf[FPos] == '-';
      if (Negative) ++FPos;
      const size_t Digits = FPos;
      int64_t Value = 0;
      // Readers take at most a 32-bit parameter; more digits are cut off so the value cannot overflow.
      while (FPos < FRtf.size() && IsDigit(FRtf[FPos])) {
        if (FPos - Digits < 10) Value = Value * 10 + (FRtf[FPos] - '0');
        ++FPos;
      }
      // One blank after a control word only delimits it: "\par x" gives a line break and "x".
      if (FPos < FRtf.size() && FRtf[FPos] == ' ') ++FPos;
      ControlWord(Word, FPos > Digits || Negative, Negative ? -Value : Value);
    } else if (C != '\r' && C != '\n') {
      Byte(C);
    }
  }
  while (FGroups.size() > 1) EndGroup();
  return std::move(FOut);
}

void TRtfReader::EndGroup() {
  if (FGroups.size() == 1) return;
  if (FGroups.back().Bookmark) {
    FOut.Bookmarks.push_back(FBookmarkName);
    FBookmarkName.clear();
  }
  FGroups.pop_back();
  FFallbackLeft = 0;
}

void TRtfReader::ControlWord(std::string_view Word, bool HasParameter, int64_t Parameter) {
  TGroup& Group = FGroups.back();
  const bool Marked = std::exchange(FDestinationMark, false);
  // Tested before the mark, as "\*\bkmkstart" would otherwise be skipped like other marked
  // destinations. The name is gathered although the group is hidden, because Emit and Byte look at
  // Bookmark first.
  if (Word == "bkmkstart") {
    Group.Hidden = true;
    Group.Bookmark = true;
    FBookmarkName.clear();
    return;
  }
  if (Marked || std::find(kHiddenDestinations.begin(), kHiddenDestinations.end(), Word) != kHiddenDestinations.end()) {
    Group.Hidden = true;
    return;
  }
  if (Word == "u" && HasParameter) {
    Unicode(Parameter);
    return;
  }
  if (Word == "uc" && HasParameter) {
    Group.FallbackLength = std::max<int64_t>(Parameter, 0);
    return;
  }
  for (const auto& [Name, Stands] : kCharacterWords)
    if (Word == Name) {
      FFallbackLeft = 0;
      Character(Stands);
      return;
    }
}

void TRtfReader::ControlSymbol(char C) {
  switch (C) {
    case '*': FDestinationMark = true; break;
    case '\\':
    case '{':
    case '}': Byte(C); break;
    case '~': Character(U'\u00A0'); break;
    case '_': Character(U'\u2011'); break;
    // Of a "\r\n" after the backslash the "\n" is left to Read, which skips it, so a single break
    // comes out.
    case '\r':
    case '\n': Character(U'\n'); break;
    case '\'':
      // FPos stands on the first digit. "\'e9" gives 14 * 16 + 9 = 233, U+00E9, and counts as one
      // fallback character. Without two hexadecimal digits nothing more is consumed and what
      // follows is read as text.
      if (FPos + 1 < FRtf.size() && HexValue(FRtf[FPos]) >= 0 && HexValue(FRtf[FPos + 1]) >= 0) {
        const auto Value = static_cast<char32_t>(HexValue(FRtf[FPos]) * 16 + HexValue(FRtf[FPos + 1]));
        FPos += 2;
        // Read as Latin-1: the host writes every other character as \uN.
        if (FFallbackLeft > 0)
          --FFallbackLeft;
        else
          Character(Value);
      }
      break;
    default: break;
  }
}

// The parameter is a signed 16-bit unit; the host also writes the units from
// 32768 up unsigned. Surrogate pairs come as two escapes.
void TRtfReader::Unicode(int64_t Value) {
  if (Value < 0) Value += 65536;
  FFallbackLeft = 0;
  // The count is 0 by now, so the fallback after a value out of range is kept as text.
  if (Value < 0 || Value > 0xFFFF) return;
  const auto Unit = static_cast<char32_t>(Value);
  if (Unit >= 0xD800 && Unit <= 0xDBFF) {
    if (std::exchange(FHighSurrogate, Unit) != 0) Emit(U'\uFFFD');
  } else if (Unit >= 0xDC00 && Unit <= 0xDFFF) {
    const char32_t High = std::exchange(FHighSurrogate, 0);
    Emit(High == 0 ? U'\uFFFD' : 0x10000 + ((High - 0xD800) << 10) + (Unit - 0xDC00));
  } else {
    Character(Unit);
  }
  // Set after the first half of a pair too: the fallback between the halves is dropped without
  // touching FHighSurrogate.
  FFallbackLeft = FGroups.back().FallbackLength;
}

void TRtfReader::Character(char32_t C) {
  if (std::exchange(FHighSurrogate, 0) != 0) Emit(U'\uFFFD');
  Emit(C);
}

// Bytes from 128 up are passed through: they are UTF-8 already.
void TRtfReader::Byte(char C) {
  if (FFallbackLeft > 0) {
    --FFallbackLeft;
    return;
  }
  if (static_cast<unsigned char>(C) < 0x80) {
    Character(static_cast<char32_t>(C));
    return;
  }
  // The byte is appended as it is below, since Emit would encode it as a character of its own and
  // turn 0xC3 into two bytes.
  if (std::exchange(FHighSurrogate, 0) != 0) Emit(U'\uFFFD');
  const TGroup& Group = FGroups.back();
  if (Group.Bookmark)
    FBookmarkName += C;
  else if (!Group.Hidden)
    FOut.Text += C;
}

void TRtfReader::Emit(char32_t C) {
  const TGroup& Group = FGroups.back();
  if (Group.Bookmark)
    AppendUtf8(FBookmarkName, C);
  else if (!Group.Hidden)
    AppendUtf8(FOut.Text, C);
}

}  // namespace

TRtfText ReadRtf(std::string_view Rtf) { return TRtfReader(Rtf).Read(); }

}  // namespace zv::addin
