/*
 * Builds output in a buffer, as plain text or as RTF. In the RTF producer each text run becomes a
 * brace group and registers the fonts and colours it uses; GetResult then puts a header with those
 * tables in front of the body, so the header has to be composed last. Runs refer to fonts and
 * colours by their position in FFonts and FColors, so entries must not move once written. The Ex
 * variant adds bookmarks, one open at a time.
 */
#include "format/output/producers.h"

#include "core/log/debug_log.h"
#include "core/runtime/exceptions.h"
#include "core/runtime/text.h"
#include "format/output/code_page.h"
#include "format/output/rtf_consts.h"
#include "format/output/rtf_utils.h"

namespace zv {

namespace {

constexpr WStringView kLatinPlainFont = u"Times New Roman";
// SimSun.
constexpr WStringView kLocalPlainFont = u"\u5B8B\u4F53";

void AppendControl(std::string& Out, std::string_view Control, int64_t Value) {
  Out += Control;
  Out += std::to_string(Value);
}

// A font name comes from a style file or from the add-in's current font, so it
// must neither end its table entry nor bring control words: ";" and control
// characters become blanks, and units from 128 up plain "\uN ?" escapes, which
// every reader takes as part of the name (a group per unit is read as a name of
// its own). "<" and "[" are escaped too, so no markup tag reaches the table
// and the repair of the whole result cannot add tags around the header.
std::string EncodeFontName(WStringView Name) {
  std::string Out;
  for (const char16_t C : Name) {
    if (C == u';' || C < 32) {
      Out += ' ';
    } else if (C == u'\\' || C == u'{' || C == u'}') {
      Out += '\\';
      Out += static_cast<char>(C);
    } else if (C < 128 && C != u'<' && C != u'[') {
      Out += static_cast<char>(C);
    } else {
      AppendControl(Out, "\\u", C);
      Out += " ?";
    }
  }
  return Out;
}

// Units above U+02AF count as non-Latin script.
bool IsLocalScript(char16_t C) { return C > 0x2AF; }

}  // namespace

void TKVCustomProducer::BookmarkBegin(const std::string&) {}

void TKVCustomProducer::BookmarkEnd() {}

// Writes at the current position and then moves the new piece to APos. Its length is measured from
// the positions, because controls and escapes can make it longer than AText.
void TKVCustomProducer::InsertText(int32_t APos, WStringView AText, const TKVStyleFont* AFont) {
  const int32_t Start = GetPosition();
  WriteText(AText, AFont);
  MoveText(Start, APos, GetPosition() - Start);
}

void TKVTextProducer::WriteParagraph(const TKVStyleLayoutParagraph&) { FBuffer.WriteWideString(u"\r\n"); }

void TKVTextProducer::WriteText(WStringView AText, const TKVStyleFont*) { FBuffer.WriteWideString(AText); }

TColor TColorList::Get(int Index) const {
  CheckIndex(Index);
  return FColors[Index];
}

void TColorList::Put(int Index, TColor Color) {
  CheckIndex(Index);
  FColors[Index] = Color;
  Reindex();
}

int TColorList::Add(TColor Color) {
  const int Index = Count();
  FColors.push_back(Color);
  // An existing entry is left alone, so with duplicate colours IndexOf answers the lowest
  // position.
  FIndex.emplace(Color, Index);
  return Index;
}

int TColorList::IndexOf(TColor Color) const {
  const auto It = FIndex.find(Color);
  return It == FIndex.end() ? -1 : It->second;
}

int TColorList::Remove(TColor Color) {
  const int Index = IndexOf(Color);
  if (Index < 0) return -1;
  FColors.erase(FColors.begin() + Index);
  Reindex();
  return Index;
}

void TColorList::CheckIndex(int Index) const {
  if (Index < 0 || Index >= Count()) throw EKV(u"List index out of bounds (" + IntToStr(Index) + u")");
}

void TColorList::Reindex() {
  FIndex.clear();
  for (int I = 0; I < Count(); ++I) FIndex.emplace(FColors[I], I);
}

void TKVRtfProducer::SetDefaultFontName(WStringView Value) {
  FDefaultFontName = Value == SPlainName ? kLatinPlainFont : Value;
}

void TKVRtfProducer::SetDefaultFontNameLocal(WStringView Value) {
  FDefaultFontNameLocal = Value == SPlainName ? kLocalPlainFont : Value;
}

// The font and colour tables are kept, so numbers given out before stay valid.
void TKVRtfProducer::Clear() {
  FBuffer.SetSize(0);
  FBookmarkName.clear();
}

WString TKVRtfProducer::GetResult() const {
  const std::string Body = FBuffer.GetDataAnsiString();
  const std::string Text = FixUnCompleteUBB(GetRTFHeader() + (Body.empty() ? "(none Content)" : Body) + "}");
  WString Result;
  Result.reserve(Text.size());
  // Each byte becomes one unit; going through unsigned char keeps 0xE9 at U+00E9 instead of
  // sign-extending it to U+FFE9.
  for (const char C : Text) Result += static_cast<char16_t>(static_cast<unsigned char>(C));
  DbgInfo(Result, u"TKVRtfProducer.GetResult");
  return Result;
}

std::string TKVRtfProducer::GetRTFHeader() const {
  std::string Header;
  AppendControl(Header, "{\\rtf1\\ansi\\ansicpg", AnsiCodePage());
  return Header + "\\pard\\plain" + ComposeFontTable() + ComposeColorTable();
}

// No charset is known for any font, so "\fcharset" stands without a number.
std::string TKVRtfProducer::ComposeFontTable() const {
  if (FFonts.empty()) return std::string();
  std::string Table = "{\\fonttbl";
  for (size_t I = 0; I < FFonts.size(); ++I) {
    AppendControl(Table, "{\\f", static_cast<int64_t>(I));
    Table += "\\fnil\\fcharset\\fprq2 " + EncodeFontName(FFonts[I]) + ";}";
  }
  return Table + "}";
}

std::string TKVRtfProducer::ComposeColorTable() const {
  if (FColors.Count() == 0) return std::string();
  // The leading semicolon is the empty entry 0, the automatic colour, so FColors position 0 is
  // entry 1 and runs write Index + 1. TColor holds red in the low byte: 0x0000FF gives red 255,
  // green 0, blue 0.
  std::string Table = "{\\colortbl;";
  for (int I = 0; I < FColors.Count(); ++I) {
    const uint32_t C = static_cast<uint32_t>(FColors.Get(I));
    AppendControl(Table, "\\red", C & 0xFF);
    AppendControl(Table, "\\green", (C >> 8) & 0xFF);
    AppendControl(Table, "\\blue", (C >> 16) & 0xFF);
    Table += ';';
  }
  return Table + "}";
}

// Names that differ in case alone share one entry, and the table shows the first spelling seen.
// The size passed to emplace is the position push_back then fills, so map and vector must grow
// together.
int TKVRtfProducer::FontIndex(const WString& AName) {
  const auto [It, Added] = FFontIndex.emplace(WideCaseFold(AName), static_cast<int>(FFonts.size()));
  if (Added) FFonts.push_back(AName);
  return It->second;
}

void TKVRtfProducer::WriteText(WStringView AText, const TKVStyleFont* AFont) {
  // Only text in the default plain fonts is split by script: «Li 李» gives a run «Li » in the Latin
  // font and a run «李» in the local one. Empty text writes nothing when split, but an empty group
  // on this path.
  if (AFont == nullptr || !AFont->PlainName || !UseDefaultFont || FDefaultFontNameLocal.empty()) {
    DoWriteText(AText, AFont, false);
    return;
  }
  size_t Start = 0;
  while (Start < AText.size()) {
    // Both halves of a surrogate pair lie above U+02AF, so a pair is never split between runs.
    const bool Local = IsLocalScript(AText[Start]);
    size_t Stop = Start + 1;
    while (Stop < AText.size() && IsLocalScript(AText[Stop]) == Local) ++Stop;
    DoWriteText(AText.substr(Start, Stop - Start), AFont, Local);
    Start = Stop;
  }
}

void TKVRtfProducer::DoWriteText(WStringView AText, const TKVStyleFont* AFont, bool ANonLatin) {
  std::string Controls;
  if (AFont != nullptr) {
    const WString* Name = nullptr;
    if (!AFont->PlainName)
      Name = &AFont->Name;
    else if (UseDefaultFont)
      Name = ANonLatin ? &FDefaultFontNameLocal : &FDefaultFontName;
    if (Name != nullptr && !Name->empty()) AppendControl(Controls, "\\f", FontIndex(*Name));
    if (!AFont->GetPlainSize())
      AppendControl(Controls, "\\fs", AFont->Size);
    else if (UseDefaultFont)
      AppendControl(Controls, "\\fs", FDefaultFontSizeRTF);
    if (AFont->Bold) Controls += "\\b";
    if (AFont->Italic) Controls += "\\i";
    if (AFont->Underlined) Controls += "\\ul";
    if (AFont->SmallCaps) Controls += "\\scaps";
    if (AFont->Subscript) Controls += "\\sub";
    if (AFont->Superscript) Controls += "\\super";
    if (UseColor) {
      int Index = FColors.IndexOf(AFont->Color);
      if (Index < 0) Index = FColors.Add(AFont->Color);
      AppendControl(Controls, "\\cf", Index + 1);
    }
  }
  std::string Run = "{" + Controls;
  // The blank ends the last control word, so text such as «12» is not read as its number; with no
  // controls it would show up as text.
  if (!Controls.empty()) Run += ' ';
  Run += RTFEncodeString(AText, true);
  Run += '}';
  FBuffer.WriteAnsiString(Run);
}

// Measures are points in the layout and twips in RTF; a style file can hold
// any 32-bit value, so the products are taken in 64 bits.
void TKVRtfProducer::WriteParagraph(const TKVStyleLayoutParagraph& A) {
  std::string Controls;
  // A LayoutStartLength of 1 or more overrides HangingIndent. With LeftIndent 10 and a hanging
  // indent of 18 this writes \fi-360 and \li560: the first line starts at 10 points, the others at
  // 28.
  const int64_t Hanging = A.LayoutStartLength >= 1 ? A.LayoutStartLength : A.HangingIndent;
  int64_t LeftIndent = A.LeftIndent;
  if (Hanging > 0) {
    AppendControl(Controls, "\\fi-", Hanging * 20);
    LeftIndent += Hanging;
  }
  if (LeftIndent > 0) AppendControl(Controls, "\\li", LeftIndent * 20);
  if (A.RightIndent > 0) AppendControl(Controls, "\\ri", int64_t{A.RightIndent} * 20);
  if (A.FirstLineIndent > 0) AppendControl(Controls, "\\fi", int64_t{A.FirstLineIndent} * 20);
  switch (A.LineSpaceing) {
    case scllsSingle:
      break;
    case scllsOneAndHalf:
      Controls += "\\sl360\\slmult1";
      break;
    case scllsDouble:
      Controls += "\\sl480\\slmult1";
      break;
    case scllsMultiple:
      // The setting is in thousandths of a line and 240 stands for one line: 1250 gives \sl300, a
      // spacing of 1.25.
      AppendControl(Controls, "\\sl", int64_t{A.LineSpacingSetValue} * 240 / 1000);
      Controls += "\\slmult1";
      break;
    case scllsExact:
      // The value is in thousandths of a point, so 12500 gives 250 twips. The minus sign makes the
      // height exact; without it, as in scllsAtleast, it is a minimum.
      AppendControl(Controls, "\\sl-", int64_t{A.LineSpacingSetValuePounds} * 20 / 1000);
      break;
    case scllsAtleast:
      AppendControl(Controls, "\\sl", int64_t{A.LineSpacingSetValuePounds} * 20 / 1000);
      break;
  }
  if (A.SpaceBefore > 0) AppendControl(Controls, "\\sb", int64_t{A.SpaceBefore} * 20);
  if (A.SpaceAfter > 0) AppendControl(Controls, "\\sa", int64_t{A.SpaceAfter} * 20);
  KV_ASSERT(A.Alignment < rtfHAlign.size());
  // The \par ends the paragraph before, and the controls then apply to the text written next.
  FBuffer.WriteAnsiString("\\par\\pard\\plain " + Controls + std::string(rtfHAlign[A.Alignment]));
}

void TKVRtfProducerEx::BookmarkBegin(const std::string& ABookmarkName) {
  // A non-empty FBookmarkName means a bookmark is open, which is why empty names are refused. Both
  // checks come before any output, so a raise leaves the buffer as it was.
  if (!FBookmarkName.empty()) throw EAssertionFailed(u"bookmark is not completed");
  KV_ASSERT(!ABookmarkName.empty());
  FBuffer.WriteAnsiString("{\\bkmkstart " + ABookmarkName + "}");
  FBookmarkName = ABookmarkName;
}

void TKVRtfProducerEx::BookmarkEnd() {
  if (FBookmarkName.empty()) return;
  FBuffer.WriteAnsiString("{\\bkmkend " + FBookmarkName + "}");
  FBookmarkName.clear();
}

}  // namespace zv
