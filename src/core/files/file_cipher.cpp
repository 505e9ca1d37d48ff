#include "core/files/file_cipher.h"

#include "core/files/aes.h"
#include "core/files/cipher_key.h"

namespace zv {

namespace {

constexpr int kKeyBits = 128;

}  // namespace

std::string KVEncrypt(std::string_view S) {
  if (S.empty()) return {};
  return aes_encrypt_data(AESKey().data(), S, kKeyBits);
}

WString KVEncrypt(WStringView S) {
  if (S.empty()) return {};
  return aes_encrypt_dataw(AESKey().data(), S, kKeyBits);
}

std::string KVDecrypt(std::string_view S) {
  if (S.empty()) return {};
  return aes_decrypt_data(AESKey().data(), S, kKeyBits);
}

WString KVDecrypt(const char16_t* S, size_t Count) {
  if (Count == 0) return {};
  return aes_decrypt_dataw(AESKey().data(), S, 2 * Count, kKeyBits);
}

}  // namespace zv
