#include "core/persist/restore_defaults.h"

#include "core/persist/collection.h"
#include "core/runtime/string_list.h"

namespace zv {

void RestoreObjectDefaultProperties(TPersistent& Obj) {
  if (auto* Collection = dynamic_cast<TCollection*>(&Obj)) Collection->Clear();
  for (const TPropInfo& P : Obj.ClassInfo().Props()) {
    if (!P.IsStored(Obj)) continue;
    switch (P.Kind) {
      case pkInteger:
      case pkChar:
      case pkBoolean:
      case pkEnumeration:
      case pkSet:
        if (P.GetOrdinal(Obj) != P.Default) P.SetOrdinal(Obj, P.Default);
        break;
      case pkInt64:
        P.SetOrdinal(Obj, 0);
        break;
      case pkFloat:
      case pkDateTime:
        P.SetFloat(Obj, 0);
        break;
      case pkString:
        P.SetString(Obj, WString());
        break;
      case pkObject: {
        const TPropObject Held = P.GetObject(Obj);
        if (Held.Lines != nullptr) Held.Lines->Clear();
        if (Held.Object != nullptr) RestoreObjectDefaultProperties(*Held.Object);
        break;
      }
    }
  }
}

}  // namespace zv
