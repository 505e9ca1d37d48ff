/*
 * Checks the encryption of stored data against OpenSSL as an independent reference, then where the
 * key comes from and the AES routines below it. KVEncrypt lays out a frame of data, zero gap and
 * 4-byte length, and runs AES-128 twice over each block; KVDecrypt undoes this and uses the length
 * to cut the data out. The tests take frames apart with OracleTwice, or build broken ones with it.
 * FileCipherTest relies on a test key whose bytes match kOracleKey.
 */
#include "core/files/aes.h"
#include "core/files/cipher_key.h"
#include "core/files/file_cipher.h"
#include "core/runtime/exceptions.h"
#include "files_test_util.h"

#include <gtest/gtest.h>
#include <openssl/evp.h>

#include <cstring>
#include <filesystem>
#include <string>

namespace zv {
namespace {

using test::ScopedEnv;

// The test key's bytes, 00 01 .. 0F, as an independent oracle sees them.
const uint8_t kOracleKey[16] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};

// AES-128 applied twice to every block, in either direction, by OpenSSL directly.
std::string OracleTwice(const std::string& In, bool Encrypt) {
  std::string Out = In;
  for (int Pass = 0; Pass < 2; ++Pass) {
    EVP_CIPHER_CTX* Ctx = EVP_CIPHER_CTX_new();
    EVP_CipherInit_ex(Ctx, EVP_aes_128_ecb(), nullptr, kOracleKey, nullptr, Encrypt ? 1 : 0);
    // With padding off each pass keeps the length, so the input must be whole 16-byte blocks and
    // can be processed in place.
    EVP_CIPHER_CTX_set_padding(Ctx, 0);
    int Len = 0;
    auto* P = reinterpret_cast<unsigned char*>(Out.data());
    EVP_CipherUpdate(Ctx, P, &Len, P, static_cast<int>(Out.size()));
    EVP_CIPHER_CTX_free(Ctx);
  }
  return Out;
}

std::string Le32(uint32_t V) {
  std::string S(4, '\0');
  // The low byte comes first: 100 becomes 64 00 00 00 in hex.
  for (int I = 0; I < 4; ++I) S[I] = static_cast<char>(V >> (8 * I));
  return S;
}

std::string Hex(const std::string& S) {
  static const char* Digits = "0123456789abcdef";
  std::string Out;
  // Bytes from 80 up would be negative in a signed char and index before the digits.
  for (const unsigned char C : S) {
    Out += Digits[C >> 4];
    Out += Digits[C & 15];
  }
  return Out;
}

class FileCipherTest : public test::HomeTest {};

TEST_F(FileCipherTest, FrameIsDataZeroGapAndLengthTrailerEncipheredTwice) {
  // The frame is the data plus 4 bytes, rounded up to 16: 12 bytes just fit one block, while 13
  // need 17 and so take two. The gap for 13 is then 32 - 4 - 13 = 15 zeros.
  const struct {
    size_t Length, FrameSize;
  } Cases[] = {{1, 16}, {11, 16}, {12, 16}, {13, 32}, {28, 32}, {100, 112}};
  for (const auto& C : Cases) {
    std::string Data(C.Length, '\0');
    for (size_t I = 0; I < Data.size(); ++I) Data[I] = static_cast<char>('a' + I % 26);
    const std::string Enciphered = KVEncrypt(Data);
    ASSERT_EQ(Enciphered.size(), C.FrameSize) << C.Length;
    const std::string Expected = Data + std::string(C.FrameSize - 4 - C.Length, '\0') + Le32(C.Length);
    EXPECT_EQ(OracleTwice(Enciphered, false), Expected) << C.Length;
    EXPECT_EQ(KVDecrypt(Enciphered), Data) << C.Length;
  }
  // Stored files rely on these exact bytes.
  EXPECT_EQ(Hex(KVEncrypt("abc")), "eddd270bb58fca0d241190fea9abbc0f");
  const std::string Twice = KVEncrypt(std::string(32, 'A'));
  EXPECT_EQ(Twice.substr(0, 16), Twice.substr(16, 16));  // no chaining
}

TEST_F(FileCipherTest, TextsGoThroughTheirUtf16LEBytes) {
  const WString Text = u"Zorvik";  // 6 units: 12 bytes, one block, trailer 12
  const WString Enciphered = KVEncrypt(WStringView(Text));
  ASSERT_EQ(Enciphered.size(), 8u);
  EXPECT_EQ(WToUtf16LEBytes(Enciphered), KVEncrypt(WToUtf16LEBytes(Text)));
  EXPECT_EQ(KVDecrypt(Enciphered.data(), Enciphered.size()), Text);
  // The emoji is a surrogate pair, so the text has three units and must come back with the pair
  // whole.
  const WString Emoji = u"\U0001F600x";
  const WString Back = KVEncrypt(WStringView(Emoji));
  EXPECT_EQ(KVDecrypt(Back.data(), Back.size()), Emoji);
}

TEST_F(FileCipherTest, BrokenFramesRaiseAssertions) {
  // The frame is enciphered properly with the test key, so nothing but the length in it is wrong.
  const auto FrameWithTrailer = [](uint32_t Trailer) {
    return OracleTwice(std::string(12, 'x') + Le32(Trailer), true);
  };
  // The first two are not whole blocks. The others are one block of 16 bytes whose stored length
  // is 0 or not below 16.
  const std::string Cases[] = {
      std::string(17, 'x'), std::string(15, 'x'), FrameWithTrailer(0), FrameWithTrailer(16),
      FrameWithTrailer(0xFFFFFFFF),
  };
  for (const std::string& Broken : Cases) {
    try {
      KVDecrypt(Broken);
      ADD_FAILURE() << "deciphered " << Hex(Broken);
    } catch (const EAssertionFailed& E) {
      EXPECT_EQ(E.Message().rfind(u"Assertion failure", 0), 0u);
    }
  }
  // The length is held against the whole frame, so 15 is accepted and the result runs into the
  // trailer: twelve x and then the bytes 0F 00 00.
  EXPECT_EQ(KVDecrypt(FrameWithTrailer(15)), std::string(12, 'x') + Le32(15).substr(0, 3));
}

TEST_F(FileCipherTest, KeyComesFromTheEnvironmentElseTheKeyFile) {
  const std::string Pinned = "eddd270bb58fca0d241190fea9abbc0f";  // "abc" under the test key
  // A usable key in the environment wins over the file. A malformed one is an error and is not
  // replaced by the file, even when the file holds a good key. In the file, blanks and line ends
  // around the key are ignored, and hex digits may have either case.
  const struct {
    const char* Env;
    const char* KeyFile;
    std::string Expected;  // the enciphered "abc", or a text the error must hold
    bool Fails;
  } Cases[] = {
      {test::kTestCipherKey, nullptr, Pinned, false},
      {nullptr, "000102030405060708090a0b0c0d0e0f\n", Pinned, false},
      {"", " 000102030405060708090A0B0C0D0E0F\r\n", Pinned, false},
      {test::kTestCipherKey, "ffffffffffffffffffffffffffffffff", Pinned, false},
      {nullptr, nullptr, "ZV_CIPHER_KEY", true},
      {nullptr, nullptr, "cipher.key", true},
      {"00010203", nullptr, "ZV_CIPHER_KEY", true},
      {"000102030405060708090A0B0C0D0E0G", "000102030405060708090a0b0c0d0e0f", "ZV_CIPHER_KEY", true},
      {nullptr, "000102030405060708090a0b0c0d0e", "cipher.key", true},
  };
  const std::string Root = Home.MakeDataRoot();
  for (const auto& C : Cases) {
    // All rows share one data root, so a key file from one row would otherwise serve the next.
    std::filesystem::remove(Root + "cipher.key");
    if (C.KeyFile) Home.WriteFile("ZorvikWpsAddin/cipher.key", C.KeyFile);
    const ScopedEnv Key("ZV_CIPHER_KEY", C.Env);
    const std::string Label = std::string(C.Env ? C.Env : "unset") + " / " + (C.KeyFile ? C.KeyFile : "no file");
    try {
      // The key has to be looked up anew in each row; one kept from the first row would let the
      // failing rows succeed.
      const std::string Enciphered = KVEncrypt("abc");
      EXPECT_FALSE(C.Fails) << Label;
      EXPECT_EQ(Hex(Enciphered), C.Expected) << Label;
    } catch (const ECipherKeyError& E) {
      EXPECT_TRUE(C.Fails) << Label;
      EXPECT_NE(WToUtf8(E.Message()).find(C.Expected), std::string::npos) << Label;
      // The message must name the source of the bad key but not repeat its text. An empty text is
      // found in every string, so it cannot be tested this way.
      if (C.Env && *C.Env) {
        EXPECT_EQ(WToUtf8(E.Message()).find(C.Env), std::string::npos) << "key shown";
      }
    }
    // Empty data has the empty form and needs no key.
    EXPECT_EQ(KVEncrypt(""), "");
    EXPECT_EQ(KVDecrypt(""), "");
    EXPECT_EQ(KVEncrypt(u""), u"");
  }
}

TEST(Aes, KeySizesTheExpansionRefusesGiveEmptyResults) {
  uint8_t Key[32] = {};
  aes_context Ctx;
  // The key setup reports a refused size as 1 and success as 0, whereas aes_encrypt_data answers
  // with an empty string and no exception.
  EXPECT_EQ(aes_set_enc_key(Ctx, Key, 64), 1);
  EXPECT_EQ(aes_set_dec_key(Ctx, Key, 129), 1);
  EXPECT_EQ(aes_encrypt_data(Key, "abc", 64), "");
  for (const int Bits : {128, 192, 256}) {
    const std::string Enciphered = aes_encrypt_data(Key, "abc", Bits);
    EXPECT_EQ(Enciphered.size(), 16u);
    EXPECT_EQ(aes_decrypt_data(Key, Enciphered, Bits), "abc");
  }
  // A FIPS-197 known answer: the key bytes are taken in order.
  const std::string Block("\x00\x11\x22\x33\x44\x55\x66\x77\x88\x99\xaa\xbb\xcc\xdd\xee\xff", 16);
  std::string Out(16, '\0');
  ASSERT_EQ(aes_set_enc_key(Ctx, kOracleKey, 128), 0);
  // This is a single pass over one block, unlike the double pass of KVEncrypt, so the published
  // answer applies directly.
  aes_encrypt(Ctx, reinterpret_cast<const uint8_t*>(Block.data()), reinterpret_cast<uint8_t*>(Out.data()), 1);
  EXPECT_EQ(Hex(Out), "69c4e0d86a7b0430d8cdb78070b4c55a");
}

}  // namespace
}  // namespace zv
