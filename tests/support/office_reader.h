#pragma once
// An outside reader of produced RTF: LibreOffice headless converts it to flat
// ODF, which the tests query with XPath. LibreOffice exits 0 even for a file
// it cannot read, so only the output file counts.

#include <pugixml.hpp>

#include <string>
#include <vector>

namespace zv::test {

// Writes Rtf into Folder and converts it there, with a private profile under
// Folder; the flat ODF text, or empty when no output file was made.
std::string RtfToFlatOdf(const std::string& Rtf, const std::string& Folder);

// A flat ODF document; names in XPath carry the document's prefixes ("text:span").
class TOdfDocument {
 public:
  explicit TOdfDocument(const std::string& Fodt);
  bool Loaded() const { return FLoaded; }
  std::vector<pugi::xml_node> Select(const std::string& XPath) const;
  // The text of a node and its descendants, "text:s" counted as its blanks.
  static std::string TextOf(pugi::xml_node Node);
  // An attribute of the properties of the automatic style named Name; empty when absent.
  std::string StyleProperty(const std::string& Name, const std::string& Attribute) const;

 private:
  pugi::xml_document FXml;
  bool FLoaded;
};

}  // namespace zv::test
