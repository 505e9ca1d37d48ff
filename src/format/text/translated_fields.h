#pragma once
// Which field of a reference holds the translation of another ("title" and
// "_translated_title"), from "TranslatedFieldsDef.dat" in the configuration
// folder; the file is written with the default pairs when missing.

#include "core/runtime/string_list.h"
#include "core/runtime/wstring.h"

namespace zv {

class TKVTranslatedFieldsMap {
 public:
  // Loads the file, writing the defaults first when it is missing. Raises
  // EDecodeFileError for a file that cannot be deciphered or read back, and
  // ECipherKeyError without a key.
  TKVTranslatedFieldsMap();

  // The translated field of AFieldName (letter case aside), or empty.
  WString GetTranslatedField(const WString& AFieldName) const;
  bool HasTranslatedField(const WString& AFieldName) const { return !GetTranslatedField(AFieldName).empty(); }
  // AFieldName is, exactly, the translated field of some pair.
  bool IsTranslatedField(WStringView AFieldName) const;

 private:
  void LoadData();

  // "field=translated field" lines.
  TWideStringList FFieldMaps;
};

// Made on first use; when loading fails nothing is kept, so the next call tries again.
TKVTranslatedFieldsMap& TranslatedFieldsMap();
// Drops the map so that the next use loads it anew (tests).
void ResetTranslatedFieldsMap();

}  // namespace zv
