/*
 * Loads two enciphered tables of tab-separated rows and answers lookups of field and template
 * names. The constructor reads both files through one row parser and fills one map from each.
 * Lookups that find nothing give the name back unchanged, so callers need no separate case for
 * untranslated names. One shared instance is built on first use behind a mutex.
 */
#include "host/writer/translated_zv_fields.h"

#include "core/files/file_io.h"
#include "core/files/paths.h"
#include "core/runtime/format.h"
#include "core/runtime/text.h"

#include <memory>
#include <mutex>

namespace zv {

namespace {

constexpr WStringView kFieldsFile = u"TranslatedZVFields.dat";
constexpr WStringView kTemplateFile = u"TranslatedZVTemplate.dat";
constexpr WStringView kSectionMark = u"$--------";

WString ReadMapFile(WStringView Name) {
  WString Text;
  if (!KVFileToStr8(ConfigPath() + WString(Name), Text, true))
    throw EDecodeFileError(Format(SEDecodeFileErrorFmt, {Name}));
  return Text;
}

// A row with an empty second cell takes back an earlier row of the same key.
void Put(THashMapIWStrWStr& Map, WStringView Key, const WString& Value) {
  if (Value.empty())
    Map.Delete(Key);
  else
    Map.Add(Key, Value);
}

// Calls Pair(first cell, second cell) for each line of Text with two cells or
// more; lines end with CR LF, LF or CR, cells are trimmed.
template <class F>
void ForEachPair(WStringView Text, F&& Pair) {
  while (!Text.empty()) {
    const size_t End = Text.find_first_of(u"\r\n");
    const WStringView Line = Text.substr(0, End);
    if (End == WStringView::npos)
      Text = WStringView();
    else
      Text.remove_prefix(End + (Text.substr(End, 2) == u"\r\n" ? 2 : 1));
    // Lines without a tab, blank ones included, are skipped.
    const size_t Tab = Line.find(u'\t');
    if (Tab == WStringView::npos) continue;
    const WStringView Rest = Line.substr(Tab + 1);
    // Cells past the second are ignored: "a", "b", "c" gives the pair a, b.
    Pair(Trim(Line.substr(0, Tab)), Trim(Rest.substr(0, Rest.find(u'\t'))));
  }
}

struct TMapSlot {
  std::mutex Lock;
  std::unique_ptr<TKVTranslatedZVFieldsMap> Map;
};

TMapSlot& Slot() {
  static TMapSlot S;
  return S;
}

}  // namespace

TKVTranslatedZVFieldsMap::TKVTranslatedZVFieldsMap() { LoadData(); }

void TKVTranslatedZVFieldsMap::LoadData() {
  WString Section;
  ForEachPair(ReadMapFile(kFieldsFile), [&](const WString& Name, const WString& Value) {
    // A mark row sets the prefix for the rows below it. After a mark with the value "Book", the
    // row "Title" is stored as "Book_Title"; rows before the first mark get the key "_Title".
    if (Name == kSectionMark)
      Section = Value;
    else
      Put(FFieldMaps, Section + u"_" + Name, Value);
  });
  ForEachPair(ReadMapFile(kTemplateFile), [&](const WString& Kind, const WString& Template) {
    Put(FTemplateMaps, Kind, Template);
  });
}

WString TKVTranslatedZVFieldsMap::GetTranslatedField(WStringView AFieldName) const {
  WString Field;
  return FFieldMaps.Find(AFieldName, Field) ? Field : WString(AFieldName);
}

// An empty value removes its key, so every key found has a field.
bool TKVTranslatedZVFieldsMap::HasTranslatedField(WStringView AFieldName) const {
  WString Field;
  return FFieldMaps.Find(AFieldName, Field);
}

WString TKVTranslatedZVFieldsMap::GetTemplateName(WStringView AKind) const {
  WString Template;
  return FTemplateMaps.Find(AKind, Template) ? Template : WString(AKind);
}

const TKVTranslatedZVFieldsMap& TranslatedZVFieldsMap() {
  TMapSlot& S = Slot();
  std::lock_guard<std::mutex> Guard(S.Lock);
  // If reading a file throws, the slot stays empty and the next call tries again.
  if (!S.Map) S.Map = std::make_unique<TKVTranslatedZVFieldsMap>();
  return *S.Map;
}

void ResetTranslatedZVFieldsMap() {
  TMapSlot& S = Slot();
  // The lock covers the slot only; a reference handed out earlier is invalid once the map is
  // reset.
  std::lock_guard<std::mutex> Guard(S.Lock);
  S.Map.reset();
}

}  // namespace zv
