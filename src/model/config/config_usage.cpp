#include "model/config/config_usage.h"

#include "core/files/file_utils.h"
#include "core/persist/collection.h"
#include "core/runtime/exceptions.h"
#include "core/runtime/format.h"
#include "core/runtime/text.h"
#include "core/xml/xml_date_time.h"
#include "model/config/cfg_file_info_matrix.h"
#include "model/config/config_errors.h"
#include "model/config/config_list.h"

#include <algorithm>

namespace zv {

namespace {

constexpr char16_t kUsageFileName[] = u"user.dat";
constexpr char16_t kRootName[] = u"KVConfigData";

}  // namespace

// --- TKVCustomConfigItemData ---

const TClassInfo& TKVCustomConfigItemData::ClassInfo() const {
  static const TClassInfo Info(u"TKVCustomConfigItemData", {});
  return Info;
}

TKVCustomConfigItemData& TKVCustomConfigItemData::Null() {
  static TKVCustomConfigItemData NullItemData{TNullTag{}};
  return NullItemData;
}

void TKVCustomConfigItemData::Assign(const TPersistent& Source) {
  const auto* Src = dynamic_cast<const TKVCustomConfigItemData*>(&Source);
  if (!Src) throw EConvertError(Format(u"Cannot assign a %s to a %s", {Source.ClassName(), ClassName()}));
  SetFavorite(Src->FFavorite);
  SetLastUse(Src->FLastUse);
  SetUsedCount(Src->FUsedCount);
}

void TKVCustomConfigItemData::LoadFromXML(TXmlNode Node) {
  if (FNullData) return;
  FFavorite = StrToIntDef(Node.GetAttribute(u"Favorite"), 0) != 0;
  FLastUse = XMLStrToDateTimeDef(Node.GetAttribute(u"LastUse"), 0);
  FUsedCount = StrToIntDef(Node.GetAttribute(u"Used"), 0);
}

void TKVCustomConfigItemData::SaveToXML(TXmlNode Node) const {
  if (FFavorite) Node.AddAttribute(u"Favorite", u"1");
  if (FLastUse != 0) Node.AddAttribute(u"LastUse", XMLDateTimeToStr(FLastUse));
  if (FUsedCount != 0) Node.AddAttribute(u"Used", int64_t{FUsedCount});
}

void TKVCustomConfigItemData::SetFavorite(bool Value) {
  if (FNullData || Value == FFavorite) return;
  FFavorite = Value;
  Changed();
}

void TKVCustomConfigItemData::SetUsedCount(int32_t Value) {
  if (FNullData || Value == FUsedCount) return;
  FUsedCount = Value;
  Changed();
}

void TKVCustomConfigItemData::SetLastUse(TDateTime Value) {
  // The null entry is shared by every unknown name: it must never take a value.
  if (FNullData || Value == FLastUse) return;
  FLastUse = Value;
  Changed();
}

void TKVCustomConfigItemData::Changed() {
  if (FOwner) FOwner->FIsDirty = true;
}

// --- TKVCustomConfigListData ---

TKVCustomConfigListData::TKVCustomConfigListData(const TKVCustomConfigList* AOwner)
    : FInfoMatrix(AOwner ? &AOwner->InfoMatrix() : nullptr), FXML(std::make_unique<TXmlDocument>()) {}

TKVCustomConfigListData::~TKVCustomConfigListData() = default;

const TClassInfo& TKVCustomConfigListData::ClassInfo() const {
  static const TClassInfo Info(u"TKVCustomConfigListData", {});
  return Info;
}

size_t TKVCustomConfigListData::Locate(const WString& AName, bool& Found) const {
  const auto It = std::lower_bound(FList.begin(), FList.end(), AName,
                                   [](const TEntry& E, const WString& N) { return WideCompareText(E.Name, N) < 0; });
  Found = It != FList.end() && WideCompareText(It->Name, AName) == 0;
  return static_cast<size_t>(It - FList.begin());
}

TKVCustomConfigItemData& TKVCustomConfigListData::Add(const WString& AName) {
  bool Found = false;
  const size_t Index = Locate(AName, Found);
  if (!Found) {
    FList.insert(FList.begin() + static_cast<std::ptrdiff_t>(Index),
                 TEntry{AName, std::make_unique<TKVCustomConfigItemData>(this)});
    FIsDirty = true;
  }
  return *FList[Index].Data;
}

void TKVCustomConfigListData::Delete(const WString& AName) {
  bool Found = false;
  const size_t Index = Locate(AName, Found);
  if (!Found) return;
  FList.erase(FList.begin() + static_cast<std::ptrdiff_t>(Index));
  FIsDirty = true;
}

TKVCustomConfigItemData& TKVCustomConfigListData::GetItems(const WString& AName) const {
  bool Found = false;
  const size_t Index = Locate(AName, Found);
  return Found ? *FList[Index].Data : TKVCustomConfigItemData::Null();
}

TKVCustomConfigItemData& TKVCustomConfigListData::GetItemFromIndex(int Index) const {
  if (Index < 0 || Index >= Count()) return TKVCustomConfigItemData::Null();
  return *FList[static_cast<size_t>(Index)].Data;
}

const WString& TKVCustomConfigListData::GetName(int Index) const {
  KV_ASSERT(Index >= 0 && Index < Count());
  return FList[static_cast<size_t>(Index)].Name;
}

void TKVCustomConfigListData::Load() {
  if (FInfoMatrix) {
    const WString FileName = FInfoMatrix->FileNameData(kUsageFileName);
    if (WideFileExists(FileName)) return LoadFromFile(FileName);
  }
  Clear();
}

void TKVCustomConfigListData::LoadFromFile(const WString& AFileName) {
  Clear();
  bool Read = false;
  try {
    Read = FXML->FromFile(AFileName, true);
    if (Read) ReadRoot(FXML->Root());
  } catch (const EXmlParseError&) {
    Read = false;
  } catch (const EKVConfigFile&) {
    Read = false;
  }
  if (!Read) ConfigFileLoadError(AFileName);
  FIsDirty = false;
}

void TKVCustomConfigListData::ReadRoot(TXmlNode Root) {
  if (!Root.IsElement(kRootName)) ConfigFileLoadXMLError();
  const auto IsItem = [](const TXmlNode& Node) {
    return Node.IsElement() && AsciiSameText(Node.GetNameAsUnicode(), u"Item");
  };
  CheckReadCount(std::ranges::count_if(Root.Children(), IsItem), kMaxReadItems, kRootName);
  for (const TXmlNode Node : Root.Children())
    if (IsItem(Node)) Add(Node.GetAttribute(u"Name")).LoadFromXML(Node);
}

void TKVCustomConfigListData::Save() {
  if (!FInfoMatrix) return;
  FInfoMatrix->EnsurePathData();
  SaveToFile(FInfoMatrix->FileNameData(kUsageFileName));
}

void TKVCustomConfigListData::SaveToFile(const WString& AFileName) {
  FXML->Clear();
  std::erase_if(FList, [](const TEntry& E) { return E.Data->IsEmpty(); });
  TXmlNode Root = FXML->Root();
  Root.SetNameAsUnicode(kRootName);
  for (const TEntry& E : FList) {
    TXmlNode Node = Root.NodeNewUnicode(u"Item");
    Node.AddAttribute(u"Name", E.Name);
    E.Data->SaveToXML(Node);
  }
  if (!FXML->ToFile(AFileName, true)) ConfigFileSaveError(AFileName);
  FIsDirty = false;
}

void TKVCustomConfigListData::Assign(const TPersistent& Source) {
  const auto* Src = dynamic_cast<const TKVCustomConfigListData*>(&Source);
  if (!Src) throw EConvertError(Format(u"Cannot assign a %s to a %s", {Source.ClassName(), ClassName()}));
  if (Src == this) return;
  Clear();
  for (const TEntry& E : Src->FList) Add(E.Name).Assign(*E.Data);
}

}  // namespace zv
