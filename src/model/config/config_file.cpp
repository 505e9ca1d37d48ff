/*
 * Loads and saves a configuration document whose root holds exactly two children, a description
 * and a body. Reading passes the parsed root through ReadRoot, which fills the description fields,
 * lets Upgrade convert the body in place, and only then hands it to LoadDefinition. Writing
 * empties the shared FXML and builds both children again from the fields and SaveDefinition.
 * Failed upgrade steps only set a flag, which the load methods turn into an exception once the
 * object has its name. TKVCustomConfigFile adds the root-name check and an observer that reloads
 * the file through the same path.
 */
#include "model/config/config_file.h"

#include "core/dates/date_xchg.h"
#include "core/files/file_io.h"
#include "core/files/file_utils.h"
#include "core/log/debug_log.h"
#include "core/runtime/exceptions.h"
#include "core/runtime/reset_on_exit.h"
#include "core/runtime/format.h"
#include "core/runtime/text.h"
#include "core/runtime/text_conv.h"
#include "model/config/cfg_file_info_matrix.h"
#include "model/config/config_errors.h"

namespace zv {

namespace {

void AddIfNotEmpty(TXmlNode Node, WStringView Name, const WString& Value) {
  if (!Value.empty()) Node.AddAttribute(Name, Value);
}

}  // namespace

// --- TIndependentConfigFile ---

TIndependentConfigFile::TIndependentConfigFile(TInitKey) : FXML(std::make_unique<TXmlDocument>()) {}

TIndependentConfigFile::~TIndependentConfigFile() = default;

// LatestVersion is virtual, so the call waits for this second phase; in the constructor it would
// give this class's 200 even where a subclass overrides it.
void TIndependentConfigFile::Init(TInitKey) { FVersion = LatestVersion(); }

const TClassInfo& TIndependentConfigFile::ClassInfo() const {
  static const TClassInfo Info(u"TIndependentConfigFile", {});
  return Info;
}

void TIndependentConfigFile::Assign(const TPersistent& Source) {
  const auto* Src = dynamic_cast<const TIndependentConfigFile*>(&Source);
  if (!Src) throw EConvertError(Format(u"Cannot assign a %s to a %s", {Source.ClassName(), ClassName()}));
  FCategory = Src->FCategory;
  FCreator = Src->FCreator;
  FDependedModule = Src->FDependedModule;
  FData = Src->FData;
  FDateCreated = Src->FDateCreated;
  FDateModified = Src->FDateModified;
  FMemo = Src->FMemo;
  FSource = Src->FSource;
  FTitle = Src->FTitle;
  FName = Src->FName;
  FVersion = Src->FVersion;
  FSubject = Src->FSubject;
  // The flag is cleared, not copied, so a target that was dirty before the call, or a dirty
  // source, still gives an unmodified object.
  FIsDirty = false;
}

void TIndependentConfigFile::Changed() { FIsDirty = true; }

int32_t TIndependentConfigFile::LatestVersion() const { return 200; }

void TIndependentConfigFile::SetName(const WString& AName) { FName = AName; }

WString TIndependentConfigFile::GetCaption() const { return FTitle; }

bool TIndependentConfigFile::GetIsEmpty() const { return FName.empty(); }

void TIndependentConfigFile::LoadDefinition(TXmlNode) {}

bool TIndependentConfigFile::RootNodeCheck(TXmlNode) const { return true; }

void TIndependentConfigFile::RootNodeInit(TXmlNode) {}

void TIndependentConfigFile::SaveDefinition(TXmlNode) {}

void TIndependentConfigFile::SetFileName(const WString&) {}

void TIndependentConfigFile::Upgrade(TXmlNode) {}

void TIndependentConfigFile::SetText(WString& Field, const WString& Value) {
  // An equal value returns before Changed, so setting a field to what it already holds does not
  // make the object dirty.
  if (Field == Value) return;
  Field = Value;
  Changed();
}

void TIndependentConfigFile::SetVersion(int32_t Value) {
  if (Value == FVersion) return;
  FVersion = Value;
  Changed();
}

void TIndependentConfigFile::UpgradeError() { FUpgradeErrorPendding = true; }

void TIndependentConfigFile::CheckRaiseUpgradeError() {
  if (!FUpgradeErrorPendding) return;
  FUpgradeErrorPendding = false;
  ConfigFileUpgradeError(GetCaption());
}

WString TIndependentConfigFile::LoadFromFile(const WString& AFileName) {
  WString Text;
  // An empty file has no root to check; it fails like a wrong root.
  bool Failed = !KVFileToStr8(AFileName, Text, true) || Trim(Text).empty();
  if (!Failed) {
    FXML->FromString(Text);
    try {
      // An EKVConfigFile from here, whether from the frame check or a subclass's body reader,
      // becomes the load error that names the file; other exception types pass through.
      ReadRoot(FXML->Root());
    } catch (const EKVConfigFile&) {
      Failed = true;
    }
  }
  if (Failed) ConfigFileLoadError(AFileName);
  // The name must be set before the next two steps: a subclass caption may show it in the upgrade
  // error, and WriteDesc would take a write-back without a name for a new file and replace the
  // creation date.
  SetName(WideExtractFileNameNoExt(AFileName));
  CheckRaiseUpgradeError();
  if (FUpgradePendding) {
    // The upgraded object is loaded; a file that cannot take the new form
    // is upgraded again at its next read.
    try {
      SaveToFile(AFileName);
    } catch (const std::exception& E) {
      DbgInfo(Format(u"Write-back of \"%s\" failed: %s", {AFileName, Utf8ToW(E.what())}),
              u"TIndependentConfigFile.LoadFromFile");
    }
  }
  SetFileName(AFileName);
  return Text;
}

void TIndependentConfigFile::SaveToFile(const WString& AFileName) {
  // WriteRoot appends its two nodes, and ReadRoot accepts exactly two, so whatever an earlier load
  // or save left in the document has to go first.
  FXML->Clear();
  WriteRoot(FXML->Root());
  if (!FXML->ToFile(AFileName, true)) ConfigFileSaveError(AFileName);
  SetName(WideExtractFileNameNoExt(AFileName));
  SetFileName(AFileName);
}

void TIndependentConfigFile::LoadFromString(const WString& S, const WString& AName) {
  FXML->FromString(S);
  LoadFromXML(FXML->Root(), AName);
}

void TIndependentConfigFile::LoadFromXML(TXmlNode Root, const WString& AName) {
  ReadRoot(Root);
  SetName(AName);
  CheckRaiseUpgradeError();
}

WString TIndependentConfigFile::SaveToString(const WString& AName) {
  FXML->Clear();
  WriteRoot(FXML->Root());
  WString S = FXML->ToString();
  SetName(AName);
  return S;
}

void TIndependentConfigFile::ReadRoot(TXmlNode Root) {
  FLoading = true;
  const TResetOnExit<bool> Reset(FLoading, false);
  if (!Root || !RootNodeCheck(Root) || Root.NodeCount() != 2) ConfigFileLoadXMLError();
  ReadDesc(Root.Nodes(0));
  // Drops a flag left by an earlier read that threw before its check, so that only this document's
  // Upgrade can raise the error.
  FUpgradeErrorPendding = false;
  const TXmlNode Def = Root.Nodes(1);
  // Only a file that an upgrade step changed is written back: rewriting a
  // version no step handles would drop what the reader ignores, and the
  // rewrite would look like an outside change to the change watching.
  const int32_t VersionRead = FVersion;
  // With a latest version of 200, a file at 150 whose step calls SetVersion(200) ends with 200
  // against 150 read, so a write-back is due; if no step handles 150 the two stay equal and
  // nothing is written. Versions above the latest skip Upgrade.
  if (FVersion < LatestVersion()) Upgrade(Def);
  FUpgradePendding = FVersion != VersionRead;
  LoadDefinition(Def);
}

void TIndependentConfigFile::ReadDesc(TXmlNode Desc) {
  FCategory = Desc.GetAttribute(u"Category");
  FCreator = Desc.GetAttribute(u"Creator");
  FData = Desc.GetAttribute(u"Data");
  FDateModified = KVStrToDateTimeXchg(Desc.GetAttribute(u"DateModified"), Now());
  FDateCreated = KVStrToDateTimeXchg(Desc.GetAttribute(u"DateCreated"), Now());
  FDependedModule = Desc.GetAttribute(u"DepMod");
  FMemo = Desc.GetAttribute(u"Memo");
  FSource = Desc.GetAttribute(u"Source");
  FTitle = Desc.GetAttribute(u"Title");
  int32_t Version = 0;
  // Text that is no number counts as the latest version, so such a file skips Upgrade.
  FVersion = TryStrToInt(Desc.GetAttribute(u"Version"), Version) ? Version : LatestVersion();
  FSubject = Desc.GetAttribute(u"Subject");
}

void TIndependentConfigFile::WriteRoot(TXmlNode Root) {
  RootNodeInit(Root);
  WriteDesc(Root.NodeNewUnicode(u"Desc"));
  SaveDefinition(Root.NodeNewUnicode(u"Def"));
}

void TIndependentConfigFile::WriteDesc(TXmlNode Desc) {
  FDateModified = Now();
  // A file that was never named is new.
  if (FDateCreated == 0 || FName.empty()) FDateCreated = FDateModified;
  AddIfNotEmpty(Desc, u"Category", FCategory);
  AddIfNotEmpty(Desc, u"Creator", FCreator);
  AddIfNotEmpty(Desc, u"Data", FData);
  Desc.AddAttribute(u"DateModified", KVDateTimeToStrXchg(FDateModified));
  Desc.AddAttribute(u"DateCreated", KVDateTimeToStrXchg(FDateCreated));
  AddIfNotEmpty(Desc, u"DepMod", FDependedModule);
  AddIfNotEmpty(Desc, u"Memo", FMemo);
  AddIfNotEmpty(Desc, u"Source", FSource);
  Desc.AddAttribute(u"Title", FTitle);
  Desc.AddAttribute(u"Version", int64_t{FVersion});
  AddIfNotEmpty(Desc, u"Subject", FSubject);
}

// --- TKVCustomConfigFile ---

void TKVCustomConfigFile::Init(TInitKey Key) {
  TIndependentConfigFile::Init(Key);
  // The callback holds this, which stays valid because the object owns the observer and cannot be
  // copied.
  if (IsNeedObserver())
    FObserver = std::make_unique<TKVCfgFileObserver>([this](void* Sender) { OnReload(Sender); }, CfgFileType());
}

const TClassInfo& TKVCustomConfigFile::ClassInfo() const {
  static const TClassInfo Info(u"TKVCustomConfigFile", {});
  return Info;
}

WString TKVCustomConfigFile::GetRootNodeName() const { return u"KVConfigFile"; }

bool TKVCustomConfigFile::IsNeedObserver() const { return true; }

void TKVCustomConfigFile::Reload(const WString& FileName) { LoadFromFile(FileName); }

TKVConfigFileType TKVCustomConfigFile::CfgFileType() const { return cftUnknown; }

void TKVCustomConfigFile::OnReload(void*) {
  // Reload is virtual and by default goes through LoadFromFile, so the name, upgrade and
  // write-back steps run again as at the first load.
  if (FObserver) Reload(FObserver->FileName());
}

WString TKVCustomConfigFile::GetCaption() const {
  if (Name().empty()) return Title();
  return Name() + CfgFileInfoMatrix(CfgFileType()).FileExt();
}

bool TKVCustomConfigFile::RootNodeCheck(TXmlNode Root) const { return Root.GetNameAsUnicode() == GetRootNodeName(); }

void TKVCustomConfigFile::RootNodeInit(TXmlNode Root) { Root.SetNameAsUnicode(GetRootNodeName()); }

void TKVCustomConfigFile::SetFileName(const WString& FileName) {
  if (FObserver) FObserver->SetFileName(FileName);
}

}  // namespace zv
