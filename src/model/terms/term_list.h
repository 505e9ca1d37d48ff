#pragma once
// TCfgTermList: a word list read from a plain-text file in the configuration
// folder (one term per line, encoding detected), kept sorted for look-up without
// regard to case, and reloaded when its file changes. Subclasses name the file
// and are made with Create<T>() (core/runtime/two_phase.h).

#include "core/runtime/string_list.h"
#include "core/runtime/two_phase.h"
#include "core/runtime/wstring.h"
#include "model/config/cfg_file_observer.h"

#include <cstdint>
#include <memory>

namespace zv {

class TCfgTermList {
 public:
  explicit TCfgTermList(TInitKey);
  virtual ~TCfgTermList();
  TCfgTermList(const TCfgTermList&) = delete;
  TCfgTermList& operator=(const TCfgTermList&) = delete;
  // The second phase: takes the subclass's file name and loads the file.
  virtual void Init(TInitKey);

  // Reads ConfigPath + the file name; a missing or unreadable file keeps the
  // terms (and the watch) as they were.
  void Load();
  // The first term equal to Value without regard to case, or -1; a text longer
  // than every term is rejected without a search.
  int32_t IndexOf(const WString& Value) const;
  // False when an equal term is present; else inserts (at the sorted place once
  // loaded) and calls Added with the position.
  bool Add(const WString& Value);
  void Delete(int32_t Index);
  // Empty for a negative index; one at or past Count raises the list's index error.
  WString GetItems(int32_t AIndex) const;
  int32_t GetCount() const { return FList.Count(); }
  int32_t Count() const { return GetCount(); }
  void UpdateMaxLen();
  // UTF-16 little-endian with a byte order mark, a line feed after each term;
  // the file is watched from then on.
  void Save();

  // The observer's callback.
  virtual void OnReload(void* Sender);

 protected:
  virtual void Added(int32_t Index);
  // The file's name within the configuration folder.
  virtual WString GetFileMainName() const = 0;
  // After each successful load, for indexes derived from the terms.
  virtual void Loaded();

  WString FFileMainName;
  TWideStringList FList;
  int32_t FMaxLen = 0;
  std::unique_ptr<TKVCfgFileObserver> FObserver;
};

}  // namespace zv
