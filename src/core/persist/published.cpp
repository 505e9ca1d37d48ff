#include "core/persist/published.h"

#include "core/runtime/text.h"

namespace zv {

int IndexOfProp(const std::vector<TPropInfo>& Props, WStringView Name) {
  for (size_t I = 0; I < Props.size(); ++I)
    if (AsciiSameText(Props[I].Name, Name)) return static_cast<int>(I);
  return -1;
}

const TPropInfo* TClassInfo::Find(WStringView Name) const {
  const int I = IndexOfProp(FProps, Name);
  return I < 0 ? nullptr : &FProps[I];
}

const TClassInfo& TPersistent::ClassInfo() const {
  static const TClassInfo Info(u"TPersistent", {});
  return Info;
}

}  // namespace zv
