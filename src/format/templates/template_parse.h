#pragma once
// Parsing of a style template's literal text, in place and once per template:
// the text between fields becomes text items bound to the field before or after
// them (or to nothing), with the template markup applied.

#include "model/style/style_templates.h"

namespace zv {

// Parses one template. A template that holds any item made by the parser
// (Dependences.Auto) counts as parsed and is left alone. Reports nothing:
// markup that does not fit is taken as literal text.
void TemplateFieldsParse(TKVStyleTemplateFields& Fields);
// TemplateFieldsParse over every template, in order.
void TemplateFieldsParseTemplates(TKVStyleTemplates& Templates);

}  // namespace zv
