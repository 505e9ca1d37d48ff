/*
 * Parses GUID text through TryStringToGUID, bracing a 36-unit text first; the error message quotes
 * the text as given.
 */
#include "core/text/guid_text.h"

#include "core/runtime/exceptions.h"

namespace zv {

TGUID WideStringToGUID(WStringView Str) {
  TGUID G;
  const bool Ok = Str.size() == 36 ? TryStringToGUID(u"{" + WString(Str) + u"}", G) : TryStringToGUID(Str, G);
  if (!Ok) throw EConvertError(u"'" + WString(Str) + u"' is not a valid GUID value");
  return G;
}

}  // namespace zv
