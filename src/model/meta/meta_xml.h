#pragma once
// Reading helpers of the field-definition files: entries are every child
// element whatever its name; integers fall back to a default.

#include "core/runtime/text.h"
#include "core/xml/xml_document.h"

#include <cstdint>

namespace zv {

template <class Proc>
void ForEachElement(TXmlNode Node, Proc&& Each) {
  for (TXmlNode Child = Node.FirstChild(); Child; Child = Child.NextSibling())
    if (Child.IsElement()) Each(Child);
}

// The decimal value of the attribute; Default when it is missing or not a number.
inline int32_t IntAttribute(TXmlNode Node, WStringView Name, int32_t Default) {
  return StrToIntDef(Node.GetAttribute(Name), Default);
}

}  // namespace zv
