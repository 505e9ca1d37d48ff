/*
 * Saves, loads and damages settings files under a test home, then compares three views of the same
 * settings: the enciphered .dat, its plain .txt twin and the object's own fields. The tests often
 * use one object to write and a second to read, so a value seen by the second must have passed
 * through the disk. Raw bytes are planted with Home.WriteFile and enciphered XML with
 * KVStrToFile8, which lets a test feed the loaders content that Save would not produce. The shared
 * settings objects are reset around each test, because they would otherwise carry one test's
 * values into the next.
 */
#include "core/files/cipher_key.h"
#include "core/files/file_io.h"
#include "core/files/paths.h"
#include "core/runtime/text_conv.h"
#include "model/settings/addin_config.h"
#include "model/settings/sys_config.h"
#include "model/settings/template_info.h"
#include "support/test_env.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

namespace zv {
namespace {

// The data root is made before the resets, and the resets run again on the way out so that no
// shared object outlives the home it was loaded from.
class SettingsTest : public test::HomeTest {
 protected:
  void SetUp() override {
    Home.MakeDataRoot();
    ResetConfigAddinUser();
    ResetConfigSys();
  }
  void TearDown() override {
    ResetConfigAddinUser();
    ResetConfigSys();
  }
  // The deciphered text of a settings file under Config/.
  static WString Deciphered(const WString& Name) {
    WString Text;
    // A failed read is reported here but does not stop the test; the caller then compares whatever
    // text came back.
    EXPECT_TRUE(KVFileToStr8(ConfigPath() + Name, Text, true));
    return Text;
  }
  // Writes the enciphered file alone, with no twin, and takes the XML as it is, so malformed or
  // unusual settings can be planted.
  void WriteSettings(const char* Name, const WString& Xml) { KVStrToFile8(ConfigPath() + Utf8ToW(Name), Xml, true); }
};

TEST_F(SettingsTest, DefaultsStoreOnlyTheRecentStylesAndReadBackAsCreated) {
  TKVConfigAddinUser Saved;
  Saved.Save();
  // Values equal to their defaults are left out, but the list of recent styles is written even
  // when empty, with a count of 0.
  const WString Xml = u"<KVAddinUser PropFormat=\"node\"><TKVConfigAddinUser><RecentStyles Count=\"0\"/>"
                      u"</TKVConfigAddinUser></KVAddinUser>\n";
  EXPECT_EQ(Deciphered(u"WordAddinConfig.dat"), Xml);
  EXPECT_EQ(Home.ReadFile("ZorvikWpsAddin/Config/WordAddinConfig.txt"), WToUtf8(Xml));
  // The twin must hold the plain XML and the .dat must not, which shows that the enciphering
  // really took place.
  EXPECT_NE(Home.ReadFile("ZorvikWpsAddin/Config/WordAddinConfig.dat"), WToUtf8(Xml));
  EXPECT_TRUE(Saved.SaveSuccess());

  TKVConfigAddinUser Loaded;
  // Both fields are moved off their defaults first. The file names neither, so Load has to put
  // back true and 1 itself; a loader that only applied the elements present would leave false and
  // 5.
  Loaded.SynchronizedFormat = false;
  Loaded.StartingNumber = 5;
  Loaded.Load();
  EXPECT_TRUE(Loaded.LoadSuccess());
  EXPECT_TRUE(Loaded.SynchronizedFormat);
  EXPECT_EQ(Loaded.StartingNumber, 1);
  EXPECT_EQ(Loaded.Data(), Xml);
  EXPECT_EQ(Loaded.FileName(), ConfigPath() + u"WordAddinConfig.dat");
}

TEST_F(SettingsTest, ChangedSettingsAndShortcutsRoundTrip) {
  TKVConfigAddinUser Saved;
  Saved.SynchronizedFormat = false;
  // The last character lies outside the basic plane and takes two UTF-16 units, so the round trip
  // also covers surrogate pairs.
  Saved.StyleName = u"APA \U0001F600";
  Saved.RecentStyles.SetText(u"APA\nChicago\n");
  Saved.TemplateColor = 0x00FF00;
  TKVAShortcut& Kept = Saved.ShortCutKeys().Add();
  Kept.Cmd = nacInsert;
  // Stored in decimal: 0x2049 is 8192 + 73 = 8265, the number looked for in the XML below.
  Kept.Hotkey = 0x2049;
  Saved.ShortCutKeys().Add().Cmd = nacFormat;  // no key: not written
  Saved.Save();
  EXPECT_NE(Deciphered(u"WordAddinConfig.dat").find(u"<ShortCutKeys><o><Hotkey>8265</Hotkey><Cmd>Insert</Cmd></o>"
                                                    u"</ShortCutKeys>"),
            WString::npos);

  TKVConfigAddinUser Loaded;
  Loaded.Load();
  EXPECT_FALSE(Loaded.SynchronizedFormat);
  EXPECT_EQ(Loaded.StyleName, u"APA \U0001F600");
  EXPECT_EQ(Loaded.RecentStyles.Text(), u"APA\nChicago\n");
  EXPECT_EQ(Loaded.TemplateColor, 0x00FF00);
  ASSERT_EQ(Loaded.ShortCutKeys().Count(), 1);
  EXPECT_EQ(Loaded.ShortCutKeys().Items(0).Cmd, nacInsert);
  EXPECT_TRUE(Loaded.ShortCutKeys().KeyExists(0x2049));
  EXPECT_FALSE(Loaded.ShortCutKeys().CommandExists(nacFormat));
}

// A save of settings the files already hold leaves both files alone (bytes,
// identity, modification time); anything else writes both as before.
TEST_F(SettingsTest, ASaveWritesOnlySettingsTheFilesDoNotHold) {
  // What identifies the state of both files. Equal bytes alone would not reveal a rewrite: a
  // changed inode shows a file that was replaced, and a changed time shows one rewritten in place.
  struct TFiles {
    std::string Dat, Txt;
    ino_t DatInode = 0, TxtInode = 0;
    timespec DatTime{}, TxtTime{};
    bool operator==(const TFiles& O) const {
      return Dat == O.Dat && Txt == O.Txt && DatInode == O.DatInode && TxtInode == O.TxtInode &&
             DatTime.tv_sec == O.DatTime.tv_sec && DatTime.tv_nsec == O.DatTime.tv_nsec &&
             TxtTime.tv_sec == O.TxtTime.tv_sec && TxtTime.tv_nsec == O.TxtTime.tv_nsec;
    }
  };
  const auto Files = [&] {
    TFiles F;
    // A file that does not exist leaves its part at empty and zero, so its creation by a later
    // save counts as a difference.
    struct stat Info {};
    if (::stat((Home.Path() + "/ZorvikWpsAddin/Config/WordAddinConfig.dat").c_str(), &Info) == 0) {
      F.Dat = Home.ReadFile("ZorvikWpsAddin/Config/WordAddinConfig.dat");
      F.DatInode = Info.st_ino;
      F.DatTime = Info.st_mtim;
    }
    if (::stat((Home.Path() + "/ZorvikWpsAddin/Config/WordAddinConfig.txt").c_str(), &Info) == 0) {
      F.Txt = Home.ReadFile("ZorvikWpsAddin/Config/WordAddinConfig.txt");
      F.TxtInode = Info.st_ino;
      F.TxtTime = Info.st_mtim;
    }
    return F;
  };
  const struct {
    const char* Name;
    // May change the files, the settings, or swap in a new object; the second save is then made
    // through whatever Settings points to.
    std::function<void(std::unique_ptr<TKVConfigAddinUser>& Settings)> Between;  // after the first save
    bool Written;
  } Cases[] = {
      {"nothing changed", [](std::unique_ptr<TKVConfigAddinUser>&) {}, false},
      {"read back by another object",
       [](std::unique_ptr<TKVConfigAddinUser>& Settings) {
         // The new object has never saved, so it can skip the write only because of what it
         // loaded.
         Settings = std::make_unique<TKVConfigAddinUser>();
         Settings->Load();
       },
       false},
      {"a setting changed", [](std::unique_ptr<TKVConfigAddinUser>& Settings) { Settings->StyleName = u"Changed"; }, true},
      {"twin removed", [&](std::unique_ptr<TKVConfigAddinUser>&) { ::unlink((Home.Path() + "/ZorvikWpsAddin/Config/WordAddinConfig.txt").c_str()); }, true},
      {"twin edited, then read", [&](std::unique_ptr<TKVConfigAddinUser>& Settings) {
         // The .dat is still intact here. Loading it must not be enough to skip the save, since
         // the twin no longer matches.
         Home.WriteFile("ZorvikWpsAddin/Config/WordAddinConfig.txt", "edited");
         Settings = std::make_unique<TKVConfigAddinUser>();
         Settings->Load();
       }, true},
      {"file written by another object", [](std::unique_ptr<TKVConfigAddinUser>&) {
         // Settings itself has not changed since its own save, yet the disk now holds Other. The
         // second save must notice this and bring back First.
         TKVConfigAddinUser Other;
         Other.StyleName = u"Other";
         Other.Save();
       }, true},
  };
  // The cases share one data root, so each begins by saving First over what the case before it
  // left.
  for (const auto& C : Cases) {
    SCOPED_TRACE(C.Name);
    auto Settings = std::make_unique<TKVConfigAddinUser>();
    Settings->StyleName = u"First";
    Settings->Save();
    C.Between(Settings);
    const TFiles Before = Files();
    Settings->Save();
    EXPECT_TRUE(Settings->SaveSuccess());
    // Before is taken after Between has run, so only the second save can make a difference.
    // Inequality needs just one field of either file to change; the checks below then confirm that
    // the two files agree.
    EXPECT_EQ(Files() == Before, !C.Written);
    const WString Text = Deciphered(u"WordAddinConfig.dat");
    EXPECT_EQ(Home.ReadFile("ZorvikWpsAddin/Config/WordAddinConfig.txt"), WToUtf8(Text));
    TKVConfigAddinUser Loaded;
    Loaded.Load();
    EXPECT_EQ(Loaded.StyleName, Settings->StyleName);
  }
}

TEST_F(SettingsTest, StoredShortcutsThatNameNothingAreDropped) {
  // Five entries, one survivor: an unknown command, a key of 0, a key that is no number and an
  // empty entry are dropped. The last gives its command before its key, so the order of the
  // elements must not matter.
  WriteSettings("WordAddinConfig.dat",
                u"<KVAddinUser><TKVConfigAddinUser><RecentStyles Count=\"0\"/><ShortCutKeys>"
                u"<o><Hotkey>65</Hotkey><Cmd>Nothing</Cmd></o><o><Hotkey>0</Hotkey><Cmd>Help</Cmd></o>"
                u"<o><Hotkey>x</Hotkey><Cmd>Help</Cmd></o><o/><o><Cmd>Help</Cmd><Hotkey>66</Hotkey></o>"
                u"</ShortCutKeys></TKVConfigAddinUser></KVAddinUser>");
  TKVConfigAddinUser Loaded;
  Loaded.Load();
  ASSERT_EQ(Loaded.ShortCutKeys().Count(), 1);
  EXPECT_EQ(Loaded.ShortCutKeys().Items(0).Cmd, nacHelp);
  EXPECT_EQ(Loaded.ShortCutKeys().Items(0).Hotkey, 66);
}

TEST_F(SettingsTest, MoreShortcutsThanAnyFileHoldsAreRefused) {
  WString Text = u"<TKVConfigAddinUser><ShortCutKeys>";
  // The bound is inclusive, so the text holds kMaxReadItems + 1 entries, one more than the limit.
  for (int I = 0; I <= kMaxReadItems; ++I) Text += u"<o><Hotkey>66</Hotkey><Cmd>Help</Cmd></o>";
  TXmlDocument Doc;
  Doc.FromString(Text + u"</ShortCutKeys></TKVConfigAddinUser>");
  TKVConfigAddinUser Settings;
  // Key 65 differs from the 66 in the XML, so the checks after the throw can tell that the refused
  // load neither cleared the list nor added to it.
  Settings.ShortCutKeys().Add().Hotkey = 65;
  EXPECT_THROW(Settings.ShortCutKeys().LoadFromXML(Doc.Root()), ETooManyItems);
  ASSERT_EQ(Settings.ShortCutKeys().Count(), 1);
  EXPECT_EQ(Settings.ShortCutKeys().Items(0).Hotkey, 65);
}

TEST_F(SettingsTest, PendingFlagsFollowChangesToTrue) {
  TKVConfigAddinUser C;
  // Setting true on a fresh object raises no flag; going to false and back to true does. A later
  // false does not lower the flag again.
  C.SetLiveFormat(true);
  EXPECT_FALSE(C.LiveFormatPending());
  C.SetLiveFormat(false);
  C.SetLiveFormat(true);
  EXPECT_TRUE(C.LiveFormatPending());
  C.SetLiveFormat(false);
  EXPECT_TRUE(C.LiveFormatPending());
  C.SetKeyBinding(false);
  EXPECT_FALSE(C.KeyBindingPending());
  C.SetKeyBinding(true);
  EXPECT_TRUE(C.KeyBindingPending());
}

// The bytes of Xml enciphered as a settings file is stored.
std::string EncipheredBytes(const WString& Xml) {
  const WString Scratch = ConfigPath() + u"scratch.dat";
  KVStrToFile8(Scratch, Xml, true);
  std::string Bytes;
  // Passing false reads the stored bytes without deciphering them.
  KVFileToStr(Scratch, Bytes, false);
  return Bytes;
}

TEST_F(SettingsTest, UnreadableUserSettingsStartWithDefaultsAndKeepACopy) {
  // The cases fail at different stages: the first does not decipher, the others decipher but hold
  // no document, a value that is no number, or no element for the class.
  const struct Case {
    const char* Name;
    std::string Bytes;
  } Cases[] = {
      {"cut short", "0123456789"},
      {"no XML", EncipheredBytes(u" ")},
      {"bad value", EncipheredBytes(u"<KVAddinUser><TKVConfigAddinUser><StartingNumber>x</StartingNumber>"
                                    u"</TKVConfigAddinUser></KVAddinUser>")},
      {"no class element", EncipheredBytes(u"<KVAddinUser><Other/></KVAddinUser>")},
  };
  for (const Case& C : Cases) {
    Home.WriteFile("ZorvikWpsAddin/Config/WordAddinConfig.dat", C.Bytes);
    TKVConfigAddinUser Loaded;
    // 7 is neither the default nor in a file, so finding 1 afterwards proves that the defaults
    // were restored.
    Loaded.StartingNumber = 7;
    testing::internal::CaptureStdout();
    EXPECT_NO_THROW(Loaded.Load()) << C.Name;
    EXPECT_NE(testing::internal::GetCapturedStdout().find("user settings unreadable"), std::string::npos);
    EXPECT_FALSE(Loaded.LoadSuccess()) << C.Name;
    EXPECT_EQ(Loaded.StartingNumber, 1) << C.Name;
    // The copy has the same name in each pass, so it must replace the previous one and match the
    // unreadable bytes exactly.
    EXPECT_EQ(Home.ReadFile("ZorvikWpsAddin/Config/WordAddinConfig.dat.broken"), C.Bytes) << C.Name;
  }
}

TEST_F(SettingsTest, MissingKeyIsNotABrokenFile) {
  TKVConfigAddinUser Saved;
  Saved.Save();
  // Removed only after Save, which needs the key to encipher. The stored file is good, so Load
  // must raise instead of falling back to defaults and setting a copy aside.
  unsetenv("ZV_CIPHER_KEY");
  TKVConfigAddinUser Loaded;
  EXPECT_THROW(Loaded.Load(), ECipherKeyError);
  struct stat St;
  EXPECT_NE(stat((Home.Path() + "/ZorvikWpsAddin/Config/WordAddinConfig.dat.broken").c_str(), &St), 0);
}

TEST_F(SettingsTest, FileThatDoesNotDecipherRaisesAndChangesNothing) {
  // The same ten bytes make the user settings fall back to defaults; here the error reaches the
  // caller. Loading() must be false again even though Load left by an exception.
  Home.WriteFile("ZorvikWpsAddin/Config/WDTemplate.dat", "0123456789");
  TKVConfigTemplateInfo Info;
  EXPECT_THROW(Info.Load(), EDecodeFileError);
  EXPECT_FALSE(Info.Loading());
  EXPECT_FALSE(Info.LoadSuccess());
  EXPECT_EQ(Info.FileName(), u"");
  EXPECT_EQ(Info.Data(), u"");
}

TEST_F(SettingsTest, LoadConfStaysInTheConfigurationFolder) {
  Home.WriteFile("ZorvikWpsAddin/Config/list.txt", "a\nb\n");
  // This file exists one level above Config/, so the refusal of ../secret.txt below cannot be put
  // down to a missing file.
  Home.WriteFile("ZorvikWpsAddin/secret.txt", "s");
  TKVConfigAddinUser C;
  C.LoadConf(u"list.txt");
  EXPECT_EQ(C.Data(), u"a\nb\n");
  for (const WString Name : {u"../secret.txt", u"..", u".", u"/etc/passwd", u"missing.txt"}) {
    C.LoadConf(Name);
    EXPECT_EQ(C.Data(), u"a\nb\n");
  }
}

TEST_F(SettingsTest, SystemSettings) {
  try {
    ConfigSys();
    ADD_FAILURE();
  } catch (const EDecodeFileError& E) {
    EXPECT_EQ(E.Message(), u"Config file broken:\r\n\r\n" + ConfigPath() + u"SysConfig.dat\r\n\r\nyou need to reinstall");
  }
  // The failed first call still leaves a usable object with defaults, which the second call
  // returns without raising. The reset then lets the next call read the file written below.
  EXPECT_EQ(ConfigSys().LocaleID, 1033);
  ResetConfigSys();

  WriteSettings("SysConfig.dat",
                u"<KVSys><TKVConfigSys><ExRptSenderPass>p4ss</ExRptSenderPass><LocaleID>2052</LocaleID>"
                u"<URLWebsite>https://www.example.org/en/index.html</URLWebsite>"
                u"<_FrequentlyRefType> Journal Article,Book,Thesis </_FrequentlyRefType>"
                u"<_ServersAvailable>a,\"b c\"</_ServersAvailable>"
                u"<URLWordAddinHelp>https://help</URLWordAddinHelp></TKVConfigSys></KVSys>");
  TKVConfigSys& Sys = ConfigSys();
  EXPECT_EQ(Sys.URLWordAddinHelp, u"https://help");
  EXPECT_EQ(Sys.URLWebsiteRoot(), u"https://www.example.org/");
  // The spaces around the first and last names are trimmed, and the quotes around b c are removed.
  EXPECT_EQ(Sys.FrequentlyRefType.Text(), u"Journal Article\nBook\nThesis\n");
  EXPECT_EQ(Sys.ServersAvailable.Text(), u"a\nb c\n");
  EXPECT_EQ(Sys.LocaleID, 2052);

  Sys.SaveToFile(ConfigPath() + u"Copy.dat");
  // Saving puts a comma after each item, the last included, so the stored text differs from the
  // one that was read.
  EXPECT_NE(Deciphered(u"Copy.dat").find(u"<_FrequentlyRefType>Journal Article,Book,Thesis,</_FrequentlyRefType>"),
            WString::npos);
  EXPECT_NE(Deciphered(u"Copy.dat").find(u"<ExRptSenderPass>p4ss</ExRptSenderPass><LocaleID>2052</LocaleID>"), WString::npos);
  struct stat St;
  EXPECT_NE(stat((Home.Path() + "/ZorvikWpsAddin/Config/Copy.txt").c_str(), &St), 0);  // no plain twin

  struct Case {
    WString Website, Root;
  } Roots[] = {{u"https://www.example.org/en/", u"https://www.example.org/"},
               {u"www.example.org", u"www.example.org"},
               {u"", u""},
               {u"http://host/a.b/c", u"http://host/a.b/"}};
  for (const Case& C : Roots) {
    Sys.URLWebsite = C.Website;
    // Assigning URLWebsite does not go through a setter, so the root has to be worked out again by
    // hand.
    Sys.InitWebsiteRoot();
    EXPECT_EQ(Sys.URLWebsiteRoot(), C.Root);
  }
}

TEST_F(SettingsTest, TwinNames) {
  EXPECT_EQ(TKVCustomConfig::TwinFileName(u"/a/WordAddinConfig.dat"), u"/a/WordAddinConfig.txt");
  // Only the ending is exchanged; the .dat inside the folder name my.data stays. A name with
  // another ending has no twin and gives an empty string.
  EXPECT_EQ(TKVCustomConfig::TwinFileName(u"/my.data/x.dat"), u"/my.data/x.txt");
  EXPECT_EQ(TKVCustomConfig::TwinFileName(u"/a/settings.xml"), u"");
}

TEST_F(SettingsTest, TemplateAuthors) {
  TKVConfigTemplateInfo Info;
  // A refers to the item held by Info, so the setters below change what Info.Save() writes.
  TKVTemplateAuthor& A = Info.TemplateAuthors.Add();
  A.SetLastName(u"Smith");
  A.SetFirstName(u"Ann");
  A.SetTitle(u"Dr.");
  A.SetAddress(u"1 Road\r\nTown");
  // The line break, two characters long, becomes a single space, and the address reads back the
  // same after the round trip.
  EXPECT_EQ(A.Address(), u"1 Road Town");
  EXPECT_EQ(A.GetNameDesc(), u"Smith,Ann");
  EXPECT_EQ(A.GetNameDescWithTitle(), u"Dr. Smith,Ann");
  Info.Save();
  TKVConfigTemplateInfo Back;
  Back.Load();
  ASSERT_EQ(Back.TemplateAuthors.Count(), 1);
  EXPECT_EQ(Back.TemplateAuthors.Items(0).Address(), u"1 Road Town");
}

}  // namespace
}  // namespace zv
