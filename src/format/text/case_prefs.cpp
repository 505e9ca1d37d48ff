#include "format/text/case_prefs.h"

#include "core/runtime/text.h"
#include "core/text/unicode.h"

#include <memory>

namespace zv {

namespace {

bool IsWordDelimiter(char16_t C) { return WStringView(u" !(),-./:;?[]{}").find(C) != WStringView::npos; }
bool IsHeadlineEnder(char16_t C) { return WStringView(u"!-.:;?").find(C) != WStringView::npos; }
bool IsSentenceEnder(char16_t C) { return WStringView(u"!.;?").find(C) != WStringView::npos; }

// An ender counts only with a delimiter between it and the word: the walk
// starts before the delimiter at 1-based Delimiter and crosses delimiters only.
bool EnderBefore(const WString& Value, int Delimiter, bool Headline) {
  for (int J = Delimiter - 1; J >= 1 && IsWordDelimiter(Value[J - 1]); --J)
    if (Headline ? IsHeadlineEnder(Value[J - 1]) : IsSentenceEnder(Value[J - 1])) return true;
  return false;
}

void UpperFirst(WString& Value, int First) { Value[First - 1] = ToUpper(Value[First - 1]); }

std::unique_ptr<TCasePreferences>& Instance() {
  static std::unique_ptr<TCasePreferences> List;
  return List;
}

}  // namespace

bool TCasePreferences::TakeListedCase(WString& Value, int First, int Last) const {
  const int Index = IndexOf(Copy(Value, First, Last - First + 1));
  if (Index < 0) return false;
  Value.replace(First - 1, Last - First + 1, GetItems(Index));
  return true;
}

// The scan runs from the end so that replacing a word by its listed form
// never moves a position still to be read.
void TCasePreferences::Recase(WString& Value, bool Headline) const {
  if (Value.empty()) return;
  Value = WideLowerCase(Value);
  int End = Length(Value);
  for (int I = End; I >= 1; --I) {
    const char16_t C = Value[I - 1];
    // cased letters, and apostrophes after them ("don't"), make up words
    if (IsCased(C) || (C == u'\'' && I > 1 && IsCased(Value[I - 2]))) continue;
    if (IsWordDelimiter(C)) {
      if (I < End) {
        const bool Listed = TakeListedCase(Value, I + 1, End);
        if ((Headline && !Listed) || EnderBefore(Value, I, Headline)) UpperFirst(Value, I + 1);
      }
      End = I - 1;
    } else if (IsSurrogateHigh(C)) {
      End = I - 1;
    } else {
      if (I < End && !TakeListedCase(Value, I + 1, End) && Headline) UpperFirst(Value, I + 1);
      End = I - 1;
    }
  }
  if (End >= 1) TakeListedCase(Value, 1, End);
  if (IsLower(Value[0])) Value[0] = ToUpper(Value[0]);
}

void TCasePreferences::HeadlineCapitalize(WString& Value) const { Recase(Value, true); }

void TCasePreferences::SentenceCapitalize(WString& Value) const { Recase(Value, false); }

WString TCasePreferences::HeadlineCapitalize2(WString Value) const {
  HeadlineCapitalize(Value);
  return Value;
}

WString TCasePreferences::SentenceCapitalize2(WString Value) const {
  SentenceCapitalize(Value);
  return Value;
}

TCasePreferences& CasePreferences() {
  std::unique_ptr<TCasePreferences>& List = Instance();
  if (!List) List = Create<TCasePreferences>();
  return *List;
}

void ResetCasePreferences() { Instance().reset(); }

}  // namespace zv
