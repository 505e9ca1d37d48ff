#pragma once
// Scripts of the add-in client: the client's settings, the document it starts
// with and the steps it takes against a host, as one JSON text.

#include "addin_client/addin_client.h"
#include "addin_client/addin_document.h"
#include "addin_client/peer_json.h"

#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace zv::addin {

// A script that cannot be run as it is written.
class EAddinScript : public EAddinClient {
 public:
  using EAddinClient::EAddinClient;
};

// {"click": control id, "confirm": [answers], "expect": what the run's Summary holds}
struct TClickStep {
  std::string ControlId;
  std::vector<bool> Confirms;
  TJson Expect;  // null: nothing expected
};
// {"query": command, "id": control id, "expect": the answer's text}
struct TQueryStep {
  std::string Command, ControlId;
  std::optional<std::string> Expect;
};
// {"cursor": a cursor as TAddinDocument::PlaceCursor takes it}
struct TCursorStep {
  TJson Cursor;
};
// {"insert": {"code", "result", "isrtf", "footnotes"}}: typed or pasted by the
// user at the cursor, in the cursor's story.
struct TInsertStep {
  TDocItem Item;
};
// {"expect": what the document's Dump holds}
struct TExpectStep {
  TJson Document;
};
using TScriptStep = std::variant<TClickStep, TQueryStep, TCursorStep, TInsertStep, TExpectStep>;

struct TAddinScript {
  TClientSettings Settings;
  TAddinDocument Document;
  std::vector<TScriptStep> Steps;
};

// From {"port", "docid", "dataroot", "timeout" (milliseconds), "keepalive", "document" (as
// TAddinDocument::FromJson takes it), "steps": [steps as above]}, each member
// optional. Raises EAddinScript naming what is wrong.
TAddinScript ParseScript(const TJson& Script);

// Takes the steps in order. Raises EAddinClient naming the step, counted from
// 1, that failed or found other than it expected.
void RunScript(const std::vector<TScriptStep>& Steps, TAddinClient& Client);

}  // namespace zv::addin
