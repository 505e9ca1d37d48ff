/*
 * Enciphers byte strings and UTF-16 strings with AES in ECB mode through OpenSSL's EVP interface,
 * running two passes over each frame. A frame holds the data, zero fill and the data's byte length
 * in its last four bytes; deciphering undoes both passes and uses that length to cut off the fill.
 * One pair of templates serves both string kinds. A context needs its key set for a direction
 * before blocks are run in that direction. Empty input or an unsupported key size gives an empty
 * result.
 */
#include "core/files/aes.h"

#include "core/runtime/exceptions.h"

#include <openssl/evp.h>

#include <algorithm>
#include <bit>
#include <cstring>
#include <limits>

namespace zv {

// Frames are built and read in place in the result's own storage, whose bytes
// are the UTF-16LE bytes of the units only on a little-endian machine.
static_assert(std::endian::native == std::endian::little);

namespace {

const EVP_CIPHER* EcbCipher(int NBits) {
  switch (NBits) {
    case 128: return EVP_aes_128_ecb();
    case 192: return EVP_aes_192_ecb();
    case 256: return EVP_aes_256_ecb();
    default: return nullptr;
  }
}

// Returns 0 on success and 1 for an unsupported key size, in which case Ctx keeps what it held.
// Key must point to NBits / 8 bytes.
int SetKey(TEvpContext& Ctx, const uint8_t* Key, int NBits, bool Encrypt) {
  const EVP_CIPHER* Cipher = EcbCipher(NBits);
  if (!Cipher) return 1;
  Ctx.reset(EVP_CIPHER_CTX_new());
  KV_ASSERT(Ctx);
  KV_ASSERT(EVP_CipherInit_ex(Ctx.get(), Cipher, nullptr, Key, nullptr, Encrypt ? 1 : 0) == 1);
  // Frames are already whole blocks. With padding on, EVP would hold back the last block when
  // decrypting, and the Written check in RunBlocks would fail.
  KV_ASSERT(EVP_CIPHER_CTX_set_padding(Ctx.get(), 0) == 1);
  return 0;
}

void RunBlocks(const TEvpContext& Ctx, const uint8_t* Input, uint8_t* Output, size_t Blocks) {
  KV_ASSERT(Ctx);
  // EVP takes int lengths; ECB blocks are independent, so chunks change nothing.
  constexpr size_t kChunk = size_t(1) << 30;
  size_t Left = Blocks * 16;
  while (Left > 0) {
    // kChunk is a multiple of 16, so N is whole blocks and each call writes all of it; no final
    // EVP call is needed.
    const size_t N = std::min(Left, kChunk);
    int Written = 0;
    KV_ASSERT(EVP_CipherUpdate(Ctx.get(), Output, &Written, Input, static_cast<int>(N)) == 1);
    KV_ASSERT(static_cast<size_t>(Written) == N);
    Input += N;
    Output += N;
    Left -= N;
  }
}

template <class TOut>
TOut Encipher(const uint8_t* Key, const void* Data, size_t Length, int NBits) {
  if (Length == 0) return {};
  aes_context Ctx;
  if (aes_set_enc_key(Ctx, Key, NBits) != 0) return {};
  KV_ASSERT(Length <= std::numeric_limits<uint32_t>::max());
  // Rounds data plus trailer up to whole blocks: 12 bytes fit in 16, while 13 need 32.
  const size_t FrameSize = (Length + 4 + 15) / 16 * 16;
  TOut Result(FrameSize / sizeof(typename TOut::value_type), 0);
  auto* Frame = reinterpret_cast<uint8_t*>(Result.data());
  std::memcpy(Frame, Data, Length);
  const auto Trailer = static_cast<uint32_t>(Length);
  std::memcpy(Frame + FrameSize - 4, &Trailer, 4);
  aes_encrypt(Ctx, Frame, Frame, FrameSize / 16);
  // Enciphers the output of the first pass again, in place. Decipher must run the same number of
  // passes.
  aes_encrypt(Ctx, Frame, Frame, FrameSize / 16);
  return Result;
}

template <class TOut>
TOut Decipher(const uint8_t* Key, const void* Data, size_t Size, int NBits) {
  if (Size == 0) return {};
  aes_context Ctx;
  if (aes_set_dec_key(Ctx, Key, NBits) != 0) return {};
  KV_ASSERT(Size % 16 == 0);
  TOut Result(Size / sizeof(typename TOut::value_type), 0);
  auto* Frame = reinterpret_cast<uint8_t*>(Result.data());
  aes_decrypt(Ctx, static_cast<const uint8_t*>(Data), Frame, Size / 16);
  aes_decrypt(Ctx, Frame, Frame, Size / 16);
  uint32_t Length = 0;
  std::memcpy(&Length, Frame + Size - 4, 4);
  // Encipher never frames empty data, and the trailer takes four bytes, so its lengths lie
  // strictly between 0 and Size.
  KV_ASSERT(Length != 0 && Length < Size);
  // Length counts bytes: three UTF-16 units are stored as 6 in a 16-byte frame and come back as 6
  // / 2 = 3 units.
  Result.resize(Length / sizeof(typename TOut::value_type));
  return Result;
}

}  // namespace

void TEvpContextFree::operator()(EVP_CIPHER_CTX* Ctx) const { EVP_CIPHER_CTX_free(Ctx); }

// Each direction has its own EVP context, so one aes_context can hold an encryption key and a
// decryption key together.
int aes_set_enc_key(aes_context& Ctx, const uint8_t* Key, int NBits) { return SetKey(Ctx.Enc, Key, NBits, true); }

int aes_set_dec_key(aes_context& Ctx, const uint8_t* Key, int NBits) { return SetKey(Ctx.Dec, Key, NBits, false); }

void aes_encrypt(aes_context& Ctx, const uint8_t* Input, uint8_t* Output, size_t Blocks) {
  RunBlocks(Ctx.Enc, Input, Output, Blocks);
}

void aes_decrypt(aes_context& Ctx, const uint8_t* Input, uint8_t* Output, size_t Blocks) {
  RunBlocks(Ctx.Dec, Input, Output, Blocks);
}

std::string aes_encrypt_data(const uint8_t* Key, std::string_view Data, int NBits) {
  return Encipher<std::string>(Key, Data.data(), Data.size(), NBits);
}

std::string aes_decrypt_data(const uint8_t* Key, std::string_view Data, int NBits) {
  return Decipher<std::string>(Key, Data.data(), Data.size(), NBits);
}

WString aes_encrypt_dataw(const uint8_t* Key, WStringView Data, int NBits) {
  return Encipher<WString>(Key, Data.data(), Data.size() * 2, NBits);
}

// NSize is in bytes, not units: a result of 8 units from aes_encrypt_dataw is passed here as 16.
WString aes_decrypt_dataw(const uint8_t* Key, const char16_t* Data, size_t NSize, int NBits) {
  return Decipher<WString>(Key, Data, NSize, NBits);
}

}  // namespace zv
