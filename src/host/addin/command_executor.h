#pragma once
// TCommandExecutor: runs the ribbon commands. A command is a run of requests:
// its first has the step "Command", each reply's type names the step the
// add-in sends next, and the handlers below answer by step. What a command
// carries from step to step is kept per document ("docid"). Runs under the
// request gate: a later step reaches it only once the replay of its command's
// dialog has ended, so the form flag is clear there.

#include "core/protocol/addin_consts.h"
#include "core/runtime/guid.h"
#include "core/runtime/wstring.h"

#include <functional>
#include <initializer_list>
#include <memory>

namespace zv {

class TBaseAddin;
class TCitation;
class TKVDocument;
class TKVOleField;
struct TKVPendingCommand;

class TCommandExecutor {
 public:
  explicit TCommandExecutor(TBaseAddin& Addin) : FAddin(Addin) {}
  ~TCommandExecutor();

  // Parses the control id and runs its command; raises what the command raised.
  void Execute(const WString& Id);
  // The user settings are saved after the command, also when it raised.
  void Execute(const TAddinCommand& Command);

 private:
  // The paste items of the document's last command were not all fetched: its
  // list and report fields write their next results anew.
  void ForgetUnsentResults();
  void ExecuteOnDocument(const TAddinCommand& Command);
  // False for a later step of a command that another command on the same
  // document has replaced; a "Command" step starts Command there.
  bool StepOfPendingCommand(const TAddinCommand& Command);
  TKVDocument& Doc() const;
  // The command on the request's document.
  TKVPendingCommand& Pending() const;
  // Runs Format unless a step of the command has formatted the document; a
  // format that raises counts as not done, so the add-in's retry formats.
  void FormatOnce(const std::function<void()>& Format) const;
  // A command's handler of one step.
  struct TStepHandler {
    TAddinStep Step;
    std::function<void()> Run;
  };
  // Runs the handler of the request's step; a step without one runs Other, if given.
  static void RunStep(std::initializer_list<TStepHandler> Handlers, const std::function<void()>& Other = nullptr);
  static TAddinStep Step();
  static void SetType(TAddinStep Type);
  static bool FormFlag();
  static void SetFormFlag();

  // Hands out the formatted result one paste item per request.
  void doFormat();
  void FormatBib(bool Quick);
  void Update(bool Format);
  void ApplyStyleByIndex(const WString& Param);
  void ApplyStyleByName(const WString& Name);
  static void IncreaseUserCount(const WString& StyleName);
  void ShowSelectStyleForm();
  void Unformat();
  void RemoveFields();
  void Preference();
  void GoToKivrel();
  void Search();

  void InsertCitation();
  void InsertComment();
  void InsertCommentAtCursor();
  void InsertNote();
  void EditCitation();
  // The citation or comment field at the cursor, on its first pass or its replay.
  void EditCitationAtCursor();
  void EditCitationDialogs(std::unique_ptr<TKVOleField> Field);
  void LocateBib();
  void Locate();
  void LocateNext();
  static void EnsureReferenceSelectionExists();
  static void EnsureNoteSelectionExists();
  void EnsureCurrentFieldCanInsertCitation();
  // The reference a citation or comment field stands for: its only one, else
  // the one picked on the replay; the first pass sets the form flag for the
  // picker and answers the empty GUID.
  TGUID SelecteReference(TKVOleField& Field);
  void UidToBMid();

  TBaseAddin& FAddin;
  TKVDocument* FKVDoc = nullptr;
};

}  // namespace zv
