#pragma once
// The citation tests' world: the add-in's side of a document (fields in
// document order with their data variables, a cursor, the reply's actions
// applied), a formatting system reduced to what the managers ask of one,
// references selected in the reference manager, and field data written by hand.

#include "core/protocol/json_helper.h"
#include "core/protocol/net_mode.h"
#include "core/runtime/guid.h"
#include "core/runtime/text.h"
#include "core/runtime/text_conv.h"
#include "document/citations/addin_references.h"
#include "document/citations/citation_manager.h"
#include "document/citations/format_manager_env.h"
#include "document/citations/group_manager.h"
#include "document/editor/field_data.h"
#include "document/editor/linux_word_document.h"
#include "format/formatters/citation_formater.h"
#include "format/formatters/footnote_formater.h"
#include "format/formatters/formatter_test_util.h"
#include "model/meta/meta_test_util.h"
#include "model/settings/addin_config.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace zv::test {

// The UID of the test reference with that ID, as TRefWorld gives it.
inline TGUID RefUID(int32_t ID) { return TGUID{static_cast<uint32_t>(ID), 0, 0, {}}; }

// One "Item" of the references payload, with the inner XML of its "Extra".
inline WString DataItem(const TRefSpec& Spec, WStringView Extra = u"") {
  WString Details;
  for (const auto& [Name, Value] : Spec.Values) Details += u"<" + Name + u">" + Value + u"</" + Name + u">";
  return u"<Item><ID>" + IntToStr(Spec.ID) + u"</ID><UID>" + GUIDToString(RefUID(Spec.ID)) + u"</UID><Title>" +
         Spec.Title + u"</Title><Template>" + Spec.Template + u"</Template><Star>0</Star><Tag>0</Tag><Author>" +
         Spec.Author + u"</Author><Year>" + IntToStr(Spec.Year) + u"</Year><Details>" + Details +
         u"</Details><Extra>" + WString(Extra) + u"</Extra></Item>";
}

// A "Group" element of a citation's data.
inline WString DataGroup(WStringView Items, WStringView Prefix = u"", WStringView Suffix = u"") {
  WString Group = u"<Group>";
  if (!Prefix.empty()) Group += u"<Prefix>" + WString(Prefix) + u"</Prefix>";
  if (!Suffix.empty()) Group += u"<Suffix>" + WString(Suffix) + u"</Suffix>";
  return Group + u"<References>" + WString(Items) + u"</References></Group>";
}

// References as the reference manager hands them over.
inline std::unique_ptr<TFmtReferences> Selection(std::initializer_list<TRefSpec> Specs) {
  auto Refs = std::make_unique<TFmtReferences>(true, true);
  for (const TRefSpec& Spec : Specs) {
    TItemPtr<TFmtReference> R = MakeItem<TFmtReference>();
    R->SetID(Spec.ID);
    R->SetUID(RefUID(Spec.ID));
    R->SetTitle(Spec.Title);
    R->SetAuthor(Spec.Author);
    R->SetYear(Spec.Year);
    R->SetMetaTemplateName(Spec.Template);
    for (const auto& [Name, Value] : Spec.Values) R->SetValues(Name, Value);
    Refs->AddItem(R.release());
  }
  return Refs;
}

// The add-in's side of one document: it sends the snapshot and takes the
// reply's field, variable and delete actions. New fields go to the cursor.
class TAddinSide {
 public:
  // A field of the document with its data ("" for none) under a fresh ID.
  std::string AddField(const std::string& Tag, int Index, const WString& Data = u"") {
    const std::string ID = "{00000000-0000-4000-8000-" + std::to_string(100000000000 + ++FCount) + "}";
    FFields.push_back({" ADDIN " + Tag + "." + ID, Index, "ofsMainText"});
    if (!Data.empty()) FVariables[Tag + ID] = " ADDIN " + Tag + "." + ID + WToUtf8(Data);
    return ID;
  }
  void AddListField(const std::string& Tag, int Index) { FFields.push_back({" ADDIN " + Tag, Index, "ofsMainText"}); }
  void AddVariable(const std::string& Name, const std::string& Value) { FVariables[Name] = Value; }
  // New fields take Index; Code is the field the cursor stands in ("" for none).
  void Cursor(int Index, std::string Code = "") {
    FCursor = Index;
    FCurrent = std::move(Code);
    FCurrentIndexed = false;
  }
  // The cursor stands in the field with Code, and the request's entry of it
  // carries that field's index, as the add-in sends it.
  void CursorIn(std::string Code) {
    FCurrent = std::move(Code);
    FCurrentIndexed = true;
  }
  // The bookmark of the bibliography entry the cursor stands in ("" for none).
  void Bookmark(std::string Name) { FBookmark = std::move(Name); }
  // The code of the field at position I in document order.
  std::string CodeAt(int I) const { return Ordered()[I].Code; }

  std::string Request() const {
    TJSONObject Fields = TJSONObject::object();
    int N = 0;
    for (const TField& F : Ordered())
      Fields[F.Story]["f" + std::to_string(++N)] = TJSONObject{{"code", F.Code}, {"index", F.Index}};
    TJSONObject Data = {{"document", {{"name", "doc"}}}, {"fields", Fields}, {"variables", FVariables}};
    Data["current"] = TJSONObject{{"code", FCurrent}};
    for (const TField& F : FFields)
      if (FCurrentIndexed && F.Code == FCurrent) Data["current"]["index"] = F.Index;
    if (!FBookmark.empty()) Data["currentinfo"] = FBookmark;
    return JSONToText(TJSONObject{{"command", "clicked"}, {"data", Data}});
  }

  void Apply(const TJSONObject& Reply) {
    if (!Reply.contains("Action")) return;
    const TJSONObject& Action = Reply.at("Action");
    if (Action.contains("Field"))
      for (const auto& [Code, Entry] : Action.at("Field").items()) {
        const bool AtEnd = Entry.at("postion") == "ofpEnd";
        const int Index = AtEnd ? MaxIndex() + 1 : FCursor++;
        for (TField& F : FFields)
          if (!AtEnd && F.Index >= Index) ++F.Index;
        FFields.push_back({Code, Index, "ofsMainText"});
      }
    if (Action.contains("Variable"))
      for (const auto& [Name, Value] : Action.at("Variable").items()) FVariables[Name] = Value;
    if (Action.contains("Delete"))
      for (const TJSONObject& Code : Action.at("Delete"))
        std::erase_if(FFields, [&Code](const TField& F) { return F.Code == Code; });
  }

  const std::map<std::string, std::string>& Variables() const { return FVariables; }
  int FieldCount() const { return static_cast<int>(FFields.size()); }

 private:
  struct TField {
    std::string Code;
    int Index;
    std::string Story;
  };
  std::vector<TField> Ordered() const {
    std::vector<TField> Sorted = FFields;
    std::stable_sort(Sorted.begin(), Sorted.end(), [](const TField& A, const TField& B) { return A.Index < B.Index; });
    return Sorted;
  }
  int MaxIndex() const {
    int Max = 0;
    for (const TField& F : FFields) Max = std::max(Max, F.Index);
    return Max;
  }

  std::vector<TField> FFields;
  std::map<std::string, std::string> FVariables;
  std::string FCurrent;
  std::string FBookmark;
  bool FCurrentIndexed = false;
  int FCursor = 0;
  int FCount = 0;
};

// The formatting system as its managers see it: the shared references, both
// formatters with their producers, the group manager and the citation
// manager of the class given; the steps it starts on its document are logged.
class TTestSystem final : public IFormatManagerEnvironment {
 public:
  TTestSystem(TKVOleDocument& Doc, TCitationManagerClass ManagerClass) : FDoc(Doc) {
    FormaterFN->SetProducer(FootnoteProducer.get());
    Manager = ManagerClass(*this);
  }

  TAddinReferences& GetAddinRefs() override { return Refs; }
  TCitationFormater& GetCitationFormater() override { return *FormaterCt; }
  bool GetEnumerated() override { return Enumerated; }
  TFootnoteFormater& GetFootnoteFormater() override { return *FormaterFN; }
  TKVOleFieldsOfDocument& GetFormatFields() override { return Manager->GetFormatFields(); }
  bool GetLiveFormat() override { return LiveFormat; }
  TKVOleDocument& GetOleDoc() override { return FDoc; }
  TFmtRefGroups& GetRefGroups() override { return Groups.Groups(); }
  TStyleConfigFile* GetStyle() override { return Style; }
  void SetCitationUpdating(bool Value) override { Log.push_back(Value ? "Updating" : "Updated"); }
  void ActivateCorrespondingStyleLayerFormatType() override {
    if (Style != nullptr) Style->LayerFormatType = Manager->LayerFormatType();
  }
  void CitaionRefsAndGroupLoaded(TCitation& Citation, std::unique_ptr<TFmtRefGroup> Group,
                                 const TFmtReferences& GroupRefs) override {
    Groups.AddRefsAndGroup(std::move(Group), Citation, GroupRefs);
  }
  void DeleteCitationGroups(TCitation& Citation) override { Groups.DeleteCitationGroups(Citation); }
  // Reads the request's snapshot and rebuilds the citations, references and groups.
  void Enumerate(bool Force) override {
    if (Enumerated && !Force) return;
    FDoc.EnumerateAllFields();
    Enumerated = true;
    Rebuild();
  }
  // What a formatting system does after its document's fields were read.
  void Rebuild() {
    Manager->Clear();
    Refs.Clear();
    Groups.Clear();
    ActivateCorrespondingStyleLayerFormatType();
    for (TKVOleField& Field : Manager->GetFormatFields().CitationFields()) Manager->AddCitation(Field);
  }
  TCitation* FindCitation(const TGUID& UID) override { return Manager->FindCitation(UID); }
  void FormatBib(bool Full) override { Log.push_back(Full ? "FormatBib(full)" : "FormatBib"); }
  void FullFormatDocument() override { Log.push_back("FullFormatDocument"); }
  void InsertCitationGroups(TCitation& Citation) override { Groups.InsertCitation(Citation); }
  void PrepareCitationFormat() override { Manager->PrepareFormat(); }
  void SortGroups() override { Groups.Sort(); }

  std::unique_ptr<TCitationFormater> FormaterCt = Create<TCitationFormater>();
  std::unique_ptr<TKVCustomProducer> FootnoteProducer = std::make_unique<TKVTextProducer>();
  std::unique_ptr<TFootnoteFormater> FormaterFN = Create<TFootnoteFormater>();
  TAddinReferences Refs;
  TGroupManager Groups{*this};
  TStyleConfigFile* Style = nullptr;
  bool LiveFormat = false;
  bool Enumerated = false;
  std::vector<std::string> Log;
  std::unique_ptr<TCitationManager> Manager;

 private:
  TKVOleDocument& FDoc;
};

// A fresh protocol object, user settings and field definitions with an
// integer year per case, an author-date style, and the document's add-in side.
class CitationTest : public FormatterTest {
 protected:
  void SetUp() override {
    FormatterTest::SetUp();
    WriteConfigFixture(u"FieldDefsSys.dat", "citations/FieldDefsSys.xml");
    ResetMetaDataMgr();
    ResetNetMode();
    ResetConfigAddinUser();
  }
  void TearDown() override {
    ClipBoardFieldDataProvider().Clear();
    ResetConfigAddinUser();
    ResetNetMode();
    FormatterTest::TearDown();
  }

  // The add-in sends the document as it stands; the system reads it.
  void Send(TTestSystem& System) {
    NetMode().SetRequestContent(Utf8ToW(Side.Request()));
    System.Enumerate(true);
  }
  // The reply so far, its reply state kept.
  static TJSONObject Reply() { return ParseJSON(NetMode().GetRequest(false)); }
  static TJSONObject Action() {
    const TJSONObject R = Reply();
    return R.contains("Action") ? R.at("Action") : TJSONObject::object();
  }
  // The add-in takes the reply; the next request starts a fresh one.
  void Answer() {
    Side.Apply(Reply());
    NetMode().GetRequest(true);
    NetMode().PasteQueue().Clear();
  }
  // The RTF paste items queued so far, by field code.
  static TJSONObject Pasted() { return NetMode().PasteQueue().Items(); }

  std::unique_ptr<TKVOleDocument> Doc = Create<TLinuxWordDocument>();
  TAddinSide Side;
  std::unique_ptr<TStyleConfigFile> Style = AuthorDateStyle();
};

}  // namespace zv::test
