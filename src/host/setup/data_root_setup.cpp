#include "host/setup/data_root_setup.h"

#include "core/files/cipher_key.h"
#include "core/files/file_io.h"
#include "core/files/file_utils.h"
#include "core/files/paths.h"
#include "core/files/wide_file_stream.h"
#include "core/log/debug_log.h"
#include "core/runtime/format.h"
#include "core/runtime/text_conv.h"
#include "core/runtime/two_phase.h"
#include "model/config/cfg_file_info_matrix.h"
#include "model/style/style_config_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <system_error>
#include <vector>

namespace zv {

namespace {

// How a shipped source lies in the data root.
enum TShippedForm : uint8_t {
  sfPlain,       // as it is (word lists, language files)
  sfEnciphered,  // the system's UTF-8 through the file cipher
  sfStyle,       // read and written by the style file
};

struct TShippedFile {
  WString Path;  // relative to the sources and to the data root
  TShippedForm Form;
};

const TShippedFile kShippedFiles[] = {
    {u"Config/FieldDefsSys.dat", sfEnciphered},      {u"Config/SysConfig.dat", sfEnciphered},
    {u"Config/TranslatedZVFields.dat", sfEnciphered}, {u"Config/TranslatedZVTemplate.dat", sfEnciphered},
    {u"Config/UnicodeMap.dat", sfEnciphered},         {u"Config/NameTitleList.dat", sfPlain},
    {u"Config/NameParticleList.dat", sfPlain},        {u"Config/CasePref.dat", sfPlain},
    {u"Config/AllowedOrigins.txt", sfPlain},          {u"locale/en.txt", sfPlain},
    {u"locale/zh.txt", sfPlain},
};

constexpr WStringView kStylesFolder = u"Styles/";
constexpr WStringView kStyleExt = u".kvs";
constexpr const char* kKeySetting = "ZV_CIPHER_KEY";

[[noreturn]] void Fail(const WString& FileName, const WString& Reason) {
  throw EDataRootSetupError(Format(u"The data root cannot be set up: \"%s\": %s", {FileName, Reason}));
}

// Runs Step, turning its failure into one that names FileName.
void ForFile(const WString& FileName, const std::function<void()>& Step) {
  try {
    Step();
  } catch (const EDataRootSetupError&) {
    throw;
  } catch (const EKV& E) {
    Fail(FileName, E.Message());
  }
}

std::filesystem::path NativePath(const WString& Path) {
  std::string Native;
  if (!TryNativePath(Path, Native)) Fail(Path, u"the path holds a NUL character");
  return Native;
}

// A folder without entries.
bool IsFresh(const WString& Root) {
  std::error_code Error;
  const bool Empty = std::filesystem::is_empty(NativePath(Root), Error);
  if (Error) Fail(Root, Utf8ToW(Error.message()));
  return Empty;
}

// Two hosts starting at once on a new root: the second waits on the root
// folder's lock until the first has laid out everything, then finds nothing
// left to do.
class TSetupLock {
 public:
  explicit TSetupLock(const WString& Root) {
    FHandle = ::open(NativePath(Root).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    int Result = FHandle < 0 ? -1 : 0;
    while (Result == 0 && (Result = ::flock(FHandle, LOCK_EX)) != 0 && errno == EINTR) Result = 0;
    if (Result != 0) {
      const WString Reason = Utf8ToW(std::strerror(errno));
      if (FHandle >= 0) ::close(FHandle);
      Fail(Root, Reason);
    }
  }
  // Closing the folder releases the lock.
  ~TSetupLock() { ::close(FHandle); }
  TSetupLock(const TSetupLock&) = delete;
  TSetupLock& operator=(const TSetupLock&) = delete;

 private:
  int FHandle = -1;
};

void ForceFolder(const WString& Dir) {
  ForFile(Dir, [&] {
    if (!WideForceDirectories(Dir)) Fail(Dir, u"the folder cannot be created");
  });
}

// 16 bytes of the system's generator as 32 hexadecimal digits. The file is made
// exclusively with its final mode, so it is never readable by others, not
// even for a moment, and an existing key is never replaced. A failed write
// removes the file: a broken key would make the next start refuse the root.
void CreateCipherKey(const WString& FileName) {
  const std::filesystem::path Native = NativePath(FileName);
  TAESKey Key{};
  ssize_t Got;
  do {
    Got = ::getrandom(Key.data(), Key.size(), 0);
  } while (Got < 0 && errno == EINTR);
  if (Got != static_cast<ssize_t>(Key.size())) Fail(FileName, u"the system's random generator gives no key");
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string Hex;
  for (const uint8_t B : Key) {
    Hex += kDigits[B >> 4];
    Hex += kDigits[B & 15];
  }
  Hex += '\n';
  ::explicit_bzero(Key.data(), Key.size());
  const int Handle = ::open(Native.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (Handle < 0) {
    const int Error = errno;
    ::explicit_bzero(Hex.data(), Hex.size());
    ForFile(FileName, [&] { RaiseOpenError(FileName, true, Error); });
  }
  bool Written = WriteFully(::write, Handle, Hex.data(), Hex.size()) && ::fsync(Handle) == 0;
  int Error = errno;
  ::explicit_bzero(Hex.data(), Hex.size());
  if (::close(Handle) != 0 && Written) {
    Written = false;
    Error = errno;
  }
  if (!Written) {
    ::unlink(Native.c_str());
    ForFile(FileName, [&] { RaiseFileError(FileName, u"write", Error); });
  }
}

bool KeySettingGiven() {
  const char* Setting = std::getenv(kKeySetting);
  return Setting != nullptr && *Setting != '\0';
}

// The key every file is enciphered with must be readable before the first one.
void EnsureKey(const WString& Root) {
  try {
    AESKey();
  } catch (const ECipherKeyError& E) {
    Fail(Root, E.Message());
  }
}

void LayOut(const WString& Target, const WString& Source, TShippedForm Form) {
  std::string Bytes;
  ForFile(Source, [&] {
    if (!KVFileToStr(Source, Bytes, false)) Fail(Source, u"the shipped file is missing");
  });
  ForFile(Target, [&] {
    switch (Form) {
      case sfPlain: KVStrToFile(Target, Bytes, false); break;
      case sfEnciphered: KVStrToFile8(Target, Utf8ToW(Bytes), true); break;
      case sfStyle: {
        const auto Style = Create<TStyleConfigFile>();
        Style->LoadFromString(Utf8ToW(Bytes), WideExtractFileNameNoExt(Target));
        Style->SaveToFile(Target);
        break;
      }
    }
  });
}

struct TPlannedFile {
  WString Source, Target;
  TShippedForm Form;
};

// Every shipped file with its place in the data root; the styles come after
// the field definitions whose fields they name.
std::vector<TPlannedFile> Plan(const WString& ShippedDir) {
  std::vector<TPlannedFile> Files;
  const WString Root = KVAppDataPath();
  for (const TShippedFile& File : kShippedFiles) Files.push_back({ShippedDir + File.Path, Root + File.Path, File.Form});
  std::vector<WString> Styles = WideListFiles(ShippedDir + WString(kStylesFolder), kStyleExt);
  std::sort(Styles.begin(), Styles.end());
  const WString StyleFolder = CfgFileInfoMatrix(cftStyle).PathSys();
  for (const WString& Style : Styles) Files.push_back({Style, StyleFolder + WideExtractFileName(Style), sfStyle});
  return Files;
}

bool HoldsSources(const std::filesystem::path& Dir) {
  std::error_code Error;
  return std::filesystem::is_regular_file(Dir / "Config" / "FieldDefsSys.dat", Error);
}

}  // namespace

WString ShippedDataDir() {
  std::error_code Error;
  const std::filesystem::path Exe = std::filesystem::read_symlink("/proc/self/exe", Error);
  if (Error) Fail(u"/proc/self/exe", Utf8ToW(Error.message()));
  for (std::filesystem::path Dir = Exe.parent_path();; Dir = Dir.parent_path()) {
    for (const std::filesystem::path& Candidate : {Dir / "data", Dir / "share" / "ZorvikWpsAddinHost" / "data"})
      if (HoldsSources(Candidate)) return Utf8ToW(Candidate.string()) + u"/";
    if (Dir == Dir.parent_path()) break;
  }
  Fail(Utf8ToW(Exe.string()), u"no shipped data folder beside the executable or above it");
}

void SetupDataRoot() { SetupDataRoot(ShippedDataDir()); }

void SetupDataRoot(const WString& ShippedDir) {
  const std::vector<TPlannedFile> Files = Plan(ShippedDir);
  // A missing source is found before the root is touched.
  for (const TPlannedFile& File : Files)
    if (!WideFileExists(File.Source)) Fail(File.Source, u"the shipped file is missing");

  const WString Root = KVAppDataPath();
  ForceFolder(Root);
  // The root holds the user's references and settings: no one else may read it.
  if (::chmod(NativePath(Root).c_str(), 0700) != 0) Fail(Root, Utf8ToW(std::strerror(errno)));
  const TSetupLock Lock(Root);
  if (IsFresh(Root) && !KeySettingGiven()) CreateCipherKey(CipherKeyFileName());
  EnsureKey(Root);
  int Added = 0;
  for (const TPlannedFile& File : Files) {
    if (WideFileExists(File.Target)) continue;
    ForceFolder(WideExtractFilePath(File.Target));
    LayOut(File.Target, File.Source, File.Form);
    ++Added;
  }
  if (Added > 0) DbgInfo(Format(u"data root %s: %d shipped files laid out", {Root, Added}), u"[ZV.WPS]");
}

}  // namespace zv
