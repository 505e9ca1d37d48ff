// The style browser over 1,000 system styles in 40 categories: its first
// opening (list and category tree built, shown on "Default") and one quick
// find, each to be well within the 100 ms in which a dialog should appear.
// Runs without a display (offscreen, unless QT_QPA_PLATFORM says otherwise).

#include "core/runtime/text.h"
#include "core/runtime/text_conv.h"
#include "model/config/cfg_file_info_matrix.h"
#include "model/config/config_list.h"
#include "model/style/style_config_file.h"
#include "model/style/style_config_list.h"
#include "support/test_env.h"
#include "ui/dialogs/frm_select_style.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

namespace {

using namespace zv;

constexpr int kStyles = 1000;
constexpr int kCategories = 40;

QApplication& App() {
  static int Argc = 1;
  static char Name[] = "style_browser_bench";
  static char* Argv[] = {Name, nullptr};
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  static QApplication Instance(Argc, Argv);
  return Instance;
}

// A data root of kStyles styles, listed once (the index written) as at start-up.
struct TStyleFolder {
  TStyleFolder() {
    Home.MakeDataRoot();
    ResetConfigLists();
    const auto Style = Create<TStyleConfigFile>();
    for (int I = 0; I < kStyles; ++I) {
      const WString Name = u"Style-" + IntToStr(I);
      Style->SetTitle(u"Journal of Studies " + IntToStr(I) + (I % 7 == 0 ? u" (numbered)" : u" (author-date)"));
      Style->SetCategory(I % (kCategories + 1) == 0 ? WString() : u"Field " + IntToStr(I % (kCategories + 1)));
      const WString FileName = CfgFileInfoMatrix(cftStyle).FileNameSys(Name);
      std::filesystem::create_directories(std::filesystem::path(WToUtf8(FileName)).parent_path());
      Style->SaveToFile(FileName);
    }
    InstanceSys<TStyleConfigList>();
  }
  ~TStyleFolder() { ResetConfigLists(); }
  test::TempHome Home;
};

std::unique_ptr<TfrmSelectStyleForm> OpenBrowser() {
  auto Form = Create<TfrmSelectStyleForm>();
  Form->show();
  QCoreApplication::processEvents();
  return Form;
}

void BM_StyleBrowserFirstOpening(benchmark::State& State) {
  App();
  const TStyleFolder Folder;
  for (auto _ : State) {
    auto Form = OpenBrowser();
    benchmark::DoNotOptimize(Form->ShownNames().size());
    State.PauseTiming();
    Form.reset();
    QCoreApplication::processEvents();
    State.ResumeTiming();
  }
}
BENCHMARK(BM_StyleBrowserFirstOpening)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_StyleBrowserQuickFind(benchmark::State& State) {
  App();
  const TStyleFolder Folder;
  auto Form = OpenBrowser();
  bool Numbered = true;
  for (auto _ : State) {
    Form->SearchBox().setEditText(Numbered ? QStringLiteral("NUMBERED") : QStringLiteral("studies 12"));
    QCoreApplication::processEvents();
    Numbered = !Numbered;
  }
  benchmark::DoNotOptimize(Form->ShownNames().size());
}
BENCHMARK(BM_StyleBrowserQuickFind)->Unit(benchmark::kMillisecond);

}  // namespace
