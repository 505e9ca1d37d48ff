/*
 * Exercises journal lists kept as lines of tab-separated fields: reading, look-up by full name or
 * abbreviation, renaming, moving a journal to another list, saving and reloading. A list indexes
 * its journals by name without regard to case, so each change to a name has to keep that index and
 * the duplicate check in step. The combined manager puts a user list before the system list and is
 * shared by the whole process. The fixture therefore resets it around each case, and a case writes
 * its list files before the first call of JournalManager().
 */
#include "format/journals/journal_manager.h"

#include "core/files/cipher_key.h"
#include "core/files/file_io.h"
#include "core/files/paths.h"
#include "core/runtime/text_conv.h"
#include "support/file_times.h"
#include "support/test_env.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace zv {
namespace {

// The enum values run in the order of the columns in a line, so the result can be compared with a
// line or indexed by a field such as jfFullName.
std::vector<WString> Fields(const TJournalItem& J) {
  std::vector<WString> R;
  for (int F = 0; F < kJournalFieldCount; ++F) R.push_back(J.Get(static_cast<TJournalField>(F)));
  return R;
}

class JournalTest : public test::HomeTest {
 protected:
  void SetUp() override {
    Home.MakeDataRoot();
    // Without the reset the shared manager could still hold lists read from another case's home.
    ResetJournalManager();
  }
  void TearDown() override { ResetJournalManager(); }
  static WString ListFile(const WString& Name) { return ConfigPath() + Name; }
  // An enciphered list, as the system ships them.
  static WString WriteList(const WString& Name, WStringView Text) {
    KVStrToFile8(ListFile(Name), Text, true);
    return ListFile(Name);
  }
};

TEST_F(JournalTest, ReadingRules) {
  TJournalManager M;
  M.LoadFromString(
      u"  Journal of Biological Chemistry\t J Biol Chem\tJ. Biol. Chem.\t\tBiochemistry\tc  \t5.5\tSCI\t0021-9258"
      u"\t\u751F\u7269\u5316\u5B66 \r\n"
      u"\r\n\tNo full name\n   \nNature\njournal of biological chemistry\tDuplicate\rCell\tCell\t");
  // The blank line, the line that begins with a tab and the line of blanks give no journal, and
  // the second «journal of biological chemistry» is dropped in favour of the first. A lone \r ends
  // a line too, which makes Cell the third journal.
  ASSERT_EQ(M.Count(), 3);
  // Blanks before the name and the first abbreviation are gone, while those after «c» and in the
  // last field stay. The empty fourth column still holds its place.
  EXPECT_EQ(Fields(M.GetJournalFromIndex(0)),
            (std::vector<WString>{u"Journal of Biological Chemistry", u"J Biol Chem", u"J. Biol. Chem.", u"",
                                  u"Biochemistry", u"c  ", u"5.5", u"SCI", u"0021-9258", u"\u751F\u7269\u5316\u5B66 "}));
  EXPECT_EQ(Fields(M.GetJournalFromIndex(1)), (std::vector<WString>{u"Nature", u"", u"", u"", u"", u"", u"", u"", u"", u""}));
  EXPECT_EQ(M.GetJournalFromIndex(2).Abbrev(1), u"Cell");
  EXPECT_EQ(M.GetJournalFromIndex(2).Owner(), &M);
  // An index out of range on either side gives the shared null item, so callers can compare by
  // address and need no null check.
  EXPECT_EQ(&M.GetJournalFromIndex(-1), &NullJournalItem());
  EXPECT_EQ(&M.GetJournalFromIndex(3), &NullJournalItem());
}

TEST_F(JournalTest, LookUpsIgnoreCaseAndNeverAnswerNone) {
  TJournalManager M;
  // Loading accepts the abbreviation X for both A and B, whereas Set on a journal in a list
  // refuses a name that another journal holds.
  M.LoadFromString(u"Journal of Biological Chemistry\tJ Biol Chem\nCell\tCell\nA\tX\nB\tX\n");
  const TJournalItem& Jbc = M.GetJournalFromIndex(0);
  EXPECT_EQ(&M.GetJournalByAnyName(u"journal of biological chemistry"), &Jbc);
  EXPECT_EQ(&M.GetJournalByAnyName(u"J BIOL CHEM"), &Jbc);
  EXPECT_EQ(&M.GetJournalByFullName(u"J Biol Chem"), &NullJournalItem());
  EXPECT_EQ(M.GetJournalByAnyName(u"cell").FullName(), u"Cell");
  // a repeated abbreviation finds the later journal
  EXPECT_EQ(M.GetJournalByAnyName(u"x").FullName(), u"B");
  const TJournalItem& None = M.GetJournalByAnyName(u"Unknown");
  EXPECT_EQ(&None, &NullJournalItem());
  EXPECT_EQ(None.FullName(), u"");
  EXPECT_EQ(None.Owner(), nullptr);

  M.DeleteJournal(Jbc);
  // Three journals are left, so 7 is out of range and nothing is deleted.
  M.Delete(7);
  EXPECT_EQ(M.Count(), 3);
  EXPECT_EQ(&M.GetJournalByAnyName(u"J Biol Chem"), &NullJournalItem());
  // Cell has moved from index 1 to 0, and the look-up by name has to follow.
  EXPECT_EQ(M.GetJournalByAnyName(u"cell").FullName(), u"Cell");
  M.Clear();
  EXPECT_EQ(&M.GetJournalByAnyName(u"cell"), &NullJournalItem());
}

TEST_F(JournalTest, RenamingChecksTheOtherJournals) {
  TJournalManager M;
  M.LoadFromString(u"Nature\tNat\nJournal of Biological Chemistry\tJ Biol Chem\tJBC\n");
  TJournalItem& Cell = M.AddJournal(std::make_unique<TJournalItem>(u"Cell"));
  Cell.Set(jfAbbrev1, u"Cell Abbr");
  Cell.Set(jfAbbrev2, u"Cell Abbr");
  // The check ignores case and crosses the abbreviation fields: «jbc» is refused as abbreviation 3
  // because another journal has JBC as abbreviation 2. The message shows the field being set and
  // the spelling passed in.
  struct Case {
    TJournalField Field;
    WString Value, Message;
  } Cases[] = {
      {jfFullName, u"nature", u"Journal Full name duplicated: nature"},
      {jfAbbrev1, u"NAT", u"Journal Abbreviation 1 duplicated: NAT"},
      {jfAbbrev3, u"jbc", u"Journal Abbreviation 3 duplicated: jbc"},
  };
  for (const Case& C : Cases) {
    try {
      Cell.Set(C.Field, C.Value);
      ADD_FAILURE() << WToUtf8(C.Value) << " taken";
    } catch (const EJournalDuplicated& E) {
      EXPECT_EQ(E.Message(), C.Message);
    }
  }
  // A refused Set leaves the old values in place.
  EXPECT_EQ(Fields(Cell)[jfFullName], u"Cell");
  EXPECT_EQ(Fields(Cell)[jfAbbrev1], u"Cell Abbr");

  // its own names are free to take; a name another abbreviation still holds stays indexed
  Cell.Set(jfFullName, u"cell abbr");
  Cell.Set(jfAbbrev1, u"");
  EXPECT_EQ(&M.GetJournalByAnyName(u"Cell"), &NullJournalItem());
  EXPECT_EQ(M.GetJournalByFullName(u"CELL ABBR").FullName(), u"cell abbr");
  // «cell abbr» stops being the full name here but is still held by abbreviation 2, so it goes on
  // finding Cell until that field is emptied as well.
  Cell.Set(jfFullName, u"Cell");
  EXPECT_EQ(M.GetJournalByAnyName(u"cell abbr").FullName(), u"Cell");
  Cell.Set(jfAbbrev2, u"");
  EXPECT_EQ(&M.GetJournalByAnyName(u"cell abbr"), &NullJournalItem());
  // Reading skips lines without a full name, so a journal saved with an empty one would be lost.
  EXPECT_THROW(Cell.Set(jfFullName, u""), EAssertionFailed);

  // tabs and line breaks cannot break the line format
  Cell.Set(jfComment, u"a\tb\r\nc");
  Cell.Set(jfTransName, u"x\ty");
  // Each of the tab, \r and \n becomes one blank, which leaves two between b and c.
  EXPECT_EQ(Cell.Get(jfComment), u"a b  c");
  EXPECT_EQ(M.SaveToString().substr(M.SaveToString().rfind(u"Cell")), u"Cell\t\t\t\t\ta b  c\t\t\t\tx y\t\r\n");
}

TEST_F(JournalTest, ReowningMovesTheJournalBetweenLists) {
  TJournalManager Sys, User;
  TJournalItem& Nature = Sys.AddJournal(std::make_unique<TJournalItem>(u"Nature"));
  Nature.Set(jfAbbrev1, u"Nat");
  // LoadFromString adds to the list, so Nature stays in it beside Cell; LoadFromFile replaces the
  // content.
  Sys.LoadFromString(u"Cell\tCell\tCl\n");
  User.LoadFromString(u"Science\tSci\n");
  Nature.SetOwner(User);
  EXPECT_EQ(Nature.Owner(), &User);
  // The same object changes lists, so references to it stay good after the move.
  EXPECT_EQ(&User.GetJournalFromIndex(1), &Nature);
  EXPECT_EQ(&User.GetJournalByAnyName(u"nat"), &Nature);
  EXPECT_EQ(Sys.Count(), 1);
  EXPECT_EQ(&Sys.GetJournalByAnyName(u"Nature"), &NullJournalItem());
  EXPECT_EQ(&Sys.GetJournalByAnyName(u"Nat"), &NullJournalItem());
  Nature.SetOwner(User);  // to its own list: it stays where it is
  EXPECT_EQ(&User.GetJournalFromIndex(1), &Nature);

  // A journal whose names the other list holds stays where it is, as it was.
  struct Case {
    WString FullName, Abbrev, Message;
  } Cases[] = {
      {u"CELL", u"", u"Journal Full name duplicated: CELL"},
      {u"Cl", u"", u"Journal Full name duplicated: Cl"},
      {u"Cell Reports", u"cell", u"Journal Abbreviation 1 duplicated: cell"},
  };
  for (const Case& C : Cases) {
    TJournalItem& J = User.AddJournal(std::make_unique<TJournalItem>(C.FullName));
    J.Set(jfAbbrev1, C.Abbrev);
    try {
      J.SetOwner(Sys);
      ADD_FAILURE() << WToUtf8(C.FullName) << " moved";
    } catch (const EJournalDuplicated& E) {
      EXPECT_EQ(E.Message(), C.Message);
    }
    EXPECT_EQ(J.Owner(), &User);
    EXPECT_EQ(&User.GetJournalByFullName(C.FullName), &J);
    EXPECT_EQ(Sys.Count(), 1);
    // Removing the journal gives each case the same User list and leaves Science and Nature for
    // the count at the end.
    User.DeleteJournal(J);
  }
  // A journal that no list owns cannot be moved into one by SetOwner; AddJournal is the way in, as
  // it takes over a unique_ptr.
  TJournalItem Loose(u"Loose");
  EXPECT_THROW(Loose.SetOwner(User), EAssertionFailed);
  EXPECT_EQ(User.Count(), 2);
}

TEST_F(JournalTest, SaveAndLoadKeepTheJournalsInOrder) {
  TJournalManager M;
  // Save needs a file name, which a list filled from a string does not have.
  EXPECT_THROW(M.Save(), EJournalFileNoAssigned);
  M.LoadFromString(u"Nature\tNat\tN\t\tScience\t\t42\tSCI\t0028-0836\t\u81EA\u7136\nCell\n");
  // A tab follows each of the ten fields, the last one included, so Cell alone is written with ten
  // tabs.
  EXPECT_EQ(M.SaveToString(),
            u"Nature\tNat\tN\t\tScience\t\t42\tSCI\t0028-0836\t\u81EA\u7136\t\r\nCell\t\t\t\t\t\t\t\t\t\t\r\n");
  const WString File = ListFile(u"Saved.dat");
  M.SaveToFile(File);
  EXPECT_EQ(M.FileName(), File);
  // The name cannot be found in the raw bytes because SaveToFile enciphers the text.
  EXPECT_EQ(Home.ReadFile("ZorvikWpsAddin/Config/Saved.dat").find("Nature"), std::string::npos);

  TJournalManager Loaded;
  Loaded.LoadFromFile(File);
  EXPECT_EQ(Loaded.SaveToString(), M.SaveToString());
  M.ExportToFile(ListFile(u"Export.dat"));
  // ExportToFile leaves the list tied to the file it was saved to.
  EXPECT_EQ(M.FileName(), File);
  Loaded.LoadFromFile(ListFile(u"Export.dat"));
  EXPECT_EQ(Loaded.SaveToString(), M.SaveToString());
  // a missing file leaves the list as it is
  Loaded.LoadFromFile(ListFile(u"Missing.dat"));
  EXPECT_EQ(Loaded.Count(), 2);
}

TEST_F(JournalTest, PlainFilesAndMissingKeys) {
  Home.WriteFile("ZorvikWpsAddin/Config/Plain.dat", "\xEF\xBB\xBFNature\tNat\r\nCell\n");
  TJournalManager M;
  // An unenciphered UTF-8 file loads through the same call, and its byte order mark does not end
  // up in the first name.
  M.LoadFromFile(ListFile(u"Plain.dat"));
  EXPECT_EQ(M.Count(), 2);
  EXPECT_EQ(M.GetJournalByAnyName(u"nat").FullName(), u"Nature");

  WriteList(u"Ciphered.dat", u"Science\n");
  M.LoadFromFile(ListFile(u"Ciphered.dat"));
  ASSERT_EQ(M.Count(), 1);
  // The key is looked up anew for each load, so the same file now fails; the failed load must keep
  // the journals already there.
  unsetenv("ZV_CIPHER_KEY");
  EXPECT_THROW(M.LoadFromFile(ListFile(u"Ciphered.dat")), ECipherKeyError);
  EXPECT_EQ(M.GetJournalFromIndex(0).FullName(), u"Science");
}

TEST_F(JournalTest, ReloadsWhenTheFileChanges) {
  const WString File = WriteList(u"JournalListUser.dat", u"Nature\n");
  // Setting the write times by hand makes them differ for certain; two quick writes might
  // otherwise carry the same time and the change go unnoticed.
  test::SetWriteTime(WToUtf8(File), 0);
  TJournalManager M;
  M.LoadFromFile(File);
  WriteList(u"JournalListUser.dat", u"Cell\nScience\n");
  test::SetWriteTime(WToUtf8(File), 1000000);
  CfgFileObservers().NotifyAll(nullptr);
  EXPECT_EQ(M.SaveToString(), u"Cell\t\t\t\t\t\t\t\t\t\t\r\nScience\t\t\t\t\t\t\t\t\t\t\r\n");
}

TEST_F(JournalTest, TheUserListIsSearchedFirstAndSaved) {
  WriteList(u"JournalListNew.dat", u"Nature\tNat-Sys\nScience\tSci\n");
  WriteList(u"JournalListUser.dat", u"nature\tNat-User\n");
  TJournalManagerCombined& J = JournalManager();
  EXPECT_EQ(J.GetJournalByAnyName(u"NATURE").Abbrev(1), u"Nat-User");
  // The user's Nature hides the system's only for names it has itself: «Nat-Sys» is not among
  // them, so the search goes on to the system list.
  EXPECT_EQ(J.GetJournalByAnyName(u"Nat-Sys").Abbrev(1), u"Nat-Sys");
  EXPECT_EQ(J.GetJournalByAnyName(u"sci").FullName(), u"Science");
  EXPECT_EQ(&J.GetJournalByAnyName(u"Cell"), &NullJournalItem());
  EXPECT_TRUE(J.GetUserJournal(u"nat-user"));
  EXPECT_FALSE(J.GetUserJournal(u"Science"));

  J.AddJournal(std::make_unique<TJournalItem>(u"Cell")).Set(jfAbbrev1, u"C");
  // With the user's entry gone, the system's Nature shows again below.
  J.DeleteJournal(J.JournalManagerUser().GetJournalByAnyName(u"nature"));
  J.Save();
  // The reset forces a new read from disk, which proves that Save wrote the user list. J refers to
  // the old manager and is not used after this.
  ResetJournalManager();
  EXPECT_EQ(JournalManager().GetJournalByAnyName(u"c").FullName(), u"Cell");
  EXPECT_EQ(JournalManager().GetJournalByAnyName(u"Nature").Abbrev(1), u"Nat-Sys");
  EXPECT_EQ(JournalManager().JournalManagerSys().Count(), 2);
}

TEST_F(JournalTest, NoListFilesGiveEmptyLists) {
  EXPECT_EQ(&JournalManager().GetJournalByAnyName(u"Nature"), &NullJournalItem());
  // The first call has kept its empty lists, so a file written later is read only after a reset.
  ResetJournalManager();
  WriteList(u"JournalListNew.dat", u"Nature\n");
  unsetenv("ZV_CIPHER_KEY");
  EXPECT_THROW(JournalManager(), ECipherKeyError);
  setenv("ZV_CIPHER_KEY", test::kTestCipherKey, 1);
  // The failed call must leave no half-built manager behind, or this one would not read the list.
  EXPECT_EQ(JournalManager().GetJournalByAnyName(u"nature").FullName(), u"Nature");
}

TEST(JournalAbbrevTest, PeriodsGoAfterWordsThatBeginLongerWords) {
  // For «Gam Bet» no word is matched yet, so Gam searches from Alpha and meets Gamma; with one
  // word matched, Bet searches from the second word and still meets Beta. X begins no word and
  // gets no period, periods already there are not doubled, and extra blanks shrink to one.
  struct Case {
    WString FullName, Abbrev, WithPeriod;
  } Cases[] = {
      {u"Journal of Biological Chemistry", u"J Biol Chem", u"J. Biol. Chem."},
      {u"Journal of Biological Chemistry", u"J. Biol. Chem.", u"J. Biol. Chem."},
      {u"Journal of Biological Chemistry", u"J Bio X Chem", u"J. Bio. X Chem."},
      // each word looks from the count of words matched so far on
      {u"Alpha Beta Gamma", u"Gam Bet", u"Gam. Bet."},
      {u"Bio-Chemistry  Letters", u" Bio-Chem  Lett", u"Bio-Chem. Lett."},
      {u"journal of x", u"J", u"J"},
      {u"Nature", u"", u""},
  };
  for (const Case& C : Cases)
    EXPECT_EQ(TJournalItem(C.FullName).GetAbbrevWithPeriod(C.Abbrev), C.WithPeriod) << WToUtf8(C.Abbrev);
}

}  // namespace
}  // namespace zv
