#include "model/kv_consts.h"

namespace zv {

WStringView CMetaDefaults(TKVCateItemType T) {
  switch (T) {
    case itNote: return u"General";
    case itRef: return u"Generic";
    default: return u"";
  }
}

}  // namespace zv
