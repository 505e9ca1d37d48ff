/*
 * Ages parsed citations by a reading counter: adding or finding one stamps it with the current
 * reading.
 */
#include "document/editor/citation_data_cache.h"

#include <utility>

namespace zv {

void TKVCitationDataCache::BeginReading() {
  ++FReading;
  // An entry last used in reading 3 survives the start of reading 6 but not of 7, as 3 + 4 <= 7.
  std::erase_if(FEntries, [this](const auto& Entry) { return Entry.second.Reading + kReadings <= FReading; });
}

TKVCitationData* TKVCitationDataCache::Find(const WString& Text) {
  const auto It = FEntries.find(Text);
  if (It == FEntries.end()) return nullptr;
  It->second.Reading = FReading;
  return It->second.Data.get();
}

void TKVCitationDataCache::Add(const WString& Text, std::unique_ptr<TKVCitationData> Data) {
  FEntries.insert_or_assign(Text, TEntry{std::move(Data), FReading});
}

}  // namespace zv
