// The cost of the endpoint's request road for a ribbon query: the median round
// trip of a "label" request through the request gate, the parser and the
// ribbon texts, next to the bare round trip of the HTTP server layer with an
// empty handler, both over loopback with one new connection per request.

#include "document/services/addin_ui.h"
#include "host/addin/entry_point.h"
#include "host/endpoint/host_endpoint.h"
#include "host/net/http_server.h"
#include "support/raw_http.h"
#include "support/test_env.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace zv;

class TNoDialogs final : public IAddinUI {
 public:
  void CloseProgress() override {}
  bool ShowEditCommentForm(TCitation&) override { return false; }
  bool ShowEditGroupForm(TCitation&, bool) override { return false; }
  bool ShowEditReferenceForm(TCitation&, bool) override { return false; }
  bool ShowFormatForm(TKVDocument&) override { return false; }
  bool ShowPreferenceForm(TKVDocument&) override { return false; }
  bool ShowSelectReferenceForm(TFmtRefGroups&, TGUID&) override { return false; }
  void UpdateProgress(int32_t, int32_t) override {}
};

const std::string kLabel = R"({"command":"label","id":"ZV.FormatBibliography","docid":"1"})";

// Times every request and reports the median in microseconds.
void RunTimed(benchmark::State& State, uint16_t Port) {
  std::vector<double> Micros;
  for (auto _ : State) {
    const auto Start = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(test::RawHttp(Port, "POST", "/", kLabel).Body.size());
    Micros.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - Start).count());
  }
  std::nth_element(Micros.begin(), Micros.begin() + Micros.size() / 2, Micros.end());
  State.counters["median_us"] = Micros[Micros.size() / 2];
}

void BM_BareServerRoundTrip(benchmark::State& State) {
  THttpServer Server({}, [](const THttpRequest&, THttpResponse&) {}, [](const WString&, THttpResponse&) {});
  Server.Start();
  RunTimed(State, Server.Port());
}
BENCHMARK(BM_BareServerRoundTrip)->Unit(benchmark::kMicrosecond)->Iterations(2000);

void BM_LabelRoundTrip(benchmark::State& State) {
  const test::TempHome Home;
  Home.MakeDataRoot();
  SetAddinFactory([] { return std::make_unique<TNoDialogs>(); }, 49528);
  KVWOnLoaded();
  {
    THostEndpoint Endpoint(THostHooks{[](const WString&) {}, [] {}});
    Endpoint.StartHttpHost(0);
    RunTimed(State, Endpoint.Port());
  }
  FreeAddin();
}
BENCHMARK(BM_LabelRoundTrip)->Unit(benchmark::kMicrosecond)->Iterations(2000);

}  // namespace
