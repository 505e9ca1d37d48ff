// The commands that put citations into the document and work on the citation
// at the cursor: insert a citation, comment or note, edit, locate.

#include "host/addin/command_executor.h"

#include "core/messages/system_ui.h"
#include "core/messages/translation.h"
#include "core/messages/warnings.h"
#include "core/protocol/field_codes.h"
#include "core/protocol/net_mode.h"
#include "core/runtime/text_conv.h"
#include "document/citations/citation.h"
#include "document/documents/kv_document.h"
#include "document/editor/document_state.h"
#include "document/editor/ole_field.h"
#include "document/services/host_manager.h"
#include "document/systems/report_manager.h"
#include "host/addin/addin.h"
#include "model/settings/addin_config.h"

namespace zv {

namespace {

// Both texts are kept untranslated; each use passes them through _().
const WString kOtherField = u"Please move the insert point out of any other field.";
const WString kNotCitationField = u"The selected field is not a valid Kivrel citation field.";

// oftNone gives false too, so callers that accept a cursor outside fields test for it themselves.
bool IsCitationKind(TOleFieldType T) { return T == oftCitation || T == oftComment; }

}  // namespace

void TCommandExecutor::EnsureReferenceSelectionExists() {
  if (HostManager().GetReferenceSelectionCount() < 1)
    throw EWarning(_(u"Please select references to be inserted in Kivrel"));
}

void TCommandExecutor::EnsureNoteSelectionExists() {
  if (HostManager().GetNoteSelectionCount() < 1) throw EWarning(_(u"Please select a note to be inserted in Kivrel"));
}

// Accepts a cursor outside fields or in a citation or comment field. Only the kind is copied; the
// field object is gone after this statement.
void TCommandExecutor::EnsureCurrentFieldCanInsertCitation() {
  const TOleFieldType Kind = Doc().GetOleDoc().GetCurrentField()->FFieldType;
  if (Kind != oftNone && !IsCitationKind(Kind)) Warn(_(kOtherField), iWarm);
}

// The selection is checked at stpCommand but read at stpCurrentField, so what gets inserted is
// whatever is selected when the second request arrives.
void TCommandExecutor::InsertCitation() {
  RunStep({{stpCommand,
            [] {
              HostManager().EnsureHost();
              EnsureReferenceSelectionExists();
              SetType(stpCurrentField);
            }},
           {stpCurrentField,
            [this] {
              EnsureCurrentFieldCanInsertCitation();
              Doc().OleInsertCitation(HostManager().GetSelectedReferences());
              // Without live formatting the command ends with the citation inserted; with it,
              // stpDocInfo leads into doFormat.
              SetType(ConfigAddinUser().LiveFormat() ? stpDocInfo : stpComplete);
            }}},
          [this] { doFormat(); });
}

void TCommandExecutor::InsertComment() {
  RunStep({{stpCommand,
            [this] {
              TFormatSystem& Comments = Doc().CommentSys();
              // DecideEnabled has to run before Enabled is read, so that the answer is a fresh
              // one.
              Comments.DecideEnabled();
              if (!Comments.Enabled())
                Warn(_(u"Comment is not supported by current style, please format this document by a "
                       u"comment-supported style first"),
                     iInfo);
              HostManager().EnsureHost();
              if (HostManager().GetReferenceSelectionCount() < 1)
                Warn(_(u"Please select references to be inserted in Kivrel"), iInfo);
              SetType(stpCurrentField);
            }},
           {stpCurrentField,
            [this] {
              InsertCommentAtCursor();
              SetType(stpDocInfo);
            }}},
          [this] { doFormat(); });
}

// The inner block frees the field object before anything is inserted. A cursor in a comment field
// is moved first, and one in another kind of field gets the warning.
void TCommandExecutor::InsertCommentAtCursor() {
  {
    const std::unique_ptr<TKVOleField> Field = Doc().GetOleDoc().GetCurrentField();
    if (Field->FFieldType == oftComment)
      Field->MoveCursor();
    else if (Field->FFieldType != oftNone)
      Warn(_(kOtherField), iInfo);
  }
  // Only the upper bound is tested here, because an empty selection was dealt with in the first
  // step.
  if (HostManager().GetReferenceSelectionCount() > 1)
    Warn(_(u"Only one reference can be inserted as comment each time"), iInfo);
  WString Text;
  // When the style generates the footnotes, Text stays empty and no prompt appears. Otherwise
  // cancelling the prompt inserts nothing, and an empty answer becomes "#".
  if (!Doc().Style().GetDefaultLayer().Comments.GetGenFootnotes()) {
    if (!DlgInputQuery(u"Comment:", Text)) return;
    if (Text.empty()) Text = u"#";
  }
  Doc().OleInsertComment(HostManager().GetSelectedReferences(), Text);
  Doc().GetOleDoc().Activate();
}

// The reference manager hands out no note text here and the editor document
// inserts no RTF, so this always ends with the first warning.
void TCommandExecutor::InsertNote() {
  HostManager().EnsureHost();
  EnsureNoteSelectionExists();
  const std::string Note = HostManager().GetSelectedNoteRTF(0);
  if (Note.empty() || !Doc().GetOleDoc().InsertRTF(Utf8ToW(Note)))
    throw EWarning(_(u"The selected note contains nothing."));
  if (HostManager().GetNoteSelectionCount() > 1)
    throw EWarning(_(u"You selected more than one notes, but Kivrel adds only the first one."));
}

// The dialog and stpWait belong to different requests, so the outcome passes between them in
// Pending().Change: true leads on to formatting, false ends the command.
void TCommandExecutor::EditCitation() {
  RunStep({{stpCommand, [] { SetType(stpCurrentField); }},
           {stpCurrentField, [this] { EditCitationAtCursor(); }},
           {stpWait, [this] { SetType(Pending().Change ? stpDocInfo : stpComplete); }}},
          [this] { doFormat(); });
}

void TCommandExecutor::EditCitationAtCursor() {
  std::unique_ptr<TKVOleField> Field = Doc().GetOleDoc().GetCurrentField();
  switch (Field->FFieldType) {
    case oftNone: return Warn(_(u"Please select a citation."), iInfo);
    case oftCitation:
      // The first pass only asks for the replay and drops its field object; the replay fetches the
      // field at the cursor again.
      if (!FormFlag()) {
        SetFormFlag();
        return SetType(stpWait);
      }
      return EditCitationDialogs(std::move(Field));
    case oftComment: {
      TCitation* Citation = Doc().CommentSys().CitationMgr().FindCitation(*Field);
      Pending().Change = Citation != nullptr && FAddin.UI().ShowEditCommentForm(*Citation);
      return;
    }
    default: return Warn(_(kNotCitationField), iInfo);
  }
}

void TCommandExecutor::EditCitationDialogs(std::unique_ptr<TKVOleField> Field) {
  bool Changed = false;
  // Reports the outcome on each way out, exceptions included. A dialog that raises leaves Changed
  // false; a save that raises after an accepted dialog still reports true. Changed is declared
  // before End, so it still exists when this destructor reads it.
  struct TEnd {
    bool& Changed;
    bool& Change;
    ~TEnd() {
      NetMode().SetShowFormEnd(Changed);
      Change = Changed;
    }
  } End{Changed, Pending().Change};
  TFormatSystem& Refs = Doc().RefSys();
  TCitation& Citation = Refs.CitationMgr().GetCitation(Field);
  // Runs before the dialog shows the citation; ExtraInfosBackup is its counterpart once a change
  // is accepted.
  Citation.ExtraInfosRestore();
  TStyleConfigFile& Style = Doc().Style();
  const bool SecondTemplates = Style.GetDefaultLayer().References.Citation.SecondTemplatesEnabled;
  Changed = Style.GroupOptions.Enabled ? FAddin.UI().ShowEditGroupForm(Citation, SecondTemplates)
                                       : FAddin.UI().ShowEditReferenceForm(Citation, SecondTemplates);
  if (!Changed) {
    // The dialog worked on this Citation object itself, so after a cancel under live formatting
    // its data is loaded again.
    if (Doc().GetLiveFormat()) Citation.LoadData();
  } else if (Citation.HasAnyReferences()) {
    // The backup comes before SaveData, and the groups are registered only once the citation has
    // been saved.
    Citation.ExtraInfosBackup();
    Citation.SaveData();
    Refs.GroupMgr().AddNewGroups(Citation.Groups());
  } else {
    Doc().OleDeleteCitation(Citation);
    // Counted after the deletion. With 2 citations left, the remaining ones are reformatted as
    // needed; with 0, the bibliography and report fields have nothing to list and are deleted.
    if (Refs.CitationMgr().GetCount() > 0) {
      Refs.CitationMgr().FormatRelativeAsNeeded(nullptr);
    } else {
      Refs.BibMgr().DeleteField();
      Refs.ReportMgr().DeleteField();
    }
  }
}

// From a citation or comment field this goes to the reference's bibliography entry; from elsewhere
// stpCurrentBibUID goes to the citation instead. The field and the chosen reference are kept in
// the pending command because stpWait may need them in a later request.
void TCommandExecutor::LocateBib() {
  TKVPendingCommand& Running = Pending();
  Running.Change = true;
  RunStep({{stpCommand, [] { SetType(stpCurrentField); }},
           {stpCurrentField,
            [this, &Running] {
              std::unique_ptr<TKVOleField> Field = Doc().GetOleDoc().GetCurrentField();
              if (!IsCitationKind(Field->FFieldType)) return SetType(stpCurrentBibUID);
              Running.LocateBibCurrField = std::move(Field);
              Running.LocateBibRefUID = SelecteReference(*Running.LocateBibCurrField);
              // With the form flag set, the kept field has to survive until stpWait. Otherwise the
              // jump happens at once and the field is freed here.
              if (FormFlag()) return SetType(stpWait);
              UidToBMid();
              Running.LocateBibCurrField.reset();
              Doc().GetOleDoc().Activate();
              SetType(stpComplete);
            }},
           {stpWait,
            [this, &Running] {
              // The replay that ran the picker has located and freed the field already.
              if (NetMode().FShowFormChange && Running.LocateBibCurrField) UidToBMid();
              Running.LocateBibCurrField.reset();
              SetType(stpComplete);
            }},
           {stpCurrentBibUID, [this] {
              Doc().OleLocateCitation();
              SetType(stpComplete);
            }}});
}

void TCommandExecutor::Locate() {
  TKVPendingCommand& Running = Pending();
  RunStep({{stpCommand, [] { SetType(stpCurrentField); }},
           {stpCurrentField,
            [this, &Running] {
              const std::unique_ptr<TKVOleField> Field = Doc().GetOleDoc().GetCurrentField();
              if (!IsCitationKind(Field->FFieldType)) Warn(_(kNotCitationField), iInfo);
              Running.LocateRefUID = SelecteReference(*Field);
              // The GUID is null on the first pass, when the reply already says stpWait, and for a
              // field without a known citation; neither starts a search.
              if (!Running.LocateRefUID.IsNull()) LocateNext();
            }},
           {stpWait, [this, &Running] {
              if (!Running.LocateRefUID.IsNull()) LocateNext();
            }}});
}

// Searches on from the cursor first, and starts again from the top only if that finds nothing. The
// warning appears only when the second search succeeds.
void TCommandExecutor::LocateNext() {
  const TGUID RefUID = Pending().LocateRefUID;
  if (Doc().OleLocateNext(RefUID, false)) return SetType(stpComplete);
  if (Doc().OleLocateNext(RefUID, true)) Warn(_(u"Reached end of document, continued from top."), iInfo);
}

// One group with one reference is answered without a dialog. One group with 2 references, or 2
// groups with one each, needs the picker. A field without a citation gives the null GUID and
// leaves the form flag alone.
TGUID TCommandExecutor::SelecteReference(TKVOleField& Field) {
  TGUID Result;
  TCitation* Citation = nullptr;
  if (Field.FFieldType == oftCitation)
    Citation = Doc().RefSys().CitationMgr().FindCitation(Field);
  else if (Field.FFieldType == oftComment)
    Citation = Doc().CommentSys().CitationMgr().FindCitation(Field);
  if (Citation == nullptr) return Result;
  TFmtRefGroups& Groups = Citation->Groups();
  if (Groups.Count() == 1 && Groups.Items(0).References().Count() == 1)
    return Groups.Items(0).References().Items(0)->UID();
  if (FormFlag()) {
    // The picker writes its choice into Result; its return value is not read, so callers test the
    // GUID for null.
    FAddin.UI().ShowSelectReferenceForm(Groups, Result);
  } else {
    SetFormFlag();
    SetType(stpWait);
  }
  return Result;
}

// A null reference does nothing. Otherwise LocateBibCurrField must be set, which both callers see
// to. The field's code is stored in the document state before the jump to the bookmark named after
// the reference.
void TCommandExecutor::UidToBMid() {
  TKVPendingCommand& Running = Pending();
  if (Running.LocateBibRefUID.IsNull()) return;
  Doc().GetOleDoc().State().LocateBibCode() = Running.LocateBibCurrField->GetCode();
  Doc().GetOleDoc().LocateBookmark(BookmarkGenNameBib(Running.LocateBibRefUID));
}

}  // namespace zv
