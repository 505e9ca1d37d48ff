/*
 * Runs the wide-path file streams against real files in each test's home folder. The tests prepare
 * a file, open a stream on it in some mode, and judge the outcome from the stream's state, the
 * exception raised or the bytes left on disk. TWideFileStream reports failure by raising;
 * TSilentWideFileStream is instead asked through HandleValid.
 */
#include "core/files/wide_file_stream.h"
#include "core/runtime/exceptions.h"
#include "files_test_util.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <string>

namespace zv {
namespace {

using test::HomePath;

class WideFileStreamTest : public test::HomeTest {};

// The whole stream size is an upper bound for what is left from any position. The count that Read
// returns then cuts the buffer to the bytes really read.
std::string ReadRest(TWideFileStream& S) {
  std::string Out(static_cast<size_t>(S.Size()), '\0');
  Out.resize(S.Read(Out.data(), Out.size()));
  return Out;
}

TEST_F(WideFileStreamTest, OpenAndCreateFailuresNameTheFullPath) {
  const std::string Cwd = std::filesystem::current_path().string();
  const struct {
    WString Path;
    uint16_t Mode;
    bool Create;
    std::string Message;
  } Cases[] = {
      {HomePath(Home, "missing"), fmOpenRead, false,
       "Cannot open file \"" + Home.Path() + "/missing\". No such file or directory"},
      {u"zv-missing-relative", fmOpenReadWrite, false,
       "Cannot open file \"" + Cwd + "/zv-missing-relative\". No such file or directory"},
      {HomePath(Home, "no/folder"), fmCreate, true,
       "Cannot create file \"" + Home.Path() + "/no/folder\". No such file or directory"},
  };
  // The type of the exception is part of the result: each handler checks that the case was meant
  // to reach it. A relative name is expected back with the current folder in front.
  for (const auto& C : Cases) {
    try {
      TWideFileStream S(C.Path, C.Mode);
      ADD_FAILURE() << "opened " << WToUtf8(C.Path);
    } catch (const EFCreateError& E) {
      EXPECT_TRUE(C.Create);
      EXPECT_EQ(WToUtf8(E.Message()), C.Message);
    } catch (const EFOpenError& E) {
      EXPECT_FALSE(C.Create);
      EXPECT_EQ(WToUtf8(E.Message()), C.Message);
    }
  }
}

TEST_F(WideFileStreamTest, ModesKeepOrEmptyTheContents) {
  const WString Name = HomePath(Home, "f.txt");
  Home.WriteFile("f.txt", "hello world");
  {
    TWideFileStream S(Name, fmOpenReadWrite);
    // Overwrites one byte in place: "hello" becomes "Jello" and the length stays 11, which shows
    // that this mode keeps the contents.
    S.WriteBuffer("J", 1);
    S.Seek(0, soBeginning);
    EXPECT_EQ(ReadRest(S), "Jello world");
    // ReadRest left the position at 11; after the cut to 5 it has to be at the new end.
    S.SetSize(5);
    EXPECT_EQ(S.Position(), 5);
    S.Close();
  }
  EXPECT_EQ(Home.ReadFile("f.txt"), "Jello");
  {
    TWideFileStream S(Name, fmCreate);
    EXPECT_EQ(S.Size(), 0);
    S.Close();
  }
  EXPECT_EQ(Home.ReadFile("f.txt"), "");
  {
    TWideFileStream S(HomePath(Home, "new.txt"));  // missing: created
    S.WriteBuffer("abc", 3);
    S.Close();
  }
  EXPECT_EQ(Home.ReadFile("new.txt"), "abc");
}

TEST_F(WideFileStreamTest, FailedReadsAndWritesRaise) {
  Home.WriteFile("f.txt", "ab");
  TWideFileStream ReadOnly(HomePath(Home, "f.txt"), fmOpenRead);
  EXPECT_THROW(ReadOnly.WriteBuffer("x", 1), EInOutError);
  // The file holds two bytes, so a request for exactly three cannot be met.
  char Buffer[3];
  EXPECT_THROW(ReadOnly.ReadBuffer(Buffer, 3), EInOutError);

  // On Linux this device can be opened for writing but answers each write with ENOSPC, which gives
  // a full disk without filling one.
  if (access("/dev/full", W_OK) != 0) GTEST_SKIP() << "no /dev/full";
  TWideFileStream Full(u"/dev/full", fmOpenWrite);
  try {
    Full.WriteBuffer("x", 1);
    ADD_FAILURE() << "a write to a full device succeeded";
  } catch (const EInOutError& E) {
    EXPECT_EQ(E.ErrorCode(), ENOSPC);
  }
}

TEST_F(WideFileStreamTest, SilentStreamNeverRaisesOnOpen) {
  Home.WriteFile("f.txt", "ab");
  TSilentWideFileStream Missing(HomePath(Home, "missing"), fmOpenRead);
  EXPECT_FALSE(Missing.HandleValid());
  TSilentWideFileStream Present(HomePath(Home, "f.txt"), fmOpenRead);
  EXPECT_TRUE(Present.HandleValid());
  // The silent stream reports an empty name even after a successful open.
  EXPECT_EQ(Present.FileName(), u"");
  EXPECT_EQ(ReadRest(Present), "ab");
  TSilentWideFileStream Created(HomePath(Home, "new.txt"));
  EXPECT_TRUE(Created.HandleValid());
  EXPECT_TRUE(std::filesystem::exists(Home.Path() + "/new.txt"));
}

}  // namespace
}  // namespace zv
