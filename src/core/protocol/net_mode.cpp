#include "core/protocol/net_mode.h"

#include "core/files/file_io.h"
#include "core/files/paths.h"
#include "core/log/debug_log.h"
#include "core/protocol/pub_utils.h"
#include "core/runtime/exceptions.h"
#include "core/runtime/text_conv.h"


namespace zv {

namespace {

const WString kHostTag = u"[ZV.WPS]";

TJSONObjectPtr NewObject() { return std::make_shared<TJSONObject>(TJSONObject::object()); }

// A view into Owner that keeps the whole of Owner alive.
TJSONObjectPtr ViewInto(const TJSONObjectPtr& Owner, TJSONObject* Member) {
  return Member == nullptr ? nullptr : TJSONObjectPtr(Owner, Member);
}

TJSONObject PasteItem(const WString& Code, const WString& Text, bool IsRtf, bool FootNode) {
  TJSONObject Item = TJSONObject::object();
  TJSONObjectHelper H(Item);
  H.Set_ValueS(u"code", Code);
  H.Set_ValueS(u"text", Text);
  H.Set_ValueB(u"isrtf", IsRtf);
  H.Set_ValueB(u"footnode", FootNode);
  return Item;
}

std::unique_ptr<TNetMode>& Instance() {
  static std::unique_ptr<TNetMode> Mode;
  return Mode;
}

}  // namespace

TNetMode::TNetMode()
    : FCurrentFieldJo(NewObject()), FDocumentJo(NewObject()), FFieldsJo(NewObject()), FResponeJo(NewObject()),
      FVariablesJo(NewObject()) {
  init();
  LoadSystemInfo();
}

void TNetMode::init() {
  ClearJSONObject(FResponeJo);
  FResponeType = stpString;
  FRequestContent.clear();
  FMsg.clear();
  FMsgType.clear();
}

void TNetMode::ClearJSONObject(TJSONObjectPtr& Jo) {
  try {
    Jo = std::make_shared<TJSONObject>(ParseJSON("{}"));
  } catch (const std::exception&) {
    DbgInfo(u"error: ClearJSONObject", kHostTag);
  }
}

void TNetMode::LoadSystemInfo() {
  try {
    WString Text;
    if (!KVFileToStr8(AppDataPath() + u"SystemInfo.dat", Text, false)) throw EKV(u"can not load System info");
    const TJSONObject Jo = ParseJSON(WToUtf8(Text));
    if (Jo.is_discarded()) {
      FSystemDPI = 0;
      FSystemLanuage.clear();
      return;
    }
    if (!Jo.is_object()) throw EInvalidCast(u"Invalid class typecast");
    const TJSONObjectHelper H(Jo);
    FSystemDPI = H.Get_ValueI(u"dpi");
    FSystemLanuage = H.Get_ValueS(u"language");
  } catch (const std::exception&) {
    FSystemDPI = 74;
    FSystemLanuage = u"Chinese";
    DbgInfo(u"error: LoadSystemInfo", kHostTag);
  }
}

void TNetMode::SetRequestContent(const WString& Value) {
  SetRequestContent(Value, Value.empty() ? TJSONObject() : ParseJSON(WToUtf8(Value)));
}

void TNetMode::SetRequestContent(const WString& Value, TJSONObject Parsed) {
  FRequestContent = Value;
  if (Value.empty()) return;
  ClearJSONObject(FResponeJo);
  FSnapshotVariablesJo = nullptr;
  if (Parsed.is_discarded()) {
    FRequestJo = nullptr;
    FStep = stpUnknown;
    return;
  }
  if (!Parsed.is_object()) throw EInvalidCast(u"Invalid class typecast");
  FRequestJo = std::make_shared<TJSONObject>(std::move(Parsed));
  FStep = StrToAddinStep(TJSONObjectHelper(FRequestJo.get()).Get_ValueS(u"step"));

  TJSONObject* Data = TJSONObjectHelper(FRequestJo.get()).Get_ValueO(u"data");
  if (Data == nullptr) return;
  SetCurrentField(*Data);
  FDataJo = ViewInto(FRequestJo, Data);
  const TJSONObjectHelper D(Data);
  FDocumentJo = ViewInto(FRequestJo, D.Get_ValueO(u"document"));
  if (FDocumentJo) {
    FVariablesJo = ViewInto(FRequestJo, D.Get_ValueO(u"variables"));
    FSnapshotVariablesJo = FVariablesJo;
    FFieldsJo = ViewInto(FRequestJo, D.Get_ValueO(u"fields"));
  }
}

// A "current" that is not an object is treated as absent.
void TNetMode::SetCurrentField(const TJSONObject& Data) {
  const TJSONObject* Current = TJSONObjectHelper(Data).Get_ValueO(u"current");
  if (Current != nullptr) FCurrentFieldJo = std::make_shared<TJSONObject>(*Current);
}

WString TNetMode::GetCurrentFieldCode() const {
  return TJSONObjectHelper(static_cast<const TJSONObject*>(FCurrentFieldJo.get())).Get_ValueS(u"code");
}

WString TNetMode::GetCurrentBibUID() const {
  if (!FRequestJo) return WString();
  const TJSONObject* Data = TJSONObjectHelper(static_cast<const TJSONObject*>(FRequestJo.get())).Get_ValueO(u"data");
  return TJSONObjectHelper(Data).Get_ValueS(u"currentinfo");
}

void TNetMode::SetRequest(const WString& K, const WString& V) {
  if (K.empty()) return;
  (*FResponeJo)[WToUtf8(K)] = WToUtf8(V);
}

void TNetMode::SetRequest(const WString& K, const TJSONObject* V) {
  if (K.empty() || V == nullptr || V->is_discarded()) return;
  (*FResponeJo)[WToUtf8(K)] = *V;
}

std::string TNetMode::GetRequest(bool HttpCall) {
  if (HttpCall) LeaveOutUnchangedVariables();
  std::string Text = JSONToText(*FResponeJo);
  if (HttpCall) init();
  return Text;
}

TJSONObject TNetMode::SavedActions() const {
  const TJSONObject* Action = TJSONObjectHelper(static_cast<const TJSONObject*>(FResponeJo.get())).Get_ValueO(u"Action");
  return Action != nullptr ? *Action : TJSONObject::object();
}

// "Action" keeps its place as the first member.
void TNetMode::RestoreActions(const TJSONObject& Saved) {
  if (Saved.empty())
    FResponeJo->erase("Action");
  else
    (*FResponeJo)["Action"] = Saved;
}

// Done on the finished reply, not when a variable is queued: within the reply
// the first value of a variable still wins, and a replay keeps every value it queued.
void TNetMode::LeaveOutUnchangedVariables() {
  if (!FSnapshotVariablesJo) return;
  TJSONObject* Action = TJSONObjectHelper(FResponeJo.get()).Get_ValueO(u"Action");
  TJSONObject* Variables = TJSONObjectHelper(Action).Get_ValueO(u"Variable");
  if (Variables == nullptr) return;
  const TJSONObject& Held = *FSnapshotVariablesJo;
  for (auto It = Variables->begin(); It != Variables->end();) {
    const auto Old = Held.find(It.key());
    if (Old != Held.end() && *Old == It.value())
      It = Variables->erase(It);
    else
      ++It;
  }
  if (Variables->empty()) Action->erase("Variable");
}

TJSONObject& TNetMode::GetActionNode() {
  TJSONObjectHelper Reply(*FResponeJo);
  if (TJSONObject* Action = Reply.Get_ValueO(u"Action")) return *Action;
  Reply.Set_ValueO(u"Action", TJSONObject::object());
  return *Reply.Get_ValueO(u"Action");
}

TJSONObject& TNetMode::ActionMember(const WString& Name) {
  TJSONObjectHelper Action(GetActionNode());
  if (TJSONObject* Member = Action.Get_ValueO(Name)) return *Member;
  Action.Set_ValueO(Name, TJSONObject::object());
  return *Action.Get_ValueO(Name);
}

void TNetMode::SavePasteField(const WString& Code, const WString& Text, bool IsRtf, bool FootNode) {
  GetActionNode();
  TJSONObject Item = PasteItem(Code, Text, IsRtf, FootNode);
  if (IsRtf)
    FPasteQueue->Add(Code, std::move(Item));
  else
    TJSONObjectHelper(ActionMember(u"Write")).Set_ValueO(Code, std::move(Item));
}

bool TNetMode::HasResult(const WString& Code) const {
  const std::string Name = WToUtf8(Code);
  if (FPasteQueue->Items().contains(Name)) return true;
  const TJSONObjectHelper Reply(static_cast<const TJSONObject*>(FResponeJo.get()));
  const TJSONObject* Written = TJSONObjectHelper(Reply.Get_ValueO(u"Action")).Get_ValueO(u"Write");
  return Written != nullptr && Written->contains(Name);
}

void TNetMode::SetResponeWriteField(const WString& Code, const WString& Text, const WString& Postion) {
  TJSONObject Item = TJSONObject::object();
  TJSONObjectHelper H(Item);
  H.Set_ValueS(u"code", Code);
  H.Set_ValueS(u"text", Text);
  H.Set_ValueS(u"postion", Postion);
  TJSONObjectHelper(ActionMember(u"Field")).Set_ValueO(Code, std::move(Item));
}

void TNetMode::SetResponeWriteVariable(const WString& K, const WString& V) {
  TJSONObjectHelper Variables(ActionMember(u"Variable"));
  if (!Variables.PairExists(K)) Variables.Set_ValueS(K, V);
}

void TNetMode::SetResponeDeleteField(const WString& Code) {
  TJSONObjectHelper Action(GetActionNode());
  if (Action.Get_ValueA(u"Delete") == nullptr) Action.Set_ValueA(u"Delete", TJSONObject::array());
  Action.Get_ValueA(u"Delete")->push_back(WToUtf8(Code));
}

void TNetMode::SetResponeLocateBookmark(const WString& Id, const WString& LocateType, const WString& NoFoundMsg) {
  TJSONObjectHelper Locate(ActionMember(u"Locate"));
  Locate.Set_ValueS(u"id", Id);
  Locate.Set_ValueS(u"type", LocateType);
  Locate.Set_ValueS(u"nofoundmsg", NoFoundMsg);
}

void TNetMode::SetResponeOpenUrl(const WString& Url) { TJSONObjectHelper(GetActionNode()).Set_ValueS(u"OpenUrl", Url); }

void TNetMode::SetResponeCopyVariable(bool Value) {
  TJSONObjectHelper(GetActionNode()).Set_ValueB(u"CopyVariable", Value);
}

void TNetMode::SetWritePasteRtf() {
  // A repeated "Output" after the last item completes.
  if (FPasteQueue->Empty()) {
    SetComplete(true);
    return;
  }
  // The item's members are moved as they are: the text can be a whole
  // bibliography, not worth converting to UTF-16 and back.
  // The file first: an item whose file could not be written stays queued.
  RTFToClipboard(FPasteQueue->Front().at("text").get_ref<const std::string&>());
  TJSONObject Item = FPasteQueue->Pop();
  TJSONObject& PasteJo = ActionMember(u"Paste");
  for (const std::string Name : {"code", "text", "isrtf", "footnode"}) {
    PasteJo.erase(Name);
    PasteJo.emplace(Name, std::move(Item.at(Name)));
  }
  TJSONObjectHelper Paste(PasteJo);
  Paste.Set_ValueS(u"file", AppDataPath() + u"temp.rtf");
  if (FCommandCode == nacRemoveFields) Paste.Set_ValueB(u"removefield", true);
  if (FPasteQueue->Empty()) SetComplete(true);
}

void TNetMode::SetComplete(bool Complete) {
  FResponeType = stpComplete;
  if (!Complete) return;
  if (FCommandCode == nacRemoveFields) TJSONObjectHelper(GetActionNode()).Set_ValueB(u"RemoveFields", true);
  FPasteQueue->Clear();
  ClearJSONObject(FCurrentFieldJo);
}

void TNetMode::SetShowFormEnd(bool Change) {
  FShowForm = false;
  FShowFormChange = Change;
}

TNetMode& NetMode() {
  std::unique_ptr<TNetMode>& Mode = Instance();
  if (!Mode) Mode = std::make_unique<TNetMode>();
  return *Mode;
}

bool IsNetMode() { return NetMode().IsNetMode(); }

void SetNetMode(int32_t Value) { NetMode().FMode = Value; }

void ResetNetMode() { Instance().reset(); }

}  // namespace zv
