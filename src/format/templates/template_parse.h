#pragma once
// Parsing of a style template's literal text, in place and once per template:
// the text between fields becomes text items bound to the field before or after
// them (or to nothing), with the template markup applied.

#include "model/style/style_templates.h"

namespace zv {

// Parses one template. Every text item a parse leaves has Dependences.Auto,
// and a template that holds any such item counts as parsed and is left alone.
// Dependences of the style's own items follow the items they name; one that
// named a text taken apart, or lay outside the template, names none (-1).
// Reports nothing: markup that does not fit is taken as literal text.
void TemplateFieldsParse(TKVStyleTemplateFields& Fields);
// TemplateFieldsParse over every template, in order.
void TemplateFieldsParseTemplates(TKVStyleTemplates& Templates);

}  // namespace zv
