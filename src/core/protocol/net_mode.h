#pragma once
// TNetMode, the protocol object: the add-in request being handled, the JSON reply
// with its document actions, the paste queue of the request's document, and the
// add-in's resolution and language.

#include "core/protocol/addin_consts.h"
#include "core/protocol/json_helper.h"
#include "core/protocol/paste_queue.h"
#include "core/runtime/wstring.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

namespace zv {

using TJSONObjectPtr = std::shared_ptr<TJSONObject>;

// One request at a time: the host serialises every use through one gate. The
// request parts are shared so that a field object built from an earlier request
// stays valid after the next request replaced them.
class TNetMode {
 public:
  TNetMode();

  // Takes a request body; see the members below for what each part becomes.
  // Raises EInvalidCast for JSON that is not an object (after storing the body
  // and emptying the reply).
  void SetRequestContent(const WString& Value);
  // The same with the parse of Value already made (ParseJSON of its UTF-8).
  void SetRequestContent(const WString& Value, TJSONObject Parsed);
  const WString& RequestContent() const { return FRequestContent; }
  WString GetCurrentFieldCode() const;
  WString CurrentFieldType() const { return GetCurrentFieldCode(); }
  // "data"."currentinfo" of the current request, or empty text.
  WString GetCurrentBibUID() const;
  WString CurrentBibUID() const { return GetCurrentBibUID(); }
  bool IsNetMode() const { return FMode == 2; }

  // Adds a member to the reply; an empty name or an absent value adds nothing.
  // The reply keeps one member per name: a second one takes the first one's place.
  void SetRequest(const WString& K, const WString& V);
  void SetRequest(const WString& K, const TJSONObject* V);
  // The compact reply; with HttpCall the reply state is reset for the next
  // request, and a "Variable" whose value the request's snapshot already holds
  // is left out of it (the document stays the same without it).
  std::string GetRequest(bool HttpCall);
  // A copy of the reply's "Action" object (empty without one), and the return
  // of the reply's actions to such a copy.
  TJSONObject SavedActions() const;
  void RestoreActions(const TJSONObject& Saved);
  // The reply's "Action" object, created as the next member when absent.
  TJSONObject& GetActionNode();
  TJSONObject& ActionJo() { return GetActionNode(); }

  // Document actions.
  void SavePasteField(const WString& Code, const WString& Text, bool IsRtf, bool FootNode);
  // A result for Code is queued, as a paste item or a "Write" item.
  bool HasResult(const WString& Code) const;
  void SetResponeWriteField(const WString& Code, const WString& Text, const WString& Postion);
  // Within one reply the first value of a variable wins.
  void SetResponeWriteVariable(const WString& K, const WString& V);
  void SetResponeDeleteField(const WString& Code);
  void SetResponeLocateBookmark(const WString& Id, const WString& LocateType, const WString& NoFoundMsg);
  void SetResponeOpenUrl(const WString& Url);
  void SetResponeCopyVariable(bool Value);
  // Hands out the next queued paste item and writes the paste file from it.
  void SetWritePasteRtf();
  TPasteQueue& PasteQueue() { return *FPasteQueue; }
  void SetComplete(bool Complete);
  void SetShowFormEnd(bool Change);

  TAddinCommandCode FCommandCode = nacRunKV;
  TJSONObjectPtr FCurrentFieldJo;  // a private copy of "data"."current"
  TJSONObjectPtr FDataJo;          // views into the request; nullptr: nothing
  WString FDocId;
  TJSONObjectPtr FDocumentJo;
  WString FMsg;
  WString FMsgType;
  TJSONObjectPtr FFieldsJo;
  // Set by every connection thread; read by commands.
  std::atomic<int32_t> FMode{1};
  // The queue of the document the request works on; shared with that
  // document's kept state, which the protocol object may outlive.
  std::shared_ptr<TPasteQueue> FPasteQueue = std::make_shared<TPasteQueue>();
  WString FRequestContent;
  TJSONObjectPtr FRequestJo;
  // The "step" of FRequestJo, parsed with it; stpUnknown without a request.
  TAddinStep FStep = stpUnknown;
  TJSONObjectPtr FResponeJo;
  TAddinStep FResponeType = stpString;
  // A request waiting for a dialog polls these outside the request gate while
  // the GUI thread ends the dialog.
  std::atomic<bool> FShowForm{false};
  std::atomic<bool> FShowFormChange{false};
  int32_t FSystemDPI = 0;
  WString FSystemLanuage;
  TJSONObjectPtr FVariablesJo;
  // The variables of this request's own snapshot; nullptr when it carries none.
  TJSONObjectPtr FSnapshotVariablesJo;

 private:
  void init();
  void ClearJSONObject(TJSONObjectPtr& Jo);
  void LeaveOutUnchangedVariables();
  void LoadSystemInfo();
  void SetCurrentField(const TJSONObject& Data);
  TJSONObject& ActionMember(const WString& Name);
};

// The process-wide protocol object, created (and "SystemInfo.dat" read) on first use.
TNetMode& NetMode();
bool IsNetMode();
void SetNetMode(int32_t Value);
// Drops the process-wide object so that the next use creates it anew (tests).
void ResetNetMode();

}  // namespace zv
