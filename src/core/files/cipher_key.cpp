#include "core/files/cipher_key.h"

#include "core/files/file_utils.h"
#include "core/files/paths.h"
#include "core/files/wide_file_stream.h"
#include "core/runtime/format.h"

#include <algorithm>
#include <cstdlib>
#include <string>

namespace zv {

namespace {

int HexValue(char C) {
  if (C >= '0' && C <= '9') return C - '0';
  if (C >= 'a' && C <= 'f') return C - 'a' + 10;
  if (C >= 'A' && C <= 'F') return C - 'A' + 10;
  return -1;
}

std::string_view TrimBytes(std::string_view S) {
  const auto Blank = [](char C) { return static_cast<unsigned char>(C) <= ' '; };
  while (!S.empty() && Blank(S.front())) S.remove_prefix(1);
  while (!S.empty() && Blank(S.back())) S.remove_suffix(1);
  return S;
}

// The key file is small; anything larger cannot be a key.
constexpr int64_t kMaxKeyFileSize = 256;

}  // namespace

WString CipherKeyFileName() { return KVAppDataPath() + u"cipher.key"; }

bool TryParseCipherKey(std::string_view Hex, TAESKey& Key) {
  Hex = TrimBytes(Hex);
  if (Hex.size() != Key.size() * 2) return false;
  TAESKey Result{};
  for (size_t I = 0; I < Result.size(); ++I) {
    const int High = HexValue(Hex[2 * I]), Low = HexValue(Hex[2 * I + 1]);
    if (High < 0 || Low < 0) return false;
    Result[I] = static_cast<uint8_t>(High << 4 | Low);
  }
  Key = Result;
  return true;
}

TAESKey AESKey() {
  TAESKey Key{};
  const char* Setting = std::getenv("ZV_CIPHER_KEY");
  if (Setting && *Setting) {
    if (!TryParseCipherKey(Setting, Key))
      throw ECipherKeyError(u"The setting ZV_CIPHER_KEY does not hold 32 hexadecimal digits");
    return Key;
  }
  const WString FileName = CipherKeyFileName();
  if (!WideFileExists(FileName))
    throw ECipherKeyError(Format(
        u"No cipher key is configured: set ZV_CIPHER_KEY to 32 hexadecimal digits or write them to \"%s\"",
        {FileName}));
  TWideFileStream File(FileName, fmOpenRead);
  std::string Text(static_cast<size_t>(std::min(File.Size(), kMaxKeyFileSize + 1)), '\0');
  Text.resize(File.Read(Text.data(), Text.size()));
  File.Close();
  if (!TryParseCipherKey(Text, Key))
    throw ECipherKeyError(Format(u"The cipher key file \"%s\" does not hold 32 hexadecimal digits", {FileName}));
  return Key;
}

}  // namespace zv
