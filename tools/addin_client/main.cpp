// zv-addin-client SCRIPT.json [--port N] [--data-root DIR] [--keep-alive] [--verbose]
// Runs the script against the host as the office suite's add-in would, then
// prints the document as JSON. --keep-alive keeps one connection, as a
// browser's fetch does. --verbose writes every request and reply to
// standard error. Exit status: 0 done, 1 a step failed, 2 a bad call or script.

#include "addin_client/addin_script.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>

namespace {

int Usage() {
  std::fputs("usage: zv-addin-client SCRIPT.json [--port N] [--data-root DIR] [--keep-alive] [--verbose]\n", stderr);
  return 2;
}

int Fail(int Status, const char* Message) {
  std::fprintf(stderr, "zv-addin-client: %s\n", Message);
  return Status;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return Usage();
  std::optional<uint16_t> Port;
  std::optional<std::string> DataRoot;
  bool Verbose = false, KeepAlive = false;
  for (int I = 2; I < argc; ++I) {
    const std::string_view Option = argv[I];
    if (Option == "--verbose") {
      Verbose = true;
    } else if (Option == "--keep-alive") {
      KeepAlive = true;
    } else if (Option == "--port" && I + 1 < argc) {
      char* End = nullptr;
      const long Value = std::strtol(argv[++I], &End, 10);
      if (*End != '\0' || Value < 1 || Value > 65535) return Usage();
      Port = static_cast<uint16_t>(Value);
    } else if (Option == "--data-root" && I + 1 < argc) {
      DataRoot = argv[++I];
    } else {
      return Usage();
    }
  }

  std::ifstream In(argv[1], std::ios::binary);
  if (!In) return Fail(2, (std::string("cannot read the script ") + argv[1]).c_str());
  const std::string Text{std::istreambuf_iterator<char>(In), std::istreambuf_iterator<char>()};
  zv::addin::TAddinScript Script;
  try {
    Script = zv::addin::ParseScript(zv::addin::ParseStrict(Text, "the script"));
  } catch (const zv::addin::EAddinClient& E) {
    return Fail(2, E.what());
  }
  if (Port) Script.Settings.Port = *Port;
  if (DataRoot) Script.Settings.DataRoot = *DataRoot;
  if (KeepAlive) Script.Settings.KeepAlive = true;
  try {
    zv::addin::TAddinClient Client(Script.Settings, std::move(Script.Document));
    if (Verbose)
      Client.SetObserver([](const std::string& Request, const std::string& Reply) {
        std::fprintf(stderr, "> %s\n< %s\n", Request.c_str(), Reply.c_str());
      });
    zv::addin::RunScript(Script.Steps, Client);
    std::printf("%s\n", zv::addin::JsonText(Client.Document().Dump()).c_str());
  } catch (const zv::addin::EAddinClient& E) {
    return Fail(1, E.what());
  }
  return 0;
}
