/*
 * Holds the one add-in object in a function-local slot and forwards the entry functions to it.
 * SetAddinFactory must fill the slot first, since EnsureAddin builds the object from it on first
 * use. A button click runs a command and leaves its outcome in NetMode(), while the other entries
 * return ribbon texts and numbers directly.
 */
#include "host/addin/entry_point.h"

#include "core/protocol/net_mode.h"
#include "core/runtime/exceptions.h"
#include "core/runtime/text_conv.h"
#include "host/addin/command_executor.h"

#include <exception>
#include <memory>

namespace zv {

namespace {

struct TAddinSlot {
  TAddinUIFactory UIFactory;
  uint16_t WriterPort = 0;
  std::unique_ptr<TAddin> Addin;
};

TAddinSlot& Slot() {
  static TAddinSlot S;
  return S;
}

}  // namespace

void SetAddinFactory(TAddinUIFactory UIFactory, uint16_t WriterPort) {
  Slot().UIFactory = std::move(UIFactory);
  Slot().WriterPort = WriterPort;
}

TAddin& EnsureAddin() {
  TAddinSlot& S = Slot();
  if (!S.Addin) {
    KV_ASSERT(S.UIFactory != nullptr);
    // The factory stays in the slot, so a call after FreeAddin builds a new object. If Create
    // raises, Addin stays null and the next call tries again.
    S.Addin = Create<TAddin>(S.UIFactory, S.WriterPort);
  }
  return *S.Addin;
}

void FreeAddin() { Slot().Addin.reset(); }

void KVWOnLoaded() { EnsureAddin(); }

WString KVWOnButtonClicked(const WString& Id) {
  TAddin& Addin = EnsureAddin();
  try {
    Addin.CommandExecutor().Execute(Id);
  } catch (const EKV& E) {
    NetMode().FMsg = E.Message();
    // A message type that is already set is kept; "Error" is only the fallback.
    if (NetMode().FMsgType.empty()) NetMode().FMsgType = u"Error";
  } catch (const std::exception& E) {
    NetMode().FMsg = Utf8ToW(E.what());
    if (NetMode().FMsgType.empty()) NetMode().FMsgType = u"Error";
  }
  return WString();
}

WString KVWOnGetLabel(const WString& Id) { return EnsureAddin().ToolbarProvider().GetCaption(Id); }

WString KVWOnGetSupertip(const WString& Id) { return EnsureAddin().ToolbarProvider().GetHint(Id); }

WString KVWOnGetMenuContent(const WString& Id) { return EnsureAddin().ToolbarProvider().GetMenuContent(Id); }

int KVWOnGetItemCount(const WString& Id) { return EnsureAddin().ToolbarProvider().GetItemCount(Id); }

int KVWOnGetItemIndex(const WString& Id) { return EnsureAddin().ToolbarProvider().GetItemIndex(Id); }

}  // namespace zv
