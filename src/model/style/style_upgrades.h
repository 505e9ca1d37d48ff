#pragma once
// The steps that rewrite an older style definition ("Def" element) in place,
// at the XML level, into the layout of the next version: 200 to 210, 210 to
// 211, 211 to 212 and 212 to 213. Element names are matched exactly.

#include "core/xml/xml_document.h"

namespace zv {

// Each answers true when done. A definition a step cannot handle raises: an
// assertion failure for a missing Layers, References, Bibliography, Citation
// or Layout it needs, EConvertError for a switch that is not an integer.
bool Upgrade200To210(TXmlNode DefinitionNode);
bool Upgrade210To211(TXmlNode DefinitionNode);
bool Upgrade211To212(TXmlNode DefinitionNode);
bool Upgrade212To213(TXmlNode DefinitionNode);

}  // namespace zv
