// zv-cipher: enciphers or deciphers a whole file with the file cipher, for
// building data roots and test fixtures from their plain sources.
//   zv-cipher encrypt|decrypt <in> <out> [--key-file FILE]
// The key is read from FILE (32 hexadecimal digits), never from the command
// line where other users could see it; without --key-file the configured key
// (ZV_CIPHER_KEY, else cipher.key) is used.

#include "core/files/aes.h"
#include "core/files/cipher_key.h"
#include "core/files/file_io.h"
#include "core/runtime/exceptions.h"
#include "core/runtime/text_conv.h"

#include <cstdio>
#include <string>
#include <string_view>

namespace {

constexpr int kKeyBits = 128;

int Usage() {
  std::fputs("usage: zv-cipher encrypt|decrypt <in> <out> [--key-file FILE]\n", stderr);
  return 2;
}

int Fail(const std::string& Message) {
  std::fprintf(stderr, "zv-cipher: %s\n", Message.c_str());
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace zv;
  if (argc != 4 && !(argc == 6 && std::string_view(argv[4]) == "--key-file")) return Usage();
  const std::string_view Command = argv[1];
  if (Command != "encrypt" && Command != "decrypt") return Usage();
  const WString In = Utf8ToW(argv[2]), Out = Utf8ToW(argv[3]);
  try {
    TAESKey Key{};
    if (argc == 6) {
      std::string Hex;
      if (!KVFileToStr(Utf8ToW(argv[5]), Hex, false)) return Fail("no such key file: " + std::string(argv[5]));
      while (!Hex.empty() && static_cast<unsigned char>(Hex.back()) <= ' ') Hex.pop_back();
      if (!TryParseCipherKey(Hex, Key)) return Fail("the key file must hold 32 hexadecimal digits");
    } else {
      Key = AESKey();
    }
    std::string Data;
    if (!KVFileToStr(In, Data, false)) return Fail("no such file: " + std::string(argv[2]));
    std::string Result;
    if (Command == "encrypt") {
      Result = aes_encrypt_data(Key.data(), Data, kKeyBits);
    } else {
      try {
        Result = aes_decrypt_data(Key.data(), Data, kKeyBits);
      } catch (const EAssertionFailed&) {
        return Fail(std::string(argv[2]) + " is not enciphered with this key");
      }
    }
    KVStrToFile(Out, Result, false);
  } catch (const EKV& E) {
    return Fail(E.what());
  }
  return 0;
}
