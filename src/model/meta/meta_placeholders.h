#pragma once
// The shared empty answers of every metadata look-up that finds nothing: an
// empty name, string type, all flags. Made on first use, shared, read-only.

namespace zv {

class TMetaFlagsAdapter;
class TMetaFieldDef;
class TMetaFieldTmpl;
class TMetaFieldDefs;
class TMetaTemplate;
class TMetaTemplates;

// Without captions, and read-only so that it stays so.
TMetaFlagsAdapter& NullFlagsAdapter();
const TMetaFieldDef& NullMetaFieldDef();
// No template; Index -1.
const TMetaFieldTmpl& NullMetaFieldTmpl();
// Empty, of itRef.
const TMetaFieldDefs& NullMetaFields();
// No list, no fields, empty name and title, visible.
const TMetaTemplate& NullMetaTemplate();
// Empty, of itRef, without field definitions.
const TMetaTemplates& NullMetaTemplates();

}  // namespace zv
