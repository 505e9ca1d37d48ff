#pragma once
// The list of date format texts kept in "DateFmt.dat" in the configuration
// folder (enciphered UTF-8, one format per line).

#include "core/runtime/string_list.h"
#include "core/runtime/wstring.h"

namespace zv {

class TKVStyleDateFormats {
 public:
  // Loads the list.
  TKVStyleDateFormats();
  // Replaces the list by the file's lines; a missing file shows the
  // broken-configuration error box and leaves the list as it was.
  void Reload();
  int Count() const { return FList.Count(); }
  // Both assert 0 <= Index < Count.
  WString Items(int Index) const;
  void SetItems(int Index, const WString& Value);

 private:
  TWideStringList FList;
};

}  // namespace zv
