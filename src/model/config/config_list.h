#pragma once
// Lists of the configuration files of one folder: one description item per file,
// cached in the folder's "index.dat" (enciphered "[Item]" sections of key=value
// lines) and rebuilt by scanning the folder when the index is missing; per kind
// one process-wide system list and user list made on first use. Lists are made
// with Create<T>() (core/runtime/two_phase.h). Not thread-safe.

#include "core/containers/hash_map.h"
#include "core/persist/published.h"
#include "core/runtime/date_core.h"
#include "core/runtime/exceptions.h"
#include "core/runtime/string_list.h"
#include "core/runtime/two_phase.h"
#include "core/runtime/wstring.h"
#include "core/xml/xml_document.h"
#include "model/config/cfg_file_info_matrix.h"
#include "model/config/cfg_file_observer.h"
#include "model/config/config_file.h"
#include "model/kv_consts.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace zv {

class TIndependentConfigList;
class TKVCustomConfigList;
class TKVCustomConfigListData;

// A configuration-file class as a value: makes a new object of that class.
using TKVConfigFileClass = std::unique_ptr<TKVCustomConfigFile> (*)();
template <class T>
std::unique_ptr<TKVCustomConfigFile> NewConfigFile() {
  return Create<T>();
}

// The description of one file, as its "Desc" element or its index section holds it.
class TIndependentConfigItem : public TPersistent {
 public:
  explicit TIndependentConfigItem(TIndependentConfigList* AOwner) : FOwner(AOwner) {}
  TIndependentConfigItem(const TIndependentConfigItem&) = delete;
  TIndependentConfigItem& operator=(const TIndependentConfigItem&) = delete;
  const TClassInfo& ClassInfo() const override;

  // Every field but the owner, from another item; any other source raises EConvertError.
  virtual void Assign(const TPersistent& Source);
  // The attributes of a "Desc" element or of a legacy index item; dates that
  // are not dates become the current time, a version that is no number 200.
  void LoadFromXML(TXmlNode Node);
  // The key=value lines of an index section (keys without regard to case).
  void LoadFromIni(const TWideStringList& Section);
  // Appends the item's index lines; a CR or LF in a value is written as a
  // blank, so no value can break the line format.
  void SaveToIni(TWideStringList& Section) const;
  // Callers rehash their list.
  void SetName(const WString& AName) { FName = AName; }
  void Synchronize(const TIndependentConfigFile& CfgFile);

  TIndependentConfigList* Owner() const { return FOwner; }
  bool IsGroupHeader() const { return FIsGroupHeader; }
  void SetIsGroupHeader(bool Value) { FIsGroupHeader = Value; }
  const WString& Category() const { return FCategory; }
  const WString& Creator() const { return FCreator; }
  const WString& Data() const { return FData; }
  TDateTime DateCreated() const { return FDateCreated; }
  TDateTime DateModified() const { return FDateModified; }
  const WString& Name() const { return FName; }
  const WString& Source() const { return FSource; }
  const WString& Title() const { return FTitle; }
  void SetTitle(const WString& Value) { FTitle = Value; }
  int32_t Version() const { return FVersion; }
  const WString& Subject() const { return FSubject; }
  void SetSubject(const WString& Value) { FSubject = Value; }

 private:
  friend class TIndependentConfigList;

  TIndependentConfigList* FOwner;
  bool FIsGroupHeader = false;
  WString FCategory;
  WString FCreator;
  WString FData;
  TDateTime FDateCreated = 0;
  TDateTime FDateModified = 0;
  WString FName;
  WString FSource;
  WString FTitle;
  int32_t FVersion = 200;
  WString FSubject;
};

// An item of a list of one kind: a loaded file of its own and the usage data of its name.
class TKVCustomConfigItem : public TIndependentConfigItem {
 public:
  // The owner must be absent or a TKVCustomConfigList.
  explicit TKVCustomConfigItem(TIndependentConfigList* AOwner);
  const TClassInfo& ClassInfo() const override;

  // Null without an owner, or when the owner is a list of another class.
  TKVCustomConfigList* Owner() const;
  TKVCustomConfigFile* CfgFile() const { return FCfgFile.get(); }
  void SetCfgFile(std::unique_ptr<TKVCustomConfigFile> Value) { FCfgFile = std::move(Value); }

  // The usage entry of the item's name; false, zero and 0 without an owner or
  // entry. Setting creates the entry and does not save.
  bool Favorite() const;
  void SetFavorite(bool Value);
  TDateTime LastUse() const;
  void SetLastUse(TDateTime Value);
  int32_t UsedCount() const;
  void SetUsedCount(int32_t Value);

 private:
  std::unique_ptr<TKVCustomConfigFile> FCfgFile;
};

// The index text as sections of key=value lines.
class TKVConfigListMemIni {
 public:
  int Count() const { return static_cast<int>(FSections.size()); }
  TWideStringList& GetSections(int Index) const;
  void Clear() { FSections.clear(); }
  TWideStringList& AddSection();
  // True when the file exists and holds the text form, which is then parsed.
  // A file that does not decipher raises EDecodeFileError.
  bool LoadFromFile(const WString& FileName);
  bool SaveToFile(const WString& FileName) const;
  // The text form: empty, or beginning with "[".
  static bool IsTextForm(WStringView Content);
  // Lines end at CR LF, LF or CR and are trimmed; blank lines and ";" lines
  // are skipped, "[...]" opens a section, lines before the first are dropped.
  void LoadFromString(WStringView Content);
  // "[Item]" CR LF, each line with LF, then CR LF, per section.
  WString SaveToString() const;

 private:
  std::vector<std::unique_ptr<TWideStringList>> FSections;
};

// An ordered list of items with a look-up by name without regard to case.
class TIndependentConfigList : public TPersistent {
 public:
  explicit TIndependentConfigList(TInitKey);
  ~TIndependentConfigList() override;
  TIndependentConfigList(const TIndependentConfigList&) = delete;
  TIndependentConfigList& operator=(const TIndependentConfigList&) = delete;
  virtual void Init(TInitKey) {}
  const TClassInfo& ClassInfo() const override;

  bool IsDirty() const { return FIsDirty; }
  void SetIsDirty(bool Value) { FIsDirty = Value; }
  int Count() const { return static_cast<int>(FList.size()); }
  // An index out of range breaks an assertion.
  TIndependentConfigItem& GetItems(int AIndex) const;
  // Replaces (and frees) the item at AIndex; the look-up is not updated.
  void SetItems(int AIndex, std::unique_ptr<TIndependentConfigItem> Value);
  // Appends without ItemCanAdd; of two items with one name the look-up finds the later.
  TIndependentConfigItem& Add(std::unique_ptr<TIndependentConfigItem> AItem);
  // A new item of the list's class, not added.
  std::unique_ptr<TIndependentConfigItem> New() { return DoNew(); }
  TIndependentConfigItem& AddNewFrom(const TIndependentConfigItem& AItem);
  TIndependentConfigItem* FindByName(const WString& AName) const;
  // Removes and frees the item FindByName finds; nothing when there is none.
  void Delete(const WString& AName);
  void Delete(const TIndependentConfigItem& AItem) { Delete(WString(AItem.Name())); }
  void Clear();
  // By name without regard to case, equal names keeping their order.
  void Sort();
  void Rehash();
  // Every item of another list, copied; any other source raises EConvertError.
  virtual void Assign(const TPersistent& Source);
  // Adds every item's category (empty ones too), the list made sorted without duplicates.
  void GetCategories(TWideStringList& ACategories) const;

  // The item described by the file's "Desc" element, or null when the file is
  // missing or holds none before its first "/>". A file that does not decipher
  // raises EDecodeFileError, a broken description EXmlParseError.
  std::unique_ptr<TIndependentConfigItem> LoadFileDesc(const WString& CfgFileName, TXmlDocument& XML);
  // Reads an index in the text form, or a legacy XML index, which is then
  // rewritten in the text form. Raises EKVConfigFile "Load config file "<file>"
  // error" for a missing file or one in neither form, and ETooManyItems,
  // keeping the items, for more than kMaxReadItems.
  void LoadFromFile(const WString& AFileName);
  void SaveToFile(const WString& AFileName);
  // The files of Path ending in Ext, sorted; a missing folder or one without
  // such files empties the list. A file that cannot be read is left out and
  // logged, and the scan goes on: the result is then false.
  bool DoRefreshCache(const WString& Path, const WString& Ext);
  bool DoRefreshCache(const std::vector<WString>& AFiles);

 protected:
  virtual void DoClear() { Clear(); }
  virtual bool ItemCanAdd(const TIndependentConfigItem* AItem) { return AItem != nullptr; }
  virtual std::unique_ptr<TIndependentConfigItem> DoNew();
  virtual bool RootNodeCheck(TXmlNode) const { return true; }
  // Called after every read or write of an index.
  virtual void SetFileName(const WString&) {}

 private:
  void ReadLegacy(TXmlNode Root);
  void ItemsToIni();

  bool FIsDirty = false;
  THashMapWStr FHash;
  std::unique_ptr<TKVConfigListMemIni> FIni;
  std::vector<std::unique_ptr<TIndependentConfigItem>> FList;
};

// The list of one folder, system or user, of one kind of configuration file.
class TKVCustomConfigList : public TIndependentConfigList {
 public:
  TKVCustomConfigList(TInitKey Key, bool AIsUser) : TIndependentConfigList(Key), FIsUser(AIsUser) {}
  ~TKVCustomConfigList() override;
  // Takes the file class and kind; the system list watches its index.
  void Init(TInitKey Key) override;
  const TClassInfo& ClassInfo() const override;

  TKVConfigFileClass CfgFileClass() const { return FCfgFileClass; }
  TKVConfigFileType CfgFileType() const { return FCfgFileType; }
  const TCfgFileInfoMatrix& InfoMatrix() const { return CfgFileInfoMatrix(FCfgFileType); }
  bool IsUser() const { return FIsUser; }
  // Null for a user list.
  const TKVCfgFileObserver* Observer() const { return FObserver.get(); }

  WString DefaultFileName() const { return GetDefaultFilesPath() + u"index.dat"; }
  WString GetDefaultFilesPath() const;
  WString GetDefaultFilesExt() const { return InfoMatrix().FileExt(); }
  // Reads the index, or scans the folder (with the wait cursor) when there is none.
  void Load();
  // Scans the folder; the index is written when the scan listed something and
  // read every file, so a file that failed is looked for again at the next start.
  void RefreshCache();
  void Save() { SaveToFile(DefaultFileName()); }

  // Typed views; an item of another class in the list breaks an assertion.
  TKVCustomConfigItem* FindByName(const WString& AName) const;
  std::unique_ptr<TKVCustomConfigItem> New();
  TKVCustomConfigItem& GetItems(int AIndex) const;
  // The usage data of the list's kind, made and loaded on first use.
  TKVCustomConfigListData& InstanceData() const;
  // The observer's callback: reads the index again.
  void OnReload(void* Sender);

 protected:
  virtual TKVConfigFileClass GetCfgFileClass() const { return &NewConfigFile<TKVCustomConfigFile>; }
  virtual WString GetRootNodeName() const { return u"KVConfigList"; }
  std::unique_ptr<TIndependentConfigItem> DoNew() override;
  bool RootNodeCheck(TXmlNode Root) const override { return Root.GetNameAsUnicode() == GetRootNodeName(); }
  void SetFileName(const WString& FileName) override;

 private:
  TKVConfigFileClass FCfgFileClass = nullptr;
  TKVConfigFileType FCfgFileType = cftUnknown;
  bool FIsUser;
  std::unique_ptr<TKVCfgFileObserver> FObserver;
};

// A list class as a value: makes a new list of that class.
using TKVConfigListClass = std::unique_ptr<TKVCustomConfigList> (*)(bool AIsUser);
template <class T>
std::unique_ptr<TKVCustomConfigList> NewConfigList(bool AIsUser) {
  return Create<T>(AIsUser);
}

namespace cfg_list_detail {
// The process-wide list of a kind, made with ListClass and loaded on first use
// (stored before it is loaded, so a failed load leaves what was read).
TKVCustomConfigList& Instance(TKVConfigFileType Kind, bool AIsUser, TKVConfigListClass ListClass);
// The usage data of a kind, made on first use with the kind's user list as its
// owner; ListClass may be null when the kind's list class is already known.
TKVCustomConfigListData& InstanceData(TKVConfigFileType Kind, TKVConfigListClass ListClass,
                                      const TKVCustomConfigList* Caller);

template <class T>
TKVConfigFileType KindOf() {
  static const TKVConfigFileType Kind = Create<T>(true)->CfgFileType();
  return Kind;
}

template <class T>
T& As(TKVCustomConfigList& List) {
  T* Typed = dynamic_cast<T*>(&List);
  KV_ASSERT(Typed != nullptr);
  return *Typed;
}
}  // namespace cfg_list_detail

// The system list, the user list and the usage data of T's kind.
template <class T>
T& InstanceSys() {
  return cfg_list_detail::As<T>(cfg_list_detail::Instance(cfg_list_detail::KindOf<T>(), false, &NewConfigList<T>));
}
template <class T>
T& InstanceUser() {
  return cfg_list_detail::As<T>(cfg_list_detail::Instance(cfg_list_detail::KindOf<T>(), true, &NewConfigList<T>));
}
template <class T>
TKVCustomConfigListData& InstanceData() {
  return cfg_list_detail::InstanceData(cfg_list_detail::KindOf<T>(), &NewConfigList<T>, nullptr);
}

// The system item of that name, else the user item: a system file hides a user
// file of the same name.
template <class T>
TKVCustomConfigItem* FindByNameAll(const WString& AName) {
  if (TKVCustomConfigItem* Item = InstanceSys<T>().FindByName(AName)) return Item;
  return InstanceUser<T>().FindByName(AName);
}

// Keeps in ANames the names that exist in either list, ATitles getting their
// titles in the same order, preceded by TitleStub when it is not empty.
template <class T>
void CfgListNamesToTitles(TWideStringList& ANames, TWideStringList& ATitles, const WString& TitleStub) {
  ATitles.Clear();
  for (int I = ANames.Count() - 1; I >= 0; --I) {
    if (const TKVCustomConfigItem* Item = FindByNameAll<T>(ANames.Strings(I)))
      ATitles.Insert(0, Item->Title());
    else
      ANames.Delete(I);
  }
  if (!TitleStub.empty()) ATitles.Insert(0, TitleStub);
}

// Frees every process-wide list and usage data, so the next use makes them anew (tests).
void ResetConfigLists();

}  // namespace zv
