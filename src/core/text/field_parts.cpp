/*
 * Scans field texts for numbers, quotes and separated parts. ExtractNames only normalizes quotes
 * and leaves the splitting to ExtractMultiParts, so both follow the same separator and trimming
 * rules.
 */
#include "core/text/field_parts.h"

namespace zv {

namespace {

bool IsSeparator(char16_t C) { return C == u';' || C == 0xFF1B; }
bool EndsPart(char16_t C) { return IsSeparator(C) || C == u'\n' || C == u'\r'; }

}  // namespace

int32_t KVExtractInt(WStringView Str) {
  size_t I = 0;
  while (I < Str.size() && !(Str[I] >= u'0' && Str[I] <= u'9')) ++I;
  if (I == Str.size()) return 0;
  const bool Negative = I > 0 && Str[I - 1] == u'-';
  // Unsigned arithmetic makes the overflow wrap well defined, for the negation below too.
  uint32_t Value = 0;
  for (; I < Str.size() && Str[I] >= u'0' && Str[I] <= u'9'; ++I) Value = Value * 10 + (Str[I] - u'0');
  return static_cast<int32_t>(Negative ? 0u - Value : Value);
}

int ExtractMultiParts(WStringView Str, TWideStringList* List, void* Stub) {
  if (Str.empty() || List == nullptr) return 0;
  int Added = 0;
  const TUpdateScope Update(*List);
  size_t I = 0;
  for (;;) {
    while (I < Str.size() && Str[I] >= 0x0001 && Str[I] <= 0x0020) ++I;
    const size_t Start = I;
    while (I < Str.size() && !EndsPart(Str[I])) ++I;
    // Nothing is added for an empty part, so CR LF acts as one break and "a; b ;;c" adds three
    // parts.
    if (I > Start) {
      size_t End = I;
      while (End > Start && (Str[End - 1] <= 0x0020 || IsSeparator(Str[End - 1]))) --End;
      List->AddObject(WString(Str.substr(Start, End - Start)), Stub);
      ++Added;
    }
    if (I >= Str.size()) break;
    ++I;
  }
  return Added;
}

int ExtractNames(WStringView NamesStr, TWideStringList* List, void* Stub) {
  WString Straight(NamesStr);
  for (char16_t& C : Straight)
    if (C == 0x201C || C == 0x201D) C = u'"';
  return ExtractMultiParts(Straight, List, Stub);
}

// The size test keeps a single quote mark from counting as both ends.
bool IsQuotedString(WStringView S) { return S.size() >= 2 && S.front() == u'"' && S.back() == u'"'; }

}  // namespace zv
