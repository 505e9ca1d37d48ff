#pragma once
// Usage data of configuration files: per kind, the favourite mark, last use and
// use count of each file name, kept in the enciphered XML file "user.dat" of the
// kind's data folder and shared by the kind's system and user lists. Not thread-safe.

#include "core/persist/published.h"
#include "core/runtime/date_core.h"
#include "core/runtime/wstring.h"
#include "core/xml/xml_document.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace zv {

class TCfgFileInfoMatrix;
class TKVCustomConfigList;
class TKVCustomConfigListData;

// The usage of one file.
class TKVCustomConfigItemData : public TPersistent {
 public:
  explicit TKVCustomConfigItemData(TKVCustomConfigListData* AOwner) : FOwner(AOwner) {}
  TKVCustomConfigItemData(const TKVCustomConfigItemData&) = delete;
  TKVCustomConfigItemData& operator=(const TKVCustomConfigItemData&) = delete;
  // The shared entry of every name without one: never favourite, used or
  // changed, whatever is set on it.
  static TKVCustomConfigItemData& Null();
  const TClassInfo& ClassInfo() const override;

  // Favorite, LastUse and UsedCount from another entry; any other source raises EConvertError.
  virtual void Assign(const TPersistent& Source);
  // The attributes "Favorite", "LastUse" and "Used" (not "Name").
  void LoadFromXML(TXmlNode Node);
  void SaveToXML(TXmlNode Node) const;

  // The setters mark the owner changed when the value differs.
  bool Favorite() const { return FFavorite; }
  void SetFavorite(bool Value);
  int32_t UsedCount() const { return FUsedCount; }
  void SetUsedCount(int32_t Value);
  // Zero when never used.
  TDateTime LastUse() const { return FLastUse; }
  void SetLastUse(TDateTime Value);
  bool IsEmpty() const { return FNullData || (!FFavorite && FUsedCount == 0 && FLastUse == 0); }

 private:
  struct TNullTag {};
  explicit TKVCustomConfigItemData(TNullTag) : FNullData(true), FOwner(nullptr) {}
  void Changed();

  bool FFavorite = false;
  bool FNullData = false;
  TKVCustomConfigListData* FOwner;
  int32_t FUsedCount = 0;
  TDateTime FLastUse = 0;
};

// The usage of every file of one kind, by file name without regard to case.
class TKVCustomConfigListData : public TPersistent {
 public:
  // The owner's kind gives the folder of "user.dat"; data without an owner is
  // never read or written.
  explicit TKVCustomConfigListData(const TKVCustomConfigList* AOwner);
  ~TKVCustomConfigListData() override;
  TKVCustomConfigListData(const TKVCustomConfigListData&) = delete;
  TKVCustomConfigListData& operator=(const TKVCustomConfigListData&) = delete;
  const TClassInfo& ClassInfo() const override;

  bool IsDirty() const { return FIsDirty; }
  int Count() const { return static_cast<int>(FList.size()); }
  // The entry of AName, made (in name order) when there is none.
  TKVCustomConfigItemData& Add(const WString& AName);
  void Delete(const WString& AName);
  // The entry of AName, or the null entry.
  TKVCustomConfigItemData& GetItems(const WString& AName) const;
  // The null entry outside 0..Count-1.
  TKVCustomConfigItemData& GetItemFromIndex(int Index) const;
  // The file name of the entry at Index (0..Count-1).
  const WString& GetName(int Index) const;
  void Clear() { FList.clear(); }

  // "user.dat" of the owner's kind when it exists; else the data is cleared.
  void Load();
  // Raises EKVConfigFile "Load config file "<file>" error" for a missing or
  // broken file or a root other than "KVConfigData"; a file that does not
  // decipher raises EDecodeFileError, one of more than kMaxReadItems entries
  // ETooManyItems.
  void LoadFromFile(const WString& AFileName);
  // Into the kind's data folder, made when missing.
  void Save();
  // Empty entries are dropped first; a failed write raises and leaves the data dirty.
  void SaveToFile(const WString& AFileName);
  // Every entry of another usage data; any other source raises EConvertError.
  virtual void Assign(const TPersistent& Source);

 private:
  friend class TKVCustomConfigItemData;
  struct TEntry {
    WString Name;
    std::unique_ptr<TKVCustomConfigItemData> Data;
  };
  // The entry of AName, or where it would be inserted.
  size_t Locate(const WString& AName, bool& Found) const;
  void ReadRoot(TXmlNode Root);

  bool FIsDirty = false;
  std::vector<TEntry> FList;
  const TCfgFileInfoMatrix* FInfoMatrix = nullptr;
  std::unique_ptr<TXmlDocument> FXML;
};

}  // namespace zv
