/*
 * Turns a JSON script into settings, a starting document and a list of typed steps, then plays
 * those steps against a client. ParseScript reads the script to its end without touching a client,
 * so a misspelt member in the last step is refused before the first step is taken. RunScript
 * visits the variant that holds each step to reach the matching client or document call. The steps
 * share the client's document: what one step inserts or moves, the next one finds.
 */
#include "addin_client/addin_script.h"

#include <limits>
#include <utility>

namespace zv::addin {

namespace {

// Inherits the call operator of each lambda it is built from, so std::visit picks the handler by
// the step's type; a new alternative of TScriptStep without a handler does not compile.
template <class... F>
struct TOverloaded : F... {
  using F::operator()...;
};
template <class... F>
TOverloaded(F...) -> TOverloaded<F...>;

std::string RequiredText(const TJson& Jo, std::string_view Name, std::string_view What) {
  const TJson* Value = Member(Jo, Name, jkText, What);
  if (Value == nullptr) throw EAddinClient(std::string(What) + " has no \"" + std::string(Name) + "\"");
  return Value->get<std::string>();
}

TScriptStep ParseStep(const TJson& Jo, const std::string& What) {
  if (!Jo.is_object()) throw EAddinClient(What + " must be an object, not " + JsonText(Jo));
  // The first of the five names found decides the kind of step. "expect" has to be tried last,
  // since a click or a query may carry it too: {"click": "a", "expect": {}} would otherwise be
  // taken for a document check and refused for its "click".
  if (Jo.contains("click")) {
    CheckMembers(Jo, {"click", "confirm", "expect"}, What);
    TClickStep Step;
    Step.ControlId = RequiredText(Jo, "click", What);
    if (const TJson* Answers = Member(Jo, "confirm", jkArray, What))
      for (const TJson& Answer : *Answers) {
        // Checked before get, whose own exception is not an EAddinClient and would pass by
        // ParseScript's handlers.
        ExpectKind(Answer, jkBoolean, "an answer of " + What);
        Step.Confirms.push_back(Answer.get<bool>());
      }
    if (const TJson* Expect = Member(Jo, "expect", jkObject, What)) Step.Expect = *Expect;
    return Step;
  }
  if (Jo.contains("query")) {
    CheckMembers(Jo, {"query", "id", "expect"}, What);
    TQueryStep Step;
    Step.Command = RequiredText(Jo, "query", What);
    if (const TJson* Id = Member(Jo, "id", jkText, What)) Step.ControlId = Id->get<std::string>();
    if (const TJson* Expect = Member(Jo, "expect", jkText, What)) Step.Expect = Expect->get<std::string>();
    return Step;
  }
  if (Jo.contains("cursor")) {
    CheckMembers(Jo, {"cursor"}, What);
    // The value is not judged until PlaceCursor gets it, so a bad cursor fails as a step and not
    // as a script.
    return TCursorStep{Jo["cursor"]};
  }
  if (Jo.contains("insert")) {
    CheckMembers(Jo, {"insert"}, What);
    const TJson& Item = Jo["insert"];
    // "story" is refused here although DocItemFromJson takes it: an inserted item goes into the
    // cursor's story.
    CheckMembers(Item, {"code", "result", "isrtf", "footnotes"}, "the item of " + What);
    return TInsertStep{DocItemFromJson(Item)};
  }
  if (Jo.contains("expect")) {
    CheckMembers(Jo, {"expect"}, What);
    return TExpectStep{*Member(Jo, "expect", jkObject, What)};
  }
  throw EAddinClient(What + " is none of \"click\", \"query\", \"cursor\", \"insert\" and \"expect\"");
}

void Expect(const TJson& Actual, const TJson& Expected, const std::string& What) {
  std::string Where;
  if (!Matches(Actual, Expected, Where)) throw EAddinClient(What + " is not as expected: " + Where);
}

}  // namespace

TAddinScript ParseScript(const TJson& Script) {
  constexpr std::string_view What = "the script";
  try {
    CheckMembers(Script, {"port", "docid", "dataroot", "timeout", "keepalive", "document", "steps"}, What);
    TAddinScript Out;
    if (const TJson* Port = Member(Script, "port", jkCount, What)) {
      // Compared before the narrowing: 65535 passes, while 65536 would become 0 in a uint16_t.
      if (*Port > std::numeric_limits<uint16_t>::max()) throw EAddinClient("the port " + JsonText(*Port) + " is out of range");
      Out.Settings.Port = Port->get<uint16_t>();
    }
    if (const TJson* DocId = Member(Script, "docid", jkText, What)) Out.Settings.DocId = DocId->get<std::string>();
    if (const TJson* Root = Member(Script, "dataroot", jkText, What)) Out.Settings.DataRoot = Root->get<std::string>();
    if (const TJson* Timeout = Member(Script, "timeout", jkCount, What)) {
      if (*Timeout > std::numeric_limits<int32_t>::max())
        throw EAddinClient("the timeout " + JsonText(*Timeout) + " is out of range");
      Out.Settings.Timeout = std::chrono::milliseconds(Timeout->get<int32_t>());
    }
    if (const TJson* Keep = Member(Script, "keepalive", jkBoolean, What)) Out.Settings.KeepAlive = Keep->get<bool>();
    if (const TJson* Document = Member(Script, "document", jkObject, What))
      Out.Document = TAddinDocument::FromJson(*Document);
    // The number is worked out before push_back grows the list, so the first step is named "step
    // 1", as in RunScript.
    if (const TJson* Steps = Member(Script, "steps", jkArray, What))
      for (const TJson& Step : *Steps) Out.Steps.push_back(ParseStep(Step, "step " + std::to_string(Out.Steps.size() + 1)));
    return Out;
  } catch (const EAddinScript&) {
    // This handler must stand before the one for EAddinClient, which would catch the derived type
    // as well.
    throw;
  } catch (const EAddinClient& E) {
    throw EAddinScript(E.what());
  }
}

void RunScript(const std::vector<TScriptStep>& Steps, TAddinClient& Client) {
  for (size_t I = 0; I < Steps.size(); ++I) {
    const std::string What = "step " + std::to_string(I + 1);
    try {
      std::visit(TOverloaded{
                     [&](const TClickStep& Step) {
                       const TCommandRun Run = Client.Click(Step.ControlId, Step.Confirms);
                       // A null means that the script gave no "expect". A given object is matched
                       // in part, so the summary may hold more.
                       if (!Step.Expect.is_null()) Expect(Run.Summary(), Step.Expect, "the run of " + Step.ControlId);
                     },
                     [&](const TQueryStep& Step) {
                       const std::string Info = Client.Query(Step.Command, Step.ControlId);
                       // Unlike a summary, the answer is compared whole, and an expected empty
                       // text is still a check.
                       if (Step.Expect && Info != *Step.Expect)
                         throw EAddinClient("the answer is " + JsonText(Info) + ", not " + JsonText(*Step.Expect));
                     },
                     [&](const TCursorStep& Step) { Client.Document().PlaceCursor(Step.Cursor); },
                     [&](const TInsertStep& Step) { Client.Document().Insert(Step.Item); },
                     [&](const TExpectStep& Step) { Expect(Client.Document().Dump(), Step.Document, "the document"); },
                 },
                 Steps[I]);
    } catch (const EAddinClient& E) {
      throw EAddinClient(What + ": " + E.what());
    }
  }
}

}  // namespace zv::addin
