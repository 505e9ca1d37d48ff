/*
 * libFuzzer calls LLVMFuzzerInitialize once, before any input, and that sets the root path
 * DataFile builds on. Each input then goes to the target's Run in the same process, so files
 * written for one input remain for the next unless overwritten.
 */
#include "fuzz_env.h"

#include "core/files/file_io.h"
#include "core/files/paths.h"
#include "core/runtime/text_conv.h"
#include "support/test_env.h"

#include <fcntl.h>
#include <unistd.h>

namespace zv::fuzz {

namespace {

std::string& Root() {
  static std::string Path;
  return Path;
}

// The home lives until the process ends, which removes it.
void Environment() {
  static test::TempHome Home;
  Root() = Home.MakeDataRoot();
  KVStrToFile8(ConfigPath() + u"FieldDefsSys.dat", UTF8DecodeEx(test::ReadFixture("items/FieldDefsSys.xml")), true);
  const int Null = open("/dev/null", O_WRONLY);
  if (Null >= 0) {
    // Descriptor 1 now refers to the null device itself, so the extra descriptor can be closed.
    dup2(Null, STDOUT_FILENO);
    close(Null);
  }
}

}  // namespace

WString Text(const uint8_t* Data, size_t Size) { return UTF8DecodeEx(Bytes(Data, Size)); }

WString DataFile(const std::string& RelativePath, std::string_view Content, bool Encrypt) {
  // No separator is added, so the root must end with its own.
  const WString Path = Utf8ToW(Root() + RelativePath);
  KVStrToFile(Path, Content, Encrypt);
  return Path;
}

}  // namespace zv::fuzz

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  zv::fuzz::Environment();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  zv::fuzz::Run(Data, Size);
  return 0;
}
