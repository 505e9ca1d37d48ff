#pragma once
// XML documents and nodes over pugixml with UTF-16 names, texts and attributes:
// one root element, case-insensitive look-up of child elements and attributes
// (first match), compact and readable layouts, binary content, in-place edits.
// Names and texts cross in the system's own UTF-8, so surrogate pairs survive.
// A document and its nodes must not be used by two threads at once.

#include "core/runtime/exceptions.h"
#include "core/runtime/wstring.h"

#include <pugixml.hpp>

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace zv {

class TXmlDocument;
class TXmlNode;
class TXmlAttribute;

// A node's children or attributes in document order, in pugixml's manner: a
// range for a for loop or the range algorithms, valid while they stay in place.
template <class TItem, class TNativeIterator>
class TXmlRange {
 public:
  class iterator {
   public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = TItem;
    using difference_type = std::ptrdiff_t;
    using pointer = void;
    using reference = TItem;

    iterator() = default;
    iterator(TNativeIterator It, TXmlDocument* Doc) : FIt(It), FDoc(Doc) {}
    TItem operator*() const {
      if constexpr (std::is_same_v<TItem, TXmlNode>)
        return TItem(*FIt, FDoc);
      else
        return TItem(*FIt);
    }
    iterator& operator++() {
      ++FIt;
      return *this;
    }
    iterator operator++(int) {
      const iterator Old = *this;
      ++FIt;
      return Old;
    }
    bool operator==(const iterator& Other) const { return FIt == Other.FIt; }

   private:
    TNativeIterator FIt;
    TXmlDocument* FDoc = nullptr;
  };

  TXmlRange(pugi::xml_object_range<TNativeIterator> Native, TXmlDocument* Doc)
      : FBegin(Native.begin(), Doc), FEnd(Native.end(), Doc) {}
  iterator begin() const { return FBegin; }
  iterator end() const { return FEnd; }

 private:
  iterator FBegin, FEnd;
};

using TXmlChildren = TXmlRange<TXmlNode, pugi::xml_node_iterator>;
using TXmlAttributes = TXmlRange<TXmlAttribute, pugi::xml_attribute_iterator>;

// A handle to an attribute of an element, valid while the attribute is in the document.
class TXmlAttribute {
 public:
  TXmlAttribute() = default;
  explicit TXmlAttribute(pugi::xml_attribute Attr) : FAttr(Attr) {}

  explicit operator bool() const { return static_cast<bool>(FAttr); }
  WString Name() const;
  // Markup references resolved.
  WString Value() const;

 private:
  pugi::xml_attribute FAttr;
};

// Text that is not well-formed XML; the document keeps what it held.
class EXmlParseError : public EKV {
 public:
  using EKV::EKV;
};

enum TXmlLayout : uint8_t { xlCompact, xlReadable };
enum TXmlBinaryEncoding : uint8_t { xbeHex, xbeBase64 };

// A handle to a node of a TXmlDocument, valid while the node is in the document.
// A null handle answers empty values and has no children.
class TXmlNode {
 public:
  TXmlNode() = default;
  TXmlNode(pugi::xml_node Node, TXmlDocument* Doc) : FNode(Node), FDoc(Doc) {}

  bool Assigned() const { return static_cast<bool>(FNode); }
  explicit operator bool() const { return Assigned(); }
  bool operator==(const TXmlNode& Other) const { return FNode == Other.FNode; }
  TXmlDocument& Document() const;
  // The library's node, for walks the wrapper does not offer.
  pugi::xml_node Native() const { return FNode; }

  // An ordinary element (not text, comment, declaration or other special node).
  bool IsElement() const { return FNode.type() == pugi::node_element; }
  // An element whose name is exactly NodeName (letter case counts).
  bool IsElement(WStringView NodeName) const;
  WString GetNameAsUnicode() const;
  void SetNameAsUnicode(WStringView Value);
  // The element's text (its first text or character-data child).
  WString GetValueAsUnicode() const;
  void SetValueAsUnicode(WStringView Value);

  // The attributes in document order; a loop over them walks the list once.
  TXmlAttributes Attributes() const;
  int AttributeCount() const;
  // Appends; an attribute of the same name is never replaced.
  void AddAttribute(WStringView AttrName, WStringView AttrValue);
  void AddAttribute(WStringView AttrName, int64_t AttrValue);
  // Name look-ups ignore letter case and take the first match.
  WString GetAttribute(WStringView AttrName) const;
  // Empty past the last attribute; a negative index breaks an assertion.
  WString GetAttribute(int AttrIndex) const;
  bool HasAttribute(WStringView AttrName, int& AttrIndex) const;
  bool HasAttribute(WStringView AttrName) const;
  // Sets the first attribute of that name, adding it when absent.
  void SetAttribute(WStringView AttrName, WStringView AttrValue);
  WString GetAttributeNameAsUnicode(int Index) const;
  void SetAttributeNameAsUnicode(int Index, WStringView Value);

  // Child nodes of every type, in document order; a loop over them walks the list once.
  TXmlChildren Children() const;
  int NodeCount() const;
  TXmlNode Nodes(int Index) const;
  TXmlNode FirstChild() const { return Wrap(FNode.first_child()); }
  TXmlNode NextSibling() const { return Wrap(FNode.next_sibling()); }
  TXmlNode Parent() const { return Wrap(FNode.parent()); }
  // First child element of that name, letter case ignored.
  TXmlNode NodeByNameUnicode(WStringView AName) const;
  // First child element of exactly that name (letter case counts), or a null handle.
  TXmlNode ChildElement(WStringView Name) const;
  // The child elements, in document order, and their number.
  std::vector<TXmlNode> ChildElements() const;
  int ElementCount() const;
  // Position of that child among all child nodes, or -1.
  int NodeIndexByName(WStringView AName) const;
  TXmlNode NodeNewUnicode(WStringView AName);
  // A new child element at Index (the end when Index is past it).
  TXmlNode NodeInsertUnicode(int Index, WStringView AName);
  void NodeDelete(int Index);
  // Removes Child (with its subtree) from this node.
  void NodeRemove(TXmlNode Child);
  // Detaches Node (with its subtree) from where it is and appends it here;
  // the returned handle replaces the old one.
  TXmlNode NodeAdd(TXmlNode Node);
  // Name, text, attributes and children become a deep copy of Source's.
  void Assign(TXmlNode Source);
  // Every element of that name (letter case ignored) below this one, any
  // depth, in document order: a parent before its children. Neither walk
  // recurses, so the depth of a file cannot exhaust the stack.
  std::vector<TXmlNode> FindNodes(WStringView AName) const;
  // The same for exactly that name (letter case counts).
  std::vector<TXmlNode> Descendants(WStringView Name) const;

  // All bytes of Stream become the node's binary content, encoded by the
  // document's binary encoding; nothing for an empty or missing stream.
  void FromStream(std::stringstream* Stream);
  // The decoded content replaces the stream's and is rewound; false when there is none.
  bool ToStream(std::stringstream* Stream) const;

 private:
  TXmlNode Wrap(pugi::xml_node Node) const { return TXmlNode(Node, FDoc); }
  pugi::xml_node FNode;
  TXmlDocument* FDoc = nullptr;
};

class TXmlDocument {
 public:
  // The XML declaration and an empty root element without a name.
  TXmlDocument();
  // The declaration and an empty root element named RootName.
  explicit TXmlDocument(WStringView RootName);
  TXmlDocument(const TXmlDocument&) = delete;
  TXmlDocument& operator=(const TXmlDocument&) = delete;

  // The root element; a null handle when there is none.
  TXmlNode Root();
  void Clear();

  // Replaces the content by the parsed text. Only the predefined and numeric
  // entities are resolved: no DTD, no external entities. Raises EXmlParseError.
  void FromString(WStringView Data);
  void FromUtf8(std::string_view Bytes);
  // Without the declaration, which is deleted from the document for good.
  WString ToString();
  WString ToStringWithDeclaration();
  std::string ToUtf8(bool WithDeclaration);

  // The file's text (deciphered when Decrypt is set) parsed by FromString;
  // false, with the document unchanged, when the file does not exist.
  bool FromFile(const WString& FileName, bool Decrypt);
  bool FromFile(const WString& FileName, WString& Data, bool Decrypt);
  // The text of ToString as the whole file, UTF-8 without byte order mark;
  // a failed write raises, so the result is always true.
  bool ToFile(const WString& FileName, bool Encrypt);

  // S parsed and written again without declaration.
  static WString Format(WStringView S, bool Readable);

  TXmlLayout Layout() const { return FLayout; }
  void SetLayout(TXmlLayout Value) { FLayout = Value; }
  TXmlBinaryEncoding BinaryEncoding() const { return FBinaryEncoding; }
  void SetBinaryEncoding(TXmlBinaryEncoding Value) { FBinaryEncoding = Value; }

 private:
  std::unique_ptr<pugi::xml_document> FDoc;
  TXmlLayout FLayout = xlCompact;
  TXmlBinaryEncoding FBinaryEncoding = xbeHex;
};

}  // namespace zv
