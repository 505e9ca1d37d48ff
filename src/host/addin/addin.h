#pragma once
// The add-in object graph: the user settings, the reference manager's client,
// the dialog service, the document registry, the command executor and the
// ribbon texts, built once at start-up; and the operations the commands use
// to reach the active document.

#include "core/protocol/addin_consts.h"
#include "core/runtime/two_phase.h"
#include "core/runtime/wstring.h"
#include "document/documents/kv_application.h"
#include "document/services/addin_ui.h"
#include "document/services/host_manager.h"
#include "host/ribbon/toolbar_provider.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace zv {

class TCommandExecutor;

// Made through Create: the creation calls the subclass's choices.
class TBaseAddin {
 public:
  virtual ~TBaseAddin();
  TBaseAddin(const TBaseAddin&) = delete;
  TBaseAddin& operator=(const TBaseAddin&) = delete;

  // Loads the settings, installs the reference manager's client, makes the
  // dialog service and the registry, loads the language list.
  virtual void Init(TInitKey);

  // The registry's document for DocId, its style loaded as needed.
  TKVDocument& ObtainActiveDocumentByID(const WString& DocId);
  TKVDocument& ObtainDocument(TKVDocument& Doc);
  // A style that fails to load is logged; the command goes on.
  void LoadStyleAsNeeded(TKVDocument& Doc);
  // After every command that ran: the user settings are saved.
  void CommandExecuted(TAddinCommandCode Command);
  IAddinUI& UI() const { return *FUI; }
  TKVApplication& KVApp() const { return *FKVApp; }

 protected:
  TBaseAddin() = default;
  virtual std::unique_ptr<IAddinUI> CreateUI() = 0;
  virtual std::shared_ptr<IHostManager> CreateHostManager() = 0;
  virtual TKVOleApplicationFactory GetKVOleApplicationFactoryAddress() = 0;

 private:
  std::unique_ptr<IAddinUI> FUI;
  std::unique_ptr<TKVApplication> FKVApp;
};

// The GUI's dialog service, made by main(): the host layer does not know the GUI.
using TAddinUIFactory = std::function<std::unique_ptr<IAddinUI>()>;

class TAddin final : public TBaseAddin {
 public:
  // WriterPort is the writer service's port (another only in tests).
  TAddin(TInitKey, TAddinUIFactory UIFactory, uint16_t WriterPort);
  ~TAddin() override;
  void Init(TInitKey Key) override;

  TCommandExecutor& CommandExecutor() const { return *FCommandExecutor; }
  const TToolbarProvider& ToolbarProvider() const { return FToolbarProvider; }

 protected:
  // The factory's service, each of its dialogs leaving the request gate open.
  std::unique_ptr<IAddinUI> CreateUI() override;
  std::shared_ptr<IHostManager> CreateHostManager() override;
  TKVOleApplicationFactory GetKVOleApplicationFactoryAddress() override;

 private:
  TAddinUIFactory FUIFactory;
  uint16_t FWriterPort;
  std::unique_ptr<TCommandExecutor> FCommandExecutor;
  TToolbarProvider FToolbarProvider;
};

}  // namespace zv
