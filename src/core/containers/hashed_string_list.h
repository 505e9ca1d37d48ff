#pragma once
// A UTF-16 string list whose IndexOf and IndexOfName are answered from hash
// tables rebuilt on the first look-up after a change.

#include "core/runtime/string_list.h"

#include <memory>
#include <unordered_map>

namespace zv {

// Lines (and names) are expected to be unique; with duplicates the first line wins.
class THashedWideStringList : public TWideStringList {
 public:
  THashedWideStringList() = default;
  THashedWideStringList(const THashedWideStringList& Other) : TWideStringList(Other) {}
  THashedWideStringList& operator=(const THashedWideStringList& Other) {
    TWideStringList::operator=(Other);
    return *this;
  }

  // Without CaseSensitive both look-ups compare by the simple case fold.
  int IndexOf(const WString& S) const override;
  // Names are the text before the first "=", whatever NameValueSeparator is.
  int IndexOfName(const WString& Name) const override;
  // What the tables file S under: S itself when CaseSensitive, else its simple case fold.
  WString KeyOf(WStringView S) const;

 protected:
  void Changed() override;

 private:
  using THash = std::unordered_map<WString, int>;
  struct TLookup {
    std::unique_ptr<THash> Hash;
    bool Valid = false;
    bool BuiltCaseSensitive = false;
  };
  void UpdateValueHash() const;
  void UpdateNameHash() const;
  static int Look(const TLookup& L, const WString& Key);

  // Look-ups rebuild the tables, so they change even a const list.
  mutable TLookup FNameHash, FValueHash;
};

}  // namespace zv
