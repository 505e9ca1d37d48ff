/*
 * Holds a person name as parsed parts, writes it in several forms and compares it with other
 * names. Parse takes the parts from the shared parser and hashes the surname and given names; the
 * Compose methods build text from the parts, while SameTo and Like use the hashes to reject early.
 * A reserved name, written in quotes, keeps its whole text as surname, so ReservedLike compares
 * that text with strings composed from the other name. TPersonNames does the same for a list, name
 * by name.
 */
#include "format/names/person_name.h"

#include "core/runtime/exceptions.h"
#include "core/runtime/format.h"
#include "core/runtime/string_list.h"
#include "core/runtime/text.h"
#include "core/text/field_parts.h"
#include "core/text/unicode.h"
#include "core/text/wide_str_compare.h"
#include "format/names/name_parser.h"

#include <algorithm>

namespace zv {

namespace {

// A one-letter given name takes a dot; units from U+F8F6 on never do.
bool IsOneLetter(const WString& Name) { return Name.size() == 1 && Name[0] <= 0xF8F5; }

void UpperIfLower(char16_t& C) {
  if (IsLower(C)) C = ToUpper(C);
}

char16_t AsciiUpper(char16_t C) { return C >= u'a' && C <= u'z' ? static_cast<char16_t>(C - 32) : C; }

char16_t FirstUnit(const WString& S) { return S.empty() ? u'\0' : S[0]; }

// Equal length and equal units with only "a" to "z" folded.
bool SameAsciiFolded(WStringView A, WStringView B) {
  return A.size() == B.size() && WStrLIComp(A, B, Length(A)) == 0;
}

}  // namespace

// Each unit feeds its low byte, then its high byte: "A" from 0 gives 0x41, then 0x410. Passing the
// previous result as PrevHash chains several words into one hash that depends on their order.
uint32_t HashOf(WStringView Key, uint32_t PrevHash) {
  uint32_t H = PrevHash;
  const auto Feed = [&H](uint32_t Byte) {
    H = (H << 4) + Byte;
    const uint32_t High = H & 0xF0000000u;
    // The top four bits are folded into bits 4 to 7 and cleared, so H stays below 2^28 and the
    // next shift by four loses nothing.
    if (High != 0) H = (H ^ (High >> 24)) & ~0xF0000000u;
  };
  for (const char16_t C : Key) {
    Feed(C & 0xFFu);
    Feed(C >> 8);
  }
  return H;
}

// Everything is copied out because the parser is shared and its next Execute overwrites the
// result. Hashes are taken over upper case, so names that differ only in case still pass the hash
// tests. Given names beyond kMaxGivenNames are dropped and not hashed. When the parser finds no
// name, the parts become empty and the result is false.
bool TPersonName::Parse(WStringView AName, bool ForceSurnameFirst) {
  TNameParser& Parser = NameParser();
  const bool Result = Parser.Execute(AName, ForceSurnameFirst);
  FSurname = Parser.Surname();
  FParticle = Parser.Particle();
  FTitle = Parser.NameTitle();
  FIsReserved = Parser.IsReserved();
  FIsCJK = Parser.IsCJK();
  FHashSurname = HashOf(WideUpperCase(FSurname), 0);
  const std::vector<WString>& Given = Parser.GivenNames();
  FGivenNameCount = static_cast<int32_t>(std::min<size_t>(Given.size(), kMaxGivenNames));
  FHashGivenNames = 0;
  for (int32_t I = 0; I < kMaxGivenNames; ++I) {
    // Slots past the count are emptied too, so an object parsed a second time keeps no words of
    // its former name.
    FGivenNames[I] = I < FGivenNameCount ? Given[I] : WString();
    if (I < FGivenNameCount) FHashGivenNames = HashOf(WideUpperCase(Given[I]), FHashGivenNames);
  }
  return Result;
}

const WString& TPersonName::GivenNames(int32_t Index) const {
  if (Index < 0 || Index >= kMaxGivenNames) throw EKV(Format(u"Given name index out of range (%d)", {Index}));
  return FGivenNames[Index];
}

void TPersonName::SetGivenNames(int32_t Index, const WString& Value) {
  // Called only for its range check, which throws before anything is written. The count does not
  // change, so a value set at or past it is not composed.
  GivenNames(Index);
  FGivenNames[Index] = Value;
}

bool TPersonName::GivenNameAdd(const WString& AGivenName) {
  if (FGivenNameCount >= kMaxGivenNames) return false;
  FGivenNames[FGivenNameCount++] = AGivenName;
  return true;
}

WString TPersonName::ComposeSurname(bool NeedTitle) const {
  // Without a surname the result is empty even when there is a particle or a title.
  if (FSurname.empty()) return WString();
  WString S = FParticle.empty() ? FSurname : FParticle + u' ' + FSurname;
  if (NeedTitle && !FTitle.empty()) S = FTitle + u' ' + S;
  return S;
}

WString TPersonName::ComposeGivenNames(bool NeedAbbrevDot) const {
  if (FGivenNameCount == 0) return WString();
  // For a CJK name the first slot stands for the whole given name, and no dot is added.
  if (FIsCJK) return FGivenNames[0];
  WString S;
  for (int32_t I = 0; I < FGivenNameCount; ++I) {
    if (I > 0) S += u' ';
    S += FGivenNames[I];
    if (NeedAbbrevDot && IsOneLetter(FGivenNames[I])) S += u'.';
  }
  return S;
}

WString TPersonName::ComposeGivenNamesSep(WStringView Sep) const {
  if (FGivenNameCount == 0) return WString();
  if (FIsCJK) return FGivenNames[0];
  WString S = FGivenNames[0];
  for (int32_t I = 1; I < FGivenNameCount; ++I) {
    S += Sep;
    S += FGivenNames[I];
  }
  return S;
}

// Takes the first unit of each given name and puts Sep after it: "John Ronald" with ". " gives "J.
// R. ", trimmed to "J. R.". Only "a" to "z" are raised. Every given name must be non-empty.
WString TPersonName::ComposeGivenNamesAbbrev(WStringView Sep) const {
  if (FGivenNameCount == 0) return WString();
  if (FIsCJK) return FGivenNames[0];
  WString S;
  for (int32_t I = 0; I < FGivenNameCount; ++I) {
    KV_ASSERT(!FGivenNames[I].empty());
    S += AsciiUpper(FGivenNames[I][0]);
    S += Sep;
  }
  // Sep also follows the last initial, so its trailing hyphens, blanks and control characters are
  // cut: ".-" gives "J.-R.". An empty Sep adds nothing to cut.
  if (!Sep.empty())
    while (!S.empty() && (S.back() == u'-' || S.back() <= u' ')) S.pop_back();
  return S;
}

// Joins the given names into one word with a single capital: "San" and "feng" give "Sanfeng".
// Lowering comes first, else it would undo the capital.
WString TPersonName::ComposeGivenNamePinyin() const {
  WString S;
  for (int32_t I = 0; I < FGivenNameCount; ++I) S += FGivenNames[I];
  S = WideLowerCase(S);
  if (!S.empty()) S[0] = ToUpper(S[0]);
  return S;
}

WString TPersonName::ComposeAll() const {
  WString S = !FParticle.empty() && !FSurname.empty() ? FParticle + u' ' + FSurname : FSurname;
  if (!FTitle.empty() && !S.empty()) S = FTitle + u' ' + S;
  // CJK given names follow the surname directly, with neither comma nor blank.
  if (FIsCJK) {
    for (int32_t I = 0; I < FGivenNameCount; ++I) S += FGivenNames[I];
    return S;
  }
  if (FGivenNameCount == 0) return S;
  return S + u", " + ComposeGivenNames(true);
}

// Writes the name in the form used for input. The surname is capitalized in a copy, but the given
// names are changed in the object itself. Particle and title keep their case, and one-letter given
// names get no dot.
WString TPersonName::FormatInternal() {
  if (FIsReserved) return u'"' + FSurname + u'"';
  if (FIsCJK) return ComposeAll();
  WString S = FSurname;
  if (!S.empty()) {
    UpperIfLower(S[0]);
    for (size_t I = 1; I < S.size(); ++I)
      if (S[I - 1] == u' ') UpperIfLower(S[I]);
    // Only the first apostrophe counts: "o'brien" becomes "O'Brien".
    const size_t Apostrophe = S.find(u'\'');
    if (Apostrophe != WString::npos && Apostrophe + 1 < S.size()) UpperIfLower(S[Apostrophe + 1]);
  }
  if (!FParticle.empty()) S = FParticle + u' ' + S;
  if (!FTitle.empty()) S = FTitle + u' ' + S;
  for (int32_t I = 0; I < FGivenNameCount; ++I)
    if (!FGivenNames[I].empty()) UpperIfLower(FGivenNames[I][0]);
  const WString Given = ComposeGivenNames(false);
  if (!Given.empty()) return S + u", " + Given;
  // several words and no given name: only quotes keep them one surname
  return S.find(u' ') == WString::npos ? S : u'"' + S + u'"';
}

bool TPersonName::SameSurname(const TPersonName& AName) const {
  return FHashSurname == AName.FHashSurname && WideSameText(FSurname, AName.FSurname);
}

bool TPersonName::SameTo(const TPersonName& AName) const {
  // Different hashes settle the matter cheaply; equal ones may still collide, so the texts are
  // compared below. The title takes no part.
  if (FHashSurname != AName.FHashSurname || FHashGivenNames != AName.FHashGivenNames ||
      FGivenNameCount != AName.FGivenNameCount)
    return false;
  if (!WideSameText(FSurname, AName.FSurname) || !WideSameText(FParticle, AName.FParticle)) return false;
  for (int32_t I = 0; I < FGivenNameCount; ++I)
    if (!WideSameText(FGivenNames[I], AName.FGivenNames[I])) return false;
  return true;
}

bool TPersonName::Like(const TPersonName& AName, int InitialLen) const {
  // A reserved name on either side goes first, since its surname holds the full text and would not
  // equal a parsed surname.
  if (FIsReserved) return ReservedLike(AName, InitialLen);
  if (AName.FIsReserved) return AName.ReservedLike(*this, InitialLen);
  if (!SameSurname(AName) || !WideSameText(FParticle, AName.FParticle)) return false;
  // InitialLen picks how much of the given names must agree: 0 none, except for CJK names; 1 the
  // count and first letters; 3 the full names. Other values are content with surname and particle.
  switch (InitialLen) {
    case 0:
      if (!FIsCJK) return true;
      return FGivenNameCount == AName.FGivenNameCount &&
             (FGivenNameCount == 0 ||
              (FHashGivenNames == AName.FHashGivenNames && FGivenNames[0] == AName.FGivenNames[0]));
    case 1:
      if (FGivenNameCount != AName.FGivenNameCount) return false;
      for (int32_t I = 0; I < FGivenNameCount; ++I)
        if (AsciiUpper(FirstUnit(FGivenNames[I])) != AsciiUpper(FirstUnit(AName.FGivenNames[I]))) return false;
      return true;
    case 3:
      if (FGivenNameCount != AName.FGivenNameCount || FHashGivenNames != AName.FHashGivenNames) return false;
      for (int32_t I = 0; I < FGivenNameCount; ++I)
        if (!WideSameText(FGivenNames[I], AName.FGivenNames[I])) return false;
      return true;
    default:
      return true;
  }
}

// The literal may be just a surname or a full name in either order. InitialLen 0 and 2 compare it
// as a whole; 1 and 3 look for surname and given names inside it.
bool TPersonName::ReservedLike(const TPersonName& AName, int InitialLen) const {
  KV_ASSERT(FIsReserved);
  if (AName.FIsReserved) return SameSurname(AName);
  switch (InitialLen) {
    case 0:
      if (!AName.FIsCJK) return WideSameText(FSurname, AName.ComposeSurname(false));
      // The CJK given name is appended without a blank, as ComposeAll writes it.
      if (AName.FGivenNameCount > 0) return WideSameText(FSurname, AName.FSurname + AName.ComposeGivenNames(false));
      return SameSurname(AName);
    case 2:
      return SameSurname(AName);
    case 1:
    case 3:
      break;
    default:
      return false;
  }
  // «Smith, J. R.» or «J. R. Smith» against the parsed surname and given names
  const WString S = AName.ComposeSurname(false);
  const size_t Comma = FSurname.find(u',');
  const WStringView Text = FSurname;
  if (Comma != WString::npos) {
    // The comma must stand right after the surname: for "Smith, J. R." and "Smith" both numbers
    // are 5.
    if (Comma != S.size() || !SameAsciiFolded(Text.substr(0, S.size()), S)) return false;
  } else if (S.size() > Text.size() || !SameAsciiFolded(Text.substr(Text.size() - S.size()), S)) {
    return false;
  }
  // With no given names to compare, the surname match decides.
  if (AName.FGivenNameCount == 0) return true;
  // For the given names John and R, InitialLen 1 expects "J. R." and 3 expects "John R.".
  const WString G = InitialLen == 1 ? AName.ComposeGivenNamesAbbrev(u". ") : AName.ComposeGivenNames(true);
  if (Comma != WString::npos) {
    size_t Rest = Comma + 1;
    while (Rest < Text.size() && IsWhiteSpace(Text[Rest])) ++Rest;
    return SameAsciiFolded(Text.substr(Rest), G);
  }
  size_t Before = Text.size() - S.size();
  // The surname must begin a word: "Blacksmith" ends in "smith" but is refused for "Smith". In "J.
  // R. Smith" Before starts at 6 and drops to 5, leaving "J. R.".
  if (Before > 0 && !IsWhiteSpace(Text[Before - 1])) return false;
  while (Before > 0 && IsWhiteSpace(Text[Before - 1])) --Before;
  return SameAsciiFolded(Text.substr(0, Before), G);
}

int32_t TPersonNames::Parse(WStringView ANames) {
  Clear();
  TWideStringList Pieces;
  const int32_t Count = ExtractNames(ANames, &Pieces, nullptr);
  for (int32_t I = 0; I < Pieces.Count(); ++I) Add().Parse(Pieces.Strings(I), false);
  // This is the count ExtractNames reports, not one taken from the stored list.
  return Count;
}

void TPersonNames::Assign(const TPersonNames& Source) {
  // Without this test Clear would empty the source before it is copied.
  if (&Source == this) return;
  Clear();
  for (int32_t I = 0; I < Source.Count(); ++I) Add() = Source.Names(I);
}

TPersonName& TPersonNames::Add() { return FNames.Add(std::make_unique<TPersonName>()); }

bool TPersonNames::SameTo(const TPersonNames& ANames) const {
  if (Count() != ANames.Count()) return false;
  for (int32_t I = 0; I < Count(); ++I)
    if (!Names(I).SameTo(ANames.Names(I))) return false;
  return true;
}

// Compares the first NameCnt names in order. The list lengths are not looked at, so NameCnt must
// not exceed either; 0 gives true.
bool TPersonNames::Like(const TPersonNames& ANames, int32_t NameCnt, int InitialLen) const {
  for (int32_t I = 0; I < NameCnt; ++I)
    if (!Names(I).Like(ANames.Names(I), InitialLen)) return false;
  return true;
}

WString TPersonNames::FormatInternal() {
  WString S;
  for (int32_t I = 0; I < Count(); ++I) {
    if (I > 0) S += u"; ";
    // Each call also capitalizes the given names stored in the list.
    S += Names(I).FormatInternal();
  }
  return S;
}

}  // namespace zv
