#include "core/xml/xml_readable.h"

#include <cstdint>

namespace zv {

namespace {

// The escapes the library writes in attribute values: markup characters and
// every control character but the tab, so line breaks survive as data.
void AppendAttributeValue(const char* S, std::string& Out) {
  for (; *S; ++S) {
    const auto C = static_cast<uint8_t>(*S);
    switch (C) {
      case '&': Out += "&amp;"; break;
      case '<': Out += "&lt;"; break;
      case '>': Out += "&gt;"; break;
      case '"': Out += "&quot;"; break;
      default:
        if (C < 32 && C != '\t') {
          Out += "&#";
          Out += std::to_string(C);
          Out += ';';
        } else {
          Out += static_cast<char>(C);
        }
    }
  }
}

bool HasElementChild(const pugi::xml_node& Node) {
  for (const pugi::xml_node Child : Node.children())
    if (Child.type() == pugi::node_element) return true;
  return false;
}

void AppendIndent(int Depth, std::string& Out) { Out.append(static_cast<size_t>(Depth) * 2, ' '); }

void AppendLeaf(const pugi::xml_node& Node, int Depth, std::string& Out) {
  AppendIndent(Depth, Out);
  TStringWriter Writer(Out);
  Node.print(Writer, "", kXmlWriteFlags, pugi::encoding_utf8);
  Out += "\r\n";
}

void AppendStartTag(const pugi::xml_node& Node, int Depth, std::string& Out) {
  AppendIndent(Depth, Out);
  Out += '<';
  Out += Node.name();
  for (const pugi::xml_attribute A : Node.attributes()) {
    Out += ' ';
    Out += A.name();
    Out += "=\"";
    AppendAttributeValue(A.value(), Out);
    Out += '"';
  }
  Out += ">\r\n";
}

void AppendEndTag(const pugi::xml_node& Node, int Depth, std::string& Out) {
  AppendIndent(Depth, Out);
  Out += "</";
  Out += Node.name();
  Out += ">\r\n";
}

}  // namespace

// Walks the tree without recursion, so a deeply nested text cannot exhaust the stack.
void WriteReadable(const pugi::xml_node& Document, std::string& Out) {
  pugi::xml_node Node = Document.first_child();
  int Depth = 0;
  while (Node) {
    if (Node.type() == pugi::node_element && HasElementChild(Node)) {
      AppendStartTag(Node, Depth++, Out);
      Node = Node.first_child();
      continue;
    }
    // A leaf (an element with text only, or any other node) stays on one line.
    AppendLeaf(Node, Depth, Out);
    while (!Node.next_sibling() && Node.parent() != Document) {
      Node = Node.parent();
      AppendEndTag(Node, --Depth, Out);
    }
    Node = Node.next_sibling();
  }
}

}  // namespace zv
