// The case preferences list "CasePref.dat", in any encoding: every term it
// holds is found again without regard to case, and titles (the input's text,
// and each term in lower case) take headline and sentence case without a
// change of length.
#include "core/runtime/text.h"
#include "format/text/case_prefs.h"
#include "fuzz_env.h"

namespace zv {
namespace {

void Recase(const TCasePreferences& List, const WString& Title) {
  if (List.HeadlineCapitalize2(Title).size() != Title.size() || List.SentenceCapitalize2(Title).size() != Title.size())
    __builtin_trap();
}

}  // namespace

void fuzz::Run(const uint8_t* Data, size_t Size) {
  fuzz::DataFile("Config/CasePref.dat", fuzz::Bytes(Data, Size), false);
  ResetCasePreferences();
  const TCasePreferences& List = CasePreferences();
  for (int32_t I = 0; I < List.Count(); ++I) {
    const WString Term = List.GetItems(I);
    const int32_t Found = List.IndexOf(Term);
    if (Found < 0 || !WideSameText(List.GetItems(Found), Term)) __builtin_trap();
    Recase(List, WideLowerCase(Term));
  }
  Recase(List, fuzz::Text(Data, Size));
}

}  // namespace zv
