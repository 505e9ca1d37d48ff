/*
 * Checks that a save replaces a file as a whole or leaves the old one as it was. New content goes
 * to a temporary file beside the target, which is synced and renamed over it, and then the folder
 * is synced; TFaults stands in for the write and sync calls to break this sequence at a chosen
 * step. Other tests cover targets that cannot be written, symbolic links, devices, several writers
 * at once and old leftovers. Listing the folder after a save shows whether a temporary file was
 * left behind.
 */
#include "core/files/replacing_file.h"

#include "core/files/file_utils.h"
#include "core/runtime/exceptions.h"
#include "core/runtime/text_conv.h"
#include "files_test_util.h"
#include "support/file_times.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

namespace zv {
namespace {

using test::HomePath;

// Serves both as the most one write accepts and as the unit of the test contents, so the number of
// writes can be worked out.
constexpr size_t kPage = 4096;

class ReplacingFileTest : public test::HomeTest {
 protected:
  // The names in a folder under HOME, sorted.
  std::vector<std::string> Names(const std::string& Folder = "") const {
    // Hidden names are included, which matters because the temporary files start with a dot.
    std::vector<std::string> Result;
    for (const auto& Entry : std::filesystem::directory_iterator(Home.Path() + "/" + Folder))
      Result.push_back(Entry.path().filename().string());
    std::sort(Result.begin(), Result.end());
    return Result;
  }
  mode_t Mode(const std::string& Relative) const {
    struct stat Info {};
    EXPECT_EQ(::stat((Home.Path() + "/" + Relative).c_str(), &Info), 0);
    return Info.st_mode & 07777;
  }
};

// Writes at most a page per call, like a device that takes a little at a time,
// and fails the chosen write or sync with EIO; counts both.
struct TFaults {
  // Calls are counted from 1, so 0 means that no call fails.
  int FailWriteAt = 0, FailSyncAt = 0;
  int Writes = 0, Syncs = 0;
  // The returned functions point back to this object, so it must outlive the save that uses them.
  TReplaceCalls Calls() {
    return {[this](int Handle, const void* Buffer, size_t Count) -> ssize_t {
              if (++Writes == FailWriteAt) {
                errno = EIO;
                return -1;
              }
              // A short write is not an error: the caller has to go on from the byte where this
              // call stopped.
              return ::write(Handle, Buffer, std::min(Count, kPage));
            },
            [this](int Handle) {
              if (++Syncs == FailSyncAt) {
                errno = EIO;
                return -1;
              }
              return ::fsync(Handle);
            }};
  }
};

// Five whole pages and a part: six writes.
std::string NewContent() {
  // The letters repeat every 26 bytes and 4096 leaves 14 over, so the first page starts with 'a',
  // the next with 'o' and the one after with 'c'. A page that was repeated, lost or misplaced
  // would change the content.
  std::string S;
  for (size_t I = 0; I < 5 * kPage + 100; ++I) S += static_cast<char>('a' + I % 26);
  return S;
}

TEST_F(ReplacingFileTest, AFailedWriteOrFileSyncLeavesTheOldFileAndNoTemporaryFile) {
  const std::string Old(3 * kPage + 7, 'o');
  ASSERT_EQ(::chmod(Home.WriteFile("f.dat", Old).c_str(), 0640), 0);
  const WString Name = HomePath(Home, "f.dat");
  struct Case {
    int FailWriteAt, FailSyncAt;
    const char* Action;
  };
  std::vector<Case> Cases;
  // The content takes 4096 bytes in each of five writes and 100 in the sixth, so every write fails
  // once, the last short one included.
  for (int K = 1; K <= 6; ++K) Cases.push_back({K, 0, "write"});
  // The first sync is that of the temporary file. It comes before the rename, so its failure must
  // still leave the old content.
  Cases.push_back({0, 1, "sync"});
  for (const Case& C : Cases) {
    SCOPED_TRACE(std::string(C.Action) + " " + std::to_string(C.FailWriteAt));
    TFaults Faults{C.FailWriteAt, C.FailSyncAt};
    try {
      ReplaceFile(Name, NewContent(), Faults.Calls());
      ADD_FAILURE() << "no error";
    } catch (const EInOutError& E) {
      EXPECT_EQ(WToUtf8(E.Message()),
                "Cannot " + std::string(C.Action) + " file \"" + Home.Path() + "/f.dat\". Input/output error");
      EXPECT_EQ(E.ErrorCode(), EIO);
    }
    EXPECT_EQ(Home.ReadFile("f.dat"), Old);
    EXPECT_EQ(Mode("f.dat"), 0640u);
    // Only the target may remain; a temporary file left by the failed save would show up here.
    EXPECT_EQ(Names(), std::vector<std::string>{"f.dat"});
  }
}

TEST_F(ReplacingFileTest, ASaveSyncsTheFileAndItsFolderOnceAndKeepsThePermissions) {
  const std::string Old(3 * kPage, 'o');
  ASSERT_EQ(::chmod(Home.WriteFile("f.dat", Old).c_str(), 0640), 0);
  const WString Name = HomePath(Home, "f.dat");
  TFaults Saved;
  ReplaceFile(Name, NewContent(), Saved.Calls());
  EXPECT_EQ(Saved.Writes, 6);
  // One sync for the file and one for the folder, whose entry the rename changed.
  EXPECT_EQ(Saved.Syncs, 2);
  EXPECT_EQ(Home.ReadFile("f.dat"), NewContent());
  EXPECT_EQ(Mode("f.dat"), 0640u);

  // After the rename the new content stays; the error says it may not be on the disk yet.
  TFaults FolderFails{0, 2};
  try {
    ReplaceFile(Name, "later", FolderFails.Calls());
    ADD_FAILURE() << "no error";
  } catch (const EInOutError& E) {
    EXPECT_EQ(WToUtf8(E.Message()),
              "Cannot sync the folder of file \"" + Home.Path() + "/f.dat\". Input/output error");
  }
  EXPECT_EQ(Home.ReadFile("f.dat"), "later");
  EXPECT_EQ(Names(), std::vector<std::string>{"f.dat"});
}

TEST_F(ReplacingFileTest, TargetsThatCannotBeWrittenRaiseAsOpeningThemWould) {
  ASSERT_EQ(::mkdir((Home.Path() + "/folder").c_str(), 0700), 0);
  // The two links name each other, so following them never reaches a file.
  ASSERT_EQ(::symlink("loop-b", (Home.Path() + "/loop-a").c_str()), 0);
  ASSERT_EQ(::symlink("loop-a", (Home.Path() + "/loop-b").c_str()), 0);
  struct Case {
    std::string Path;
    // Tells which exception is due: EFCreateError where there is no file to open, which includes a
    // folder and a link loop, and EFOpenError for an existing file.
    bool Create;
    std::string Error;
  };
  std::vector<Case> Cases = {{"no-folder/f.dat", true, "No such file or directory"},
                             {"folder", true, "Is a directory"},
                             {"loop-a", true, "Too many levels of symbolic links"}};
  // Permission bits do not stop the superuser.
  if (::geteuid() != 0) {
    ASSERT_EQ(::chmod(Home.WriteFile("read-only.dat", "old").c_str(), 0444), 0);
    Home.WriteFile("closed/f.dat", "old");
    // Closed only after f.dat was put in it. Mode 0555 still lets the folder be listed but allows
    // no new entry, so even the existing f.dat cannot be replaced.
    ASSERT_EQ(::chmod((Home.Path() + "/closed").c_str(), 0555), 0);
    Cases.push_back({"read-only.dat", false, "Permission denied"});
    Cases.push_back({"closed/f.dat", false, "Permission denied"});
    Cases.push_back({"closed/new.dat", true, "Permission denied"});
  }
  for (const Case& C : Cases) {
    const std::string Expected = std::string(C.Create ? "Cannot create" : "Cannot open") + " file \"" + Home.Path() +
                                 "/" + C.Path + "\". " + C.Error;
    try {
      ReplaceFile(HomePath(Home, C.Path), "new");
      ADD_FAILURE() << C.Path << " written";
    } catch (const EFCreateError& E) {
      EXPECT_TRUE(C.Create) << C.Path;
      EXPECT_EQ(WToUtf8(E.Message()), Expected);
    } catch (const EFOpenError& E) {
      EXPECT_FALSE(C.Create) << C.Path;
      EXPECT_EQ(WToUtf8(E.Message()), Expected);
    }
  }
  // The old contents and the listing show that the refused saves changed nothing. The folder gets
  // its write permission back at the end so that its entries can be deleted.
  if (::geteuid() != 0) {
    EXPECT_EQ(Home.ReadFile("read-only.dat"), "old");
    EXPECT_EQ(Home.ReadFile("closed/f.dat"), "old");
    EXPECT_EQ(Names("closed"), std::vector<std::string>{"f.dat"});
    ::chmod((Home.Path() + "/closed").c_str(), 0700);
  }
  EXPECT_TRUE(std::filesystem::is_empty(Home.Path() + "/folder"));
}

TEST_F(ReplacingFileTest, LinksAreFollowedToTheFileTheyNameAndDevicesAreWrittenDirectly) {
  Home.WriteFile("real/style.kvs", "old");
  ASSERT_EQ(::mkdir((Home.Path() + "/links").c_str(), 0700), 0);
  // A failed assertion inside the lambda leaves only the lambda, so the test itself would go on.
  const auto Link = [&](const std::string& To, const std::string& Name) {
    ASSERT_EQ(::symlink(To.c_str(), (Home.Path() + "/links/" + Name).c_str()), 0);
  };
  // Relative link targets count from the folder that holds the link, not from the working
  // directory.
  Link("../real/style.kvs", "direct.kvs");
  Link("direct.kvs", "chain.kvs");
  // The target does not exist yet, so saving through the link has to create it in "real".
  Link(Home.Path() + "/real/new.kvs", "dangling.kvs");
  const struct {
    const char* Link;
    const char* Target;
  } Cases[] = {{"direct.kvs", "real/style.kvs"}, {"chain.kvs", "real/style.kvs"}, {"dangling.kvs", "real/new.kvs"}};
  for (const auto& C : Cases) {
    // Writes the link's own name as content, so each save can be told from the one before it, even
    // where two links lead to the same file.
    ReplaceFile(HomePath(Home, std::string("links/") + C.Link), C.Link);
    EXPECT_EQ(Home.ReadFile(C.Target), C.Link);
    // Renaming over the path as given would have put a plain file in place of the link.
    EXPECT_TRUE(std::filesystem::is_symlink(Home.Path() + "/links/" + C.Link)) << C.Link;
  }
  EXPECT_EQ(Names("real"), (std::vector<std::string>{"new.kvs", "style.kvs"}));
  EXPECT_EQ(Names("links"), (std::vector<std::string>{"chain.kvs", "dangling.kvs", "direct.kvs"}));

  // A rename here would replace the device with an ordinary file.
  ReplaceFile(u"/dev/null", "discarded");
  EXPECT_TRUE(std::filesystem::is_character_file("/dev/null"));
}

TEST_F(ReplacingFileTest, TemporaryFilesAreOwnedByOneWriterAndNeverTakenForDataFiles) {
  // 255 bytes is the usual limit for one file name on Linux, so nothing can be added to this name;
  // its temporary name has to be cut to fit.
  const std::string Long(255, 'l');
  Home.WriteFile("Styles/a.kvs", "old");
  Home.WriteFile("Styles/" + Long, "old");
  const WString Name = HomePath(Home, "Styles/a.kvs");
  {
    TReplacingFile First(Name), Second(Name), LongName(HomePath(Home, "Styles/" + Long));
    First.WriteBuffer("first", 5);
    Second.WriteBuffer("second", 6);
    const std::vector<std::string> During = Names("Styles");
    // Two data files and one temporary file for each of the three writers. Sorted, the two for
    // "a.kvs" come first, then the one for the long name, as '.' sorts before letters.
    ASSERT_EQ(During.size(), 5u);
    for (const std::string& Temp : {During[0], During[1]}) {
      EXPECT_EQ(Temp.substr(0, 13), ".a.kvs.zvtmp-");
      // Thirteen fixed characters and six that differ between writers.
      EXPECT_EQ(Temp.size(), 19u);
      // The extension is ".zvtmp-" and the six characters, 13 in all, so a search for ".kvs"
      // passes over these files, as the listing below confirms.
      EXPECT_EQ(WideExtractFileExt(Utf8ToW(Temp)).size(), 13u);
    }
    EXPECT_EQ(During[2].size(), 255u);
    EXPECT_EQ(WideListFiles(HomePath(Home, "Styles"), u".kvs"), std::vector<WString>{Name});
    EXPECT_EQ(Home.ReadFile("Styles/a.kvs"), "old");
    // Commits in the opposite order to opening: each replaces the whole file, so the content of
    // the last commit stays, with no mixing.
    Second.Commit();
    EXPECT_EQ(Home.ReadFile("Styles/a.kvs"), "second");
    First.Commit();
    EXPECT_EQ(Home.ReadFile("Styles/a.kvs"), "first");
    LongName.WriteBuffer("long", 4);
    LongName.Commit();
    // Never committed, so leaving the scope must drop its data and its temporary file.
    TReplacingFile Abandoned(Name);
    Abandoned.WriteBuffer("abandoned", 9);
  }
  EXPECT_EQ(Home.ReadFile("Styles/a.kvs"), "first");
  EXPECT_EQ(Home.ReadFile("Styles/" + Long), "long");
  EXPECT_EQ(Names("Styles"), (std::vector<std::string>{"a.kvs", Long}));
}

TEST_F(ReplacingFileTest, ASaveRemovesOnlyItsOwnLeftoversOlderThanAMinute) {
  // Twice the one-minute limit, so a slow test run cannot bring the age near it.
  const time_t TwoMinutesAgo = std::time(nullptr) - 120;
  // A leftover goes only if its name belongs to f.dat, ends in exactly six characters and is old
  // enough. "backup1" has seven, so that file stays despite its age.
  const struct {
    const char* Name;
    bool Old, Removed;
  } Files[] = {
      {".f.dat.zvtmp-AAAAAA", true, true},
      {".f.dat.zvtmp-BBBBBB", false, false},  // may be another writer's save under way
      {".g.dat.zvtmp-CCCCCC", true, false},   // another file's
      {".f.dat.zvtmp-backup1", true, false},  // not a temporary name
      {".f.dat.old", true, false},
  };
  for (const auto& F : Files) {
    const std::string Path = Home.WriteFile(F.Name, "left");
    if (F.Old) test::SetWriteTime(Path, 0, TwoMinutesAgo);
  }
  ReplaceFile(HomePath(Home, "f.dat"), "new");
  for (const auto& F : Files) EXPECT_EQ(std::filesystem::exists(Home.Path() + "/" + F.Name), !F.Removed) << F.Name;
}

}  // namespace
}  // namespace zv
