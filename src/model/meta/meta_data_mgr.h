#pragma once
// The metadata manager: field definitions and templates of notes and
// references, merged from "FieldDefsSys.dat" and "FieldDefsUser.dat" in the
// configuration folder. MetaDataMgr is loaded once by its first use and then
// only read; no lock guards it.

#include "model/meta/meta_field_def.h"
#include "model/meta/meta_template.h"

namespace zv {

// The section names of the files, for itNote and itRef.
constexpr WStringView CXFieldDefRootNames(TKVCateItemType T) { return T == itNote ? u"FieldsNote" : u"FieldsRef"; }
constexpr WStringView CXMetaTemplateRootNames(TKVCateItemType T) {
  return T == itNote ? u"TemplatesNote" : u"TemplatesRef";
}

class TItemMetaDataManager {
 public:
  TItemMetaDataManager();
  virtual ~TItemMetaDataManager() = default;
  TItemMetaDataManager(const TItemMetaDataManager&) = delete;
  TItemMetaDataManager& operator=(const TItemMetaDataManager&) = delete;

  void Clear();
  // The system file, then the user file; false, reading nothing more, when
  // the system file is missing. A file that cannot be deciphered or parsed
  // raises and leaves what was read before it.
  bool Load();
  bool LoadFileSys();
  bool LoadFileUser();
  // False when the file does not exist.
  bool LoadFromFileSys(const WString& FileName);
  bool LoadFromFileUser(const WString& FileName);
  bool Save();
  bool SaveFileSys();
  bool SaveFileUser();
  bool SaveToFileSys(const WString& FileName);
  bool SaveToFileUser(const WString& FileName);

  void SynchronizeFields();
  // The lists of itNote and itRef; NullMetaFields / NullMetaTemplates otherwise.
  const TMetaFieldDefs& GetFieldDefs(TKVItemType ItemType) const;
  const TMetaTemplates& GetTemplates(TKVItemType ItemType) const;
  TMetaFieldDefs& FieldsNote() { return FFieldsNote; }
  TMetaFieldDefs& FieldsRef() { return FFieldsRef; }
  TMetaTemplates& TemplatesNote() { return FTemplatesNote; }
  TMetaTemplates& TemplatesRef() { return FTemplatesRef; }
  void Assign(const TItemMetaDataManager& Source);

 protected:
  virtual void AfterLoad() {}
  virtual void AfterSave() {}

 private:
  void LoadFromXMLSys(TXmlNode Node);
  void LoadFromXMLUser(TXmlNode Node);
  void SaveToXMLSys(TXmlNode Node);
  void SaveToXMLUser(TXmlNode Node);
  void SortAll();

  TMetaFieldDefs FFieldsNote{itNote};
  TMetaFieldDefs FFieldsRef{itRef};
  TMetaTemplates FTemplatesNote{itNote};
  TMetaTemplates FTemplatesRef{itRef};
};

// The manager of both files. The first call loads it; a file that fails to
// load is logged and the manager keeps what it read before the failure.
TItemMetaDataManager& MetaDataMgr();
// The manager of the system file alone, the yardstick of the user file.
TItemMetaDataManager& MetaDataMgrSys();
// Drops both managers so that the next use loads them anew (tests).
void ResetMetaDataMgr();

// The reference templates of MetaDataMgr.
const TMetaTemplates& MetaRef();
// The system template of the same kind and name; NullMetaTemplate without list.
const TMetaTemplate& FindSysTemplate(const TMetaTemplate& ATmpl);
// The field of the same name in that system template; NullMetaFieldTmpl
// without template or list.
const TMetaFieldTmpl& FindSysFieldTmpl(const TMetaFieldTmpl& AFieldTmpl);

}  // namespace zv
