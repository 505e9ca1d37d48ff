/*
 * Keeps an index of configuration file descriptions, so that a folder's files can be listed
 * without parsing each in full. A list owns its items in FList and finds them through FHash, which
 * maps a caseless name to a position and must be rebuilt whenever positions shift. Items come from
 * the index file, through FIni in its text form or through an XML form that is then rewritten as
 * text, or from a scan of the files themselves. Process-wide records at the end create the system
 * and user lists and the usage data of a kind on first request, and ResetConfigLists drops them.
 */
#include "model/config/config_list.h"

#include "core/containers/m3_array.h"
#include "core/dates/date_xchg.h"
#include "core/files/cipher_key.h"
#include "core/files/file_io.h"
#include "core/files/file_utils.h"
#include "core/log/debug_log.h"
#include "core/messages/system_ui.h"
#include "core/persist/collection.h"
#include "core/runtime/format.h"
#include "core/runtime/text.h"
#include "model/config/config_errors.h"
#include "model/config/config_usage.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace zv {

namespace {

constexpr uint32_t kHashSize = 4093;
constexpr int32_t kItemVersion = 200;

// Stores a position in the hash's pointer-sized slot; the result is never a real address and must
// not be dereferenced. Position 0 may come out as a null pointer, so callers go by Find's result
// and not by the pointer.
void* IndexToData(int Index) { return reinterpret_cast<void*>(static_cast<intptr_t>(Index)); }
int DataToIndex(void* Data) { return static_cast<int>(reinterpret_cast<intptr_t>(Data)); }

WString HashKey(WStringView Name) { return WideLowerCase(Name); }

TDateTime ReadDate(WStringView Text) { return KVStrToDateTimeXchg(Text, Now()); }

int32_t ReadVersion(WStringView Text) {
  int32_t Version = 0;
  return TryStrToInt(Text, Version) ? Version : kItemVersion;
}

// An index line ends at CR or LF, so neither may stand in a value.
WString OneLine(WStringView Value) {
  WString Line(Value);
  for (char16_t& C : Line)
    if (C == u'\r' || C == u'\n') C = u' ';
  return Line;
}

void AddLine(TWideStringList& Section, WStringView Key, WStringView Value) {
  Section.Add(WString(Key) + u"=" + OneLine(Value));
}

void AddLineIfNotEmpty(TWideStringList& Section, WStringView Key, const WString& Value) {
  if (!Value.empty()) AddLine(Section, Key, Value);
}

// The end of the self-closed tag that begins at Start: its first "/>" outside
// a quoted value, since the XML writer leaves "/>" in attribute values as it is.
size_t DescEnd(WStringView Text, size_t Start) {
  // Zero outside quotes, else the quote that opened the value, so the other kind of quote inside
  // it is plain text. In T="a/>b"/> read from 0, the "/>" at 4 is quoted and passed over, and the
  // one at 8 gives 10, the position just after it.
  char16_t Quote = 0;
  for (size_t I = Start; I + 1 < Text.size(); ++I) {
    const char16_t C = Text[I];
    if (Quote != 0) {
      if (C == Quote) Quote = 0;
    } else if (C == u'"' || C == u'\'') {
      Quote = C;
    } else if (C == u'/' && Text[I + 1] == u'>') {
      return I + 2;
    }
  }
  return WStringView::npos;
}

// Holds the wait state for a scope, so that EndWait gets the cursor from BeginWait on an exception
// as well. Copying is barred because a second object would call EndWait again.
class TWaitScope {
 public:
  TWaitScope() : FCursor(BeginWait()) {}
  ~TWaitScope() { EndWait(FCursor); }
  TWaitScope(const TWaitScope&) = delete;
  TWaitScope& operator=(const TWaitScope&) = delete;

 private:
  TCursor FCursor;
};

}  // namespace

// --- TIndependentConfigItem ---

const TClassInfo& TIndependentConfigItem::ClassInfo() const {
  static const TClassInfo Info(u"TIndependentConfigItem", {});
  return Info;
}

void TIndependentConfigItem::Assign(const TPersistent& Source) {
  const auto* Src = dynamic_cast<const TIndependentConfigItem*>(&Source);
  if (!Src) throw EConvertError(Format(u"Cannot assign a %s to a %s", {Source.ClassName(), ClassName()}));
  FCreator = Src->FCreator;
  FCategory = Src->FCategory;
  FData = Src->FData;
  FDateCreated = Src->FDateCreated;
  FDateModified = Src->FDateModified;
  // Assign copies this flag, but the XML, index and Synchronize paths do not touch it, so it is
  // not kept in a saved index.
  FIsGroupHeader = Src->FIsGroupHeader;
  FName = Src->FName;
  FSource = Src->FSource;
  FTitle = Src->FTitle;
  FVersion = Src->FVersion;
  FSubject = Src->FSubject;
}

void TIndependentConfigItem::LoadFromXML(TXmlNode Node) {
  FCreator = Node.GetAttribute(u"Creator");
  FCategory = Node.GetAttribute(u"Category");
  FData = Node.GetAttribute(u"Data");
  FDateCreated = ReadDate(Node.GetAttribute(u"DateCreated"));
  FDateModified = ReadDate(Node.GetAttribute(u"DateModified"));
  FName = Node.GetAttribute(u"Name");
  FSource = Node.GetAttribute(u"Source");
  FTitle = Node.GetAttribute(u"Title");
  FVersion = ReadVersion(Node.GetAttribute(u"Version"));
  FSubject = Node.GetAttribute(u"Subject");
}

void TIndependentConfigItem::LoadFromIni(const TWideStringList& Section) {
  for (int I = 0; I < Section.Count(); ++I) {
    const WString& Line = Section.Strings(I);
    // The first "=" splits the line, so Title=a=b gives the value a=b. For Title= the sign is at 5
    // and the size is 6, so the line is skipped and the field keeps its value.
    const size_t Eq = Line.find(u'=');
    if (Eq == WString::npos || Eq + 1 == Line.size()) continue;
    const WString Key = AsciiLowerCase(WStringView(Line).substr(0, Eq));
    const WString Value = Line.substr(Eq + 1);
    if (Key == u"category")
      FCategory = Value;
    else if (Key == u"datecreated")
      FDateCreated = ReadDate(Value);
    else if (Key == u"datemodified")
      FDateModified = ReadDate(Value);
    else if (Key == u"name")
      FName = Value;
    else if (Key == u"title")
      FTitle = Value;
    else if (Key == u"version")
      FVersion = ReadVersion(Value);
    else if (Key == u"creator")
      FCreator = Value;
    else if (Key == u"data")
      FData = Value;
    else if (Key == u"source")
      FSource = Value;
    else if (Key == u"subject")
      FSubject = Value;
  }
}

void TIndependentConfigItem::SaveToIni(TWideStringList& Section) const {
  AddLineIfNotEmpty(Section, u"Creator", FCreator);
  AddLineIfNotEmpty(Section, u"Category", FCategory);
  AddLineIfNotEmpty(Section, u"Data", FData);
  AddLine(Section, u"DateCreated", KVDateTimeToStrXchg(FDateCreated));
  AddLine(Section, u"DateModified", KVDateTimeToStrXchg(FDateModified));
  AddLine(Section, u"Name", FName);
  AddLineIfNotEmpty(Section, u"Source", FSource);
  AddLine(Section, u"Title", FTitle);
  AddLine(Section, u"Version", IntToStr(FVersion));
  AddLineIfNotEmpty(Section, u"Subject", FSubject);
}

void TIndependentConfigItem::Synchronize(const TIndependentConfigFile& CfgFile) {
  FCreator = CfgFile.Creator();
  FCategory = CfgFile.Category();
  FData = CfgFile.Data();
  FDateCreated = CfgFile.DateCreated();
  FDateModified = CfgFile.DateModified();
  FName = CfgFile.Name();
  FSource = CfgFile.Source();
  FTitle = CfgFile.Title();
  FVersion = CfgFile.Version();
  FSubject = CfgFile.Subject();
}

// --- TKVCustomConfigItem ---

TKVCustomConfigItem::TKVCustomConfigItem(TIndependentConfigList* AOwner) : TIndependentConfigItem(AOwner) {
  KV_ASSERT(AOwner == nullptr || dynamic_cast<TKVCustomConfigList*>(AOwner) != nullptr);
}

const TClassInfo& TKVCustomConfigItem::ClassInfo() const {
  static const TClassInfo Info(u"TKVCustomConfigItem", {});
  return Info;
}

TKVCustomConfigList* TKVCustomConfigItem::Owner() const {
  // Null once the item went to a list of another class: it then has no usage data.
  return dynamic_cast<TKVCustomConfigList*>(TIndependentConfigItem::Owner());
}

// Usage values belong to the kind's shared usage data under the item's name, not to the item. The
// getters read them through GetItems and the setters go through Add; without a matching owner the
// getters give false or 0 and the setters do nothing.
bool TKVCustomConfigItem::Favorite() const {
  return Owner() != nullptr && Owner()->InstanceData().GetItems(Name()).Favorite();
}

void TKVCustomConfigItem::SetFavorite(bool Value) {
  if (Owner()) Owner()->InstanceData().Add(Name()).SetFavorite(Value);
}

TDateTime TKVCustomConfigItem::LastUse() const {
  return Owner() ? Owner()->InstanceData().GetItems(Name()).LastUse() : 0;
}

void TKVCustomConfigItem::SetLastUse(TDateTime Value) {
  if (Owner()) Owner()->InstanceData().Add(Name()).SetLastUse(Value);
}

int32_t TKVCustomConfigItem::UsedCount() const {
  return Owner() ? Owner()->InstanceData().GetItems(Name()).UsedCount() : 0;
}

void TKVCustomConfigItem::SetUsedCount(int32_t Value) {
  if (Owner()) Owner()->InstanceData().Add(Name()).SetUsedCount(Value);
}

// --- TKVConfigListMemIni ---

TWideStringList& TKVConfigListMemIni::GetSections(int Index) const {
  KV_ASSERT(Index >= 0 && Index < Count());
  return *FSections[static_cast<size_t>(Index)];
}

TWideStringList& TKVConfigListMemIni::AddSection() {
  auto Section = std::make_unique<TWideStringList>();
  Section->SetCaseSensitive(true);
  FSections.push_back(std::move(Section));
  return *FSections.back();
}

bool TKVConfigListMemIni::LoadFromFile(const WString& FileName) {
  WString Content;
  // False means either an unreadable file or one in another form; the old sections then remain,
  // and the list's LoadFromFile goes on to try XML.
  if (!KVFileToStr8(FileName, Content, true) || !IsTextForm(Content)) return false;
  LoadFromString(Content);
  return true;
}

bool TKVConfigListMemIni::SaveToFile(const WString& FileName) const {
  return KVStrToFile8(FileName, SaveToString(), true);
}

// An empty file is a valid index of no items. The test looks at the very first character, so even
// a blank before the bracket sends the file to the XML reader.
bool TKVConfigListMemIni::IsTextForm(WStringView Content) { return Content.empty() || Content[0] == u'['; }

void TKVConfigListMemIni::LoadFromString(WStringView Content) {
  Clear();
  TWideStringList* Section = nullptr;
  size_t Start = 0;
  while (Start < Content.size()) {
    size_t End = Content.find_first_of(u"\r\n", Start);
    if (End == WStringView::npos) End = Content.size();
    const WString Line = Trim(Content.substr(Start, End - Start));
    Start = End + 1;
    // CR LF counts as one break: in "[Item]\r\nName=a" the CR is at 6, Start becomes 7 and then 8,
    // where Name begins. On a last line without a break End is the size, so the bounds test keeps
    // Content[End] from being read.
    if (End + 1 < Content.size() && Content[End] == u'\r' && Content[End + 1] == u'\n') ++Start;
    if (Line.empty() || Line[0] == u';') continue;
    // Any bracketed line opens a new section whatever its name, and lines before the first one are
    // dropped.
    if (Line.size() >= 2 && Line.front() == u'[' && Line.back() == u']')
      Section = &AddSection();
    else if (Section)
      Section->Add(Line);
  }
}

WString TKVConfigListMemIni::SaveToString() const {
  WString Text;
  for (const auto& Section : FSections) {
    Text += u"[Item]\r\n";
    for (int I = 0; I < Section->Count(); ++I) Text += Section->Strings(I) + u"\n";
    Text += u"\r\n";
  }
  return Text;
}

// --- TIndependentConfigList ---

TIndependentConfigList::TIndependentConfigList(TInitKey)
    : FHash(kHashSize), FIni(std::make_unique<TKVConfigListMemIni>()) {}

TIndependentConfigList::~TIndependentConfigList() = default;

const TClassInfo& TIndependentConfigList::ClassInfo() const {
  static const TClassInfo Info(u"TIndependentConfigList", {});
  return Info;
}

TIndependentConfigItem& TIndependentConfigList::GetItems(int AIndex) const {
  KV_ASSERT(AIndex >= 0 && AIndex < Count());
  return *FList[static_cast<size_t>(AIndex)];
}

void TIndependentConfigList::SetItems(int AIndex, std::unique_ptr<TIndependentConfigItem> Value) {
  KV_ASSERT(AIndex >= 0 && AIndex < Count() && Value);
  FList[static_cast<size_t>(AIndex)] = std::move(Value);
}

TIndependentConfigItem& TIndependentConfigList::Add(std::unique_ptr<TIndependentConfigItem> AItem) {
  KV_ASSERT(AItem != nullptr);
  AItem->FOwner = this;
  // Before the push, Count() is the position the item is about to take, so this line must stay
  // ahead of it. The key is the name at this moment, so an item needs its name before Add.
  FHash.Add(HashKey(AItem->Name()), IndexToData(Count()));
  FList.push_back(std::move(AItem));
  FIsDirty = true;
  return *FList.back();
}

TIndependentConfigItem& TIndependentConfigList::AddNewFrom(const TIndependentConfigItem& AItem) {
  std::unique_ptr<TIndependentConfigItem> Item = New();
  Item->Assign(AItem);
  return Add(std::move(Item));
}

TIndependentConfigItem* TIndependentConfigList::FindByName(const WString& AName) const {
  void* Data = nullptr;
  if (!FHash.Find(HashKey(AName), Data)) return nullptr;
  return FList[static_cast<size_t>(DataToIndex(Data))].get();
}

void TIndependentConfigList::Delete(const WString& AName) {
  void* Data = nullptr;
  if (!FHash.Find(HashKey(AName), Data)) return;
  // Later items move down by one: removing position 1 of 3 puts the item from 2 at 1, while its
  // hash entry still says 2, past the new end.
  FList.erase(FList.begin() + DataToIndex(Data));
  // A rebuilt look-up also finds an earlier item of the same name again.
  Rehash();
  FIsDirty = true;
}

void TIndependentConfigList::Clear() {
  FHash.Clear();
  FList.clear();
}

void TIndependentConfigList::Sort() {
  TM3Array Order;
  // Sorts pointers to the slots of FList, not the items, so FList must not change size until they
  // have been moved out below.
  for (auto& Item : FList) Order.Add(&Item);
  Order.MergeSort([](void* A, void* B) {
    return WideCompareText((*static_cast<std::unique_ptr<TIndependentConfigItem>*>(A))->Name(),
                           (*static_cast<std::unique_ptr<TIndependentConfigItem>*>(B))->Name());
  });
  std::vector<std::unique_ptr<TIndependentConfigItem>> Sorted;
  Sorted.reserve(FList.size());
  for (int32_t I = 0; I < Order.Count(); ++I)
    Sorted.push_back(std::move(*static_cast<std::unique_ptr<TIndependentConfigItem>*>(Order.Get(I))));
  FList = std::move(Sorted);
  Rehash();
}

void TIndependentConfigList::Rehash() {
  FHash.Clear();
  for (int I = 0; I < Count(); ++I) FHash.Add(HashKey(FList[static_cast<size_t>(I)]->Name()), IndexToData(I));
}

void TIndependentConfigList::Assign(const TPersistent& Source) {
  const auto* Src = dynamic_cast<const TIndependentConfigList*>(&Source);
  if (!Src) throw EConvertError(Format(u"Cannot assign a %s to a %s", {Source.ClassName(), ClassName()}));
  // Copying a list to itself would lose everything, since Clear runs before the source is read.
  if (Src == this) return;
  Clear();
  for (const auto& Item : Src->FList) AddNewFrom(*Item);
  Rehash();
}

void TIndependentConfigList::GetCategories(TWideStringList& ACategories) const {
  // Both settings come before the first Add, so that repeated categories are dropped on entry. The
  // caller's list keeps the settings, and an item without a category contributes an empty string.
  ACategories.Duplicates = dupIgnore;
  ACategories.SetSorted(true);
  for (const auto& Item : FList) ACategories.Add(Item->Category());
}

std::unique_ptr<TIndependentConfigItem> TIndependentConfigList::DoNew() {
  return std::make_unique<TIndependentConfigItem>(this);
}

std::unique_ptr<TIndependentConfigItem> TIndependentConfigList::LoadFileDesc(const WString& CfgFileName,
                                                                             TXmlDocument& XML) {
  WString Text;
  if (!KVFileToStr8(CfgFileName, Text, true)) return nullptr;
  // Only the description tag is cut out and parsed, which spares parsing the body. It must start
  // before the first "/>" of the document; otherwise the file counts as having no description and
  // gives null.
  const size_t Start = Text.find(u"<Desc ");
  const size_t FirstClose = Text.find(u"/>");
  if (Start == WString::npos || FirstClose == WString::npos || Start > FirstClose) return nullptr;
  size_t End = DescEnd(Text, Start);
  if (End == WString::npos) End = FirstClose + 2;  // a broken tag, which the parser reports
  XML.FromString(WStringView(Text).substr(Start, End - Start));
  const TXmlNode Root = XML.Root();
  if (!Root.IsElement(u"Desc")) return nullptr;
  std::unique_ptr<TIndependentConfigItem> Item = New();
  Item->LoadFromXML(Root);
  // WriteDesc stores no name in the header, so the file's own name becomes the item's, and
  // LoadFromXML's value is replaced.
  Item->SetName(WideExtractFileNameNoExt(CfgFileName));
  return Item;
}

void TIndependentConfigList::LoadFromFile(const WString& AFileName) {
  if (FIni->LoadFromFile(AFileName)) {
    // Stands before Clear, so an exception here leaves the current items in place.
    CheckReadCount(FIni->Count(), kMaxReadItems, AFileName);
    Clear();
    for (int I = 0; I < FIni->Count(); ++I) {
      std::unique_ptr<TIndependentConfigItem> Item = New();
      Item->LoadFromIni(FIni->GetSections(I));
      Add(std::move(Item));
    }
  } else {
    TXmlDocument XML;
    bool Read = false;
    try {
      Read = XML.FromFile(AFileName, true);
      if (Read) ReadLegacy(XML.Root());
    } catch (const EXmlParseError&) {
      Read = false;
    } catch (const EKVConfigFile&) {
      Read = false;
    }
    if (!Read) ConfigFileLoadError(AFileName);
    // Rewrites the file as text, so that its next load can take the first branch. The items are
    // already in the list, so a failed rewrite raises nothing and the conversion is repeated at
    // that load.
    ItemsToIni();
    FIni->SaveToFile(AFileName);
  }
  // Add has set the flag for each item read, so it is cleared only here.
  FIsDirty = false;
  SetFileName(AFileName);
}

void TIndependentConfigList::ReadLegacy(TXmlNode Root) {
  if (!Root || !RootNodeCheck(Root)) ConfigFileLoadXMLError();
  const auto IsItem = [](const TXmlNode& Node) {
    return Node.IsElement() && AsciiSameText(Node.GetNameAsUnicode(), u"Item");
  };
  CheckReadCount(std::ranges::count_if(Root.Children(), IsItem), kMaxReadItems, Root.GetNameAsUnicode());
  Clear();
  for (const TXmlNode Node : Root.Children()) {
    if (!IsItem(Node)) continue;
    std::unique_ptr<TIndependentConfigItem> Item = New();
    Item->LoadFromXML(Node);
    Add(std::move(Item));
  }
}

void TIndependentConfigList::ItemsToIni() {
  FIni->Clear();
  for (const auto& Item : FList) Item->SaveToIni(FIni->AddSection());
}

void TIndependentConfigList::SaveToFile(const WString& AFileName) {
  ItemsToIni();
  if (!FIni->SaveToFile(AFileName)) ConfigFileSaveError(AFileName);
  SetFileName(AFileName);
}

bool TIndependentConfigList::DoRefreshCache(const WString& Path, const WString& Ext) {
  const std::vector<WString> Files = WideListFiles(Path, Ext);
  if (Files.empty()) {
    Clear();
    return true;
  }
  const bool Complete = DoRefreshCache(Files);
  Sort();
  return Complete;
}

bool TIndependentConfigList::DoRefreshCache(const std::vector<WString>& AFiles) {
  DoClear();
  TXmlDocument XML;
  bool Complete = true;
  for (const WString& FileName : AFiles) {
    std::unique_ptr<TIndependentConfigItem> Item;
    try {
      Item = LoadFileDesc(FileName, XML);
    } catch (const ECipherKeyError&) {
      throw;  // no key for any file: a setting to fix, not one broken file
    } catch (const EKV& E) {
      DbgInfo(Format(u"Left out \"%s\": %s", {FileName, E.Message()}), u"TIndependentConfigList.DoRefreshCache");
      Complete = false;
      continue;
    }
    // Item is null when the file gave no description, so ItemCanAdd has to refuse null: Add
    // asserts an item.
    if (ItemCanAdd(Item.get())) Add(std::move(Item));
  }
  return Complete;
}

// --- TKVCustomConfigList ---

TKVCustomConfigList::~TKVCustomConfigList() = default;

const TClassInfo& TKVCustomConfigList::ClassInfo() const {
  static const TClassInfo Info(u"TKVCustomConfigList", {});
  return Info;
}

void TKVCustomConfigList::Init(TInitKey Key) {
  TIndependentConfigList::Init(Key);
  // The class comes first, since a throwaway file object made from it tells the kind, and the
  // observer needs the kind.
  FCfgFileClass = GetCfgFileClass();
  FCfgFileType = FCfgFileClass()->CfgFileType();
  // User lists get no observer, so OnReload and the forwarding in SetFileName concern system lists
  // only.
  if (!FIsUser)
    FObserver = std::make_unique<TKVCfgFileObserver>([this](void* Sender) { OnReload(Sender); }, FCfgFileType);
}

WString TKVCustomConfigList::GetDefaultFilesPath() const {
  return FIsUser ? InfoMatrix().PathUser() : InfoMatrix().PathSys();
}

void TKVCustomConfigList::Load() {
  const WString FileName = DefaultFileName();
  if (WideFileExists(FileName)) {
    LoadFromFile(FileName);
    return;
  }
  const TWaitScope Wait;
  RefreshCache();
}

void TKVCustomConfigList::RefreshCache() {
  const bool Complete = DoRefreshCache(GetDefaultFilesPath(), GetDefaultFilesExt());
  // An index that lacks a broken file would be read by later calls of Load in place of a scan, and
  // the file would stay missing after its repair; so an incomplete result is kept in memory only.
  if (Complete && Count() > 0) Save();
}

namespace {

// Add takes any item; a list of this class must hold only its own kind.
TKVCustomConfigItem* Typed(TIndependentConfigItem* Item) {
  // Null passes through, which FindByName needs for a name that is not found; only an item of
  // another class trips the assertion.
  auto* Custom = dynamic_cast<TKVCustomConfigItem*>(Item);
  KV_ASSERT(Custom != nullptr || Item == nullptr);
  return Custom;
}

}  // namespace

TKVCustomConfigItem* TKVCustomConfigList::FindByName(const WString& AName) const {
  return Typed(TIndependentConfigList::FindByName(AName));
}

std::unique_ptr<TKVCustomConfigItem> TKVCustomConfigList::New() {
  std::unique_ptr<TIndependentConfigItem> Item = DoNew();
  KV_ASSERT(Typed(Item.get()) != nullptr);
  return std::unique_ptr<TKVCustomConfigItem>(static_cast<TKVCustomConfigItem*>(Item.release()));
}

TKVCustomConfigItem& TKVCustomConfigList::GetItems(int AIndex) const {
  return *Typed(&TIndependentConfigList::GetItems(AIndex));
}

TKVCustomConfigListData& TKVCustomConfigList::InstanceData() const {
  // The class is passed as null so that a list not made by Instance does not register one; this
  // serves as the owner of the data if no class is known for the kind.
  return cfg_list_detail::InstanceData(FCfgFileType, nullptr, this);
}

void TKVCustomConfigList::OnReload(void*) {
  KV_ASSERT(FObserver != nullptr);
  LoadFromFile(FObserver->FileName());
}

std::unique_ptr<TIndependentConfigItem> TKVCustomConfigList::DoNew() {
  return std::make_unique<TKVCustomConfigItem>(this);
}

void TKVCustomConfigList::SetFileName(const WString& FileName) {
  if (FObserver) FObserver->SetFileName(FileName);
}

// --- process-wide lists ---

namespace {

struct TCfgListInstanceRec {
  TKVConfigListClass ListClass = nullptr;
  std::unique_ptr<TKVCustomConfigListData> Data;
  std::unique_ptr<TKVCustomConfigList> Sys;
  std::unique_ptr<TKVCustomConfigList> User;

  TCfgListInstanceRec() = default;
  TCfgListInstanceRec(const TCfgListInstanceRec&) = delete;
  TCfgListInstanceRec& operator=(const TCfgListInstanceRec&) = delete;
  ~TCfgListInstanceRec() { Reset(); }
  // The usage data first, then the system list, then the user list.
  void Reset() {
    // The data was made with a pointer to a list, so it must go while the lists still exist.
    Data.reset();
    Sys.reset();
    User.reset();
    ListClass = nullptr;
  }
};

std::array<TCfgListInstanceRec, kConfigFileTypeCount>& InstanceRecs() {
  static std::array<TCfgListInstanceRec, kConfigFileTypeCount> Recs;
  return Recs;
}

TCfgListInstanceRec& InstanceRec(TKVConfigFileType Kind, TKVConfigListClass ListClass) {
  TCfgListInstanceRec& Rec = InstanceRecs().at(Kind);
  // The first class given for a kind stays until Reset; later ones are ignored, and null registers
  // nothing.
  if (!Rec.ListClass) Rec.ListClass = ListClass;
  return Rec;
}

}  // namespace

TKVCustomConfigList& cfg_list_detail::Instance(TKVConfigFileType Kind, bool AIsUser, TKVConfigListClass ListClass) {
  TCfgListInstanceRec& Rec = InstanceRec(Kind, ListClass);
  std::unique_ptr<TKVCustomConfigList>& List = AIsUser ? Rec.User : Rec.Sys;
  if (!List) {
    List = Rec.ListClass(AIsUser);
    // The list is already stored in the record, so a request for it from within Load returns this
    // object and does not start another.
    List->Load();
  }
  return *List;
}

TKVCustomConfigListData& cfg_list_detail::InstanceData(TKVConfigFileType Kind, TKVConfigListClass ListClass,
                                                       const TKVCustomConfigList* Caller) {
  TCfgListInstanceRec& Rec = InstanceRec(Kind, ListClass);
  if (!Rec.Data) {
    // A list made outside these accessors gives the kind itself.
    const TKVCustomConfigList* Owner = Rec.ListClass ? &Instance(Kind, true, Rec.ListClass) : Caller;
    Rec.Data = std::make_unique<TKVCustomConfigListData>(Owner);
    Rec.Data->Load();
  }
  return *Rec.Data;
}

// References from Instance and InstanceData dangle after this. The registered classes go too, so
// the next request must bring a class to get a list, which is then made and loaded anew.
void ResetConfigLists() {
  for (TCfgListInstanceRec& Rec : InstanceRecs()) Rec.Reset();
}

}  // namespace zv
