#pragma once
// TKVDocument: one open word-processor document as the commands see it: its
// editor document, the style in use and the formatting systems of reference
// citations and of comment citations.

#include "core/runtime/date_core.h"
#include "core/runtime/guid.h"
#include "document/citations/formatable.h"
#include "document/systems/format_system.h"
#include "document/systems/format_system_env.h"
#include "model/style/style_config_file.h"

#include <memory>

namespace zv {

class TCitation;
class TFmtReferences;
class TKVBaseApplication;
class TKVOleField;

// A quick look at Field's raw data, without parsing it: a reference item with
// UID (braced, upper case) followed by its title element.
bool FieldHasReference(TKVOleField& Field, const TGUID& UID);

// The document's style: it notices a newer file by its own last-write check,
// so it registers with no change observer.
class TFmtStyleConfigFile final : public TStyleConfigFile {
 public:
  using TStyleConfigFile::TStyleConfigFile;
  bool IsNeedObserver() const override { return false; }
};

// Not locked: one request at a time works on a document.
class TKVDocument final : public TFormatable, public IFormatSystemEnvironment {
 public:
  // AOwner must outlive the document; AOleDoc is owned from here on.
  TKVDocument(TKVBaseApplication& AOwner, std::unique_ptr<TKVOleDocument> AOleDoc);
  ~TKVDocument() override;

  // Loads AStyleName (the loaded style's name when empty) from the system or
  // else the user style folder. A name that no folder holds keeps the loaded
  // style; only a document without one takes the system's "Author-Date". The
  // same style is read again only when its file changed or Reload is set.
  // With UpdateOleDoc the editor document records AStyleName. Answers the
  // loaded file's text, empty when nothing was loaded; a broken file raises
  // the configuration-file exception and leaves the partly loaded style.
  WString LoadStyle(const WString& AStyleName, bool UpdateOleDoc, bool Reload);
  // At the start of every command: the document is read again.
  void NewSession();
  // Formats both systems (list, citations, report) and pastes the results;
  // the saved position and the update bracket are restored however it ends.
  void OleFormat();
  // Inserts References at the cursor as a reference citation, or as a comment
  // citation with the text Comment; a list without references inserts
  // nothing. Raises the field's too-many-references warning.
  void OleInsertCitation(TFmtReferences& References);
  void OleInsertComment(TFmtReferences& References, const WString& Comment);
  // Queues the deletion of Citation's field and frees Citation, which must be
  // one of the document's citations, and every other citation of that field.
  void OleDeleteCitation(TCitation& Citation);
  // Every citation of each system shows "{#n}", numbered from 1; list and
  // report fields are deleted.
  void OleUnformat();
  // Every reference of both systems takes the reference manager's record and
  // every citation's data is written again; formatting is left to the caller.
  // A reference-manager failure raises before any data is written.
  void OleUpdate();
  // Loads AStyleName and formats the whole document: a footnote style drops
  // the bibliography, and a switch from a grouping style to one without
  // grouping splits every group of several references first.
  void OleSwitchStyle(const WString& AStyleName);
  // From the bibliography entry at the cursor to a citation of its reference:
  // the one the last move to the bibliography started from when it cites the
  // reference, else the first. Nothing outside an entry; a bookmark that
  // carries no GUID raises EConvertError.
  void OleLocateCitation();
  // Locates the first citation field that cites UID, reference citations
  // before comments, from the position the cursor field's index gives (from
  // the first with FromTop); false when none does or UID is empty.
  bool OleLocateNext(const TGUID& UID, bool FromTop);
  // Formats, then turns the add-in's fields into text: both systems are left
  // without fields and citations.
  void OleRemoveFields();

  const WString& DocId() const { return FDocId; }
  void SetDocId(const WString& Value) { FDocId = Value; }
  TFormatSystem& RefSys() const { return *FRefSys; }
  TFormatSystem& CommentSys() const { return *FCommentSys; }
  TKVBaseApplication& Owner() const { return FOwner; }
  TStyleConfigFile& Style() const { return *FStyle; }

  // IFormatSystemEnvironment.
  bool GetEnumerated() override { return FEnumerated; }
  bool GetLiveFormat() override;
  TKVOleDocument& GetOleDoc() override { return *FOleDoc; }
  IKVOleEditorInfo& GetOleEditorInfo() override;
  IProgress* GetProgress() override;
  TStyleConfigFile* GetStyle() override { return FStyle.get(); }
  void SetCitationUpdating(bool Value) override;
  void BrokenCitationDetected() override { FHasBrokenCitation = true; }
  void Enumerate(bool AForce) override;
  void FullFormatDocument() override { OleFormat(); }

 protected:
  bool DoFormat() override;
  void DoOutput() override;

 private:
  void AfterEnumerate();
  // True when no broken citation was recorded; clears the record.
  bool HandleBrokenCitation();
  // The fields read again, the broken-citation record cleared.
  void EnumerateForCommand();
  void InsertCitation(TFmtReferences& References, TFormatSystem& System, const WString& Param);
  void ReplaceStyle(const WString& FileName, WString& Result);

  TKVBaseApplication& FOwner;
  std::unique_ptr<TKVOleDocument> FOleDoc;
  WString FDocId;
  bool FEnumerated = false;
  bool FEnumeratedWithinSession = false;
  bool FHasBrokenCitation = false;
  std::unique_ptr<TStyleConfigFile> FStyle;
  TDateTime FStyleLastWrite = 0;
  // Declared so that they go in reverse: references, comments, then the style.
  std::unique_ptr<TFormatSystem> FCommentSys;
  std::unique_ptr<TFormatSystem> FRefSys;
};

}  // namespace zv
