#pragma once
// Reading helpers of the field-definition files: entries are every child
// element whatever its name; integers fall back to a default.

#include "core/persist/collection.h"
#include "core/runtime/text.h"
#include "core/xml/xml_document.h"

#include <cstdint>
#include <vector>

namespace zv {

// The entries of a list element, every child element; raises ETooManyItems for
// more than any real file holds, before the caller changes anything.
inline std::vector<TXmlNode> Entries(TXmlNode Node) {
  CheckReadCount(Node.ElementCount(), kMaxReadItems, Node.GetNameAsUnicode());
  return Node.ChildElements();
}

// The decimal value of the attribute; Default when it is missing or not a number.
inline int32_t IntAttribute(TXmlNode Node, WStringView Name, int32_t Default) {
  return StrToIntDef(Node.GetAttribute(Name), Default);
}

}  // namespace zv
