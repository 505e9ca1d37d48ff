/*
 * Looks up which field holds the translation of another, using pairs read from a file in the
 * configuration folder. TranslatedFieldsMap builds the one shared map on first use, and
 * ResetTranslatedFieldsMap destroys it, so references obtained earlier must not be used after a
 * reset. Stored lines use a comma, which loading turns into the equals sign that the string list
 * splits names and values at.
 */
#include "format/text/translated_fields.h"

#include "core/files/file_io.h"
#include "core/files/file_utils.h"
#include "core/files/paths.h"
#include "core/runtime/format.h"
#include "core/runtime/text.h"

#include <memory>

namespace zv {

namespace {

constexpr WStringView kFileName = u"TranslatedFieldsDef.dat";

// "_journal" takes its translation from "_tertiary_title", as the shipped maps always did.
constexpr WStringView kDefaultPairs =
    u"author,_translated_author\r\n"
    u"title,_translated_title\r\n"
    u"_journal,_tertiary_title\r\n"
    u"_place_published,_translated_place_published\r\n"
    u"_publisher,_translated_publisher\r\n"
    u"_tertiary_author,_translated_tertiary_author\r\n"
    u"_tertiary_title,_translated_tertiary_title\r\n"
    u"_secondary_title,_translated_secondary_title\r\n"
    u"_secondary_author,_translated_secondary_author";

std::unique_ptr<TKVTranslatedFieldsMap>& Instance() {
  static std::unique_ptr<TKVTranslatedFieldsMap> Map;
  return Map;
}

}  // namespace

TKVTranslatedFieldsMap::TKVTranslatedFieldsMap() { LoadData(); }

void TKVTranslatedFieldsMap::LoadData() {
  const WString FileName = ConfigPath() + WString(kFileName);
  // Defaults are written and then read back like any other file, so the first run and later ones
  // go through the same decoding.
  if (!WideFileExists(FileName)) KVStrToFileW(FileName, kDefaultPairs, true);
  WString Text;
  if (!KVFileToStrW(FileName, Text, true)) throw EDecodeFileError(Format(SEDecodeFileErrorFmt, {kFileName}));
  FFieldMaps.SetText(ReplaceAll(Text, u",", u"="));
}

WString TKVTranslatedFieldsMap::GetTranslatedField(const WString& AFieldName) const {
  return FFieldMaps.Values(AFieldName);
}

bool TKVTranslatedFieldsMap::IsTranslatedField(WStringView AFieldName) const {
  // The list is keyed by source field, so finding a translated name takes a scan of the values.
  for (int I = 0; I < FFieldMaps.Count(); ++I)
    if (FFieldMaps.ValueFromIndex(I) == AFieldName) return true;
  return false;
}

TKVTranslatedFieldsMap& TranslatedFieldsMap() {
  std::unique_ptr<TKVTranslatedFieldsMap>& Map = Instance();
  if (!Map) Map = std::make_unique<TKVTranslatedFieldsMap>();
  return *Map;
}

void ResetTranslatedFieldsMap() { Instance().reset(); }

}  // namespace zv
