#pragma once
// The entry points of object persistence on XML nodes and documents: an
// object's published properties written into or read from a node, and whole
// objects to and from XML text and files.

#include "core/persist/published.h"
#include "core/xml/xml_document.h"

namespace zv {

// In the format of the node's document, whose root gets "PropFormat". With
// WriteRoot the properties go into a new child named after the class,
// dropped when it would be empty; without it into Node itself.
void FromObject(TXmlNode Node, TPersistent& Obj, bool WriteRoot);
// Nothing for a null node. With ReadRoot from Node's child named after the class.
void ToObject(TXmlNode Node, TPersistent& Obj, bool ReadRoot);

// A new document in element format whose root is named RootName (the class
// name when empty); its text without declaration. Always true.
bool ObjectToString(TPersistent& Obj, WString& S, WStringView RootName);
// Reads in element format whatever the document says. False, reading
// nothing, when RootName is not empty and differs from the root's name
// (letter case counts).
bool ObjectFromString(TPersistent& Obj, WStringView S, WStringView RootName);

// ObjectToString written as the whole file; a failed write raises.
bool ObjectToFile(TPersistent& Obj, const WString& FileName, WStringView RootName, bool Encrypt);
// False when the file does not exist; otherwise ObjectFromString of its text.
bool ObjectFromFile(TPersistent& Obj, const WString& FileName, WStringView RootName, bool Decrypt);

}  // namespace zv
