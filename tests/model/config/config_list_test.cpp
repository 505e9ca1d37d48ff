/*
 * Checks the lists of styles kept for the system folder and the user folder. A list is read from
 * its index file if there is one; otherwise the folder is scanned, descriptions are taken from its
 * style files and an index is written for the next start. The two shared lists outlive a single
 * test, so the fixture resets them before and after, and tests reset them again where they need a
 * new start. Other tests load an index into a list of their own to check parsing, saving, lookup
 * and copying.
 */
#include "model/config/config_list.h"

#include "core/files/cipher_key.h"

#include "core/containers/observers.h"
#include "core/files/file_io.h"
#include "core/persist/collection.h"
#include "core/runtime/exceptions.h"
#include "core/runtime/text_conv.h"
#include "model/config/config_errors.h"
#include "support/file_times.h"
#include "model/config/test_style_list.h"
#include "support/test_env.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace zv {
namespace {

using test::TTestStyleList;

// Keeps its items on a refresh and lists a name once, as the style list does.
class TKeepingList : public TTestStyleList {
 public:
  using TTestStyleList::TTestStyleList;

 protected:
  // Leaves the items in place where a refresh would otherwise empty the list.
  void DoClear() override {}
  // Because nothing is cleared, a rescan meets names already listed; refusing them here keeps a
  // second copy out.
  bool ItemCanAdd(const TIndependentConfigItem* AItem) override {
    return AItem != nullptr && FindByName(AItem->Name()) == nullptr;
  }
};

// "Name|Title|Version" of each item, in list order, one per line.
std::string Dump(const TIndependentConfigList& List) {
  std::string Out;
  for (int I = 0; I < List.Count(); ++I) {
    const TIndependentConfigItem& Item = List.GetItems(I);
    Out += WToUtf8(Item.Name() + u"|" + Item.Title() + u"|") + std::to_string(Item.Version()) + "\n";
  }
  return Out;
}

class ConfigListTest : public test::HomeTest {
 protected:
  void SetUp() override {
    Home.MakeDataRoot();
    Home.WriteFile(".config/user-dirs.dirs", "XDG_DOCUMENTS_DIR=\"$HOME/Docs\"\n");
    // Comes after the folders are set up, so the next request for a shared list loads it from this
    // test's home and not from an earlier one.
    ResetConfigLists();
  }
  void TearDown() override { ResetConfigLists(); }

  static std::string SysDir() { return "ZorvikWpsAddin/Styles/"; }
  static std::string UserDir() { return "Docs/KivrelWebWordAddin/Documents/Styles/"; }
  WString WPath(const std::string& Relative) const { return Utf8ToW(Home.Path() + "/" + Relative); }
  bool Exists(const std::string& Relative) const { return std::filesystem::exists(Home.Path() + "/" + Relative); }

  void WriteEnciphered(const std::string& Relative, const WString& Text) const {
    Home.WriteFile(Relative, "");
    KVStrToFile8(WPath(Relative), Text, true);
  }
  WString ReadEnciphered(const std::string& Relative) const {
    WString Text;
    EXPECT_TRUE(KVFileToStr8(WPath(Relative), Text, true)) << Relative;
    return Text;
  }
  // A style file as the file writer lays it out: "Desc" first, self-closed.
  void WriteStyle(const std::string& Dir, const std::string& Name, const WString& DescAttrs) const {
    WriteEnciphered(Dir + Name + ".kvs", u"<Style><Desc " + DescAttrs + u"/><Def><Layer/></Def></Style>");
  }
};

TEST_F(ConfigListTest, ScanListsStylesSortedAndWritesTheIndex) {
  // Written out of order, "b" before "A", to show that the scan sorts.
  WriteStyle(SysDir(), "b",
             u"DateModified=\"2021-03-04 05:06:07\" DateCreated=\"2020-01-02\" Title=\"Bee\" Version=\"213\"");
  WriteStyle(SysDir(), "A", u"DateModified=\"2021-03-04\" DateCreated=\"2020-01-02\" Title=\"Ay\" Version=\"212\"");
  // Neither of these two is listed: the first has the wrong extension, the second no description.
  // They are no read errors, so the index is still written.
  WriteEnciphered(SysDir() + "notes.txt", u"<Style><Desc Title=\"no\"/></Style>");
  WriteEnciphered(SysDir() + "empty.kvs", u"<Style><Def/></Style>");

  TTestStyleList& Sys = InstanceSys<TTestStyleList>();
  EXPECT_EQ(Dump(Sys), "A|Ay|212\nb|Bee|213\n");
  // Keys come in alphabetical order and empty values are left out. The section line ends in CR LF,
  // the value lines in LF alone, and a blank line closes each item.
  EXPECT_EQ(
      ReadEnciphered(SysDir() + "index.dat"),
      u"[Item]\r\nDateCreated=2020-01-02\nDateModified=2021-03-04\nName=A\nTitle=Ay\nVersion=212\n\r\n"
      u"[Item]\r\nDateCreated=2020-01-02\nDateModified=2021-03-04 05:06:07\nName=b\nTitle=Bee\nVersion=213\n\r\n");
  // Lookup ignores case, so "B" finds the item named "b".
  EXPECT_EQ(Sys.FindByName(u"B"), &Sys.GetItems(1));
  EXPECT_FALSE(Sys.IsUser());
  EXPECT_EQ(Sys.Observer()->FileName(), WPath(SysDir() + "index.dat"));

  // The next start reads the index, not the folder.
  ResetConfigLists();
  // With its style file gone, "b" can be listed only if the index is what was read.
  std::filesystem::remove(Home.Path() + "/" + SysDir() + "b.kvs");
  EXPECT_EQ(Dump(InstanceSys<TTestStyleList>()), "A|Ay|212\nb|Bee|213\n");
}

TEST_F(ConfigListTest, FolderWithoutStylesGivesAnEmptyListAndNoIndex) {
  // The order matters: the first round needs the user folder to be absent, and the second creates
  // it with a file that is no style.
  for (const char* Setup : {"missing", "empty"}) {
    ResetConfigLists();
    if (std::string(Setup) == "empty") Home.WriteFile(UserDir() + "readme.txt", "x");
    EXPECT_EQ(InstanceUser<TTestStyleList>().Count(), 0) << Setup;
    EXPECT_FALSE(Exists(UserDir() + "index.dat")) << Setup;
    // No index was written, so there is nothing to watch and no observer is made.
    EXPECT_EQ(InstanceUser<TTestStyleList>().Observer(), nullptr);
  }
}

// The expected 200 is the version of an item whose index lines give none that can be read. In the
// row on trimmed lines, "Name = Y" has the key "Name " with a blank at its end, which matches no
// known key, so X stays.
TEST_F(ConfigListTest, IndexLinesAreReadAsWritten) {
  const struct Case {
    const char* What;
    WString Text;
    std::string Items;
  } Cases[] = {
      {"empty text", u"", ""},
      {"keys without regard to case, CR, LF and CR LF line ends", u"[Item]\rNAME=a\nTiTlE=T\r\nversion=213\r\n",
       "a|T|213\n"},
      {"the value runs from the first =", u"[Item]\nName=a\nTitle=A=B\n", "a|A=B|200\n"},
      {"an empty value is skipped", u"[Item]\nName=a\nTitle=\nTitle\n", "a||200\n"},
      {"lines are trimmed, keys are not split at blanks", u"[Item]\n  name=X  \n\tName = Y\n", "X||200\n"},
      {"blank and comment lines", u"[x]\n\n; Name=no\n   \nName=a\n", "a||200\n"},
      {"whatever stands between the brackets", u"[]\nName=a\n", "a||200\n"},
      {"a section without lines is an item", u"[Item]\n[Item]\nName=b\n", "||200\nb||200\n"},
      {"a version that is no number", u"[Item]\nName=a\nVersion=x1\n", "a||200\n"},
      {"unknown keys", u"[Item]\nName=a\nColour=red\n", "a||200\n"},
  };
  for (const Case& C : Cases) {
    WriteEnciphered("index.dat", C.Text);
    auto List = Create<TTestStyleList>(true);
    List->LoadFromFile(WPath("index.dat"));
    EXPECT_EQ(Dump(*List), C.Items) << C.What;
    // Filling items from the index must not count as a change, or each load would ask for a save.
    EXPECT_FALSE(List->IsDirty()) << C.What;
  }
  WriteEnciphered("index.dat",
                  u"[Item]\nCategory=Law\nCreator=Me\nData=d\nSource=s\nSubject=S\n"
                  u"DateCreated=2020-01-02 03:04:05\nDateModified=not a date\n");
  auto List = Create<TTestStyleList>(true);
  const TDateTime Before = Now();
  List->LoadFromFile(WPath("index.dat"));
  ASSERT_EQ(List->Count(), 1);
  const TKVCustomConfigItem& Item = List->GetItems(0);
  // Each field has a value of its own, so one joined text shows that none was mixed up: Law, Me,
  // d, s, S.
  EXPECT_EQ(Item.Category() + Item.Creator() + Item.Data() + Item.Source() + Item.Subject(), u"LawMedsS");
  EXPECT_EQ(Item.DateCreated(), EncodeDateTime(2020, 1, 2, 3, 4, 5, 0));
  // A date that cannot be read becomes the time of the load. Dates count in days, so 1.0 / 86400
  // allows one second of slack.
  EXPECT_GE(Item.DateModified(), Before - 1.0 / 86400);
}

TEST_F(ConfigListTest, TwoItemsOfOneNameAndDelete) {
  WriteEnciphered("index.dat", u"[Item]\nName=a\nTitle=first\n[Item]\nName=A\nTitle=second\n[Item]\nName=b\n");
  auto List = Create<TTestStyleList>(true);
  List->LoadFromFile(WPath("index.dat"));
  // Of two names that differ only in case, the later one answers the lookup.
  EXPECT_EQ(List->FindByName(u"a")->Title(), u"second");
  List->Sort();
  // The sort treats "a" and "A" as equal and keeps them in the order they had.
  EXPECT_EQ(Dump(*List), "a|first|200\nA|second|200\nb||200\n");
  // Removes the item that lookup would return, which is "A", not the one spelled as asked.
  List->Delete(u"a");
  EXPECT_EQ(Dump(*List), "a|first|200\nb||200\n");
  // After the delete the lookup must fall back to the remaining "a" and must know that "b" moved
  // from place 2 to place 1.
  EXPECT_EQ(List->FindByName(u"A")->Title(), u"first");
  EXPECT_EQ(List->FindByName(u"b"), &List->GetItems(1));
  EXPECT_TRUE(List->IsDirty());
}

TEST_F(ConfigListTest, LineBreaksInValuesCannotBreakTheIndex) {
  auto List = Create<TTestStyleList>(true);
  std::unique_ptr<TKVCustomConfigItem> Item = List->New();
  Item->SetTitle(u"two\r\nlines");
  // Written as it stands, this value would start a second item when read back.
  Item->SetSubject(u"x\n[Item]\nName=evil");
  List->Add(std::move(Item));
  List->SaveToFile(WPath("index.dat"));
  List->LoadFromFile(WPath("index.dat"));
  ASSERT_EQ(List->Count(), 1);
  // CR and LF each turn into one blank, so CR LF leaves two. The value stays on its own line and
  // the count stays at 1.
  EXPECT_EQ(List->GetItems(0).Title(), u"two  lines");
  EXPECT_EQ(List->GetItems(0).Subject(), u"x [Item] Name=evil");
}

TEST_F(ConfigListTest, LegacyIndexIsReadAndRewrittenAsText) {
  // The older form of the index is XML. "Other" is not an item and must be passed over, and the
  // last item carries nothing but a name.
  WriteEnciphered(SysDir() + "index.dat",
                  u"<StyleList><Item Name=\"z\" Title=\"Zed\" Version=\"211\" DateCreated=\"2020-01-02\" "
                  u"DateModified=\"2020-01-03\"/><Other Name=\"no\"/><Item Name=\"a\"/></StyleList>");
  TTestStyleList& Sys = InstanceSys<TTestStyleList>();
  // The items keep the order of the file; reading an index does not sort it, so "z" stays ahead of
  // "a".
  EXPECT_EQ(Dump(Sys), "z|Zed|211\na||200\n");
  const WString Text = ReadEnciphered(SysDir() + "index.dat");
  const WString Written =
      u"[Item]\r\nDateCreated=2020-01-02\nDateModified=2020-01-03\nName=z\nTitle=Zed\n"
      u"Version=211\n\r\n[Item]\r\n";
  // The second item gave no dates, so the text is compared only up to its section line.
  EXPECT_EQ(Text.substr(0, Written.size()), Written);
  // The rewrite was done during the load, so no change is left to save.
  EXPECT_FALSE(Sys.IsDirty());
}

// An index of more items than any real list has is broken, in either form;
// the list keeps what it held.
TEST_F(ConfigListTest, IndexesOfMoreItemsThanAnyListHoldsAreRefused) {
  WString Text = u"", Legacy = u"<StyleList>";
  // Runs up to and including the limit, so both texts hold one item more than may be read.
  for (int I = 0; I <= kMaxReadItems; ++I) {
    Text += u"[Item]\nName=x\n";
    Legacy += u"<Item Name=\"x\"/>";
  }
  Legacy += u"</StyleList>";
  for (const WString& Index : {Text, Legacy}) {
    WriteEnciphered("index.dat", u"[Item]\nName=kept\n");
    auto List = Create<TTestStyleList>(true);
    // A good load first gives the list something to lose, which the last check needs.
    List->LoadFromFile(WPath("index.dat"));
    WriteEnciphered("index.dat", Index);
    EXPECT_THROW(List->LoadFromFile(WPath("index.dat")), ETooManyItems);
    // The items are still there after the error, so a failed read must not empty the list before
    // it knows the new index is good.
    EXPECT_EQ(Dump(*List), "kept||200\n");
  }
}

TEST_F(ConfigListTest, IndexesThatCannotBeRead) {
  const struct Case {
    const char* What;
    const char* Bytes;  // written as they are; null: enciphered Text
    WString Text;
  } Cases[] = {
      {"another root", nullptr, u"<KVConfigList><Item Name=\"a\"/></KVConfigList>"},
      {"no XML", nullptr, u"Name=a"},
      {"missing", "", u""},
  };
  for (const Case& C : Cases) {
    const WString FileName = WPath("index.dat");
    // Only the row for a missing file sets Bytes; for it, the index left by the rows before is
    // removed.
    if (C.Bytes)
      std::filesystem::remove(Home.Path() + "/index.dat");
    else
      WriteEnciphered("index.dat", C.Text);
    auto List = Create<TTestStyleList>(true);
    try {
      List->LoadFromFile(FileName);
      ADD_FAILURE() << C.What;
    } catch (const EKVConfigFile& E) {
      EXPECT_EQ(E.Message(), u"Load config file \"" + FileName + u"\" error") << C.What;
    }
  }
  // Bytes that were never enciphered fail earlier than the cases above and raise the decoding
  // error, not the load error.
  Home.WriteFile("index.dat", std::string(32, 'x'));
  auto List = Create<TTestStyleList>(true);
  EXPECT_THROW(List->LoadFromFile(WPath("index.dat")), EDecodeFileError);
}

// The description must be the first element, and its end is looked for outside quoted values: the
// "/>" in "a/>b" does not cut it short. The one listed item is named "s" after its file.
TEST_F(ConfigListTest, DescriptionIsTakenUpToItsEnd) {
  const struct Case {
    const char* What;
    WString Text;
    std::string Items;
  } Cases[] = {
      {"a self-closed element before the description", u"<Style><X/><Desc Title=\"t\"/><Def/></Style>", ""},
      {"\"/>\" inside a value", u"<Style><Desc Memo=\"&lt;br/>\" Title=\"a/>b\"/><Def/></Style>", "s|a/>b|200\n"},
      {"no description", u"<Style><Def/></Style>", ""},
      {"a description that never ends", u"<Style><Desc Title=\"t\"/", ""},
  };
  for (const Case& C : Cases) {
    WriteEnciphered("s.kvs", C.Text);
    auto List = Create<TTestStyleList>(true);
    TXmlDocument XML;
    std::unique_ptr<TIndependentConfigItem> Item = List->LoadFileDesc(WPath("s.kvs"), XML);
    // The result is null when no description was found, and nothing is added then.
    if (Item) List->Add(std::move(Item));
    EXPECT_EQ(Dump(*List), C.Items) << C.What;
  }
}

TEST_F(ConfigListTest, FileThatCannotBeReadIsLeftOutAndTheIndexNotWritten) {
  WriteStyle(UserDir(), "good", u"Title=\"Good\"");
  // One file that cannot be deciphered and, below, one that deciphers but is not well-formed XML:
  // both are left out without stopping the scan.
  Home.WriteFile(UserDir() + "scrambled.kvs", std::string(32, 'x'));
  WriteEnciphered(UserDir() + "broken.kvs", u"<Style><Desc Title=\"x\" <Def/>/></Style>");

  EXPECT_EQ(Dump(InstanceUser<TTestStyleList>()), "good|Good|200\n");
  // An index written now would leave the two files out of later starts as well, since an index is
  // read in place of the folder.
  EXPECT_FALSE(Exists(UserDir() + "index.dat"));

  // Once every file reads, the next start lists them all and writes the index.
  std::filesystem::remove(Home.Path() + "/" + UserDir() + "scrambled.kvs");
  WriteStyle(UserDir(), "broken", u"Title=\"Mended\"");
  ResetConfigLists();
  EXPECT_EQ(Dump(InstanceUser<TTestStyleList>()), "broken|Mended|200\ngood|Good|200\n");
  EXPECT_TRUE(Exists(UserDir() + "index.dat"));
}

TEST_F(ConfigListTest, MissingKeyStopsTheScanInsteadOfEmptyingTheList) {
  WriteStyle(UserDir(), "good", u"Title=\"Good\"");
  // Removed after the style is written, because enciphering needs the key too.
  unsetenv("ZV_CIPHER_KEY");
  // Without the key no file can be read. Leaving each out as unreadable would give an empty list,
  // so this error has to come through.
  EXPECT_THROW(InstanceUser<TTestStyleList>(), ECipherKeyError);
  EXPECT_FALSE(Exists(UserDir() + "index.dat"));
}

TEST_F(ConfigListTest, RefreshThroughTheHooksKeepsListedItems) {
  WriteStyle(SysDir(), "old", u"Title=\"Old\"");
  auto List = Create<TKeepingList>(false);
  List->Load();
  // The rescan cannot find "old" any more, so it stays in the result only because DoClear kept it,
  // while "new" shows that the folder was read again.
  std::filesystem::remove(Home.Path() + "/" + SysDir() + "old.kvs");
  WriteStyle(SysDir(), "new", u"Title=\"New\"");
  List->RefreshCache();
  EXPECT_EQ(Dump(*List), "new|New|200\nold|Old|200\n");
}

TEST_F(ConfigListTest, SystemListReloadsItsIndexWhenRewritten) {
  WriteEnciphered(SysDir() + "index.dat", u"[Item]\nName=a\n");
  // Fixed before the list loads, so the rewrite below, set 5 ms later, is sure to be seen as a
  // change.
  test::SetWriteTime(Home.Path() + "/" + SysDir() + "index.dat", 0);
  TTestStyleList& Sys = InstanceSys<TTestStyleList>();
  WriteEnciphered(SysDir() + "index.dat", u"[Item]\nName=b\n");
  test::SetWriteTime(Home.Path() + "/" + SysDir() + "index.dat", 5000000);
  CfgFileObservers().NotifyAll(nullptr);
  // Read through the reference taken before the change: the reload fills the same list object, and
  // "a" is replaced, not joined by "b".
  EXPECT_EQ(Dump(Sys), "b||200\n");
}

TEST_F(ConfigListTest, SystemItemHidesUserItemOfTheSameName) {
  WriteEnciphered(SysDir() + "index.dat", u"[Item]\nName=A\nTitle=SysA\n[Item]\nName=B\nTitle=SysB\n");
  WriteEnciphered(UserDir() + "index.dat", u"[Item]\nName=a\nTitle=UserA\n[Item]\nName=U\nTitle=UserU\n");
  // Both lists have this name, in different case, and the system item answers.
  EXPECT_EQ(FindByNameAll<TTestStyleList>(u"a")->Title(), u"SysA");
  EXPECT_EQ(FindByNameAll<TTestStyleList>(u"U")->Title(), u"UserU");
  EXPECT_EQ(FindByNameAll<TTestStyleList>(u"X"), nullptr);

  const struct Case {
    WString Stub;
    WString Titles;
  } Cases[] = {{u"stub", u"stub,SysA,UserU"}, {u"", u"SysA,UserU"}};
  for (const Case& C : Cases) {
    TWideStringList Names, Titles;
    // X is in neither list. It is taken out of Names, so each remaining name still lines up with
    // its title, shifted by one when there is a stub.
    Names.SetCommaText(u"A,X,U");
    // Put in beforehand to show that old titles are cleared. An empty stub adds no entry at all.
    Titles.Add(u"stale");
    CfgListNamesToTitles<TTestStyleList>(Names, Titles, C.Stub);
    EXPECT_EQ(Names.CommaText(), u"A,U");
    EXPECT_EQ(Titles.CommaText(), C.Titles);
  }
}

TEST_F(ConfigListTest, AssignCopiesItemsIntoTheTargetsClass) {
  WriteEnciphered("index.dat", u"[Item]\nName=a\nTitle=T\nCategory=C\n[Item]\nName=b\nCategory=C\n");
  // The source is a list of the base class, so its items have to be made anew in the class the
  // target uses.
  auto Source = Create<TIndependentConfigList>();
  Source->LoadFromFile(WPath("index.dat"));
  // Set on the object because the index text has no line for it, so the copy has to take it from
  // the item itself.
  Source->GetItems(0).SetIsGroupHeader(true);
  auto Target = Create<TTestStyleList>(true);
  Target->Assign(*Source);
  EXPECT_EQ(Dump(*Target), "a|T|200\nb||200\n");
  EXPECT_TRUE(Target->GetItems(0).IsGroupHeader());
  // The copies belong to the target, not to the source they came from.
  EXPECT_EQ(Target->GetItems(1).Owner(), Target.get());
  // Lookup by name works right after the copy, with no sort or reload in between.
  EXPECT_EQ(Target->FindByName(u"B"), &Target->GetItems(1));
  TWideStringList Categories;
  // Categories already in the caller's list are kept. Both items have "C", which is added once.
  Categories.Add(u"B");
  Target->GetCategories(Categories);
  EXPECT_EQ(Categories.CommaText(), u"B,C");
}

}  // namespace
}  // namespace zv
