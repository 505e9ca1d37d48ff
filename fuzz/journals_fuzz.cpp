// A user journal list in the configuration folder, enciphered when the first
// byte is odd and plain otherwise, read beside a small system list. Every
// journal is found by its full name and each abbreviation finds a journal
// that has it; the list's text reads back to the same text, and after a
// deletion the others are still found.
#include "core/files/paths.h"
#include "core/runtime/text.h"
#include "format/journals/journal_manager.h"
#include "fuzz_env.h"

namespace zv {
namespace {

bool HasName(const TJournalItem& J, WStringView Name) {
  if (WideSameText(J.FullName(), Name)) return true;
  for (int K = 1; K <= 3; ++K)
    if (WideSameText(J.Abbrev(K), Name)) return true;
  return false;
}

void CheckLookUps(const TJournalManagerCombined& Lists, const TJournalManager& User) {
  for (int I = 0; I < User.Count(); ++I) {
    const TJournalItem& J = User.GetJournalFromIndex(I);
    if (&User.GetJournalByFullName(J.FullName()) != &J || &Lists.GetJournalByAnyName(J.FullName()) != &J)
      __builtin_trap();
    for (int K = 1; K <= 3; ++K) {
      if (J.Abbrev(K).empty()) continue;
      if (!HasName(Lists.GetJournalByAnyName(J.Abbrev(K)), J.Abbrev(K))) __builtin_trap();
      J.GetAbbrevWithPeriod(J.Abbrev(K));
    }
  }
}

}  // namespace

void fuzz::Run(const uint8_t* Data, size_t Size) {
  if (Size == 0) return;
  static const bool SystemList =
      (fuzz::DataFile("Config/JournalListNew.dat", "Nature\tNat\tN.\r\nScience\tSci\r\n", true), true);
  (void)SystemList;
  fuzz::DataFile("Config/JournalListUser.dat", fuzz::Bytes(Data + 1, Size - 1), Data[0] & 1);
  ResetJournalManager();
  TJournalManagerCombined& Lists = JournalManager();
  TJournalManager& User = Lists.JournalManagerUser();
  CheckLookUps(Lists, User);

  const WString Text = User.SaveToString();
  TJournalManager Again;
  Again.LoadFromString(Text);
  if (Again.SaveToString() != Text) __builtin_trap();
  Lists.Save();
  ResetJournalManager();
  if (JournalManager().JournalManagerUser().SaveToString() != Text) __builtin_trap();

  TJournalManager& Saved = JournalManager().JournalManagerUser();
  Saved.Delete(0);
  CheckLookUps(JournalManager(), Saved);
}

}  // namespace zv
