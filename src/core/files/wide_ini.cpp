/*
 * Converts typed settings to text and back on top of ReadString and WriteString, and keeps a whole
 * settings file in memory behind those two. Loading runs from LoadValues through FileToWideString,
 * which decodes the bytes, to SetStrings, which parses the lines. FSections and FSectionLists
 * share one index per section, so code that adds or removes a section must change both. Edits stay
 * in memory until UpdateFile writes them out through GetStrings.
 */
#include "core/files/wide_ini.h"

#include "core/dates/date_xchg.h"
#include "core/files/file_io.h"
#include "core/files/file_utils.h"
#include "core/runtime/text.h"
#include "core/runtime/text_conv.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <unordered_map>

namespace zv {

int32_t TWideCustomIniFile::ReadInteger(const WString& Section, const WString& Ident, int32_t Default) {
  WString S = ReadString(Section, Ident, u"");
  if (S.size() > 2 && S[0] == u'0' && (S[1] == u'x' || S[1] == u'X')) S = u"$" + S.substr(2);
  int32_t Value;
  return TryStrToInt(S, Value) ? Value : Default;
}

void TWideCustomIniFile::WriteInteger(const WString& Section, const WString& Ident, int32_t Value) {
  WriteString(Section, Ident, IntToStr(Value));
}

bool TWideCustomIniFile::ReadBool(const WString& Section, const WString& Ident, bool Default) {
  // Default travels as 1 or 0, so a missing key or a non-integer text such as "yes" gives it back,
  // while a nonzero integer such as 2 reads as true.
  return ReadInteger(Section, Ident, Default ? 1 : 0) != 0;
}

void TWideCustomIniFile::WriteBool(const WString& Section, const WString& Ident, bool Value) {
  WriteString(Section, Ident, Value ? u"1" : u"0");
}

namespace {

// The exchange parsers answer (part of) their default for a text without a
// value; a NaN default tells that apart, so the caller's default comes back whole.
TDateTime ParsedOr(TDateTime (*Parse)(WStringView, TDateTime), const WString& Text, TDateTime Default) {
  if (Text.empty()) return Default;
  const TDateTime Value = Parse(Text, std::numeric_limits<double>::quiet_NaN());
  return std::isnan(Value) ? Default : Value;
}

}  // namespace

TDateTime TWideCustomIniFile::ReadDate(const WString& Section, const WString& Ident, TDateTime Default) {
  return ParsedOr(ParseDateXchg, ReadString(Section, Ident, u""), Default);
}

TDateTime TWideCustomIniFile::ReadDateTime(const WString& Section, const WString& Ident, TDateTime Default) {
  return ParsedOr(ParseDateTimeXchg, ReadString(Section, Ident, u""), Default);
}

double TWideCustomIniFile::ReadFloat(const WString& Section, const WString& Ident, double Default) {
  const std::string Text = WToUtf8(Trim(ReadString(Section, Ident, u"")));
  double Value = 0;
  const auto [End, Error] = std::from_chars(Text.data(), Text.data() + Text.size(), Value);
  // End must reach the end of the text: "1.5x" stops at the x and gives Default, as does an
  // out-of-range "1e999".
  return Text.empty() || Error != std::errc() || End != Text.data() + Text.size() ? Default : Value;
}

TDateTime TWideCustomIniFile::ReadTime(const WString& Section, const WString& Ident, TDateTime Default) {
  return ParsedOr(ParseTimeXchg, ReadString(Section, Ident, u""), Default);
}

void TWideCustomIniFile::WriteDate(const WString& Section, const WString& Ident, TDateTime Value) {
  WriteString(Section, Ident, KVDateToStrXchg(Value));
}

void TWideCustomIniFile::WriteDateTime(const WString& Section, const WString& Ident, TDateTime Value) {
  WriteString(Section, Ident, KVDateTimeToStrXchg(Value));
}

void TWideCustomIniFile::WriteFloat(const WString& Section, const WString& Ident, double Value) {
  char Buffer[64];
  // Without a precision argument to_chars gives the shortest text that reads back as the same
  // double, 0.1 as "0.1", which fits well within 64 characters.
  const auto Result = std::to_chars(Buffer, Buffer + sizeof Buffer, Value);
  WriteString(Section, Ident, Utf8ToW(std::string_view(Buffer, Result.ptr - Buffer)));
}

void TWideCustomIniFile::WriteTime(const WString& Section, const WString& Ident, TDateTime Value) {
  WriteString(Section, Ident, KVTimeToStrXchg(Value));
}

void TWideCustomIniFile::ReadSections(const WString& Prefix, TWideStringList& Strings) {
  ReadSectionsAll(Strings);
  // Runs backwards because Delete moves the later lines down; a forward loop would skip the line
  // after each deleted one.
  for (int I = Strings.Count() - 1; I >= 0; --I)
    if (!WideSameText(Copy(Strings.Strings(I), 1, Length(Prefix)), Prefix)) Strings.Delete(I);
}

bool TWideCustomIniFile::SectionExists(const WString& Section) {
  TWideStringList Names;
  // A section counts as existing only when it holds at least one line; a bare "[name]" header
  // gives false.
  ReadSection(Section, Names);
  return Names.Count() > 0;
}

bool TWideCustomIniFile::ValueExists(const WString& Section, const WString& Ident) {
  TWideStringList Names;
  // The temporary list must compare as the file's own look-ups do, or a key that ReadString finds
  // could be reported missing.
  Names.SetCaseSensitive(NamesCaseSensitive());
  ReadSection(Section, Names);
  return Names.IndexOf(Ident) >= 0;
}

TWideMemIniFile::TWideMemIniFile(WString FileName) : TWideCustomIniFile(std::move(FileName)) {
  // Set before loading: SetStrings takes its section keys from FSections, and AddSection copies
  // this setting to each new list.
  FSections.SetCaseSensitive(true);
  LoadValues();
}

void TWideMemIniFile::LoadValues() {
  if (FFileName.empty() || !WideFileExists(FFileName)) {
    Clear();
    return;
  }
  TWideStringList Lines;
  Lines.SetText(FileToWideString(FFileName));
  SetStrings(Lines);
}

THashedWideStringList* TWideMemIniFile::FindSection(const WString& Section) {
  const int I = FSections.IndexOf(Section);
  return I < 0 ? nullptr : FSectionLists[I].get();
}

// Does not look for a section already named so; SetStrings and WriteString do that first. The
// returned reference stays valid while others are added, because the vector moves only the owning
// pointers, not the lists.
THashedWideStringList& TWideMemIniFile::AddSection(const WString& Section) {
  auto List = std::make_unique<THashedWideStringList>();
  List->SetCaseSensitive(GetCaseSensitive());
  THashedWideStringList& Added = *List;
  FSectionLists.push_back(std::move(List));
  FSections.AddObject(Section, &Added);
  return Added;
}

void TWideMemIniFile::Clear() {
  FSections.Clear();
  FSectionLists.clear();
}

void TWideMemIniFile::SetStrings(const TWideStringList& Strings) {
  Clear();
  // One index for the whole load: a look-up in FSections would rebuild its
  // hash after every section added.
  std::unordered_map<WString, THashedWideStringList*> Loaded;
  THashedWideStringList* Current = nullptr;
  for (int I = 0; I < Strings.Count(); ++I) {
    const WString S = Trim(Strings.Strings(I));
    // Comments and blank lines are not kept, so a load followed by UpdateFile drops them from the
    // file.
    if (S.empty() || S[0] == u';') continue;
    if (S.size() >= 2 && S.front() == u'[' && S.back() == u']') {
      const WString Name = Trim(WStringView(S).substr(1, S.size() - 2));
      auto [It, New] = Loaded.try_emplace(FSections.KeyOf(Name), nullptr);
      // For "[A]", "x=1", "[B]", "[A]", "y=2" the second "[A]" finds its entry, and y=2 joins x=1
      // in the first list.
      if (New) It->second = &AddSection(Name);
      Current = It->second;
      continue;
    }
    if (Current == nullptr) continue;
    const size_t Eq = S.find(u'=');
    // Splits at the first "=" only: "a = b=c" is stored as "a=b=c".
    Current->Add(Eq == WString::npos ? S : Trim(WStringView(S).substr(0, Eq)) + u"=" + Trim(WStringView(S).substr(Eq + 1)));
  }
}

void TWideMemIniFile::GetStrings(TWideStringList& Strings) const {
  const TUpdateScope Update(Strings);
  Strings.Clear();
  for (int I = 0; I < FSections.Count(); ++I) {
    Strings.Add(u"[" + FSections.Strings(I) + u"]");
    Strings.AddStrings(*FSectionLists[I]);
    Strings.Add(u"");
  }
}

void TWideMemIniFile::UpdateFile() {
  TWideStringList Lines;
  GetStrings(Lines);
  Lines.LineBreak = u"\n";
  // The leading mark lets FileToWideString recognise the text as UTF-16 on the next load.
  KVStrToFileW(FFileName, u"\uFEFF" + Lines.Text(), false);
}

WString TWideMemIniFile::ReadString(const WString& Section, const WString& Ident, const WString& Default) {
  const THashedWideStringList* List = FindSection(Section);
  if (List == nullptr) return Default;
  const int I = List->IndexOfName(Ident);
  return I < 0 ? Default : List->Strings(I).substr(List->Strings(I).find(u'=') + 1);
}

void TWideMemIniFile::WriteString(const WString& Section, const WString& Ident, const WString& Value) {
  THashedWideStringList* List = FindSection(Section);
  if (List == nullptr) List = &AddSection(Section);
  // Value is stored as given; blanks around it last in memory but are trimmed when the saved file
  // is loaded again.
  const WString Line = Ident + u"=" + Value;
  const int I = List->IndexOfName(Ident);
  if (I < 0)
    List->Add(Line);
  else
    List->PutString(I, Line);
}

void TWideMemIniFile::ReadSection(const WString& Section, TWideStringList& Strings) {
  const TUpdateScope Update(Strings);
  Strings.Clear();
  if (const THashedWideStringList* List = FindSection(Section))
    for (int I = 0; I < List->Count(); ++I) Strings.Add(List->Names(I));
}

void TWideMemIniFile::ReadSectionsAll(TWideStringList& Strings) {
  const TUpdateScope Update(Strings);
  Strings.Clear();
  for (int I = 0; I < FSections.Count(); ++I) Strings.Add(FSections.Strings(I));
}

void TWideMemIniFile::ReadSectionValues(const WString& Section, TWideStringList& Strings) {
  const TUpdateScope Update(Strings);
  Strings.Clear();
  if (const THashedWideStringList* List = FindSection(Section)) Strings.AddStrings(*List);
}

void TWideMemIniFile::EraseSection(const WString& Section) {
  const int I = FSections.IndexOf(Section);
  if (I < 0) return;
  // The entry goes before its list because it holds a raw pointer to it.
  FSections.Delete(I);
  FSectionLists.erase(FSectionLists.begin() + I);
}

void TWideMemIniFile::DeleteKey(const WString& Section, const WString& Ident) {
  THashedWideStringList* List = FindSection(Section);
  if (List == nullptr) return;
  const int I = List->IndexOfName(Ident);
  // The section stays even when its last key goes, so its header is still written.
  if (I >= 0) List->Delete(I);
}

void TWideMemIniFile::Rename(const WString& FileName, bool Reload) {
  FFileName = FileName;
  // Without Reload the present contents stay and the next UpdateFile writes them under the new
  // name; with it, unsaved edits are lost.
  if (Reload) LoadValues();
}

void TWideMemIniFile::SetCaseSensitive(bool Value) {
  if (Value == GetCaseSensitive()) return;
  FSections.SetCaseSensitive(Value);
  for (auto& List : FSectionLists) List->SetCaseSensitive(Value);
}

WString FileToWideString(const WString& FileName) {
  std::string Bytes;
  if (!KVFileToStr(FileName, Bytes, false))
    throw EFOpenError(u"Cannot open file \"" + FileName + u"\". The file was not found");
  bool NonAscii = false;
  for (const char B : Bytes) NonAscii = NonAscii || static_cast<unsigned char>(B) >= 0x80;
  WString Text;
  // Strict UTF-8 can go first: the bytes FE and FF never occur in it, so a UTF-16 file with a mark
  // fails here and reaches the test below.
  if (NonAscii && TryStrictUtf8ToW(Bytes, Text)) {
    if (!Text.empty() && Text[0] == 0xFEFF) Text.erase(0, 1);
    return Text;
  }
  if (Bytes.size() >= 3 && Bytes.size() % 2 == 0) {
    const bool Little = Bytes.compare(0, 2, "\xFF\xFE") == 0, Big = Bytes.compare(0, 2, "\xFE\xFF") == 0;
    if (Little || Big) {
      Text = Utf16LEBytesToW(std::string_view(Bytes).substr(2));
      // A big-endian file is read as little-endian, then swapped: after the mark, 00 41 becomes
      // 0x4100 and then 0x0041, "A".
      if (Big) StrSwapByteOrder(Text);
      return Text;
    }
  }
  return Utf8ToW(Bytes);
}

}  // namespace zv
