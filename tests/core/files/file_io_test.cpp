/*
 * Runs the whole-file read and write helpers through one table of three forms, so that round
 * trips, absent files and decode errors are tested with the same steps for raw bytes, UTF-16 and
 * UTF-8. Files live under a test HOME and are inspected with Home.ReadFile, which keeps the check
 * of the bytes on disk apart from the helpers' own reading. Later tests call the helpers directly
 * for replacement, permissions and raised errors. Enciphering needs ZV_CIPHER_KEY, so the tests
 * about a missing key unset it for one scope.
 */
#include "core/files/cipher_key.h"
#include "core/files/file_cipher.h"
#include "core/files/file_io.h"
#include "core/files/wide_file_stream.h"
#include "core/runtime/format.h"
#include "core/runtime/text_conv.h"
#include "files_test_util.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

namespace zv {
namespace {

using test::HomePath;
using test::ScopedEnv;

class FileIoTest : public test::HomeTest {};

// One whole-file form: write a text, read it back, and the bytes it puts on disk when plain.
struct TForm {
  const char* Name;
  // The last argument asks Write to encipher and Read to decipher; a round trip must pass the same
  // value to both.
  std::function<bool(const WString&, const WString&, bool)> Write;
  std::function<bool(const WString&, WString&, bool)> Read;
  std::function<std::string(const WString&)> PlainBytes;
};

// A new form added here joins every test that loops over the table; its PlainBytes must match what
// Write stores without a cipher.
const TForm kForms[] = {
    {"bytes", [](const WString& F, const WString& S, bool E) { return KVStrToFile(F, WToUtf8(S), E); },
     [](const WString& F, WString& S, bool D) {
       std::string B;
       const bool R = KVFileToStr(F, B, D);
       // S is assigned only on success, so an absent file leaves the caller's text as it was,
       // which the missing-file test checks.
       if (R) S = Utf8ToW(B);
       return R;
     },
     [](const WString& S) { return WToUtf8(S); }},
    {"utf16", [](const WString& F, const WString& S, bool E) { return KVStrToFileW(F, S, E); },
     [](const WString& F, WString& S, bool D) { return KVFileToStrW(F, S, D); },
     [](const WString& S) { return WToUtf16LEBytes(S); }},
    {"utf8", [](const WString& F, const WString& S, bool E) { return KVStrToFile8(F, S, E); },
     [](const WString& F, WString& S, bool D) { return KVFileToStr8(F, S, D); },
     [](const WString& S) { return UTF8EncodeEx(S); }},
};

TEST_F(FileIoTest, EveryFormRoundTripsPlainAndEnciphered) {
  const WString Texts[] = {u"a", u"Config \u00e9\u4e2d\r\n", u"\U0001F600 and more than one block of text"};
  const WString Name = HomePath(Home, "f.dat");
  for (const TForm& Form : kForms)
    for (const WString& Text : Texts)
      for (const bool Cipher : {false, true}) {
        SCOPED_TRACE(std::string(Form.Name) + (Cipher ? " enciphered " : " plain ") + WToUtf8(Text));
        EXPECT_TRUE(Form.Write(Name, Text, Cipher));
        const std::string Plain = Form.PlainBytes(Text);
        // Comparing with a fresh KVEncrypt works only while equal input gives equal bytes on each
        // call.
        EXPECT_EQ(Home.ReadFile("f.dat"), Cipher ? KVEncrypt(Plain) : Plain);
        WString Back;
        EXPECT_TRUE(Form.Read(Name, Back, Cipher));
        EXPECT_EQ(Back, Text);
      }
  // The system's UTF-8 stores a character above U+FFFF as two three-byte sequences.
  KVStrToFile8(Name, u"\U0001F600", false);
  // U+1F600 is the UTF-16 pair D83D DE00; each half is encoded by itself, D83D as ED A0 BD and
  // DE00 as ED B8 80. Standard UTF-8 would give the four bytes F0 9F 98 80.
  EXPECT_EQ(Home.ReadFile("f.dat"), "\xED\xA0\xBD\xED\xB8\x80");
}

TEST_F(FileIoTest, MissingFilesReadAsAbsentAndEmptyFilesNeedNoKey) {
  const ScopedEnv NoKey("ZV_CIPHER_KEY", nullptr);
  Home.WriteFile("empty.dat", "");
  for (const TForm& Form : kForms) {
    WString Str = u"untouched";
    // Both reads ask for deciphering with no key set, so neither an absent nor an empty file may
    // get as far as needing one. The absent file goes first, while Str still holds its marker; the
    // empty file then has to clear it.
    EXPECT_FALSE(Form.Read(HomePath(Home, "missing.dat"), Str, true)) << Form.Name;
    EXPECT_EQ(Str, u"untouched") << Form.Name;
    EXPECT_TRUE(Form.Read(HomePath(Home, "empty.dat"), Str, true)) << Form.Name;
    EXPECT_EQ(Str, u"") << Form.Name;
  }
}

TEST_F(FileIoTest, FilesThatAreNotEncipheredRaiseDecodeErrorsNamingThem) {
  const std::string Contents[] = {
      std::string(20, 'p'),             // not whole blocks
      std::string(32, 'p'),             // whole blocks, but the trailer deciphers out of range
  };
  Home.MakeDataRoot();
  // The name exactly as the caller passed it, doubled delimiter included.
  const WString Name = HomePath(Home, "ZorvikWpsAddin/Config//SysConfig.dat");
  const WString Expected = Format(SEDecodeFileErrorFmt, {Name});
  EXPECT_EQ(WToUtf8(Expected).substr(0, 21), "Config file broken:\r\n");
  for (const std::string& Content : Contents) {
    // Written with a single delimiter, yet it is the same file, because the system treats repeated
    // slashes as one. Only the error text can show which spelling was passed.
    Home.WriteFile("ZorvikWpsAddin/Config/SysConfig.dat", Content);
    for (const TForm& Form : kForms) {
      WString Str = u"untouched";
      try {
        Form.Read(Name, Str, true);
        ADD_FAILURE() << Form.Name << " read a plain file as enciphered";
      } catch (const EDecodeFileError& E) {
        EXPECT_EQ(E.Message(), Expected) << Form.Name;
        // The failed read must not hand out partly deciphered text.
        EXPECT_EQ(Str, u"untouched") << Form.Name;
      }
    }
  }
}

TEST_F(FileIoTest, WritesReplaceTheWholeFileAndKeepItsPermissions) {
  const WString Name = HomePath(Home, "f.dat");
  const std::string Path = Home.WriteFile("f.dat", std::string(100, 'o'));
  ASSERT_EQ(chmod(Path.c_str(), 0600), 0);
  // A reader that opened the file before the save goes on reading the whole old content.
  TWideFileStream Reader(Name, fmOpenRead);
  // The reader above must still be open here: writing in place would change the bytes it has yet
  // to read.
  EXPECT_TRUE(KVStrToFile(Name, "0123456789", false));
  EXPECT_EQ(Home.ReadFile("f.dat"), "0123456789");
  std::string Before(100, '\0');
  Reader.ReadBuffer(Before.data(), Before.size());
  EXPECT_EQ(Before, std::string(100, 'o'));
  EXPECT_TRUE(KVStrToFile(Name, "0123456789", true));
  // Ten bytes of text fill up to one 16-byte block.
  EXPECT_EQ(Home.ReadFile("f.dat").size(), 16u);
  struct stat After {};
  stat(Path.c_str(), &After);
  EXPECT_EQ(After.st_mode & 0777, 0600u);
  // A new file is private to the user, whatever the umask would let others read.
  const mode_t Mask = umask(022);
  KVStrToFileW(HomePath(Home, "new.dat"), u"n", false);
  umask(Mask);
  stat((Home.Path() + "/new.dat").c_str(), &After);
  EXPECT_EQ(After.st_mode & 0777, 0600u);
}

TEST_F(FileIoTest, FailuresAreRaisedNeverReportedAsSuccess) {
  EXPECT_THROW(KVStrToFile(HomePath(Home, "no-folder/f.dat"), "x", false), EFCreateError);
  // Every write to /dev/full fails for lack of space, which gives a real write error; systems
  // without the device skip this part.
  if (access("/dev/full", W_OK) == 0) {
    EXPECT_THROW(KVStrToFile(u"/dev/full", "x", false), EInOutError);
    EXPECT_THROW(KVStrToFileW(u"/dev/full", u"x", true), EInOutError);
  }
  // Without a key nothing is written and an enciphered file is not called broken.
  KVStrToFile(HomePath(Home, "sealed.dat"), "secret", true);
  Home.WriteFile("old.dat", "old");
  const ScopedEnv NoKey("ZV_CIPHER_KEY", nullptr);
  EXPECT_THROW(KVStrToFile(HomePath(Home, "old.dat"), "new", true), ECipherKeyError);
  // The key has to be checked before the target is touched: the old file keeps its content and the
  // new one below is never created.
  EXPECT_EQ(Home.ReadFile("old.dat"), "old");
  EXPECT_THROW(KVStrToFile8(HomePath(Home, "new.dat"), u"new", true), ECipherKeyError);
  EXPECT_FALSE(std::filesystem::exists(Home.Path() + "/new.dat"));
  std::string Str;
  EXPECT_THROW(KVFileToStr(HomePath(Home, "sealed.dat"), Str, true), ECipherKeyError);
}

}  // namespace
}  // namespace zv
