#include "core/persist/xml_persistent.h"

#include "core/files/file_io.h"
#include "core/runtime/format.h"
#include "core/runtime/text.h"
#include "core/runtime/text_conv.h"
#include "core/xml/xml_date_time.h"

#include <algorithm>
#include <charconv>
#include <vector>

namespace zv {

namespace {

WString FloatToText(double Value) {
  char Buf[64];
  const auto R = std::to_chars(Buf, Buf + sizeof Buf, Value, std::chars_format::general, 15);
  return UTF8DecodeEx(std::string_view(Buf, static_cast<size_t>(R.ptr - Buf)));
}

double TextToFloat(const WString& Text) {
  const std::string S = WToUtf8(Text);
  double Value = 0;
  const auto R = std::from_chars(S.data(), S.data() + S.size(), Value, std::chars_format::general);
  return R.ec == std::errc() && R.ptr == S.data() + S.size() ? Value : 0;
}

// The value name of string-list line I: "l0", "l1" and so on.
WString LineName(int I) {
  WString Name = u"l";
  Name += IntToStr(I);
  return Name;
}

// The line a value name stands for (letter case ignored), or -1: the inverse of LineName.
int LineIndexOf(WStringView Name) {
  if (Name.size() < 2 || Name.size() > 8 || (Name[0] != u'l' && Name[0] != u'L')) return -1;
  if (Name[1] == u'0' && Name.size() > 2) return -1;
  int Index = 0;
  for (size_t I = 1; I < Name.size(); ++I) {
    if (Name[I] < u'0' || Name[I] > u'9') return -1;
    Index = Index * 10 + (Name[I] - u'0');
  }
  return Index;
}

WString SetToText(const TPropInfo& Prop, int64_t Bits) {
  WString S = u"[";
  for (int I = 0; I < Prop.Names->Count() && I < 64; ++I) {
    if ((static_cast<uint64_t>(Bits) >> I & 1) == 0) continue;
    if (S.size() > 1) S += u',';
    S += Prop.Names->Name(I);
  }
  return S + u"]";
}

int EnumValueOf(const TPropInfo& Prop, WStringView Identifier) {
  for (int I = 0; I < Prop.Names->Count(); ++I)
    if (AsciiSameText(Prop.Names->Name(I), Identifier)) return I;
  throw EPropertyConvertError(Format(u"Invalid property element: %s", {Identifier}));
}

int64_t TextToSet(const TPropInfo& Prop, const WString& Text) {
  auto IsSeparator = [](char16_t C) { return C == u' ' || C == u',' || C == u']'; };
  size_t I = 0;
  while (I < Text.size() && Text[I] == u' ') ++I;
  if (I < Text.size() && Text[I] == u'[') ++I;
  uint64_t Bits = 0;
  while (I < Text.size()) {
    while (I < Text.size() && IsSeparator(Text[I])) ++I;
    const size_t Start = I;
    while (I < Text.size() && !IsSeparator(Text[I])) ++I;
    if (I > Start) Bits |= uint64_t{1} << EnumValueOf(Prop, WStringView(Text).substr(Start, I - Start));
  }
  return static_cast<int64_t>(Bits);
}

int64_t TextToOrdinal(const TPropInfo& Prop, const WString& Text) {
  switch (Prop.Kind) {
    case pkInteger: {
      int32_t V;
      if (!TryStrToInt(Text, V)) throw ENativeXMLPersistent(Format(u"Invalid integer value (%s).", {Text}));
      return V;
    }
    case pkChar:
      return Text[0];
    case pkBoolean:
      if (Text == u"1") return 1;
      if (Text == u"0") return 0;
      throw ENativeXMLPersistent(Format(u"Invalid boolean value (%s).", {Text}));
    case pkEnumeration:
      return EnumValueOf(Prop, Text);
    default:
      return TextToSet(Prop, Text);
  }
}

}  // namespace

TPropsFormat GetXMLPropFormat(TXmlDocument& Doc) {
  const TXmlNode Root = Doc.Root();
  int Index;
  if (!Root || !Root.HasAttribute(u"PropFormat", Index)) return pfNodes;
  const WString Value = Root.GetAttribute(Index);
  for (int F = pfAuto; F <= pfNodes; ++F)
    if (AsciiSameText(Value, PropFormatValues[F])) return static_cast<TPropsFormat>(F);
  return pfNodes;
}

bool IsElementEmpty(const TXmlNode& Element, TPropsFormat PropsFormat) {
  switch (PropsFormat) {
    case pfAttributes:
      return Element.AttributeCount() == 0;
    case pfNodes:
      for (TXmlNode C = Element.FirstChild(); C; C = C.NextSibling())
        if (C.IsElement()) return false;
      return true;
    default:
      return false;
  }
}

bool IsValidEnum(const TPropInfo& Prop, int64_t Value) {
  return Prop.Kind == pkEnumeration && Prop.Names != nullptr && Value >= 0 && Value < Prop.Names->Count();
}

// --- writing ---

TNativeXMLWriter::TNativeXMLWriter(TXmlDocument& Doc, TPropsFormat PropFormat)
    : FDoc(Doc), FPropsFormat(PropFormat == pfAuto ? DefaultPropFormat : PropFormat) {
  // Set, not added: a document written twice keeps one attribute.
  FDoc.Root().SetAttribute(u"PropFormat", PropFormatValues[FPropsFormat]);
}

void TNativeXMLWriter::WriteText(TXmlNode Root, WStringView Name, WStringView Value) {
  if (Value.empty() || Value[0] == u'\0') return;
  if (FPropsFormat == pfAttributes)
    Root.AddAttribute(Name, Value);
  else
    Root.NodeNewUnicode(Name).SetValueAsUnicode(Value);
}

void TNativeXMLWriter::Write(TPersistent& Instance, TXmlNode Root, bool WriteRoot, bool CheckIfEmpty) {
  const TClassInfo& Info = Instance.ClassInfo();
  if (Info.Props().empty()) return;
  if (!WriteRoot) {
    WriteProps(Instance, Root);
    return;
  }
  // The element is built in place at the end of its parent and dropped again when empty.
  TXmlNode Parent = Root ? Root : FDoc.Root();
  const bool IsItem = dynamic_cast<TCollectionItem*>(&Instance) != nullptr;
  TXmlNode Element = Parent.NodeNewUnicode(IsItem ? WStringView(u"o") : WStringView(Info.ClassName()));
  WriteProps(Instance, Element);
  if (CheckIfEmpty && IsElementEmpty(Element, FPropsFormat)) {
    Parent.NodeRemove(Element);
    return;
  }
  if (!Root) FDoc.Root().Assign(Element);
}

void TNativeXMLWriter::WriteCollection(TCollection& Collection, TXmlNode Root) {
  for (int I = 0; I < Collection.Count(); ++I) Write(Collection.Items(I), Root, true, false);
}

void TNativeXMLWriter::WriteProps(TPersistent& Instance, TXmlNode Element) {
  for (const TPropInfo& P : Instance.ClassInfo().Props()) {
    if (!P.IsStored(Instance)) continue;
    switch (P.Kind) {
      case pkInteger:
      case pkChar:
      case pkBoolean:
      case pkEnumeration:
      case pkSet: {
        const int64_t V = P.GetOrdinal(Instance);
        if (V == P.Default || (P.Kind == pkEnumeration && !IsValidEnum(P, V))) break;
        switch (P.Kind) {
          case pkChar: WriteText(Element, P.Name, WString(1, static_cast<char16_t>(V))); break;
          case pkEnumeration: WriteText(Element, P.Name, P.Names->Name(static_cast<int>(V))); break;
          case pkSet: WriteText(Element, P.Name, SetToText(P, V)); break;
          default: WriteText(Element, P.Name, IntToStr(V)); break;  // Booleans are 0 and 1
        }
        break;
      }
      case pkInt64:
        if (const int64_t V = P.GetOrdinal(Instance); V != 0) WriteText(Element, P.Name, IntToStr(V));
        break;
      case pkDateTime:
        if (const double V = P.GetFloat(Instance); V != 0) WriteText(Element, P.Name, XMLDateTimeToShortestStr(V));
        break;
      case pkFloat:
        if (const double V = P.GetFloat(Instance); V != 0) WriteText(Element, P.Name, FloatToText(V));
        break;
      case pkString:
        WriteText(Element, P.Name, P.GetString(Instance));
        break;
      case pkObject:
        WriteObject(P.GetObject(Instance), P.Name, Element);
        break;
    }
  }
}

void TNativeXMLWriter::WriteObject(const TPropObject& Object, WStringView Name, TXmlNode Root) {
  if (Object.Object == nullptr && Object.Lines == nullptr) return;
  TXmlNode Element = Root.NodeNewUnicode(Name);
  if (const TWideStringList* Lines = Object.Lines) {
    // Always written, even empty; empty lines are skipped but keep their numbers.
    Element.AddAttribute(u"Count", Lines->Count());
    for (int I = 0; I < Lines->Count(); ++I) WriteText(Element, LineName(I), Lines->Strings(I));
    return;
  }
  Write(*Object.Object, Element, false, false);
  bool Keep;
  if (auto* Collection = dynamic_cast<TCollection*>(Object.Object)) {
    WriteCollection(*Collection, Element);
    Keep = !IsElementEmpty(Element, pfNodes);
  } else {
    Keep = !IsElementEmpty(Element, FPropsFormat);
  }
  if (!Keep) Root.NodeRemove(Element);
}

void TNativeXMLWriter::WriteDocument(TPersistent& Instance, TXmlDocument& Doc, TPropsFormat PropFormat,
                                     TOutputFormat OutputFormat) {
  auto* Collection = dynamic_cast<TCollection*>(&Instance);
  Doc.Root().SetNameAsUnicode(Collection ? WStringView(Instance.ClassName()) : WStringView(u"data"));
  TNativeXMLWriter Writer(Doc, PropFormat);
  if (Collection)
    Writer.WriteCollection(*Collection, Doc.Root());
  else
    Writer.Write(Instance, Doc.Root(), true, true);
  Doc.SetLayout(OutputFormat == ofIndent ? xlReadable : xlCompact);
}

WString TNativeXMLWriter::SaveXML(TPersistent& Instance, TPropsFormat PropFormat, TOutputFormat OutputFormat) {
  TXmlDocument Doc;
  WriteDocument(Instance, Doc, PropFormat, OutputFormat);
  return Doc.ToString();
}

void TNativeXMLWriter::SaveToFile(TPersistent& Instance, const WString& FileName, TPropsFormat PropFormat,
                                  TOutputFormat OutputFormat) {
  TXmlDocument Doc;
  WriteDocument(Instance, Doc, PropFormat, OutputFormat);
  KVStrToFile8(FileName, Doc.ToStringWithDeclaration(), false);
}

// --- reading ---

TNativeXMLReader::TNativeXMLReader(TPropsFormat PropFormat) : FPropsFormat(PropFormat) {
  if (PropFormat == pfAuto) throw ENativeXMLPersistent(u"Auto PropFormat not allowed here.");
}

bool TNativeXMLReader::ReadText(TXmlNode Root, WStringView Name, WString& Value) const {
  if (FPropsFormat == pfAttributes) {
    int Index;
    if (!Root.HasAttribute(Name, Index)) return false;
    Value = Root.GetAttribute(Index);
    return true;
  }
  const TXmlNode Node = Root.NodeByNameUnicode(Name);
  if (!Node) return false;
  Value = Node.GetValueAsUnicode();
  return true;
}

void TNativeXMLReader::Read(TPersistent& Instance, TXmlNode Root, bool ReadRoot) {
  const TXmlNode Node = ReadRoot ? Root.NodeByNameUnicode(Instance.ClassName()) : Root;
  if (!Node) return;
  if (Instance.ClassInfo().Props().empty()) {
    if (auto* Collection = dynamic_cast<TCollection*>(&Instance)) ReadCollection(*Collection, Node);
    return;
  }
  ReadProps(Instance, Node);
}

void TNativeXMLReader::ReadCollection(TCollection& Collection, TXmlNode Root) {
  const auto IsItem = [](const TXmlNode& C) { return C.IsElement(u"o"); };
  CheckReadCount(std::ranges::count_if(Root.Children(), IsItem), Collection.MaxReadCount(), Root.GetNameAsUnicode());
  Collection.Clear();
  for (const TXmlNode C : Root.Children())
    if (IsItem(C)) Read(Collection.Add(), C, false);
}

void TNativeXMLReader::ReadProps(TPersistent& Instance, TXmlNode Node) {
  for (const TPropInfo& P : Instance.ClassInfo().Props()) ReadProperty(Instance, P, Node);
}

void TNativeXMLReader::ReadProperty(TPersistent& Instance, const TPropInfo& P, TXmlNode Node) {
  if (P.Kind == pkObject) {
    ReadObject(P.GetObject(Instance), P.Name, Node);
    return;
  }
  WString Text;
  const bool Found = ReadText(Node, P.Name, Text);
  switch (P.Kind) {
    case pkInteger:
    case pkChar:
    case pkBoolean:
    case pkEnumeration:
    case pkSet:
      // An empty ordinal counts as missing; the stored-condition is asked only then.
      if (Found && !Text.empty())
        P.SetOrdinal(Instance, TextToOrdinal(P, Text));
      else if (P.IsStored(Instance))
        P.SetOrdinal(Instance, P.Default);
      break;
    case pkInt64: {
      int64_t V = 0;
      if (Found && !TryStrToInt64(Text, V)) throw ENativeXMLPersistent(Format(u"Invalid int64 value (%s).", {Text}));
      P.SetOrdinal(Instance, V);
      break;
    }
    case pkDateTime: {
      TDateTime V = 0;
      if (Found && !XMLStrToDateTime(Text, V))
        throw ENativeXMLPersistent(Format(u"Error in datetime property %s", {P.Name}));
      P.SetFloat(Instance, V);
      break;
    }
    case pkFloat:
      P.SetFloat(Instance, Found ? TextToFloat(Text) : 0);
      break;
    case pkString:
      if (Found || P.IsStored(Instance)) P.SetString(Instance, Found ? Text : WString());
      break;
    case pkObject:
      break;
  }
}

void TNativeXMLReader::ReadObject(const TPropObject& Object, WStringView Name, TXmlNode Node) {
  const TXmlNode Element = Node.NodeByNameUnicode(Name);
  if (TWideStringList* Lines = Object.Lines) {
    ReadLines(*Lines, Name, Element);
    return;
  }
  if (Object.Object == nullptr) return;
  if (Element && !Object.Object->ClassInfo().Props().empty()) ReadProps(*Object.Object, Element);
  if (auto* Collection = dynamic_cast<TCollection*>(Object.Object)) ReadCollection(*Collection, Element);
}

void TNativeXMLReader::ReadLines(TWideStringList& Lines, WStringView Name, TXmlNode Element) const {
  int32_t Count = 0;
  if (!Element || !TryStrToInt(Element.GetAttribute(u"Count"), Count) || Count < 0) Count = 0;
  // Files come from outside: a line count no real list reaches is a broken file,
  // not a reason to exhaust memory.
  constexpr int32_t kMaxLines = 1 << 20;
  if (Count > kMaxLines)
    throw ENativeXMLPersistent(Format(u"Property \"%s\": %d lines is more than a list can hold", {Name, Count}));
  const TUpdateScope Update(Lines);
  Lines.Clear();
  for (int I = 0; I < Count; ++I) Lines.Add(WString());
  if (Count == 0) return;
  // One pass over the values, the first of each name counting, so a long
  // list is not searched once per line.
  std::vector<bool> Seen(Count, false);
  auto Take = [&](WStringView ValueName, auto&& ValueOf) {
    const int I = LineIndexOf(ValueName);
    if (I < 0 || I >= Count || Seen[I]) return;
    Seen[I] = true;
    Lines.PutString(I, ValueOf());
  };
  if (FPropsFormat == pfAttributes) {
    for (const TXmlAttribute A : Element.Attributes()) Take(A.Name(), [&] { return A.Value(); });
  } else {
    for (const TXmlNode Child : Element.Children())
      if (Child.IsElement()) Take(Child.GetNameAsUnicode(), [&] { return Child.GetValueAsUnicode(); });
  }
}

void TNativeXMLReader::LoadXML(TPersistent& Instance, WStringView XML) {
  TXmlDocument Doc;
  Doc.FromString(XML);
  ReadDocument(Instance, Doc);
}

bool TNativeXMLReader::LoadFromFile(TPersistent& Instance, const WString& FileName) {
  TXmlDocument Doc;
  if (!Doc.FromFile(FileName, false)) return false;
  ReadDocument(Instance, Doc);
  return true;
}

void TNativeXMLReader::ReadDocument(TPersistent& Instance, TXmlDocument& Doc) {
  TNativeXMLReader Reader(GetXMLPropFormat(Doc));
  if (auto* Collection = dynamic_cast<TCollection*>(&Instance))
    Reader.ReadCollection(*Collection, Doc.Root());
  else
    Reader.Read(Instance, Doc.Root(), true);
}

}  // namespace zv
