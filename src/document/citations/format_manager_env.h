#pragma once
// IFormatManagerEnvironment: what the citation and group managers need of the
// formatting system that owns them: its shared references, formatters,
// document fields, groups and style, and the formatting steps they start.

#include "format/refs/fmt_ref_group.h"
#include "format/refs/fmt_reference.h"

#include <memory>

namespace zv {

class TAddinReferences;
class TCitation;
class TCitationFormater;
class TFootnoteFormater;
class TKVOleDocument;
class TKVOleFieldsOfDocument;
class TStyleConfigFile;
struct TGUID;

class IFormatManagerEnvironment {
 public:
  virtual TAddinReferences& GetAddinRefs() = 0;
  virtual TCitationFormater& GetCitationFormater() = 0;
  // Whether the document's fields are enumerated.
  virtual bool GetEnumerated() = 0;
  virtual TFootnoteFormater& GetFootnoteFormater() = 0;
  // The document's field set of the system's kind.
  virtual TKVOleFieldsOfDocument& GetFormatFields() = 0;
  // The user setting for automatic formatting.
  virtual bool GetLiveFormat() = 0;
  virtual TKVOleDocument& GetOleDoc() = 0;
  // The group manager's document-wide groups (an owning list).
  virtual TFmtRefGroups& GetRefGroups() = 0;
  // Null while the document has no style.
  virtual TStyleConfigFile* GetStyle() = 0;
  // Marks a citation insertion in progress.
  virtual void SetCitationUpdating(bool Value) = 0;
  virtual void ActivateCorrespondingStyleLayerFormatType() = 0;
  // The group manager's AddRefsAndGroup.
  virtual void CitaionRefsAndGroupLoaded(TCitation& Citation, std::unique_ptr<TFmtRefGroup> Group,
                                         const TFmtReferences& Refs) = 0;
  // The group manager's DeleteCitationGroups.
  virtual void DeleteCitationGroups(TCitation& Citation) = 0;
  // Re-reads the document's fields.
  virtual void Enumerate(bool Force) = 0;
  // The first citation of the system citing the reference; null when none.
  virtual TCitation* FindCitation(const TGUID& UID) = 0;
  // Formats the bibliography or comment list, with its output when Full.
  virtual void FormatBib(bool Full) = 0;
  virtual void FullFormatDocument() = 0;
  // The group manager's InsertCitation.
  virtual void InsertCitationGroups(TCitation& Citation) = 0;
  // The citation manager's PrepareFormat.
  virtual void PrepareCitationFormat() = 0;
  // The group manager's Sort.
  virtual void SortGroups() = 0;

 protected:
  ~IFormatManagerEnvironment() = default;
};

}  // namespace zv
