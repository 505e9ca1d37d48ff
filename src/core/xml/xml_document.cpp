#include "core/xml/xml_document.h"

#include "core/files/file_io.h"
#include "core/runtime/format.h"
#include "core/runtime/text.h"
#include "core/runtime/text_conv.h"
#include "core/xml/xml_binary.h"
#include "core/xml/xml_readable.h"
#include "core/xml/xml_references.h"

#include <cstring>

namespace zv {

namespace {

// A text of one blank, CR LF inside text and line breaks in attribute values
// are data: no end-of-line or attribute normalisation. Without parse_doctype
// no entity can be declared. References are resolved after the parse
// (ResolveReferences), because the library writes a number above U+10FFFF as
// bytes that swallow what follows and wraps long numbers around.
constexpr unsigned kParseFlags = pugi::parse_cdata | pugi::parse_ws_pcdata_single;

// A name looked up without regard to letter case: two ASCII names compare byte
// by byte, any other pair by the Unicode simple fold (U+212A folds to "k").
class TNameKey {
 public:
  explicit TNameKey(WStringView Name) : FName(Name), FUtf8(UTF8EncodeEx(Name)) {
    for (const char16_t C : Name)
      if (C >= 0x80) FAscii = false;
  }
  bool Matches(const char* Candidate) const {
    if (FAscii) {
      size_t I = 0;
      for (; I < FUtf8.size(); ++I) {
        const char C = Candidate[I];
        if (static_cast<unsigned char>(C) >= 0x80) break;
        if (C == '\0' || AsciiFold(C) != AsciiFold(FUtf8[I])) return false;
      }
      if (I == FUtf8.size() && static_cast<unsigned char>(Candidate[I]) < 0x80) return Candidate[I] == '\0';
    }
    return WideSameText(UTF8DecodeEx(Candidate), FName);
  }

 private:
  static char AsciiFold(char C) { return C >= 'A' && C <= 'Z' ? static_cast<char>(C + 32) : C; }
  WStringView FName;
  std::string FUtf8;
  bool FAscii = true;
};

pugi::xml_attribute AttributeAt(const pugi::xml_node& Node, int Index) {
  pugi::xml_attribute A = Node.first_attribute();
  for (int I = 0; A && I < Index; ++I) A = A.next_attribute();
  return A;
}

// The first attribute of that name, letter case ignored; its position in Index.
pugi::xml_attribute FindAttribute(const pugi::xml_node& Node, WStringView Name, int& Index) {
  const TNameKey Key(Name);
  Index = 0;
  for (pugi::xml_attribute A = Node.first_attribute(); A; A = A.next_attribute(), ++Index)
    if (Key.Matches(A.name())) return A;
  Index = -1;
  return pugi::xml_attribute();
}

pugi::xml_node ChildAt(const pugi::xml_node& Node, int Index) {
  pugi::xml_node C = Node.first_child();
  for (int I = 0; C && I < Index; ++I) C = C.next_sibling();
  return C;
}

// Visits every node below Top, depth first, a parent before its children.
// Without recursion, so a deeply nested file cannot exhaust the stack.
template <class Visit>
void WalkBelow(const pugi::xml_node& Top, Visit&& Each) {
  pugi::xml_node C = Top.first_child();
  while (C) {
    Each(C);
    if (C.first_child()) {
      C = C.first_child();
      continue;
    }
    while (!C.next_sibling() && C.parent() != Top) C = C.parent();
    C = C.next_sibling();
  }
}

template <class Matches>
std::vector<TXmlNode> CollectElements(const TXmlNode& Node, Matches&& IsMatch) {
  std::vector<TXmlNode> Out;
  WalkBelow(Node.Native(), [&](const pugi::xml_node& C) {
    if (C.type() == pugi::node_element && IsMatch(C.name())) Out.emplace_back(C, &Node.Document());
  });
  return Out;
}

// The library frees a subtree recursively; taking the leaves off first keeps
// every free shallow, whatever the depth.
void RemoveSubtree(pugi::xml_node Parent, const pugi::xml_node& Child) {
  pugi::xml_node N = Child;
  while (N.first_child() || N != Child) {
    while (N.first_child()) N = N.last_child();
    pugi::xml_node Up = N.parent();
    Up.remove_child(N);
    N = Up;
  }
  Parent.remove_child(Child);
}

void ResolveValue(pugi::xml_node& Node) {
  if (std::strchr(Node.value(), '&')) Node.set_value(ResolveReferences(Node.value()).c_str());
}

void ResolveValue(pugi::xml_attribute& Attr) {
  if (std::strchr(Attr.value(), '&')) Attr.set_value(ResolveReferences(Attr.value()).c_str());
}

// Texts and attribute values are where references count; character data keeps them.
void ResolveAllReferences(const pugi::xml_node& Document) {
  WalkBelow(Document, [](pugi::xml_node N) {
    if (N.type() == pugi::node_pcdata) ResolveValue(N);
    for (pugi::xml_attribute A : N.attributes()) ResolveValue(A);
  });
}

void AddDeclaration(pugi::xml_document& Doc) {
  pugi::xml_node Decl = Doc.prepend_child(pugi::node_declaration);
  Decl.append_attribute("version") = "1.0";
  Decl.append_attribute("encoding") = "UTF-8";
}

}  // namespace

// --- TXmlAttribute ---

WString TXmlAttribute::Name() const { return UTF8DecodeEx(FAttr.name()); }

WString TXmlAttribute::Value() const { return UTF8DecodeEx(FAttr.value()); }

// --- TXmlNode ---

TXmlDocument& TXmlNode::Document() const {
  KV_ASSERT(FDoc != nullptr);
  return *FDoc;
}

bool TXmlNode::IsElement(WStringView NodeName) const {
  return IsElement() && std::strcmp(FNode.name(), UTF8EncodeEx(NodeName).c_str()) == 0;
}

WString TXmlNode::GetNameAsUnicode() const { return UTF8DecodeEx(FNode.name()); }

void TXmlNode::SetNameAsUnicode(WStringView Value) { FNode.set_name(UTF8EncodeEx(Value).c_str()); }

WString TXmlNode::GetValueAsUnicode() const {
  if (FNode.type() != pugi::node_element) return UTF8DecodeEx(FNode.value());
  return UTF8DecodeEx(FNode.text().get());
}

void TXmlNode::SetValueAsUnicode(WStringView Value) {
  if (FNode.type() != pugi::node_element) {
    FNode.set_value(UTF8EncodeEx(Value).c_str());
    return;
  }
  FNode.text().set(UTF8EncodeEx(Value).c_str());
}

TXmlAttributes TXmlNode::Attributes() const { return TXmlAttributes(FNode.attributes(), FDoc); }

int TXmlNode::AttributeCount() const {
  int N = 0;
  for (pugi::xml_attribute A = FNode.first_attribute(); A; A = A.next_attribute()) ++N;
  return N;
}

void TXmlNode::AddAttribute(WStringView AttrName, WStringView AttrValue) {
  FNode.append_attribute(UTF8EncodeEx(AttrName).c_str()) = UTF8EncodeEx(AttrValue).c_str();
}

void TXmlNode::AddAttribute(WStringView AttrName, int64_t AttrValue) { AddAttribute(AttrName, IntToStr(AttrValue)); }

WString TXmlNode::GetAttribute(WStringView AttrName) const {
  int Index;
  return UTF8DecodeEx(FindAttribute(FNode, AttrName, Index).value());
}

WString TXmlNode::GetAttribute(int AttrIndex) const {
  KV_ASSERT(AttrIndex >= 0);
  return UTF8DecodeEx(AttributeAt(FNode, AttrIndex).value());
}

bool TXmlNode::HasAttribute(WStringView AttrName, int& AttrIndex) const {
  return static_cast<bool>(FindAttribute(FNode, AttrName, AttrIndex));
}

bool TXmlNode::HasAttribute(WStringView AttrName) const {
  int Index;
  return HasAttribute(AttrName, Index);
}

void TXmlNode::SetAttribute(WStringView AttrName, WStringView AttrValue) {
  int Index;
  if (pugi::xml_attribute A = FindAttribute(FNode, AttrName, Index))
    A.set_value(UTF8EncodeEx(AttrValue).c_str());
  else
    AddAttribute(AttrName, AttrValue);
}

WString TXmlNode::GetAttributeNameAsUnicode(int Index) const {
  return UTF8DecodeEx(AttributeAt(FNode, Index).name());
}

void TXmlNode::SetAttributeNameAsUnicode(int Index, WStringView Value) {
  if (pugi::xml_attribute A = AttributeAt(FNode, Index)) A.set_name(UTF8EncodeEx(Value).c_str());
}

TXmlChildren TXmlNode::Children() const { return TXmlChildren(FNode.children(), FDoc); }

int TXmlNode::NodeCount() const {
  int N = 0;
  for (pugi::xml_node C = FNode.first_child(); C; C = C.next_sibling()) ++N;
  return N;
}

TXmlNode TXmlNode::Nodes(int Index) const { return Wrap(ChildAt(FNode, Index)); }

TXmlNode TXmlNode::NodeByNameUnicode(WStringView AName) const {
  const TNameKey Key(AName);
  for (pugi::xml_node C = FNode.first_child(); C; C = C.next_sibling())
    if (C.type() == pugi::node_element && Key.Matches(C.name())) return Wrap(C);
  return TXmlNode();
}

TXmlNode TXmlNode::ChildElement(WStringView Name) const {
  const std::string Key = UTF8EncodeEx(Name);
  for (pugi::xml_node C = FNode.first_child(); C; C = C.next_sibling())
    if (C.type() == pugi::node_element && Key == C.name()) return Wrap(C);
  return TXmlNode();
}

std::vector<TXmlNode> TXmlNode::ChildElements() const {
  std::vector<TXmlNode> Result;
  for (pugi::xml_node C = FNode.first_child(); C; C = C.next_sibling())
    if (C.type() == pugi::node_element) Result.push_back(Wrap(C));
  return Result;
}

int TXmlNode::ElementCount() const {
  int N = 0;
  for (pugi::xml_node C = FNode.first_child(); C; C = C.next_sibling()) N += C.type() == pugi::node_element;
  return N;
}

int TXmlNode::NodeIndexByName(WStringView AName) const {
  const TNameKey Key(AName);
  int I = 0;
  for (pugi::xml_node C = FNode.first_child(); C; C = C.next_sibling(), ++I)
    if (C.type() == pugi::node_element && Key.Matches(C.name())) return I;
  return -1;
}

TXmlNode TXmlNode::NodeNewUnicode(WStringView AName) {
  return Wrap(FNode.append_child(UTF8EncodeEx(AName).c_str()));
}

TXmlNode TXmlNode::NodeInsertUnicode(int Index, WStringView AName) {
  const pugi::xml_node Before = Index < 0 ? pugi::xml_node() : ChildAt(FNode, Index);
  if (!Before) return NodeNewUnicode(AName);
  return Wrap(FNode.insert_child_before(UTF8EncodeEx(AName).c_str(), Before));
}

void TXmlNode::NodeDelete(int Index) {
  if (const pugi::xml_node C = Index < 0 ? pugi::xml_node() : ChildAt(FNode, Index)) RemoveSubtree(FNode, C);
}

void TXmlNode::NodeRemove(TXmlNode Child) {
  if (Child.FNode.parent() == FNode) RemoveSubtree(FNode, Child.FNode);
}

TXmlNode TXmlNode::NodeAdd(TXmlNode Node) {
  KV_ASSERT(Node.FDoc == FDoc);
  return Wrap(FNode.append_move(Node.FNode));
}

void TXmlNode::Assign(TXmlNode Source) {
  if (Source == *this) return;
  // Copies go in before the old content leaves, so a Source inside this node survives.
  std::vector<pugi::xml_node> Old;
  for (pugi::xml_node C = FNode.first_child(); C; C = C.next_sibling()) Old.push_back(C);
  std::vector<std::pair<std::string, std::string>> Attributes;
  for (const pugi::xml_attribute A : Source.FNode.attributes()) Attributes.emplace_back(A.name(), A.value());
  const std::string Name = Source.FNode.name();
  for (pugi::xml_node C = Source.FNode.first_child(); C; C = C.next_sibling()) FNode.append_copy(C);
  for (const pugi::xml_node& C : Old) RemoveSubtree(FNode, C);
  FNode.remove_attributes();
  for (const auto& [N, V] : Attributes) FNode.append_attribute(N.c_str()) = V.c_str();
  FNode.set_name(Name.c_str());
}

std::vector<TXmlNode> TXmlNode::FindNodes(WStringView AName) const {
  const TNameKey Key(AName);
  return CollectElements(*this, [&](const char* Name) { return Key.Matches(Name); });
}

std::vector<TXmlNode> TXmlNode::Descendants(WStringView Name) const {
  const std::string Key = UTF8EncodeEx(Name);
  return CollectElements(*this, [&](const char* Candidate) { return Key == Candidate; });
}

void TXmlNode::FromStream(std::stringstream* Stream) {
  if (!Assigned() || Stream == nullptr) return;
  const std::string Bytes = Stream->str();
  if (Bytes.empty()) return;
  Stream->clear();
  Stream->seekg(0);
  Stream->seekp(0);
  const std::string Text = Document().BinaryEncoding() == xbeHex ? BytesToHex(Bytes) : BytesToBase64(Bytes);
  FNode.text().set(Text.c_str());
}

bool TXmlNode::ToStream(std::stringstream* Stream) const {
  if (!Assigned() || Stream == nullptr) return false;
  const std::string_view Text = FNode.text().get();
  std::string Bytes;
  if (Text.empty()) return false;
  const bool Ok = Document().BinaryEncoding() == xbeHex ? HexToBytes(Text, Bytes) : Base64ToBytes(Text, Bytes);
  if (!Ok) return false;
  Stream->str(Bytes);
  Stream->clear();
  Stream->seekg(0);
  Stream->seekp(0);
  return true;
}

// --- TXmlDocument ---

TXmlDocument::TXmlDocument() : FDoc(std::make_unique<pugi::xml_document>()) { Clear(); }

TXmlDocument::TXmlDocument(WStringView RootName) : TXmlDocument() { Root().SetNameAsUnicode(RootName); }

TXmlNode TXmlDocument::Root() { return TXmlNode(FDoc->document_element(), this); }

void TXmlDocument::Clear() {
  FDoc->reset();
  AddDeclaration(*FDoc);
  FDoc->append_child(pugi::node_element);
}

void TXmlDocument::FromString(WStringView Data) { FromUtf8(UTF8EncodeEx(Data)); }

void TXmlDocument::FromUtf8(std::string_view Bytes) {
  auto Parsed = std::make_unique<pugi::xml_document>();
  const pugi::xml_parse_result R = Parsed->load_buffer(Bytes.data(), Bytes.size(), kParseFlags, pugi::encoding_utf8);
  if (!R)
    throw EXmlParseError(zv::Format(u"XML parse error: %s at offset %d", {Utf8ToW(R.description()), R.offset}));
  if (Bytes.find('&') != std::string_view::npos) ResolveAllReferences(*Parsed);
  FDoc = std::move(Parsed);
}

std::string TXmlDocument::ToUtf8(bool WithDeclaration) {
  if (!WithDeclaration && FDoc->first_child().type() == pugi::node_declaration) FDoc->remove_child(FDoc->first_child());
  std::string Out;
  if (FLayout == xlReadable) {
    WriteReadable(*FDoc, Out);
    return Out;
  }
  TStringWriter Writer(Out);
  for (const pugi::xml_node Node : FDoc->children()) {
    Node.print(Writer, "", kXmlWriteFlags, pugi::encoding_utf8);
    Out += '\n';
  }
  return Out;
}

WString TXmlDocument::ToString() { return UTF8DecodeEx(ToUtf8(false)); }

WString TXmlDocument::ToStringWithDeclaration() { return UTF8DecodeEx(ToUtf8(true)); }

bool TXmlDocument::FromFile(const WString& FileName, bool Decrypt) {
  WString Data;
  return FromFile(FileName, Data, Decrypt);
}

bool TXmlDocument::FromFile(const WString& FileName, WString& Data, bool Decrypt) {
  WString Text;
  if (!KVFileToStr8(FileName, Text, Decrypt)) return false;
  FromString(Text);
  Data = std::move(Text);
  return true;
}

bool TXmlDocument::ToFile(const WString& FileName, bool Encrypt) { return KVStrToFile8(FileName, ToString(), Encrypt); }

WString TXmlDocument::Format(WStringView S, bool Readable) {
  TXmlDocument Doc;
  Doc.FromString(S);
  Doc.SetLayout(Readable ? xlReadable : xlCompact);
  return Doc.ToString();
}

}  // namespace zv
