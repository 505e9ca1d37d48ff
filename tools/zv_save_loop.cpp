// zv-save-loop: the peer of the kill test. Saves the small sample style to FILE again
// and again as saves FIRST, FIRST + 1, ... (sample::MarkSave), writing "ready"
// once the style is built and each save's number once it is complete. It stops
// after a bounded number of saves, or when the process that started it is gone.
//   zv-save-loop <file> <first>

#include "core/runtime/exceptions.h"
#include "core/runtime/text.h"
#include "core/runtime/text_conv.h"
#include "model/style/style_config_file.h"
#include "sample_style.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

constexpr int kMaxSaves = 100000;

// One write per line, unbuffered, so a kill never leaves a completed save unreported
// in a buffer.
void Report(const std::string& Line) {
  const std::string Text = Line + "\n";
  if (::write(STDOUT_FILENO, Text.data(), Text.size()) != static_cast<ssize_t>(Text.size())) std::_Exit(1);
}

}  // namespace

int main(int argc, char** argv) {
  using namespace zv;
  int32_t N = 0;
  if (argc != 3 || !TryStrToInt(Utf8ToW(argv[2]), N)) {
    std::fputs("usage: zv-save-loop <file> <first>\n", stderr);
    return 2;
  }
  const WString FileName = Utf8ToW(argv[1]);
  const pid_t Parent = ::getppid();
  try {
    const auto Style = Create<TStyleConfigFile>();
    sample::FillStyle(*Style, sample::kSmallStyle);
    Report("ready");
    for (int Saves = 0; Saves < kMaxSaves && ::getppid() == Parent; ++Saves, ++N) {
      sample::MarkSave(*Style, N);
      Style->SaveToFile(FileName);
      Report(WToUtf8(IntToStr(N)));
    }
  } catch (const EKV& E) {
    std::fprintf(stderr, "zv-save-loop: %s\n", E.what());
    return 1;
  }
  return 0;
}
