/*
 * Checks how objects are saved as XML and read back by means of their published property tables.
 * Sample classes cover the property kinds; Fill gives one such object telling values and
 * ExpectFilled checks them after a round trip. The root element carries PropFormat, which decides
 * whether properties are child elements or attributes, and below it a class element holds the
 * properties. Writing leaves out values equal to their defaults, so reading has to put defaults in
 * for what is missing. Further tests cover faulty values, size bounds and ciphered files.
 */
#include "core/persist/xml_persistent.h"

#include "core/persist/collection.h"
#include "core/persist/published.h"
#include "core/persist/xml_objects.h"
#include "core/runtime/text.h"
#include "core/runtime/text_conv.h"
#include "core/xml/xml_date_time.h"

#include "support/test_env.h"

#include <gtest/gtest.h>

namespace zv {

// The example persisted classes: every property kind, a base class, a
// redeclared default, a stored condition, a sub-object, a string list and a
// collection. Constructors give the declared defaults, as persisted classes do.
ZV_ENUM(TSampleMode, uint8_t, smNone, smFast, smSafe)
ZV_ENUM(TSampleOption, uint8_t, soBold, soItalic, soUnderline)

class TSampleFont : public TPersistent {
 public:
  WString Name;
  int32_t Size = 20;
  static const TClassInfo& Info() {
    static const TClassInfo I = TPropsBuilder<TSampleFont>(u"TSampleFont")
                                    .String(u"Name", &TSampleFont::Name)
                                    .Integer(u"Size", &TSampleFont::Size, 20)
                                    .Build();
    return I;
  }
  const TClassInfo& ClassInfo() const override { return Info(); }
};

class TSampleItem : public TCollectionItem {
 public:
  WString Text;
  int32_t Weight = 1;
  static const TClassInfo& Info() {
    static const TClassInfo I = TPropsBuilder<TSampleItem>(u"TSampleItem")
                                    .String(u"Text", &TSampleItem::Text)
                                    .Integer(u"Weight", &TSampleItem::Weight, 1)
                                    .Build();
    return I;
  }
  const TClassInfo& ClassInfo() const override { return Info(); }
};

class TSampleItems : public TItemCollection<TSampleItem> {
 public:
  const TClassInfo& ClassInfo() const override {
    // No properties of its own: the content of a collection is its items, written as "o" elements.
    static const TClassInfo I(u"TSampleItems", {});
    return I;
  }
};

class TSampleBase : public TPersistent {
 public:
  int32_t Size = 10;
  WString Title;
  static const TClassInfo& Info() {
    static const TClassInfo I = TPropsBuilder<TSampleBase>(u"TSampleBase")
                                    .Integer(u"Size", &TSampleBase::Size, 10)
                                    .String(u"Title", &TSampleBase::Title)
                                    .Build();
    return I;
  }
  const TClassInfo& ClassInfo() const override { return Info(); }
};

class TSample : public TSampleBase {
 public:
  // Has to agree with the redeclared default in the table. A Size of 12 is left out on writing,
  // and a missing Size is read as the table's 12, so a different starting value here would break
  // that match.
  TSample() { Size = 12; }
  int8_t Level = 0;
  char Mark = 'x';
  bool Enabled = true;
  bool Visible = false;  // declared without a default: always written
  TSampleMode Mode = smFast;
  // A bit set: value n of TSampleOption is bit n, so soBold alone is 1 << 0 = 1.
  uint8_t Options = 1 << soBold;
  double Ratio = 0;
  TDateTime Created = 0;
  int64_t Big = 0;
  std::string Code;
  WString Note;
  // The condition for Note. While it is false, writing skips the property and a read without a
  // Note element keeps the old text.
  bool NoteStored = true;
  TSampleFont Font;
  TWideStringList Lines;
  std::unique_ptr<TSampleItems> Items = std::make_unique<TSampleItems>();

  uint16_t GetWidth() const { return FWidth; }
  void SetWidth(uint16_t Value) { FWidth = Value; }

  static const TClassInfo& Info() {
    // The order of the calls is the order of the written elements, after those of the base. Stored
    // applies to the property declared just before it, here Note. Redeclare gives the inherited
    // Size a new default and leaves it in its place.
    static const TClassInfo I = TPropsBuilder<TSample>(u"TSample", TSampleBase::Info())
                                    .Integer(u"Level", &TSample::Level, 0)
                                    .Integer(u"Width", &TSample::GetWidth, &TSample::SetWidth, 100)
                                    .Char(u"Mark", &TSample::Mark, 'x')
                                    .Boolean(u"Enabled", &TSample::Enabled, true)
                                    .Boolean(u"Visible", &TSample::Visible)
                                    .Enum(u"Mode", &TSample::Mode, smFast)
                                    .SetOf<TSampleOption>(u"Options", &TSample::Options, 1 << soBold)
                                    .Float(u"Ratio", &TSample::Ratio)
                                    .DateTime(u"Created", &TSample::Created)
                                    .Int64(u"Big", &TSample::Big)
                                    .String(u"Code", &TSample::Code)
                                    .String(u"Note", &TSample::Note)
                                    .Stored(&TSample::NoteStored)
                                    .Object(u"Font", &TSample::Font)
                                    .Object(u"Lines", &TSample::Lines)
                                    .Object(u"Items", &TSample::Items)
                                    .Redeclare(u"Size", 12)
                                    .Build();
    return I;
  }
  const TClassInfo& ClassInfo() const override { return Info(); }

 private:
  uint16_t FWidth = 100;
};

namespace {

// Nearly every value differs from its default, so that it is really written, and several probe a
// limit: a character beyond 16 bits in Title, a Big that does not fit 32 bits, milliseconds in
// Created, and an empty line in the middle of Lines. Font.Size stays at its default to show that
// it is left out.
void Fill(TSample& S) {
  S.Size = 7;
  S.Title = u"T\U0001F600";
  S.Level = -3;
  S.SetWidth(640);
  S.Mark = 'q';
  S.Enabled = false;
  S.Visible = true;
  S.Mode = smSafe;
  S.Options = 1 << soItalic | 1 << soUnderline;
  S.Ratio = 0.1;
  S.Created = EncodeDateTime(2021, 3, 4, 5, 6, 7, 89);
  S.Big = -9000000000;
  S.Code = "c\xC3\xA9";
  S.Note = u"n";
  S.Font.Name = u"Arial";
  S.Lines.SetText(u"a\n\nb");
  // The first item sets only Text and the second only Weight, so each is written with a single
  // property and must regain the other from its default.
  S.Items->Add().Text = u"one";
  S.Items->Add().Weight = 5;
}

void ExpectFilled(TSample& S) {
  EXPECT_EQ(S.Size, 7);
  EXPECT_EQ(S.Title, u"T\U0001F600");
  EXPECT_EQ(S.Level, -3);
  EXPECT_EQ(S.GetWidth(), 640);
  EXPECT_EQ(S.Mark, 'q');
  EXPECT_FALSE(S.Enabled);
  EXPECT_TRUE(S.Visible);
  EXPECT_EQ(S.Mode, smSafe);
  EXPECT_EQ(S.Options, 1 << soItalic | 1 << soUnderline);
  EXPECT_EQ(S.Ratio, 0.1);
  EXPECT_EQ(S.Created, EncodeDateTime(2021, 3, 4, 5, 6, 7, 89));
  EXPECT_EQ(S.Big, -9000000000);
  EXPECT_EQ(S.Code, "c\xC3\xA9");
  EXPECT_EQ(S.Note, u"n");
  EXPECT_EQ(S.Font.Name, u"Arial");
  // Text ends each line with a line feed, also the last one, which had none when Fill set it.
  EXPECT_EQ(S.Lines.Text(), u"a\n\nb\n");
  ASSERT_EQ(S.Items->Count(), 2);
  EXPECT_EQ(S.Items->Items(0).Text, u"one");
  EXPECT_EQ(S.Items->Items(1).Weight, 5);
}

TEST(XmlPersistent, TableKeepsBaseOrderAndRedeclaredPlace) {
  // The properties of the base come first. Redeclaring Size changes the default in the table of
  // TSample only; the table of TSampleBase still says 10.
  const auto& Props = TSample::Info().Props();
  ASSERT_GE(Props.size(), 2u);
  EXPECT_EQ(Props[0].Name, u"Size");
  EXPECT_EQ(Props[0].Default, 12);
  EXPECT_EQ(Props[1].Name, u"Title");
  EXPECT_EQ(TSampleBase::Info().Props()[0].Default, 10);
  // Find ignores case: "mode" leads to the property declared as "Mode".
  EXPECT_EQ(TSample::Info().Find(u"mode")->Names->Name(smSafe), u"smSafe");
}

TEST(XmlPersistent, ElementFormatOfEveryKind) {
  TSample S;
  Fill(S);
  WString Text;
  // With an empty root name the class name is used, so TSample appears twice: as the root and as
  // the class element inside it.
  ASSERT_TRUE(ObjectToString(S, Text, u""));
  // The empty line has no l1 element. Count="3" is what lets the reader restore it between l0 and
  // l2.
  EXPECT_EQ(Text,
            u"<TSample PropFormat=\"node\"><TSample><Size>7</Size><Title>T\U0001F600</Title><Level>-3</Level>"
            u"<Width>640</Width><Mark>q</Mark><Enabled>0</Enabled><Visible>1</Visible><Mode>smSafe</Mode>"
            u"<Options>[soItalic,soUnderline]</Options><Ratio>0.1</Ratio><Created>2021-03-04T05:06:07.089</Created>"
            u"<Big>-9000000000</Big><Code>c\u00e9</Code><Note>n</Note><Font><Name>Arial</Name></Font>"
            u"<Lines Count=\"3\"><l0>a</l0><l2>b</l2></Lines>"
            u"<Items><o><Text>one</Text></o><o><Weight>5</Weight></o></Items></TSample></TSample>\n");
  TSample Back;
  ASSERT_TRUE(ObjectFromString(Back, Text, u"TSample"));
  ExpectFilled(Back);
  // The name of the root must match in letter case too; otherwise the call returns false.
  EXPECT_FALSE(ObjectFromString(Back, Text, u"tsample"));
}

TEST(XmlPersistent, AttributeFormatRoundTrip) {
  TSample S;
  Fill(S);
  TXmlDocument Doc(u"KVAddinUser");
  // The mark has to be on the root before FromObject runs, since the writer takes the format from
  // the document. "Attr" is accepted despite its capital.
  Doc.Root().AddAttribute(u"PropFormat", u"Attr");
  // The last argument asks for the class element between the node and the properties, and the read
  // below has to pass the same.
  FromObject(Doc.Root(), S, true);
  const WString Text = Doc.ToString();
  EXPECT_NE(Text.find(u"<TSample Size=\"7\" Title=\"T\U0001F600\" Level=\"-3\""), WString::npos) << WToUtf8(Text);
  EXPECT_NE(Text.find(u"<Lines Count=\"3\" l0=\"a\" l2=\"b\"/>"), WString::npos) << WToUtf8(Text);
  EXPECT_NE(Text.find(u"<o Text=\"one\"/><o Weight=\"5\"/>"), WString::npos) << WToUtf8(Text);
  TXmlDocument Read;
  Read.FromString(Text);
  TSample Back;
  ToObject(Read.Root(), Back, true);
  ExpectFilled(Back);
}

TEST(XmlPersistent, DefaultsAreLeftOutAndClassElementDecidesTheRead) {
  TSampleFont Font;
  WString Text;
  ObjectToString(Font, Text, u"Root");
  // With every property at its default, not even the class element is written.
  EXPECT_EQ(Text, u"<Root PropFormat=\"node\"/>\n");

  TSample Fresh;
  ObjectToString(Fresh, Text, u"Root");
  // A Boolean without a default and a string list are always written.
  EXPECT_EQ(Text, u"<Root PropFormat=\"node\"><TSample><Visible>0</Visible><Lines Count=\"0\"/></TSample></Root>\n");

  TSample S;
  Fill(S);
  ObjectFromString(S, u"<Root><Other/></Root>", u"Root");
  ExpectFilled(S);  // no class element: nothing read

  S.NoteStored = false;
  // Once the class element is found, here in another letter case, the read covers the whole table:
  // Size comes from the file and missing simple properties fall back to their defaults instead of
  // keeping what Fill had set.
  ObjectFromString(S, u"<Root><tsample><SIZE>5</SIZE></tsample></Root>", u"Root");
  EXPECT_EQ(S.Size, 5);
  EXPECT_EQ(S.Title, u"");
  EXPECT_EQ(S.Level, 0);
  EXPECT_EQ(S.GetWidth(), 100);
  EXPECT_EQ(S.Mark, 'x');
  EXPECT_TRUE(S.Enabled);
  EXPECT_FALSE(S.Visible);  // the marker of no default cut to one byte
  EXPECT_EQ(S.Mode, smFast);
  EXPECT_EQ(S.Options, 1 << soBold);
  EXPECT_EQ(S.Ratio, 0);
  EXPECT_EQ(S.Created, 0);
  EXPECT_EQ(S.Big, 0);
  EXPECT_EQ(S.Code, "");
  EXPECT_EQ(S.Note, u"n");           // stored-condition false: kept
  EXPECT_EQ(S.Font.Name, u"Arial");  // sub-object element missing: kept
  // Unlike a missing sub-object, a missing list or collection is emptied.
  EXPECT_EQ(S.Lines.Count(), 0);
  EXPECT_EQ(S.Items->Count(), 0);
  // The count alone is enough to refuse the file; no memory may be taken for it on trust.
  EXPECT_THROW(ObjectFromString(S, u"<R><TSample><Lines Count='2000000000'/></TSample></R>", u""),
               ENativeXMLPersistent);
}

TEST(XmlPersistent, StoredConditionAndOutOfRangeEnum) {
  TSample S;
  S.Note = u"hidden";
  S.NoteStored = false;
  // 9 matches no name of the enum, so there is no text to write and the property is left out.
  S.Mode = static_cast<TSampleMode>(9);
  // The empty set differs from the default, soBold, and so must be written, as "[]".
  S.Options = 0;
  WString Text;
  ObjectToString(S, Text, u"R");
  EXPECT_EQ(Text.find(u"Note"), WString::npos);
  EXPECT_EQ(Text.find(u"Mode"), WString::npos);
  EXPECT_NE(Text.find(u"<Options>[]</Options>"), WString::npos);
  TSample Back;
  // The condition does not stop a read when the element is there.
  Back.NoteStored = false;
  ObjectFromString(Back, u"<R><TSample><Note>read anyway</Note><Options>[]</Options></TSample></R>", u"");
  EXPECT_EQ(Back.Note, u"read anyway");
  EXPECT_EQ(Back.Options, 0);
  // Names of enum values match in any letter case, and blanks around the brackets and names are
  // skipped. The set becomes 1 + 4 = 5.
  ObjectFromString(Back, u"<R><TSample><Mode>SMSAFE</Mode><Options> [ soUnderline ,SOBOLD] </Options></TSample></R>", u"");
  EXPECT_EQ(Back.Mode, smSafe);
  EXPECT_EQ(Back.Options, 1 << soBold | 1 << soUnderline);
}

TEST(XmlPersistent, StringListsAndCollections) {
  TSample S;
  Fill(S);
  // Count fixes three lines. l1 and L2 fill places 1 and 2; l7 lies past the count, the later l2
  // finds its place taken, and l01 is not the plain form of a number. Among the items only a
  // lower-case "o" counts, and the empty one becomes an item with defaults.
  ObjectFromString(S,
                   u"<R><TSample><Lines Count='3'><l1>mid</l1><l7>ignored</l7><L2>up</L2><l2>no</l2><l01>no</l01></Lines>"
                   u"<Items><o><Text>a</Text></o><O><Text>no</Text></O><x/><o/></Items></TSample></R>",
                   u"");
  EXPECT_EQ(S.Lines.Text(), u"\nmid\nup\n");
  ASSERT_EQ(S.Items->Count(), 2);
  EXPECT_EQ(S.Items->Items(0).Text, u"a");
  EXPECT_EQ(S.Items->Items(1).Weight, 1);
  // Without a Count the list has no lines, whatever elements it holds. The collection is missing
  // here and is emptied.
  ObjectFromString(S, u"<R><TSample><Lines><l0>x</l0></Lines></TSample></R>", u"");
  EXPECT_EQ(S.Lines.Count(), 0);
  EXPECT_EQ(S.Items->Count(), 0);
}

TEST(XmlPersistent, BadValuesRaiseAndEndTheRead) {
  // Each case pairs one bad element with the exact message. Level is a one-byte field, yet the
  // case that fails by size is 2147483648, one more than a 32-bit integer holds.
  struct Case {
    WString Element;
    WString Message;
  } Cases[] = {
      {u"<Enabled>yes</Enabled>", u"Invalid boolean value (yes)."},
      {u"<Mode>smSlow</Mode>", u"Invalid property element: smSlow"},
      {u"<Options>[soBold,soWide]</Options>", u"Invalid property element: soWide"},
      {u"<Level>12a</Level>", u"Invalid integer value (12a)."},
      {u"<Level>2147483648</Level>", u"Invalid integer value (2147483648)."},
      {u"<Big></Big>", u"Invalid int64 value ()."},
      {u"<Created>2021-03-04 05:06:07</Created>", u"Error in datetime property Created"},
  };
  for (const auto& C : Cases) {
    TSample S;
    S.Note = u"before";
    try {
      // The bad element stands between Size and Note, in the text as well as in the property
      // table, so Size shows what was read before it and Note what was not.
      ObjectFromString(S, u"<R><TSample><Size>3</Size>" + C.Element + u"<Note>after</Note></TSample></R>", u"");
      ADD_FAILURE() << WToUtf8(C.Element);
    } catch (const EKV& E) {
      EXPECT_EQ(E.Message(), C.Message);
    }
    EXPECT_EQ(S.Size, 3);         // read before the error
    EXPECT_EQ(S.Note, u"before");  // never reached
  }
  TSample S;
  // An empty date reads as 0, whereas an empty Big raises in the cases above.
  ObjectFromString(S, u"<R><TSample><Created></Created><Ratio>1.5e3</Ratio></TSample></R>", u"");
  EXPECT_EQ(S.Created, 0);
  EXPECT_EQ(S.Ratio, 1500);
  // A number with a decimal comma does not raise either: it gives 0, and the 1500 read before is
  // gone.
  ObjectFromString(S, u"<R><TSample><Ratio>1,5</Ratio></TSample></R>", u"");
  EXPECT_EQ(S.Ratio, 0);
}

TEST(XmlPersistent, PropFormatOfTheDocument) {
  // The name of the attribute and its value are matched in any letter case. A missing or unknown
  // value means elements.
  struct Case {
    WString Root;
    TPropsFormat Format;
  } Cases[] = {{u"<r PropFormat='Attr'/>", pfAttributes}, {u"<r PropFormat='xyz'/>", pfNodes},
               {u"<r/>", pfNodes},                        {u"<r propformat='AUTO'/>", pfAuto}};
  for (const auto& C : Cases) {
    TXmlDocument Doc;
    Doc.FromString(C.Root);
    EXPECT_EQ(GetXMLPropFormat(Doc), C.Format) << WToUtf8(C.Root);
  }
  TXmlDocument Doc;
  Doc.FromString(u"<r PropFormat='auto'><TSample/></r>");
  TSample S;
  try {
    // A reader cannot settle "auto" by itself, so it raises before it looks at the properties.
    ToObject(Doc.Root(), S, true);
    ADD_FAILURE();
  } catch (const ENativeXMLPersistent& E) {
    EXPECT_EQ(E.Message(), u"Auto PropFormat not allowed here.");
  }
  // A writer on an "auto" document writes elements; a deeper node still marks the root.
  TSampleFont Font;
  Font.Size = 9;
  // With false no class element is added: Size goes straight into the node given, although its
  // name is that of another class.
  FromObject(Doc.Root().NodeByNameUnicode(u"TSample"), Font, false);
  EXPECT_EQ(Doc.ToString(), u"<r PropFormat=\"node\"><TSample><Size>9</Size></TSample></r>\n");
}

TEST(XmlPersistent, CollectionsAsWholeObjects) {
  TSampleItems Items;
  Items.Add().Text = u"x";
  // A collection saved as the whole object has no class element; its items stand directly below
  // the root.
  EXPECT_EQ(TNativeXMLWriter::SaveXML(Items, pfAttributes, ofNone),
            u"<TSampleItems PropFormat=\"attr\"><o Text=\"x\"/></TSampleItems>\n");
  TSampleItems Back;
  TNativeXMLReader::LoadXML(Back, u"<TSampleItems PropFormat=\"attr\"><o Text=\"y\"/><o/></TSampleItems>");
  ASSERT_EQ(Back.Count(), 2);
  EXPECT_EQ(Back.Items(0).Text, u"y");
  TSampleItem Item;
  // For a collection item the name of the element is not compared with the class: "first" is read,
  // whereas a TSample ignores an element named Other.
  ASSERT_TRUE(ObjectFromString(Item, u"<R><first><Text>z</Text></first></R>", u"R"));
  EXPECT_EQ(Item.Text, u"z");
}

// A settings or style file chooses its own format: a long list reads in one
// pass in either (a search per line would take minutes here).
TEST(XmlPersistent, LongStringListsReadInOnePassInBothFormats) {
  // 262144 lines, well below the bound of about a million that the next test checks.
  constexpr int kLines = 1 << 18;
  for (const bool Attributes : {true, false}) {
    SCOPED_TRACE(Attributes ? "attributes" : "elements");
    std::string Text = Attributes ? "<R PropFormat='attr'><TSample><Lines Count='" : "<R><TSample><Lines Count='";
    Text += std::to_string(kLines) + "'>";
    // In the attribute form the lines go into the same tag, so its closing bracket is taken off
    // again.
    if (Attributes) Text.pop_back();
    for (int I = 0; I < kLines; ++I) {
      if (I == 1) continue;  // an empty line is not written
      const std::string Name = "l" + std::to_string(I), Value = "v" + std::to_string(I);
      Text += Attributes ? " " + Name + "='" + Value + "'" : "<" + Name + ">" + Value + "</" + Name + ">";
    }
    Text += Attributes ? "/></TSample></R>" : "</Lines></TSample></R>";
    TXmlDocument Doc;
    Doc.FromUtf8(Text);
    TSample S;
    ToObject(Doc.Root(), S, true);
    ASSERT_EQ(S.Lines.Count(), kLines);
    EXPECT_EQ(S.Lines.Strings(0), u"v0");
    EXPECT_EQ(S.Lines.Strings(1), u"");
    EXPECT_EQ(S.Lines.Strings(kLines - 1), u"v" + IntToStr(kLines - 1));
  }
}

// A file that gives a list more items than any real one holds is broken: the
// read fails with a clear error before the list loses what it held.
TEST(XmlPersistent, ListsReadFromAFileAreBounded) {
  // The lines come first, as they are read first, and read as Fill wrote them.
  auto Items = [](int N) {
    WString S = u"<Lines Count='3'><l0>a</l0><l2>b</l2></Lines><Items>";
    for (int I = 0; I < N; ++I) S += u"<o/>";
    return S + u"</Items>";
  };
  struct Case {
    const char* Name;
    WString Element;
    WString Message;  // empty: read, giving ItemsRead items and LinesRead lines
    int ItemsRead, LinesRead;
  } Cases[] = {
      {"as many items as a collection may hold", Items(kMaxReadItems), u"", kMaxReadItems, 3},
      {"one item more", Items(kMaxReadItems + 1), u"\"Items\": 65537 items is more than the list can hold (65536)",
       0, 0},
      {"a line count past the bound", u"<Lines Count='1048577'/>",
       u"Property \"Lines\": 1048577 lines is more than a list can hold", 0, 0},
      {"a negative line count: no lines", u"<Lines Count='-1'/>", u"", 0, 0},
  };
  // kMaxReadItems is 65536: that many items are read and one more raises. For lines, 1048577,
  // which is 2^20 + 1, is refused, while a negative count simply gives an empty list. An element
  // that a case leaves out empties its list, hence the zeros.
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Name);
    TSample S;
    Fill(S);
    const WString Xml = u"<R><TSample>" + C.Element + u"</TSample></R>";
    if (C.Message.empty()) {
      ObjectFromString(S, Xml, u"");
      EXPECT_EQ(S.Items->Count(), C.ItemsRead);
      EXPECT_EQ(S.Lines.Count(), C.LinesRead);
      continue;
    }
    try {
      ObjectFromString(S, Xml, u"");
      ADD_FAILURE() << "read";
    } catch (const EKV& E) {
      EXPECT_EQ(E.Message(), C.Message);
    }
    EXPECT_EQ(S.Lines.Text(), u"a\n\nb\n");
    // Still the two items from Fill, so the number of items is checked before the collection is
    // emptied.
    EXPECT_EQ(S.Items->Count(), 2);
  }
}

using XmlPersistentFiles = test::HomeTest;

TEST_F(XmlPersistentFiles, ObjectsThroughCipheredFiles) {
  const WString Path = Utf8ToW(Home.Path() + "/WordAddinConfig.dat");
  TSample S;
  // The file does not exist yet: the answer is false, not an exception.
  EXPECT_FALSE(ObjectFromFile(S, Path, u"KVAddinUser", true));
  Fill(S);
  ASSERT_TRUE(ObjectToFile(S, Path, u"KVAddinUser", true));
  // Looks at the raw bytes on disk, where the class name must not be readable; the read below with
  // the same arguments has to restore everything.
  EXPECT_EQ(Home.ReadFile("WordAddinConfig.dat").find("TSample"), std::string::npos);
  TSample Back;
  ASSERT_TRUE(ObjectFromFile(Back, Path, u"KVAddinUser", true));
  ExpectFilled(Back);
}

}  // namespace
}  // namespace zv
