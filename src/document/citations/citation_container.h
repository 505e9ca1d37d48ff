#pragma once
// ICitationContainer: what a citation needs of its citation manager: the
// shared references, the formatters, the document, the style, the placing of
// a loaded group, and the neighbours a footnote looks back at.

#include "format/refs/fmt_ref_group.h"
#include "format/refs/fmt_reference.h"

#include <memory>

namespace zv {

class TAddinReferences;
class TCitation;
class TCitationFormater;
class TFootnoteFormater;
class TKVOleDocument;
class TStyleConfigFile;

class ICitationContainer {
 public:
  virtual TAddinReferences& GetAddinRefs() = 0;
  // The in-text formatter the manager's citations share.
  virtual TCitationFormater& GetCitationFormater() = 0;
  virtual TFootnoteFormater& GetFootnoteFormater() = 0;
  virtual TKVOleDocument& GetOleDoc() = 0;
  // Null while the document has no style.
  virtual TStyleConfigFile* GetStyle() = 0;
  // Makes the style's current layer format the one of this citation system.
  virtual void ActivateCorrespondingStyleLayerFormatType() = 0;
  // Attaches a group read from Citation's data, with its shared references,
  // to Citation; a group that ends up without references is freed.
  virtual void CitaionRefsAndGroupLoaded(TCitation& Citation, std::unique_ptr<TFmtRefGroup> Group,
                                         const TFmtReferences& Refs) = 0;
  // The nearest earlier citation holding a group that mirrors no other; null when none.
  virtual TCitation* GetPrevCitationWithNonMirrorGroup(const TCitation& Citation) = 0;
  // Prepares the manager's formatting before one citation is formatted.
  virtual void PrepareFormat() = 0;
  // Gives the footnote formatter the groups of all citations.
  virtual void SetFootnoteFormaterRefGroups() = 0;

 protected:
  ~ICitationContainer() = default;
};

}  // namespace zv
