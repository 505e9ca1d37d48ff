#pragma once
// Headline and sentence case for titles and journal names, keeping the letter
// case of the words listed in "CasePref.dat" (acronyms, brand names, small
// words). One list for the process, reloaded when its file changes.

#include "core/runtime/wstring.h"
#include "model/terms/term_list.h"

namespace zv {

class TCasePreferences : public TCfgTermList {
 public:
  using TCfgTermList::TCfgTermList;

  // Every word gets an upper-case first letter; listed words keep the list's
  // case, capitalised after a blank that follows one of "!-.:;?".
  void HeadlineCapitalize(WString& Value) const;
  // Only the first word and the words after a blank that follows one of "!.;?"
  // get an upper-case first letter; listed words keep the list's case.
  void SentenceCapitalize(WString& Value) const;
  WString HeadlineCapitalize2(WString Value) const;
  WString SentenceCapitalize2(WString Value) const;

 protected:
  WString GetFileMainName() const override { return u"CasePref.dat"; }

 private:
  void Recase(WString& Value, bool Headline) const;
  // Gives the units from 1-based First to Last the list's case; false when the word is not listed.
  bool TakeListedCase(WString& Value, int First, int Last) const;
};

// Made and loaded on first use.
TCasePreferences& CasePreferences();
// Drops the list so that the next use loads it anew (tests).
void ResetCasePreferences();

}  // namespace zv
