// Deciphering and encoding detection: the bytes of a data file deciphered (and
// the input enciphered and deciphered back), and the bytes of a plain text
// file from outside given to every decoder and to the detection.
#include "core/files/file_cipher.h"
#include "core/files/text_encoding.h"
#include "core/runtime/exceptions.h"
#include "fuzz_env.h"

namespace zv {

void fuzz::Run(const uint8_t* Data, size_t Size) {
  const std::string_view Bytes = fuzz::Bytes(Data, Size);
  try {
    KVDecrypt(Bytes);
  } catch (const EKV&) {
  }
  try {
    KVDecrypt(reinterpret_cast<const char16_t*>(Bytes.data()), Size / 2);
  } catch (const EKV&) {
  }
  if (KVDecrypt(KVEncrypt(Bytes)) != Bytes) __builtin_trap();

  LittleEndianToWideString(Bytes.data(), Size / 2);
  BigEndianToWideString(Bytes.data(), Size / 2);
  BOMUTF8ToWideString(Bytes.data(), Size);
  const WString File = fuzz::DataFile("outside.txt", Bytes, false);
  KVGetFileEncodingType(File);
  WString Text;
  KVFileToStrWAutoDetectEncoding(File, Text);
}

}  // namespace zv
