/*
 * Holds the add-in's user settings as a table of stored properties plus a separate list of
 * keyboard shortcuts, and hands out one shared object for them. TKVCustomConfig reads and writes
 * the file and calls the XML overrides here; these let the base handle the properties first, then
 * treat the shortcuts in the same class element. When a file cannot be used, loading ends with the
 * creation values, while a cipher key error goes on to the caller.
 */
#include "model/settings/addin_config.h"

#include "core/files/cipher_key.h"
#include "core/files/file_io.h"
#include "core/files/file_utils.h"
#include "core/files/paths.h"
#include "core/log/debug_log.h"
#include "core/runtime/exceptions.h"
#include "core/runtime/text.h"
#include "model/config/cfg_file_info_matrix.h"


namespace zv {

const TClassInfo& TKVAShortcut::ClassInfo() const {
  static const TClassInfo Info = TPropsBuilder<TKVAShortcut>(u"TKVAShortcut")
                                     .Enum(u"Cmd", &TKVAShortcut::Cmd)
                                     .Integer(u"Hotkey", &TKVAShortcut::Hotkey)
                                     .Build();
  return Info;
}

const TClassInfo& TKVAShortcuts::ClassInfo() const {
  static const TClassInfo Info(u"TKVAShortcuts", {});
  return Info;
}

bool TKVAShortcuts::CommandExists(TAddinCommandCode Code) const {
  for (int I = 0; I < Count(); ++I)
    if (Items(I).Cmd == Code) return true;
  return false;
}

// A linear search that also counts entries without a key, so asking for 0 finds a shortcut whose
// Hotkey was never set.
bool TKVAShortcuts::KeyExists(uint16_t Key) const {
  for (int I = 0; I < Count(); ++I)
    if (Items(I).Hotkey == Key) return true;
  return false;
}

void TKVAShortcuts::SaveToXML(TXmlNode ClassElement) const {
  if (Count() == 0) return;
  TXmlNode Keys = ClassElement.NodeNewUnicode(u"ShortCutKeys");
  for (int I = 0; I < Count(); ++I) {
    const TKVAShortcut& S = Items(I);
    // A shortcut without a key is not stored; LoadFromXML would drop it anyway.
    if (S.Hotkey == 0) continue;
    TXmlNode O = Keys.NodeNewUnicode(u"o");
    O.NodeNewUnicode(u"Hotkey").SetValueAsUnicode(IntToStr(S.Hotkey));
    O.NodeNewUnicode(u"Cmd").SetValueAsUnicode(NacToStr(S.Cmd));
  }
}

void TKVAShortcuts::LoadFromXML(TXmlNode ClassElement) {
  const TXmlNode Keys = ClassElement.NodeByNameUnicode(u"ShortCutKeys");
  // Checked before Clear, so that too many entries raise while the present shortcuts are still
  // there.
  CheckReadCount(Keys.ElementCount(), MaxReadCount(), u"ShortCutKeys");
  Clear();
  // Saving an empty list writes no element, so its absence must leave the list empty, not as it
  // was.
  if (!Keys) return;
  for (const TXmlNode O : Keys.Children()) {
    if (!O.IsElement()) continue;
    TKVAShortcut& S = Add();
    const TXmlNode Hotkey = O.NodeByNameUnicode(u"Hotkey");
    const TXmlNode Cmd = O.NodeByNameUnicode(u"Cmd");
    int32_t Key = 0;
    const TAddinCommandCode Code = Cmd ? StrToNac(Cmd.GetValueAsUnicode()) : nacUnknown;
    // An entry counts only with a numeric key other than 0 and a known command. Otherwise the item
    // just added is taken out again: a Hotkey of "abc" leaves no shortcut behind.
    if (O.NodeCount() > 0 && Hotkey && TryStrToInt(Hotkey.GetValueAsUnicode(), Key) && Key != 0 &&
        Code != nacUnknown) {
      S.Hotkey = static_cast<uint16_t>(Key);
      S.Cmd = Code;
    } else {
      Delete(Count() - 1);
    }
  }
}

TKVConfigAddinUser::TKVConfigAddinUser() = default;

const TClassInfo& TKVConfigAddinUser::ClassInfo() const {
  using T = TKVConfigAddinUser;
  // The numbers at the end repeat the creation values, so they must agree with the member
  // initialisers and ResetToCreationValues. The shortcuts and the two pending flags are not in
  // this table.
  static const TClassInfo Info = TPropsBuilder<T>(u"TKVConfigAddinUser", TKVCustomConfig::ClassInfo())
                                     .Boolean(u"AutoClose", &T::AutoClose, 0)
                                     .Boolean(u"AutoStart", &T::AutoStart, 0)
                                     .Boolean(u"IncTextFrames", &T::IncTextFrames, 0)
                                     .Boolean(u"KeyBinding", &T::KeyBinding, &T::SetKeyBinding, 1)
                                     .Boolean(u"LiveFormat", &T::LiveFormat, &T::SetLiveFormat, 1)
                                     .Object(u"RecentStyles", &T::RecentStyles)
                                     .String(u"StyleName", &T::StyleName)
                                     .Boolean(u"SynchronizedFormat", &T::SynchronizedFormat, 1)
                                     .Boolean(u"UpgradeWhenOpen", &T::UpgradeWhenOpen, 0)
                                     .Integer(u"StartingNumber", &T::StartingNumber, 1)
                                     .Integer(u"TemplateColor", &T::TemplateColor, 8)
                                     .Integer(u"SecondTemplateColor", &T::SecondTemplateColor, 8)
                                     .Boolean(u"GenerateReport", &T::GenerateReport, 0)
                                     .Build();
  return Info;
}

WString TKVConfigAddinUser::GetDefaultFileName() const { return ConfigPath() + u"WordAddinConfig.dat"; }

// Only a change from off to on marks the binding as pending. Setting true on a new object does
// nothing, since it starts as true, and switching off leaves an earlier mark standing.
void TKVConfigAddinUser::SetKeyBinding(bool Value) {
  if (Value == FKeyBinding) return;
  FKeyBinding = Value;
  if (Value) FKeyBindingPending = true;
}

void TKVConfigAddinUser::SetLiveFormat(bool Value) {
  if (Value == FLiveFormat) return;
  FLiveFormat = Value;
  if (Value) FLiveFormatPending = true;
}

// Relies on the class element being the first child: on saving, the base must have written it
// before this is called.
TXmlNode TKVConfigAddinUser::ClassElement(TXmlNode Node) const {
  const TXmlNode First = Node.FirstChild();
  KV_ASSERT(First && First.GetNameAsUnicode() == ClassName());
  return First;
}

void TKVConfigAddinUser::LoadFromXML(TXmlNode Node) {
  // The base runs AfterLoad before it returns, so that hook still sees the shortcuts from before
  // this load.
  TKVCustomConfig::LoadFromXML(Node);
  FShortCutKeys.LoadFromXML(ClassElement(Node));
}

void TKVConfigAddinUser::SaveToXML(TXmlNode Node) {
  TKVCustomConfig::SaveToXML(Node);
  FShortCutKeys.SaveToXML(ClassElement(Node));
}

void TKVConfigAddinUser::ResetToCreationValues() {
  AutoClose = AutoStart = IncTextFrames = UpgradeWhenOpen = GenerateReport = false;
  // Assigned directly, because the setters would mark both as pending when they go from false to
  // true.
  FKeyBinding = FLiveFormat = SynchronizedFormat = true;
  RecentStyles.Clear();
  StyleName.clear();
  StartingNumber = 1;
  TemplateColor = SecondTemplateColor = 8;
  FShortCutKeys.Clear();
}

void TKVConfigAddinUser::LoadFromFile(const WString& AFileName) {
  try {
    TKVCustomConfig::LoadFromFile(AFileName);
    // The base returns without success both for a missing file and for text that is no XML. Only
    // the second goes on to the copy and the reset; a missing file leaves the settings as they
    // are.
    if (LoadSuccess() || !WideFileExists(AFileName)) return;
    DbgInfo(u"user settings unreadable: " + AFileName, u"[ZV.WPS]");
  } catch (const ECipherKeyError&) {
    throw;  // a setting to fix, not a broken file
  } catch (const EKV& E) {
    DbgInfo(u"user settings unreadable: " + AFileName + u": " + E.Message(), u"[ZV.WPS]");
  }
  try {
    std::string Bytes;
    if (KVFileToStr(AFileName, Bytes, false)) KVStrToFile(AFileName + u".broken", Bytes, false);
  } catch (const EKV& E) {
    // A failed copy is only logged, so the reset below still takes place.
    DbgInfo(u"could not keep a copy of " + AFileName + u": " + E.Message(), u"[ZV.WPS]");
  }
  // A load that raised midway may have set some properties already; the reset clears that mixture.
  ResetToCreationValues();
}

// Fills only the raw text; the settings themselves do not change.
void TKVConfigAddinUser::LoadConf(const WString& Name) {
  if (!IsValidConfigName(Name)) return;
  LoadFromConfFile(ConfigPath() + Name);
}

namespace {

std::unique_ptr<TKVConfigAddinUser>& AddinUserInstance() {
  static std::unique_ptr<TKVConfigAddinUser> Instance;
  return Instance;
}

}  // namespace

TKVConfigAddinUser& ConfigAddinUser() {
  auto& Instance = AddinUserInstance();
  if (!Instance) Instance = std::make_unique<TKVConfigAddinUser>();
  return *Instance;
}

// References obtained earlier from ConfigAddinUser are invalid after this call.
void ResetConfigAddinUser() { AddinUserInstance().reset(); }

}  // namespace zv
