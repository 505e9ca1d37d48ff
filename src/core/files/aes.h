#pragma once
// AES in ECB mode (OpenSSL) and the framing of the at-rest file format: the data,
// zero gap bytes and its byte length as a little-endian 32-bit trailer, padded to
// whole 16-byte blocks, each block enciphered twice in a row with the same key.

#include "core/runtime/wstring.h"

#include <openssl/types.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace zv {

struct TEvpContextFree {
  void operator()(EVP_CIPHER_CTX* Ctx) const;
};
using TEvpContext = std::unique_ptr<EVP_CIPHER_CTX, TEvpContextFree>;

// The expanded key of one call, for each direction.
struct aes_context {
  TEvpContext Enc, Dec;
};

// Key sizes of 128, 192 and 256 bits; 0 on success, 1 for any other size.
// Key holds at least NBits / 8 bytes in FIPS-197 order.
int aes_set_enc_key(aes_context& Ctx, const uint8_t* Key, int NBits);
int aes_set_dec_key(aes_context& Ctx, const uint8_t* Key, int NBits);
// Blocks whole 16-byte blocks, each on its own; Input and Output may be the same.
void aes_encrypt(aes_context& Ctx, const uint8_t* Input, uint8_t* Output, size_t Blocks);
void aes_decrypt(aes_context& Ctx, const uint8_t* Input, uint8_t* Output, size_t Blocks);

// The framing. Empty data has the empty form; a key size the expansion refuses
// gives the empty result. A broken frame (not whole blocks, trailer 0 or not
// below the frame's length) raises EAssertionFailed.
std::string aes_encrypt_data(const uint8_t* Key, std::string_view Data, int NBits);
std::string aes_decrypt_data(const uint8_t* Key, std::string_view Data, int NBits);
// UTF-16 texts go through their UTF-16LE bytes; the enciphered bytes travel as
// units, two bytes each, so writing them as UTF-16LE puts the frame on disk.
WString aes_encrypt_dataw(const uint8_t* Key, WStringView Data, int NBits);
// NSize is the number of bytes at Data.
WString aes_decrypt_dataw(const uint8_t* Key, const char16_t* Data, size_t NSize, int NBits);

}  // namespace zv
