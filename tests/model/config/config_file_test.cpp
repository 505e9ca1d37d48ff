/*
 * Checks how config files are read, saved, upgraded, watched and copied. A file is an enciphered
 * XML text whose root holds a "Desc" element with the description and a "Def" element with the
 * definition; two small classes supply the definition, the upgrade steps and the switch for
 * watching. Loading runs the upgrade if the version is behind, writes the result back and
 * registers the file with the observer. The tests follow that path and its failures, often
 * comparing the stored bytes before and after.
 */
#include "model/config/config_file.h"

#include "core/dates/date_xchg.h"
#include "core/files/file_io.h"
#include "core/runtime/exceptions.h"
#include "core/runtime/text.h"
#include "core/runtime/text_conv.h"
#include "model/config/config_errors.h"
#include "support/file_times.h"
#include "support/test_env.h"

#include <gtest/gtest.h>

#include <string>

namespace zv {
namespace {

// A style-like file: its definition is the "Body" attribute of "Def"; each
// upgrade step adds its version to the body, and a body "broken" fails a step.
class TTestStyle : public TKVCustomConfigFile {
 public:
  using TKVCustomConfigFile::TKVCustomConfigFile;
  // Differs from the 200 of the base classes, so a test can tell which class's version an object
  // took.
  int32_t LatestVersion() const override { return 213; }
  WString GetRootNodeName() const override { return u"Style"; }
  TKVConfigFileType CfgFileType() const override { return cftStyle; }

  WString Body;
  // Counts calls of Upgrade, not version steps: going from 200 to 213 is one call with thirteen
  // steps.
  int Upgrades = 0;
  // Makes SaveDefinition throw, which stands for a write that fails after the file was read well.
  bool FailSave = false;

 protected:
  void LoadDefinition(TXmlNode Node) override { Body = Node.GetAttribute(u"Body"); }
  void SaveDefinition(TXmlNode Node) override {
    if (FailSave) throw EKV(u"cannot write");
    Node.AddAttribute(u"Body", Body);
  }
  void Upgrade(TXmlNode Node) override {
    ++Upgrades;
    // Starts one above the version read from the file. For 211 it runs 212 and 213, so a body "b"
    // ends as "b+212+213".
    for (int32_t V = Version() + 1; V <= LatestVersion(); ++V) {
      if (Node.GetAttribute(u"Body") == u"broken") return UpgradeError();
      Node.SetAttribute(u"Body", Node.GetAttribute(u"Body") + u"+" + IntToStr(V));
      // The version moves only after its step is done, so a step that fails leaves the object at
      // the last version it reached.
      SetVersion(V);
    }
  }
};

// A document's own style object is never watched.
class TDocStyle : public TTestStyle {
 public:
  using TTestStyle::TTestStyle;
  bool IsNeedObserver() const override { return false; }
};

class ConfigFileTest : public test::HomeTest {
 protected:
  std::string Path(const std::string& Name) const { return Home.Path() + "/" + Name; }
  WString WPath(const std::string& Name) const { return Utf8ToW(Path(Name)); }
  // Writes XML text enciphered, as the system stores it.
  WString Write(const std::string& Name, const WString& Xml) const {
    KVStrToFile8(WPath(Name), Xml, true);
    return WPath(Name);
  }
  // The EXPECT inside reports a file that cannot be read; the caller then goes on with whatever
  // text Xml holds.
  WString Read(const std::string& Name) const {
    WString Xml;
    EXPECT_TRUE(KVFileToStr8(WPath(Name), Xml, true));
    return Xml;
  }
  // The document is local, so the attribute is handed back as a string of its own and not as a
  // node that would end with it.
  static WString DescAttr(const WString& Xml, WStringView Attr) {
    TXmlDocument Doc;
    Doc.FromString(Xml);
    return Doc.Root().NodeByNameUnicode(u"Desc").GetAttribute(Attr);
  }
};

TEST_F(ConfigFileTest, NewObjectTakesItsClassVersionAndObserverKind) {
  struct Case {
    std::unique_ptr<TIndependentConfigFile> File;
    int32_t Version;
    bool Watched;
    TKVConfigFileType Kind;
  } Cases[] = {
      {Create<TIndependentConfigFile>(), 200, false, cftUnknown},
      {Create<TKVCustomConfigFile>(), 200, true, cftUnknown},
      {Create<TTestStyle>(), 213, true, cftStyle},
      {Create<TDocStyle>(), 213, false, cftUnknown},
  };
  for (const Case& C : Cases) {
    EXPECT_EQ(C.File->Version(), C.Version) << WToUtf8(C.File->ClassName());
    EXPECT_TRUE(C.File->IsEmpty());
    // The plain base class is not a TKVCustomConfigFile, so the cast gives null and the file
    // counts as unwatched. TDocStyle passes the cast but must have no observer.
    const auto* Custom = dynamic_cast<const TKVCustomConfigFile*>(C.File.get());
    const TKVCfgFileObserver* Observer = Custom ? Custom->Observer() : nullptr;
    ASSERT_EQ(Observer != nullptr, C.Watched);
    if (Observer) {
      EXPECT_EQ(Observer->CfgType(), C.Kind);
    }
  }
}

TEST_F(ConfigFileTest, SavedFileReadsBackWithItsDescription) {
  auto Style = Create<TTestStyle>();
  Style->SetTitle(u"APA 6th");
  Style->SetCategory(u"Psychology");
  Style->SetMemo(u"line\r\nbreak");
  Style->SetSubject(u"Σ");
  Style->Body = u"def";
  EXPECT_TRUE(Style->IsDirty());
  Style->SetIsDirty(false);
  // Before the object has a file its caption is the title. After the save below the caption is the
  // file name, "APA.kvs".
  EXPECT_EQ(Style->Caption(), u"APA 6th");
  Style->SaveToFile(WPath("APA.kvs"));

  EXPECT_EQ(Home.ReadFile("APA.kvs").find("Style"), std::string::npos);  // enciphered
  // The stored text is parsed on its own here, so an error that saving and loading had in common
  // could not hide.
  const WString Xml = Read("APA.kvs");
  TXmlDocument Doc;
  Doc.FromString(Xml);
  const TXmlNode Desc = Doc.Root().Nodes(0);
  EXPECT_EQ(Doc.Root().GetNameAsUnicode(), u"Style");
  EXPECT_EQ(Desc.GetNameAsUnicode(), u"Desc");
  EXPECT_EQ(Doc.Root().Nodes(1).GetNameAsUnicode(), u"Def");
  WString Names;
  for (int I = 0; I < Desc.AttributeCount(); ++I) Names += Desc.GetAttributeNameAsUnicode(I) + u" ";
  // The order is part of the check. Attributes that were never set, such as the creator, are left
  // out instead of being written empty.
  EXPECT_EQ(Names, u"Category DateModified DateCreated Memo Title Version Subject ");
  // The object had no file before this save, so both dates are set to the same moment.
  EXPECT_EQ(Desc.GetAttribute(u"DateCreated"), Desc.GetAttribute(u"DateModified"));
  EXPECT_EQ(Desc.GetAttribute(u"Version"), u"213");
  EXPECT_FALSE(Style->IsDirty());
  EXPECT_EQ(Style->Name(), u"APA");
  EXPECT_EQ(Style->Caption(), u"APA.kvs");
  EXPECT_EQ(Style->Observer()->FileName(), WPath("APA.kvs"));

  auto Loaded = Create<TTestStyle>();
  // The call returns the deciphered text of the file as well as filling the object.
  EXPECT_EQ(Loaded->LoadFromFile(WPath("APA.kvs")), Xml);
  EXPECT_EQ(Loaded->Title(), u"APA 6th");
  EXPECT_EQ(Loaded->Category(), u"Psychology");
  EXPECT_EQ(Loaded->Memo(), u"line\r\nbreak");
  EXPECT_EQ(Loaded->Subject(), u"Σ");
  // Left out of the file, so it reads back as empty text.
  EXPECT_EQ(Loaded->Creator(), u"");
  EXPECT_EQ(Loaded->Body, u"def");
  EXPECT_EQ(Loaded->Upgrades, 0);
  EXPECT_EQ(Loaded->Name(), u"APA");
  EXPECT_EQ(KVDateTimeToStrXchg(Loaded->DateCreated()), Desc.GetAttribute(u"DateCreated"));
  EXPECT_FALSE(Loaded->IsDirty());
  EXPECT_EQ(Loaded->Observer()->FileName(), WPath("APA.kvs"));

  // A named file keeps its creation date on the next save.
  const TDateTime Created = Loaded->DateCreated();
  Loaded->SaveToFile(WPath("APA.kvs"));
  EXPECT_EQ(Loaded->DateCreated(), Created);
  // Equality is allowed, since both saves can fall within the same tick of the clock.
  EXPECT_GE(Loaded->DateModified(), Created);
}

TEST_F(ConfigFileTest, OlderVersionIsUpgradedAndWrittenBackOnce) {
  // Two versions behind, with dates far in the past, so that a date set during the load stands
  // out.
  const WString Old = Write("Old.kvs", u"<Style><Desc Title=\"T\" Version=\"211\" DateCreated=\"2020-01-02\" "
                                       u"DateModified=\"2020-01-02\"/><Def Body=\"b\"/></Style>");
  auto Style = Create<TTestStyle>();
  Style->LoadFromFile(Old);
  EXPECT_EQ(Style->Version(), 213);
  EXPECT_EQ(Style->Body, u"b+212+213");
  // The object stays marked as changed although the load has already written the file.
  EXPECT_TRUE(Style->IsDirty());
  // Nothing here calls SaveToFile, so the new text can only come from the load. It carries the new
  // version and modification date but keeps the creation date.
  const WString Xml = Read("Old.kvs");
  EXPECT_EQ(DescAttr(Xml, u"Version"), u"213");
  EXPECT_EQ(DescAttr(Xml, u"DateCreated"), u"2020-01-02");
  EXPECT_NE(DescAttr(Xml, u"DateModified"), u"2020-01-02");

  auto Again = Create<TTestStyle>();
  Again->LoadFromFile(Old);
  EXPECT_EQ(Again->Upgrades, 0);
  EXPECT_EQ(Again->Body, u"b+212+213");
  // A file of the current version is not written by a load, or each start would touch it and set
  // off the watchers.
  EXPECT_EQ(Read("Old.kvs"), Xml);
}

TEST_F(ConfigFileTest, VersionAndDatesThatDoNotParse) {
  struct Case {
    WString Desc;
    int Upgrades;
  } Cases[] = {
      {u"<Desc Title=\"T\"/>", 0},
      {u"<Desc Version=\"abc\" DateCreated=\"not a date\"/>", 0},
      {u"<Desc Version=\"200\"/>", 1},
  };
  // A version that is missing or no number is taken as the current one, so no upgrade runs. The
  // readable "200" is behind and gets one Upgrade call.
  for (const Case& C : Cases) {
    const WString File = Write("X.kvs", u"<Style>" + C.Desc + u"<Def/></Style>");
    const std::string Before = Home.ReadFile("X.kvs");
    auto Style = Create<TTestStyle>();
    // None of the rows has a date that can be read, so the load has to fill in the current time,
    // which must lie between this moment and the check below.
    const TDateTime Start = Now();
    Style->LoadFromFile(File);
    EXPECT_EQ(Style->Version(), 213) << WToUtf8(C.Desc);
    EXPECT_EQ(Style->Upgrades, C.Upgrades);
    EXPECT_GE(Style->DateCreated(), Start);
    EXPECT_LE(Style->DateCreated(), Now());
    // Compares two truth values, so it fails both when a file is rewritten without an upgrade and
    // when an upgrade is not written.
    EXPECT_EQ(Home.ReadFile("X.kvs") == Before, C.Upgrades == 0) << "written back only after an upgrade";
  }
}

TEST_F(ConfigFileTest, FailedUpgradeRaisesAndIsNeitherWrittenNorWatched) {
  // Version 210 needs step 211 first, and the body "broken" makes that step fail.
  const WString File = Write("Broken.kvs", u"<Style><Desc Version=\"210\"/><Def Body=\"broken\"/></Style>");
  const std::string Before = Home.ReadFile("Broken.kvs");
  auto Style = Create<TTestStyle>();
  try {
    Style->LoadFromFile(File);
    FAIL();
  } catch (const EKVConfigFile& E) {
    EXPECT_EQ(E.Message(), u"Your config file \"Broken.kvs\" is in an older format and can not be upgraded "
                           u"automatically, please contact us");
  }
  EXPECT_EQ(Home.ReadFile("Broken.kvs"), Before);
  // A file whose upgrade failed must not be registered, or a later change check would try to
  // reload it into this object.
  EXPECT_EQ(Style->Observer()->FileName(), u"");
  EXPECT_EQ(Style->Body, u"broken");  // the definition is still read
}

TEST_F(ConfigFileTest, FailedWriteBackDoesNotFailTheRead) {
  const WString File = Write("Old.kvs", u"<Style><Desc Version=\"212\"/><Def Body=\"b\"/></Style>");
  const std::string Before = Home.ReadFile("Old.kvs");
  auto Style = Create<TTestStyle>();
  // The step to 213 succeeds and only the write after it fails, so the object is usable and the
  // load must not raise.
  Style->FailSave = true;
  EXPECT_NO_THROW(Style->LoadFromFile(File));
  EXPECT_EQ(Style->Body, u"b+213");
  EXPECT_EQ(Home.ReadFile("Old.kvs"), Before);
  // Unlike a failed upgrade, a failed write still leaves the file watched.
  EXPECT_EQ(Style->Observer()->FileName(), File);
}

TEST_F(ConfigFileTest, FramesThatDoNotFit) {
  // In turn: a second "Def", no "Def", the root of another kind, and the right root in the wrong
  // case. The last shows that root names are compared by case.
  const WString Frames[] = {
      u"<Style><Desc/><Def/><Def/></Style>",
      u"<Style><Desc/></Style>",
      u"<KVConfigFile><Desc/><Def/></KVConfigFile>",
      u"<style><Desc/><Def/></style>",
  };
  for (const WString& Xml : Frames) {
    const WString File = Write("Bad.kvs", Xml);
    auto Style = Create<TTestStyle>();
    try {
      Style->LoadFromFile(File);
      ADD_FAILURE() << WToUtf8(Xml);
    } catch (const EKVConfigFile& E) {
      EXPECT_EQ(E.Message(), u"Load config file \"" + File + u"\" error");
    }
    // The name is taken over only by a load that succeeds, so it is still empty after the error.
    EXPECT_EQ(Style->Name(), u"");
    try {
      Style->LoadFromString(Xml, u"Bad");
      ADD_FAILURE() << WToUtf8(Xml);
    } catch (const EKVConfigFile& E) {
      // Text has no file behind it, so this message names none, even though a name was passed in.
      EXPECT_EQ(E.Message(), u"Load config file content error");
    }
  }
  // The base class takes any root name.
  auto Any = Create<TIndependentConfigFile>();
  Any->LoadFromString(u"<Whatever><Desc Title=\"t\"/><Def/></Whatever>", u"W");
  EXPECT_EQ(Any->Title(), u"t");
  EXPECT_EQ(Any->Name(), u"W");
}

TEST_F(ConfigFileTest, FilesThatCannotBeRead) {
  auto Style = Create<TTestStyle>();
  struct Case {
    std::string Name;
    const char* Bytes;  // nullptr: no file
  } LoadErrors[] = {{"Missing.kvs", nullptr}, {"Empty.kvs", ""}};
  // A missing file and one of zero bytes end in the same load error.
  for (const Case& C : LoadErrors) {
    if (C.Bytes) Home.WriteFile(C.Name, C.Bytes);
    try {
      Style->LoadFromFile(WPath(C.Name));
      ADD_FAILURE() << C.Name;
    } catch (const EKVConfigFile& E) {
      EXPECT_EQ(E.Message(), u"Load config file \"" + WPath(C.Name) + u"\" error");
    }
  }
  // Readable XML, but not enciphered. It fails at deciphering, before any parsing, and so raises a
  // different error that carries the path.
  Home.WriteFile("Plain.kvs", "<Style><Desc/><Def/></Style>");
  try {
    Style->LoadFromFile(WPath("Plain.kvs"));
    FAIL();
  } catch (const EDecodeFileError& E) {
    EXPECT_NE(E.Message().find(WPath("Plain.kvs")), WString::npos);
  }
}

TEST_F(ConfigFileTest, WatchedFileReloadsWhenChanged) {
  const WString File = Write("W.kvs", u"<Style><Desc Title=\"one\"/><Def/></Style>");
  // Fixed before the loads, because the observers record the time at that point and compare with
  // it later.
  test::SetWriteTime(Path("W.kvs"), 0);
  auto First = Create<TTestStyle>(), Second = Create<TTestStyle>();
  auto Doc = Create<TDocStyle>();
  // The cast gives the three pointers one type, without which the braced list could not be looped
  // over.
  for (TTestStyle* S : {First.get(), Second.get(), static_cast<TTestStyle*>(Doc.get())}) S->LoadFromFile(File);
  // Written past the objects, as another program would do it, so they can learn of the change only
  // through the observer.
  Write("W.kvs", u"<Style><Desc Title=\"two\"/><Def/></Style>");
  // Set by hand to 1 ms after the recorded time, since two quick writes might otherwise carry
  // times too close to tell apart.
  test::SetWriteTime(Path("W.kvs"), 1000000);
  CfgFileObservers().NotifyAll(nullptr);
  EXPECT_EQ(First->Title(), u"two");
  EXPECT_EQ(Second->Title(), u"two");
  EXPECT_EQ(Doc->Title(), u"one");
}

TEST_F(ConfigFileTest, AssignCopiesTheDescription) {
  auto Source = Create<TTestStyle>();
  Source->LoadFromString(u"<Style><Desc Title=\"T\" Creator=\"C\" Data=\"D\" DepMod=\"M\" Source=\"S\" "
                         u"Version=\"213\" DateCreated=\"2021-05-06 07:08:09\"/><Def Body=\"b\"/></Style>",
                         u"Src");
  // A target of the base class shows that only the description is needed for the copy, not the
  // source's own class.
  auto Target = Create<TIndependentConfigFile>();
  Target->SetTitle(u"x");
  Target->Assign(*Source);
  // The mark left by SetTitle is cleared: after the copy the target counts as unchanged.
  EXPECT_FALSE(Target->IsDirty());
  EXPECT_EQ(Target->Title(), u"T");
  EXPECT_EQ(Target->Creator(), u"C");
  EXPECT_EQ(Target->Data(), u"D");
  EXPECT_EQ(Target->DependedModule(), u"M");
  EXPECT_EQ(Target->Source(), u"S");
  EXPECT_EQ(Target->Name(), u"Src");
  // The version comes from the source and replaces the 200 the target started with.
  EXPECT_EQ(Target->Version(), 213);
  EXPECT_EQ(Target->DateCreated(), Source->DateCreated());
  // An object of an unrelated class has no description to copy, so the call raises instead of
  // doing nothing.
  EXPECT_THROW(Target->Assign(TPersistent()), EConvertError);
}

}  // namespace
}  // namespace zv
