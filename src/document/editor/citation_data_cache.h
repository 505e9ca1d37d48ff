#pragma once
// TKVCitationDataCache: the parsed data of a document's citation fields,
// kept by the data's text across the requests of one document. A citation
// whose data is unchanged is not parsed again; a changed one, whose text
// differs, never finds an entry made from its old text.

#include "core/runtime/wstring.h"
#include "core/xml/xml_document.h"
#include "format/refs/fmt_reference.h"

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace zv {

// One data text parsed: its document and the references of each group in the
// order the citation read them. Only read once cached.
struct TKVCitationData {
  TXmlDocument Doc;
  std::vector<std::unique_ptr<TFmtReferences>> GroupRefs;
};

class TKVCitationDataCache {
 public:
  // Starts a reading of the document's citations: what the last two readings
  // did not use goes, so the cache holds about two documents' worth.
  void BeginReading();
  // The entry of Text, marked used by this reading; null when none.
  TKVCitationData* Find(const WString& Text);
  void Add(const WString& Text, std::unique_ptr<TKVCitationData> Data);
  size_t Count() const { return FEntries.size(); }
  void Clear() { FEntries.clear(); }

 private:
  struct TEntry {
    std::unique_ptr<TKVCitationData> Data;
    uint64_t Reading = 0;
  };
  std::unordered_map<WString, TEntry> FEntries;
  uint64_t FReading = 0;
};

}  // namespace zv
