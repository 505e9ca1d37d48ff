// The host's entry: the GUI application, the hidden main form with the add-in
// and its endpoint, the event loop, and the orderly stop.
//
// ZorvikWpsAddinHost [--dialog-script FILE]: with the option, dialogs and boxes
// answer from the JSON script in FILE instead of the user.
// ZorvikWpsAddinHost --setup: lays out the data root as the first start does, and ends.

#include "core/files/paths.h"
#include "core/runtime/text_conv.h"
#include "format/formatters/text_measure.h"
#include "format/output/code_page.h"
#include "host/addin/entry_point.h"
#include "host/setup/data_root_setup.h"
#include "host/writer/writer_client.h"
#include "host/writer/writer_service.h"
#include "model/meta/meta_data_mgr.h"
#include "ui/dialogs/dialog_service.h"
#include "ui/dialogs/frm_select_style.h"
#include "ui/host_graph.h"
#include "ui/qt_system_ui.h"
#include "ui/qt_text_measurer.h"
#include "ui/scripted_dialogs.h"

#include <QApplication>

#include <exception>
#include <fstream>
#include <iostream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace zv;

constexpr char kUsage[] =
    "usage: ZorvikWpsAddinHost [--dialog-script FILE]\n"
    "       ZorvikWpsAddinHost --setup | --help\n"
    "  --dialog-script FILE  answer the dialogs and boxes from the JSON script in FILE\n"
    "  --setup               lay out the data root as the first start does, then end\n"
    "  --help                show this text\n";

// False, after saying which file failed, when the data root cannot be laid out.
bool TrySetupDataRoot() {
  try {
    SetupDataRoot();
    return true;
  } catch (const EDataRootSetupError& E) {
    std::cerr << "ZorvikWpsAddinHost: " << WToUtf8(E.Message()) << "\n";
    return false;
  }
}

int RunSetup() {
  try {
    if (!TrySetupDataRoot()) return 1;
    std::cout << "The data root is set up: " << WToUtf8(KVAppDataPath()) << std::endl;
    return 0;
  } catch (const std::exception& E) {
    std::cerr << "ZorvikWpsAddinHost: " << E.what() << "\n";
    return 1;
  }
}

std::shared_ptr<TDialogScript> ReadDialogScript(const std::string& FileName) {
  std::ifstream In(FileName, std::ios::binary);
  if (!In) throw EDialogScript(u"Cannot read the dialog script " + Utf8ToW(FileName));
  return TDialogScript::Parse(std::string(std::istreambuf_iterator<char>(In), std::istreambuf_iterator<char>()));
}

int RunHost(std::shared_ptr<TDialogScript> Script) {
  // A half-made data root must not look like a working one: the host stops
  // and says which file failed.
  if (!TrySetupDataRoot()) return 1;
  SetAnsiCodePage(CodePageFromLocale());
  SetTextMeasurer(std::make_shared<TQtTextMeasurer>());
  if (Script)
    SetSystemUI(std::make_shared<TScriptedSystemUI>(Script));
  else
    SetSystemUI(std::make_shared<TQtSystemUI>());
  std::optional<TStyleBrowserChooser> StyleBrowser;
  if (Script) {
    SetAddinFactory([Script] { return std::make_unique<TScriptedAddinUI>(Script); }, kWriterServicePort);
    SetStyleChooser([Script] { return TScriptedAddinUI(Script).SelectStyle(); });
  } else {
    SetAddinFactory([] { return std::make_unique<TAddinUI>(); }, kWriterServicePort);
    StyleBrowser.emplace();
  }

  THostGraph Graph;
  KVWOnLoaded();
  MetaDataMgr();
  Graph.Endpoint().StartHttpHost();
  const int Result = QApplication::exec();
  // The connection threads may still wait for the GUI thread's boxes; with the
  // loop ended those are refused, so the threads end and can be joined.
  Graph.Endpoint().StopServer();
  FreeAddin();
  StyleBrowser.reset();
  SetStyleChooser(nullptr);
  SetSystemUI(nullptr);
  SetTextMeasurer(nullptr);
  return Result;
}

}  // namespace

int main(int argc, char** argv) {
  // Neither needs the GUI, so both run where there is no display.
  const std::vector<std::string> Args(argv + 1, argv + argc);
  if (Args == std::vector<std::string>{"--setup"}) return RunSetup();
  if (Args == std::vector<std::string>{"--help"}) {
    std::cout << kUsage;
    return 0;
  }
  QApplication App(argc, argv);
  QApplication::setQuitOnLastWindowClosed(false);
  try {
    std::shared_ptr<TDialogScript> Script;
    const QStringList Args = QApplication::arguments();
    for (qsizetype I = 1; I < Args.size(); ++I) {
      if (Args[I] == QStringLiteral("--dialog-script") && I + 1 < Args.size()) {
        Script = ReadDialogScript(Args[++I].toStdString());
      } else {
        std::cerr << kUsage;
        return 2;
      }
    }
    return RunHost(std::move(Script));
  } catch (const std::exception& E) {
    std::cerr << "ZorvikWpsAddinHost: " << E.what() << "\n";
    return 1;
  }
}
