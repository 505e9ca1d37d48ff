#pragma once
// Journal lists: every journal with its full title and three abbreviations,
// found by any of its names without regard to letter case. The system list
// "JournalListNew.dat" and the user list "JournalListUser.dat" (searched first,
// the only one saved) are reloaded when their files change. Not thread-safe.

#include "core/containers/hash_map.h"
#include "core/containers/wide_string_buffer.h"
#include "core/runtime/exceptions.h"
#include "core/runtime/wstring.h"
#include "model/config/cfg_file_observer.h"

#include <array>
#include <memory>
#include <vector>

namespace zv {

// "Journal %s duplicated: %s": the part ("Full name", "Abbreviation 1" ...) and the name.
class EJournalDuplicated : public EKV {
 public:
  using EKV::EKV;
};

// "Filename for journal data not assigned!"
class EJournalFileNoAssigned : public EKV {
 public:
  using EKV::EKV;
};

// The fields of a journal, in the order of a line of a list file.
enum TJournalField : uint8_t {
  jfFullName,
  jfAbbrev1,
  jfAbbrev2,
  jfAbbrev3,
  jfCategories,
  jfComment,
  jfImpactFactor,
  jfIndexingBy,
  jfIssn,
  jfTransName
};
constexpr int kJournalFieldCount = jfTransName + 1;

class TJournalManager;

class TJournalItem {
 public:
  explicit TJournalItem(WStringView AFullName = WStringView());
  TJournalItem(const TJournalItem&) = delete;
  TJournalItem& operator=(const TJournalItem&) = delete;

  const WString& Get(TJournalField AField) const { return FFields[AField]; }
  // Tabs and line breaks are stored as blanks, so no value can break a line of
  // the list file. In a list, a new full name or abbreviation that another
  // journal of the list has as any name raises EJournalDuplicated and changes
  // nothing; the full name must not be empty (EAssertionFailed).
  void Set(TJournalField AField, WStringView Value);

  const WString& FullName() const { return FFields[jfFullName]; }
  // Index 1 to 3.
  const WString& Abbrev(int Index) const;
  // The list that holds the journal; null outside a list.
  TJournalManager* Owner() const { return FOwner; }
  // Moves the journal, not freed, from its list to the end of AOwner. Raises
  // EJournalDuplicated, changing nothing, when AOwner holds its full name or
  // an abbreviation as any name; EAssertionFailed for a journal in no list
  // (AddJournal puts one in).
  void SetOwner(TJournalManager& AOwner);

  // Fills the nine fields after the full name from the rest of a line after
  // the full name's tab, without the list's checks; true when any is not empty.
  bool LoadFromString(WStringView ARest);
  // The journal's line: every field followed by a tab, then CR LF.
  void SaveToString(TWideStringBuffer& StrBuff) const;

  // Abbrev with a period after each word that begins a longer word of the full
  // name, the words matched in order; Abbrev itself when no word matches.
  WString GetAbbrevWithPeriod(WStringView AAbbrev) const;

 private:
  friend class TJournalManager;

  std::array<WString, kJournalFieldCount> FFields;
  TJournalManager* FOwner = nullptr;
};

// The empty journal that look-ups answer when they find nothing.
const TJournalItem& NullJournalItem();

// One list file: the journals in order, indexed by full name and by abbreviation.
class TJournalManager {
 public:
  TJournalManager();
  TJournalManager(const TJournalManager&) = delete;
  TJournalManager& operator=(const TJournalManager&) = delete;

  // Remembers the file; an existing file replaces the list and is watched from
  // then on, a missing one leaves the list as it is. A file that cannot be
  // deciphered is read as plain text. Raises ECipherKeyError without a key,
  // keeping the list.
  void LoadFromFile(const WString& AFileName);
  // Adds one journal per line; a line whose full name is in the list is dropped.
  void LoadFromString(WStringView AData);
  WString SaveToString() const;
  // Writes the list enciphered; the file becomes the list's file and is watched.
  void SaveToFile(const WString& AFileName);
  // Writes the list enciphered without changing the list's file.
  void ExportToFile(const WString& AFileName) const;
  // Raises EJournalFileNoAssigned when the list has no file.
  void Save();
  const WString& FileName() const { return FFileName; }

  // The journal must have a full name that the list does not hold (else
  // EAssertionFailed). An abbreviation already indexed for another journal now
  // finds this one.
  TJournalItem& AddJournal(std::unique_ptr<TJournalItem> AJournal);
  // An index outside the list is ignored.
  void Delete(int Index);
  void DeleteJournal(const TJournalItem& AJournal);
  void Clear();

  // By full name, else by abbreviation; NullJournalItem when neither.
  const TJournalItem& GetJournalByAnyName(WStringView AJnlName) const;
  const TJournalItem& GetJournalByFullName(WStringView AFullName) const;
  // NullJournalItem outside the list.
  const TJournalItem& GetJournalFromIndex(int Index) const;
  int Count() const { return static_cast<int>(FJournals.size()); }

 private:
  friend class TJournalItem;

  int IndexOf(const TJournalItem& AJournal) const;
  // Takes the journal out of the list and both indexes and hands it over.
  std::unique_ptr<TJournalItem> Extract(int Index);
  TJournalItem* FindFull(WStringView AName) const;
  TJournalItem* FindAbbrev(WStringView AName) const;
  // Raises EJournalDuplicated when a journal other than AJournal has AName as any name.
  void CheckNameFree(const TJournalItem& AJournal, TJournalField AField, WStringView AName) const;
  void Unindex(THashMapIWStr& AHash, const WString& AName, const TJournalItem* AJournal);
  void OnReload(void* Sender);

  std::vector<std::unique_ptr<TJournalItem>> FJournals;
  THashMapIWStr FHashFull;
  THashMapIWStr FHashAbbr;
  WString FFileName;
  TKVCfgFileObserver FObserver;
};

// The system list and the user list, the user list searched first.
class TJournalManagerCombined {
 public:
  // The system list from ConfigPath + "JournalListNew.dat", then the user list
  // from ConfigPath + "JournalListUser.dat".
  void Load();
  // The user list's journal when it has one, else the system list's answer;
  // both lists are searched by every name.
  const TJournalItem& GetJournalByAnyName(WStringView AJnlName) const;
  bool GetUserJournal(WStringView AJnlName) const;
  TJournalItem& AddJournal(std::unique_ptr<TJournalItem> AJournal) { return FUser.AddJournal(std::move(AJournal)); }
  void DeleteJournal(const TJournalItem& AJournal) { FUser.DeleteJournal(AJournal); }
  // The user list to ConfigPath + "JournalListUser.dat".
  void Save();

  TJournalManager& JournalManagerSys() { return FSys; }
  TJournalManager& JournalManagerUser() { return FUser; }

 private:
  TJournalManager FSys;
  TJournalManager FUser;
};

// Made and loaded on first use; when loading fails nothing is kept, so the next call tries again.
TJournalManagerCombined& JournalManager();
// Drops the lists so that the next use loads them anew (tests).
void ResetJournalManager();

}  // namespace zv
