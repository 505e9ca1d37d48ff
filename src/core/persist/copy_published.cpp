#include "core/persist/copy_published.h"

#include <algorithm>

namespace zv {

void CopyPublished(const TClassInfo& Info, TPersistent& Target, const TPersistent& Source,
                   std::initializer_list<WStringView> Except, const TClassInfo* Base) {
  for (const TPropInfo& P : Info.Props()) {
    if (std::find(Except.begin(), Except.end(), WStringView(P.Name)) != Except.end()) continue;
    if (Base != nullptr && Base->Find(P.Name) != nullptr) continue;
    KV_ASSERT(P.Copy);
    P.Copy(Target, Source);
  }
}

}  // namespace zv
