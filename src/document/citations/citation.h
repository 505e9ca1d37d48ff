#pragma once
// TCitation: what one citation field of a document means: the groups of
// references it cites (owned by the group manager), the per-citation options
// of its references, its footnotes, and its field data document (root
// "Citation" or "Comment") that it writes into the field and reads back.
// TFootnote formats and writes the footnotes of one citation;
// TCitationExtraInfo holds one reference's options within one citation.

#include "core/protocol/json_helper.h"
#include "core/runtime/guid.h"
#include "core/runtime/wstring.h"
#include "core/xml/xml_document.h"
#include "document/citations/citation_container.h"
#include "document/citations/formatable.h"
#include "document/editor/citation_data_cache.h"
#include "document/editor/ole_field.h"
#include "format/refs/fmt_ref_group.h"
#include "format/refs/fmt_reference.h"
#include "format/refs/footnote_results.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace zv {

class TFootnote;
class TStyleConfigFile;

// The current format of the style's default layer puts citations in
// footnotes; false without a style.
bool GenFootnotes(TStyleConfigFile* Style);

class TCitationExtraInfo {
 public:
  // The options of R, then the JSON form.
  void LoadFromItem(const TFmtReference& R);
  // Writes the options into R when R has this UID.
  void SaveToItem(TFmtReference& R) const;
  // The JSON form anew: "UID" (braced text), "CitOmitAuthors" and
  // "CitOmitYear" ("1" or "0"), "CitPages", "CitPrefix", "CitSuffix", all texts.
  void SaveToJson();
  // The options and the UID; the JSON form stays.
  void Assign(const TCitationExtraInfo& Source);
  const TJSONObject& Json() const { return FJson; }

  bool OmitAuthor = false;
  bool OmitYear = false;
  WString Pages;
  WString Prefix;
  WString Suffix;
  TGUID UID;

 private:
  TJSONObject FJson = TJSONObject::object();
};

using TCitationExtraInfos = std::vector<TCitationExtraInfo>;

// Bound to one field object of the current enumeration; not thread-safe.
class TCitation : public TFormatable {
 public:
  // The container and Field must outlive the citation.
  TCitation(ICitationContainer& Container, TKVOleField& Field);
  ~TCitation() override;

  // Empties the groups and the options, then reads the field's data document
  // when its root is this kind's. Data that is not XML raises EXmlParseError
  // naming the field's code; a payload item that cannot be read raises
  // EReferencesPayload.
  void LoadData();
  // Writes the groups as the field's data, each reference with this
  // citation's options; nothing without groups or when no group holds a
  // reference. Raises the field's too-many-references warning.
  void SaveData();

  void DoFormatEx() override;
  void DoOutputEx() override;

  bool HasAnyReferences() const;
  bool HasReference(const TReference& Reference) const { return HasReference(Reference.UID()); }
  bool HasReference(const TGUID& UID) const;
  // Some group mirrors no other.
  bool GetContainNonMirrorGroup() const;
  // The field's position in document order.
  int32_t GetIndex() const { return FField->GetIndex(); }
  // How the group manager treats this citation's groups.
  bool HandleGroups() { return GetHandleGroups(); }
  bool HandleMirrorGroups() { return GetHandleMirrorGroups(); }

  // The per-citation options: added per loaded reference, rebuilt from the
  // references with their JSON forms in ExtraArr, emptied, and written back
  // into the shared references. Nothing for a citation kind without options.
  virtual void ExtraInfosAdd(const TFmtReferences&) {}
  virtual void ExtraInfosBackup() {}
  virtual void ExtraInfosClear() {}
  virtual void ExtraInfosRestore() {}
  const TJSONObject& ExtraArr() const { return FExtraArr; }

  ICitationContainer& Container() const { return FContainer; }
  TKVOleField& Field() const { return *FField; }
  // The citation keeps Field, which must be the field it was made for.
  void TakeField(std::unique_ptr<TKVOleField> Field);
  // Not owning: the group manager owns the groups.
  TFmtRefGroups& Groups() { return FGroups; }
  const TFmtRefGroups& Groups() const { return FGroups; }
  const WString& Param() const { return FParam; }
  void SetParam(const WString& Value) { FParam = Value; }
  // The plain text of the last output.
  const WString& OutputText() const { return FOutputText; }

 protected:
  // The citation text, then the footnotes with a footnote style.
  bool DoFormat() override;
  void DoOutput() override;
  virtual bool DoFormatCitation() = 0;
  virtual void DoLoadData(TXmlNode Root) = 0;
  // Writes the citation text into the field and answers it.
  virtual WString DoOutputCitation() = 0;
  virtual void DoSaveData(TXmlNode Root) = 0;
  virtual WString GetDocRootName() const = 0;
  virtual bool GetHandleGroups() = 0;
  virtual bool GetHandleMirrorGroups() = 0;

  // Reads the "References" child of Node, merges its references into the
  // shared set and hands Group with them to the container.
  void LoadRefsAndAddGroup(std::unique_ptr<TFmtRefGroup> Group, TXmlNode Node);
  // Reads the data as DoLoadData read it when it went into the document's cache.
  virtual void DoLoadCached(const TKVCitationData& Data) = 0;
  // The groups of Data, each handed to the container as LoadRefsAndAddGroup does.
  void LoadCachedGroups(const TKVCitationData& Data);
  // What LoadData is reading into the cache; null outside it.
  TKVCitationData* Reading() const { return FReading; }

  ICitationContainer& FContainer;
  TKVOleField* FField;
  std::unique_ptr<TKVOleField> FOwnedField;
  TFmtRefGroups FGroups{false};
  TJSONObject FExtraArr = TJSONObject::array();
  std::unique_ptr<TFootnote> FFootnote;
  WString FOutputText;
  WString FParam;

 private:
  void AddGroup(std::unique_ptr<TFmtRefGroup> Group);

  // The reading LoadData fills or reads, and how many of its groups are read.
  TKVCitationData* FReading = nullptr;
  size_t FReadGroups = 0;
};

// The footnotes of one citation, formatted by the container's footnote formatter.
class TFootnote : public TFormatable {
 public:
  explicit TFootnote(TCitation& Citation);

  const TKVFootnoteResults& Results() const { return FResults; }

 protected:
  bool DoFormat() override;
  void DoOutput() override;

 private:
  bool FAutoNumbering;
  TCitation& FCitation;
  TKVOleField* FField = nullptr;
  TFootnoteFormater& FFormater;
  TKVFootnoteResults FResults;
};

}  // namespace zv
