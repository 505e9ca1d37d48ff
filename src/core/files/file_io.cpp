#include "core/files/file_io.h"

#include "core/files/cipher_key.h"
#include "core/files/file_cipher.h"
#include "core/files/file_utils.h"
#include "core/files/replacing_file.h"
#include "core/files/wide_file_stream.h"
#include "core/runtime/format.h"
#include "core/runtime/text_conv.h"

namespace zv {

namespace {

// Any failure of the cipher becomes EDecodeFileError, except a missing key,
// which is a setting to fix rather than a broken file.
template <class TDecipher>
auto Deciphered(const WString& FileName, TDecipher&& Decipher) {
  try {
    return Decipher();
  } catch (const ECipherKeyError&) {
    throw;
  } catch (const EKV&) {
    throw EDecodeFileError(Format(SEDecodeFileErrorFmt, {FileName}));
  }
}

// The whole file; false when it does not exist.
bool ReadAll(const WString& FileName, std::string& Bytes) {
  if (!WideFileExists(FileName)) return false;
  TWideFileStream File(FileName, fmOpenRead);
  std::string Result(static_cast<size_t>(File.Size()), '\0');
  File.ReadBuffer(Result.data(), Result.size());
  File.Close();
  Bytes = std::move(Result);
  return true;
}

}  // namespace

bool KVFileToStr(const WString& FileName, std::string& Str, bool Decrypt) {
  std::string Bytes;
  if (!ReadAll(FileName, Bytes)) return false;
  if (Decrypt && !Bytes.empty()) Bytes = Deciphered(FileName, [&] { return KVDecrypt(Bytes); });
  Str = std::move(Bytes);
  return true;
}

bool KVStrToFile(const WString& FileName, std::string_view Str, bool Encrypt) {
  // Enciphered before the file is opened, so a missing key leaves no empty file behind.
  ReplaceFile(FileName, Encrypt ? KVEncrypt(Str) : std::string(Str));
  return true;
}

bool KVFileToStrW(const WString& FileName, WString& Str, bool Decrypt) {
  std::string Bytes;
  if (!ReadAll(FileName, Bytes)) return false;
  WString Units = Utf16LEBytesToW(Bytes);
  if (Decrypt && !Units.empty())
    Units = Deciphered(FileName, [&] { return KVDecrypt(Units.data(), Units.size()); });
  Str = std::move(Units);
  return true;
}

bool KVStrToFileW(const WString& FileName, WStringView Str, bool Encrypt) {
  ReplaceFile(FileName, WToUtf16LEBytes(Encrypt ? KVEncrypt(Str) : WString(Str)));
  return true;
}

bool KVFileToStr8(const WString& FileName, WString& Str, bool Decrypt) {
  std::string Bytes;
  if (!KVFileToStr(FileName, Bytes, Decrypt)) return false;
  Str = UTF8DecodeEx(Bytes);
  return true;
}

bool KVStrToFile8(const WString& FileName, WStringView Str, bool Encrypt) {
  return KVStrToFile(FileName, UTF8EncodeEx(Str), Encrypt);
}

}  // namespace zv

