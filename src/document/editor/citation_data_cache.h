#pragma once
// TKVCitationDataCache: the parsed data of a document's citation fields,
// kept by the data's text across the requests of one document. A citation
// whose data is unchanged is not parsed again; a changed one, whose text
// differs, never finds an entry made from its old text.

#include "core/runtime/wstring.h"
#include "format/refs/fmt_reference.h"

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace zv {

// One data text as a citation read it: whether its root was the citation's
// kind, the root's secondary-templates option, and each group's prefix,
// suffix and references in the order read. Only read once cached; the parsed
// XML itself is not kept, its pages would cost far more than the text.
struct TKVCitationData {
  struct TGroup {
    WString Prefix, Suffix;
    std::unique_ptr<TFmtReferences> References;
  };
  bool Read = false;
  bool SecondaryTemplates = false;
  std::vector<TGroup> Groups;
};

class TKVCitationDataCache {
 public:
  // A step that formats reads the document twice (a refresh, then the
  // format), and the next command's snapshot holds the texts the last
  // reading wrote: what the last four readings did not use goes.
  static constexpr uint64_t kReadings = 4;

  // Starts a reading of the document's citations.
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
