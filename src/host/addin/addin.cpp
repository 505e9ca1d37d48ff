/*
 * Puts the add-in's parts together and hands out documents with their style loaded. Init runs the
 * creation steps that TAddin overrides, then TAddin adds its command executor on top. Each
 * document obtained passes through LoadStyleAsNeeded, which may also change the user's chosen
 * style, and CommandExecuted saves that configuration.
 */
#include "host/addin/addin.h"

#include "core/log/debug_log.h"
#include "core/messages/translation.h"
#include "document/editor/linux_word_document.h"
#include "host/addin/command_executor.h"
#include "host/addin/gated_addin_ui.h"
#include "host/writer/writer_client.h"
#include "model/config/cfg_file_info_matrix.h"
#include "model/settings/addin_config.h"

namespace zv {

TBaseAddin::~TBaseAddin() = default;

void TBaseAddin::Init(TInitKey) {
  // The order matters: FKVApp takes a reference to the object in FUI, so the UI must be created
  // first.
  ConfigAddinUser().Load();
  SetHostManager(CreateHostManager());
  FUI = CreateUI();
  FKVApp = std::make_unique<TKVApplication>(*FUI, GetKVOleApplicationFactoryAddress());
  loadLang();
}

TKVDocument& TBaseAddin::ObtainActiveDocumentByID(const WString& DocId) {
  FKVApp->SetDocID(DocId);
  return ObtainDocument(FKVApp->GetActiveDocument());
}

TKVDocument& TBaseAddin::ObtainDocument(TKVDocument& Doc) {
  LoadStyleAsNeeded(Doc);
  return Doc;
}

void TBaseAddin::LoadStyleAsNeeded(TKVDocument& Doc) {
  const WString& Stored = Doc.GetOleDoc().StyleName();
  // A style named in the document replaces the user's choice only if its file exists; otherwise
  // the configured style is loaded.
  if (!Stored.empty() && CfgFileInfoMatrix(cftStyle).FileExists(Stored)) ConfigAddinUser().StyleName = Stored;
  try {
    Doc.LoadStyle(ConfigAddinUser().StyleName, false, false);
  } catch (const std::exception&) {
    // A style that fails to load is only logged, so the caller still gets its document.
    DbgInfo(u"load style error , style name is " + ConfigAddinUser().StyleName, u"[ZV.WPS]");
  }
}

void TBaseAddin::CommandExecuted(TAddinCommandCode) {
  ConfigAddinUser().Save();
  FUI->CloseProgress();
}

TAddin::TAddin(TInitKey, TAddinUIFactory UIFactory, uint16_t WriterPort)
    : FUIFactory(std::move(UIFactory)), FWriterPort(WriterPort) {}

TAddin::~TAddin() = default;

void TAddin::Init(TInitKey Key) {
  TBaseAddin::Init(Key);
  FCommandExecutor = std::make_unique<TCommandExecutor>(*this);
}

std::unique_ptr<IAddinUI> TAddin::CreateUI() { return std::make_unique<TGatedAddinUI>(FUIFactory()); }

std::shared_ptr<IHostManager> TAddin::CreateHostManager() { return std::make_shared<THostManager>(FWriterPort); }

TKVOleApplicationFactory TAddin::GetKVOleApplicationFactoryAddress() { return &DoCreateKVOleApplication; }

}  // namespace zv
