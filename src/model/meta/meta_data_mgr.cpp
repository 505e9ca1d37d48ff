/*
 * Owns the field definitions and templates of notes and references and moves them between memory
 * and two XML files. Loading has a fixed order: the system file clears and fills the four lists,
 * the user file is applied on top, and each pass ends by synchronizing the template fields with
 * their definitions and sorting. Two instances are made on first use, one loaded from both files
 * and one from the system file alone. FindSysTemplate and FindSysFieldTmpl look in the second one
 * for the counterpart of a given template or field.
 */
#include "model/meta/meta_data_mgr.h"

#include "core/files/paths.h"
#include "core/log/debug_log.h"
#include "core/runtime/text_conv.h"
#include "model/meta/meta_placeholders.h"

#include <memory>

namespace zv {

namespace {
// A parse error names the file, so the log says which one is broken.
bool ReadDocument(TXmlDocument& Doc, const WString& FileName) {
  try {
    return Doc.FromFile(FileName, true);
  } catch (const EXmlParseError& E) {
    throw EXmlParseError(FileName + u": " + E.Message());
  }
}
}  // namespace

TItemMetaDataManager::TItemMetaDataManager() {
  // The template lists get the addresses of lists in this same object, which stay valid because
  // the class cannot be copied.
  FTemplatesNote.SetFieldDefs(&FFieldsNote);
  FTemplatesRef.SetFieldDefs(&FFieldsRef);
}

void TItemMetaDataManager::Clear() {
  FFieldsNote.Clear();
  FFieldsRef.Clear();
  FTemplatesNote.Clear();
  FTemplatesRef.Clear();
}

bool TItemMetaDataManager::Load() {
  if (!LoadFileSys()) return false;
  // The result is ignored, so a missing user file still counts as a load. This must come second
  // because loading the system file clears all four lists.
  LoadFileUser();
  AfterLoad();
  return true;
}

bool TItemMetaDataManager::LoadFileSys() { return LoadFromFileSys(ConfigPath() + u"FieldDefsSys.dat"); }
bool TItemMetaDataManager::LoadFileUser() { return LoadFromFileUser(ConfigPath() + u"FieldDefsUser.dat"); }

bool TItemMetaDataManager::LoadFromFileSys(const WString& FileName) {
  // Clearing comes before reading, so a missing or broken file leaves the manager empty rather
  // than holding old data.
  Clear();
  TXmlDocument Doc;
  if (!ReadDocument(Doc, FileName)) return false;
  LoadFromXMLSys(Doc.Root());
  return true;
}

bool TItemMetaDataManager::LoadFromFileUser(const WString& FileName) {
  TXmlDocument Doc;
  if (!ReadDocument(Doc, FileName)) return false;
  LoadFromXMLUser(Doc.Root());
  return true;
}

void TItemMetaDataManager::LoadFromXMLSys(TXmlNode Node) {
  if (TXmlNode N = Node.NodeByNameUnicode(CXFieldDefRootNames(itNote))) FFieldsNote.LoadFromXMLSys(N);
  if (TXmlNode N = Node.NodeByNameUnicode(CXFieldDefRootNames(itRef))) FFieldsRef.LoadFromXMLSys(N);
  if (TXmlNode N = Node.NodeByNameUnicode(CXMetaTemplateRootNames(itNote))) FTemplatesNote.LoadFromXMLSys(N);
  if (TXmlNode N = Node.NodeByNameUnicode(CXMetaTemplateRootNames(itRef))) FTemplatesRef.LoadFromXMLSys(N);
  // Synchronizing needs both the definitions and the template fields in place, so it follows all
  // four loads.
  SynchronizeFields();
  SortAll();
}

void TItemMetaDataManager::LoadFromXMLUser(TXmlNode Node) {
  if (TXmlNode N = Node.NodeByNameUnicode(CXFieldDefRootNames(itNote))) FFieldsNote.LoadFromXMLUser(N);
  if (TXmlNode N = Node.NodeByNameUnicode(CXFieldDefRootNames(itRef))) FFieldsRef.LoadFromXMLUser(N);
  if (TXmlNode N = Node.NodeByNameUnicode(CXMetaTemplateRootNames(itNote))) FTemplatesNote.LoadFromXMLUser(N);
  if (TXmlNode N = Node.NodeByNameUnicode(CXMetaTemplateRootNames(itRef))) FTemplatesRef.LoadFromXMLUser(N);
  // A template field defined only in the user file had the placeholder's string type until now;
  // this second pass gives it the real one.
  SynchronizeFields();
  SortAll();
}

void TItemMetaDataManager::SortAll() {
  FTemplatesNote.SortFields();
  FTemplatesNote.SortTemplates();
  FTemplatesRef.SortFields();
  FTemplatesRef.SortTemplates();
}

bool TItemMetaDataManager::Save() {
  if (!SaveFileSys()) return false;
  SaveFileUser();
  AfterSave();
  return true;
}

bool TItemMetaDataManager::SaveFileSys() { return SaveToFileSys(ConfigPath() + u"FieldDefsSys.dat"); }
bool TItemMetaDataManager::SaveFileUser() { return SaveToFileUser(ConfigPath() + u"FieldDefsUser.dat"); }

bool TItemMetaDataManager::SaveToFileSys(const WString& FileName) {
  TXmlDocument Doc;
  SaveToXMLSys(Doc.Root());
  return Doc.ToFile(FileName, true);
}

bool TItemMetaDataManager::SaveToFileUser(const WString& FileName) {
  TXmlDocument Doc;
  SaveToXMLUser(Doc.Root());
  return Doc.ToFile(FileName, true);
}

void TItemMetaDataManager::SaveToXMLSys(TXmlNode Node) {
  Node.SetNameAsUnicode(u"MetaData");
  // The loaders find the sections by name, so their order in the file is free.
  FFieldsRef.SaveToXMLSys(Node.NodeNewUnicode(CXFieldDefRootNames(itRef)));
  FTemplatesRef.SaveToXMLSys(Node.NodeNewUnicode(CXMetaTemplateRootNames(itRef)));
  FFieldsNote.SaveToXMLSys(Node.NodeNewUnicode(CXFieldDefRootNames(itNote)));
  FTemplatesNote.SaveToXMLSys(Node.NodeNewUnicode(CXMetaTemplateRootNames(itNote)));
}

void TItemMetaDataManager::SaveToXMLUser(TXmlNode Node) {
  Node.SetNameAsUnicode(u"MetaData");
  FFieldsNote.SaveToXMLUser(Node.NodeNewUnicode(CXFieldDefRootNames(itNote)));
  FFieldsRef.SaveToXMLUser(Node.NodeNewUnicode(CXFieldDefRootNames(itRef)));
  FTemplatesNote.SaveToXMLUser(Node.NodeNewUnicode(CXMetaTemplateRootNames(itNote)));
  FTemplatesRef.SaveToXMLUser(Node.NodeNewUnicode(CXMetaTemplateRootNames(itRef)));
}

void TItemMetaDataManager::SynchronizeFields() {
  FTemplatesNote.SynchronizeFields(FFieldsNote);
  FTemplatesRef.SynchronizeFields(FFieldsRef);
}

const TMetaFieldDefs& TItemMetaDataManager::GetFieldDefs(TKVItemType ItemType) const {
  switch (ItemType) {
    case itNote: return FFieldsNote;
    case itRef: return FFieldsRef;
    default: return NullMetaFields();
  }
}

const TMetaTemplates& TItemMetaDataManager::GetTemplates(TKVItemType ItemType) const {
  switch (ItemType) {
    case itNote: return FTemplatesNote;
    case itRef: return FTemplatesRef;
    default: return NullMetaTemplates();
  }
}

void TItemMetaDataManager::Assign(const TItemMetaDataManager& Source) {
  if (&Source == this) return;
  // No new sort or synchronization follows, as the copies carry over list order, types and flags.
  FFieldsNote.Assign(Source.FFieldsNote);
  FFieldsRef.Assign(Source.FFieldsRef);
  FTemplatesNote.Assign(Source.FTemplatesNote);
  FTemplatesRef.Assign(Source.FTemplatesRef);
}

namespace {

std::unique_ptr<TItemMetaDataManager>& MainInstance() {
  static std::unique_ptr<TItemMetaDataManager> Mgr;
  return Mgr;
}

std::unique_ptr<TItemMetaDataManager>& SysInstance() {
  static std::unique_ptr<TItemMetaDataManager> Mgr;
  return Mgr;
}

// The first use runs during start-up, where an exception would end the
// program: a broken file is logged and what was read before it stands.
TItemMetaDataManager& MakeLoaded(std::unique_ptr<TItemMetaDataManager>& Mgr, bool (TItemMetaDataManager::*Load)()) {
  // The instance is stored before loading, so a failed load is not tried again on later calls, and
  // a call made during loading gets this same object.
  if (!Mgr) {
    Mgr = std::make_unique<TItemMetaDataManager>();
    // A missing system file only makes the load return false and reaches neither handler; the
    // manager is then returned empty.
    try {
      ((*Mgr).*Load)();
    } catch (const EKV& E) {
      DbgInfo(u"error: field definitions not loaded: " + E.Message(), u"TItemMetaDataManager.Load");
    } catch (const std::exception& E) {
      DbgInfo(u"error: field definitions not loaded: " + Utf8ToW(E.what()), u"TItemMetaDataManager.Load");
    }
  }
  return *Mgr;
}

}  // namespace

TItemMetaDataManager& MetaDataMgr() { return MakeLoaded(MainInstance(), &TItemMetaDataManager::Load); }
TItemMetaDataManager& MetaDataMgrSys() { return MakeLoaded(SysInstance(), &TItemMetaDataManager::LoadFileSys); }

void ResetMetaDataMgr() {
  // References obtained from either manager, including those to templates and fields inside it,
  // dangle after this.
  MainInstance().reset();
  SysInstance().reset();
}

const TMetaTemplates& MetaRef() { return MetaDataMgr().GetTemplates(itRef); }

const TMetaTemplate& FindSysTemplate(const TMetaTemplate& ATmpl) {
  // GetItemType asserts that there is an owner, so this test must come first.
  if (!ATmpl.Owner()) return NullMetaTemplate();
  // GetTemplates would answer an unknown name with the first template, and callers would then
  // compare against an unrelated one.
  return MetaDataMgrSys().GetTemplates(ATmpl.GetItemType()).GetTemplatesExplicit(ATmpl.Name());
}

const TMetaFieldTmpl& FindSysFieldTmpl(const TMetaFieldTmpl& AFieldTmpl) {
  const TMetaTemplate* Owner = AFieldTmpl.Owner();
  if (!Owner || !Owner->Owner()) return NullMetaFieldTmpl();
  // An unknown template yields the placeholder, which has no fields, so the result is
  // NullMetaFieldTmpl in that case too.
  return FindSysTemplate(*Owner).GetFields(AFieldTmpl.Name());
}

}  // namespace zv
