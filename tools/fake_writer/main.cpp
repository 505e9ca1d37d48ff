// zv-fake-writer RECORDS.json [--port N] [--mode MODE [--only PATH]]
// Serves the records as the writer service until SIGINT or SIGTERM. Prints
// "listening on port N" once it accepts requests (--port 0: any free port).

#include "core/runtime/text_conv.h"
#include "fake_writer/fake_writer.h"
#include "host/writer/writer_service.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>
#include <string_view>

namespace {

int Usage() {
  std::fputs("usage: zv-fake-writer RECORDS.json [--port N] [--mode MODE [--only PATH]]\n", stderr);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2 || argc % 2 != 0) return Usage();
  int Port = zv::kWriterServicePort;
  zv::TFakeWriterMode Mode = zv::fwmNormal;
  std::string Only;
  for (int I = 2; I + 1 < argc; I += 2) {
    const std::string_view Option = argv[I];
    const char* Value = argv[I + 1];
    if (Option == "--port") {
      char* End = nullptr;
      Port = static_cast<int>(std::strtol(Value, &End, 10));
      if (*End != '\0' || Port < 0 || Port > 65535) return Usage();
    } else if (Option == "--mode") {
      if (!zv::StrToFakeWriterMode(Value, Mode)) return Usage();
    } else if (Option == "--only") {
      Only = Value;
    } else {
      return Usage();
    }
  }

  // Blocked before any thread starts, so that only sigwait takes them.
  sigset_t Signals;
  sigemptyset(&Signals);
  sigaddset(&Signals, SIGINT);
  sigaddset(&Signals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &Signals, nullptr);
  try {
    zv::TFakeWriterService Service(zv::LoadFakeWriterData(argv[1]), static_cast<uint16_t>(Port));
    Service.SetMode(Mode, Only);
    Service.Start();
    std::printf("listening on port %u\n", static_cast<unsigned>(Service.Port()));
    std::fflush(stdout);
    int Signal = 0;
    sigwait(&Signals, &Signal);
    Service.Stop();
  } catch (const std::exception& E) {
    std::fprintf(stderr, "zv-fake-writer: %s\n", E.what());
    return 1;
  }
  return 0;
}
