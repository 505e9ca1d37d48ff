/*
 * Answers look-ups by whole line or by name from two tables of key to line index. Changed only
 * marks both stale; each look-up first has its own table rebuilt if needed, then searches it with
 * a key folded the same way as the stored ones.
 */
#include "core/containers/hashed_string_list.h"

#include "core/runtime/text.h"

namespace zv {

WString THashedWideStringList::KeyOf(WStringView S) const { return CaseSensitive() ? WString(S) : WideCaseFold(S); }

int THashedWideStringList::Look(const TLookup& L, const WString& Key) {
  const auto It = L.Hash->find(Key);
  return It == L.Hash->end() ? -1 : It->second;
}

int THashedWideStringList::IndexOf(const WString& S) const {
  UpdateValueHash();
  return Look(FValueHash, KeyOf(S));
}

int THashedWideStringList::IndexOfName(const WString& Name) const {
  UpdateNameHash();
  return Look(FNameHash, KeyOf(Name));
}

void THashedWideStringList::Changed() {
  TWideStringList::Changed();
  FValueHash.Valid = false;
  FNameHash.Valid = false;
}

// A change of case sensitivity does not reach Changed, so each table also
// remembers the setting it was built with.
void THashedWideStringList::UpdateValueHash() const {
  if (FValueHash.Valid && FValueHash.BuiltCaseSensitive == CaseSensitive()) return;
  if (!FValueHash.Hash)
    FValueHash.Hash = std::make_unique<THash>(Count());
  else
    FValueHash.Hash->clear();
  // emplace keeps an entry already there, so of the lines "a", "b", "a" the key "a" stays at index
  // 0.
  for (int I = 0; I < Count(); ++I) FValueHash.Hash->emplace(KeyOf(Strings(I)), I);
  FValueHash.Valid = true;
  FValueHash.BuiltCaseSensitive = CaseSensitive();
}

void THashedWideStringList::UpdateNameHash() const {
  if (FNameHash.Valid && FNameHash.BuiltCaseSensitive == CaseSensitive()) return;
  if (!FNameHash.Hash)
    FNameHash.Hash = std::make_unique<THash>(Count());
  else
    FNameHash.Hash->clear();
  for (int I = 0; I < Count(); ++I) {
    const WString& S = Strings(I);
    const size_t P = S.find(u'=');
    // A line without "=" gets no entry, so IndexOfName passes over it; "=x" is filed under the
    // empty name.
    if (P != WString::npos) FNameHash.Hash->emplace(KeyOf(WStringView(S).substr(0, P)), I);
  }
  FNameHash.Valid = true;
  FNameHash.BuiltCaseSensitive = CaseSensitive();
}

}  // namespace zv
