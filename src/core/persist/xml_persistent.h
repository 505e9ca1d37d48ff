#pragma once
// Object persistence as XML: the published properties of an object written into
// an element, one attribute or one child element per value, values equal to
// their declared default left out, and read back. This is the storage format
// of style definitions and settings files.

#include "core/persist/collection.h"
#include "core/persist/published.h"
#include "core/runtime/exceptions.h"
#include "core/xml/xml_document.h"

#include <cstdint>

namespace zv {

enum TPropsFormat : uint8_t { pfAuto, pfAttributes, pfNodes };
// The texts of the formats in the root's "PropFormat" attribute.
inline constexpr const char16_t* PropFormatValues[3] = {u"auto", u"attr", u"node"};
// What a writer uses when asked for pfAuto.
inline constexpr TPropsFormat DefaultPropFormat = pfNodes;

enum TOutputFormat : uint8_t { ofNone, ofFlat, ofIndent };

class ENativeXMLPersistent : public EKV {
 public:
  using EKV::EKV;
};

// An enumeration identifier or set member that names no value.
class EPropertyConvertError : public EKV {
 public:
  using EKV::EKV;
};

// The root's "PropFormat" ("auto", "attr", "node", letter case ignored); pfNodes
// for a missing root, a missing attribute or any other text.
TPropsFormat GetXMLPropFormat(TXmlDocument& Doc);
// pfAttributes: no attributes; pfNodes: no child elements; pfAuto: false.
bool IsElementEmpty(const TXmlNode& Element, TPropsFormat PropsFormat);
// True for an enumeration property whose value is one of its names.
bool IsValidEnum(const TPropInfo& Prop, int64_t Value);

class TNativeXMLWriter {
 public:
  // Sets "PropFormat" on the root of Doc (pfAuto becomes DefaultPropFormat).
  TNativeXMLWriter(TXmlDocument& Doc, TPropsFormat PropFormat);

  // Into Root itself, or with WriteRoot into a new child named after the
  // class ("o" for a collection item), dropped when CheckIfEmpty finds it empty.
  // A null Root hands the element's content to the document's root element.
  void Write(TPersistent& Instance, TXmlNode Root, bool WriteRoot, bool CheckIfEmpty);
  // One "o" element per item, in list order.
  void WriteCollection(TCollection& Collection, TXmlNode Root);

  // A new document whose root is named after the class of a collection and
  // "data" otherwise: its text, or the file (with the XML declaration).
  static WString SaveXML(TPersistent& Instance, TPropsFormat PropFormat, TOutputFormat OutputFormat);
  static void SaveToFile(TPersistent& Instance, const WString& FileName, TPropsFormat PropFormat,
                         TOutputFormat OutputFormat);

  TPropsFormat PropsFormat() const { return FPropsFormat; }

 private:
  void WriteText(TXmlNode Root, WStringView Name, WStringView Value);
  void WriteProps(TPersistent& Instance, TXmlNode Element);
  void WriteObject(const TPropObject& Object, WStringView Name, TXmlNode Root);
  static void WriteDocument(TPersistent& Instance, TXmlDocument& Doc, TPropsFormat PropFormat,
                            TOutputFormat OutputFormat);

  TXmlDocument& FDoc;
  TPropsFormat FPropsFormat;
};

class TNativeXMLReader {
 public:
  // Raises ENativeXMLPersistent for pfAuto.
  explicit TNativeXMLReader(TPropsFormat PropFormat);

  // From Root itself, or with ReadRoot from Root's first child named after the
  // class; nothing is read when that node is missing. Values missing from a
  // node that exists take their declared defaults. An error ends the read at
  // that property: earlier properties keep their new values.
  void Read(TPersistent& Instance, TXmlNode Root, bool ReadRoot);
  // Removes all items, then adds one per child element named exactly "o".
  // Raises ETooManyItems, keeping the items, for more than the collection's
  // MaxReadCount.
  void ReadCollection(TCollection& Collection, TXmlNode Root);

  // Parses XML, or the file, and reads the object from its root in the root's
  // own format. LoadFromFile answers false, reading nothing, for a missing file.
  static void LoadXML(TPersistent& Instance, WStringView XML);
  static bool LoadFromFile(TPersistent& Instance, const WString& FileName);

  TPropsFormat PropsFormat() const { return FPropsFormat; }

 private:
  bool ReadText(TXmlNode Root, WStringView Name, WString& Value) const;
  void ReadProps(TPersistent& Instance, TXmlNode Node);
  void ReadProperty(TPersistent& Instance, const TPropInfo& Prop, TXmlNode Node);
  void ReadObject(const TPropObject& Object, WStringView Name, TXmlNode Node);
  void ReadLines(TWideStringList& Lines, WStringView Name, TXmlNode Element) const;
  static void ReadDocument(TPersistent& Instance, TXmlDocument& Doc);

  TPropsFormat FPropsFormat;
};

}  // namespace zv
