/*
 * Supplies one shared empty object of each metadata kind, all built by the first accessor call and
 * handed out by reference from then on.
 */
#include "model/meta/meta_placeholders.h"

#include "model/meta/meta_field_def.h"
#include "model/meta/meta_template.h"

namespace zv {

namespace {
// Made together, on first use, in this order; freed at exit.
struct TMetaPlaceholders {
  std::unique_ptr<TMetaFlagsAdapterUser> FlagsAdapter = TMetaFlagsAdapterUser::MakeReadonly();
  TMetaFieldDef FieldDef{u""};
  TMetaFieldTmpl FieldTmpl{nullptr, u""};
  TMetaFieldDefs Fields{itRef};
  TMetaTemplate Template{nullptr, u""};
  TMetaTemplates Templates{itRef};
};

TMetaPlaceholders& Placeholders() {
  // The members are constructed while this static is being initialised, so none of their
  // constructors may call an accessor below: re-entering the initialisation is undefined.
  static TMetaPlaceholders P;
  return P;
}
}  // namespace

TMetaFlagsAdapter& NullFlagsAdapter() { return *Placeholders().FlagsAdapter; }
const TMetaFieldDef& NullMetaFieldDef() { return Placeholders().FieldDef; }
const TMetaFieldTmpl& NullMetaFieldTmpl() { return Placeholders().FieldTmpl; }
const TMetaFieldDefs& NullMetaFields() { return Placeholders().Fields; }
const TMetaTemplate& NullMetaTemplate() { return Placeholders().Template; }
const TMetaTemplates& NullMetaTemplates() { return Placeholders().Templates; }

}  // namespace zv
