#pragma once
// The writer service's field names and record kinds in the reference model's
// terms, from "TranslatedZVFields.dat" and "TranslatedZVTemplate.dat" in the
// configuration folder (enciphered UTF-8, one TAB-separated pair a line).

#include "core/containers/hash_map.h"
#include "core/runtime/wstring.h"

namespace zv {

// Text to text, keys compared by the simple case fold.
struct TIWStrWStrHashKind {
  using Key = WString;
  using Arg = WStringView;
  using Value = WString;
  static uint32_t HashOf(Arg Name) { return StrHashFolded(Name); }
  static bool SameValue(const Key& A, Arg B) { return SameTextFolded(A, B); }
};
using THashMapIWStrWStr = TCustomHashMap<TIWStrWStrHashKind>;

// Both files: a later line with the same key replaces the earlier value, an
// empty value removes the key, a line with fewer than two cells is skipped and
// cells after the second are ignored. In the fields file a line whose first
// cell is "$--------" opens the section of the record kind in its second cell;
// the key of a field is section, "_" and the service's name.
class TKVTranslatedZVFieldsMap {
 public:
  // Loads both files. A missing file raises EDecodeFileError naming it, one
  // that cannot be deciphered EDecodeFileError from the read.
  TKVTranslatedZVFieldsMap();

  // The reference field of a "kind_field" key, or the key itself.
  WString GetTranslatedField(WStringView AFieldName) const;
  // True when a "kind_field" key maps to a reference field.
  bool HasTranslatedField(WStringView AFieldName) const;
  // The template of a record kind, or the kind itself.
  WString GetTemplateName(WStringView AKind) const;

 private:
  void LoadData();

  THashMapIWStrWStr FFieldMaps{1021};
  THashMapIWStrWStr FTemplateMaps{127};
};

// Made on first use; when loading fails nothing is kept and the next call
// tries again. Safe from any thread.
const TKVTranslatedZVFieldsMap& TranslatedZVFieldsMap();
// Drops the map so that the next use loads it anew (tests).
void ResetTranslatedZVFieldsMap();

}  // namespace zv
