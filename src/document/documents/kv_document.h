#pragma once
// TKVDocument: one open word-processor document as the commands see it: its
// editor document, the style in use and the formatting systems of reference
// citations and of comment citations.

#include "core/runtime/date_core.h"
#include "document/citations/formatable.h"
#include "document/systems/format_system.h"
#include "document/systems/format_system_env.h"
#include "model/style/style_config_file.h"

#include <memory>

namespace zv {

class TKVBaseApplication;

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
  // else the user style folder; an unknown name loads "Author-Date". The same
  // style is read again only when its file changed or Reload is set. With
  // UpdateOleDoc the editor document records AStyleName. Answers the loaded
  // file's text, empty when nothing was loaded; a broken file raises the
  // configuration-file exception.
  WString LoadStyle(const WString& AStyleName, bool UpdateOleDoc, bool Reload);
  // At the start of every command: the document is read again.
  void NewSession();
  // Formats both systems (list, citations, report) and pastes the results;
  // the saved position and the update bracket are restored however it ends.
  void OleFormat();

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
