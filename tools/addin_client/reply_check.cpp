/*
 * Checks the form of a host's reply against the request it answers and raises EAddinClient at the
 * first departure. CheckReply goes from the outside in: a reported failure, the exact list of
 * members, their kinds, the echoed values, the permitted words, and last the document actions,
 * which CheckAction looks up in a table of names and check functions. The order matters, since
 * later checks read members that earlier ones have proved present and of the right kind. The
 * document itself is not consulted, so whether a named field exists is left to
 * TAddinDocument::Apply.
 */
#include "addin_client/reply_check.h"

#include <algorithm>
#include <array>
#include <initializer_list>
#include <string>
#include <vector>

namespace zv::addin {

namespace {

// The order is part of the check: CheckReply compares a reply's members with this list position by
// position.
constexpr std::array<std::string_view, 8> kReplyMembers = {"success", "type",    "msg", "msgtype",
                                                           "command", "id", "docid", "info"};
constexpr std::array<std::string_view, 3> kEchoed = {"command", "id", "docid"};
constexpr std::array<std::string_view, 7> kReplyTypes = {"String", "Complete", "DocInfo", "CurrentField",
                                                         "CurrentBibUID", "Wait", "Output"};
constexpr std::array<std::string_view, 5> kMessageTypes = {"", "Info", "Confirm", "Warning", "Error"};

template <class List>
bool Holds(const List& Names, std::string_view Name) {
  return std::find(Names.begin(), Names.end(), Name) != Names.end();
}

template <class List>
std::string Listed(const List& Names) {
  std::string Out = "[";
  for (const auto& Name : Names) Out += (Out.size() > 1 ? ", " : "") + std::string(Name);
  return Out + "]";
}

std::vector<std::string> MemberNames(const TJson& Jo) {
  std::vector<std::string> Names;
  for (const auto& [Name, Value] : Jo.items()) Names.push_back(Name);
  return Names;
}

const TJson& Required(const TJson& Jo, std::string_view Name, TJsonKind Kind, std::string_view What) {
  const TJson* Value = Member(Jo, Name, Kind, What);
  if (Value == nullptr) throw EAddinClient(std::string(What) + " has no \"" + std::string(Name) + "\"");
  return *Value;
}

// An object whose members are Names, in this order.
void ExpectMembers(const TJson& Jo, std::initializer_list<std::string_view> Names, const std::string& What) {
  if (!Jo.is_object()) throw EAddinClient(What + " is not an object: " + JsonText(Jo));
  const std::vector<std::string> Got = MemberNames(Jo);
  // With both ends given, equal compares the lengths too, so a missing, an extra and a misplaced
  // member all fail: "text" before "code" is refused where "code" is asked for first.
  if (!std::equal(Got.begin(), Got.end(), Names.begin(), Names.end()))
    throw EAddinClient(What + " has the members " + Listed(Got) + ", not " + Listed(Names));
}

// Value must already be known to be a text, as get_ref raises the library's own exception
// otherwise; the callers pass what Required returned.
void ExpectOneOf(const TJson& Value, std::initializer_list<std::string_view> Texts, const std::string& What) {
  if (!Holds(Texts, Value.get_ref<const std::string&>()))
    throw EAddinClient(What + " is " + JsonText(Value) + ", not one of " + Listed(Texts));
}

// The members of a field-keyed action are named by the code they carry.
void ExpectKeyedByCode(const std::string& Key, const TJson& Item, const std::string& What) {
  // An item under the key "A" that carries the code "B" raises here, so the key and the "code" of
  // an accepted item name the same field.
  if (Required(Item, "code", jkText, What) != Key)
    throw EAddinClient(What + " carries the code " + JsonText(Item["code"]) + " under another name");
}

void CheckWrite(const TJson& Write) {
  ExpectKind(Write, jkObject, "\"Write\"");
  for (const auto& [Key, Item] : Write.items()) {
    const std::string What = "the \"Write\" item \"" + Key + "\"";
    ExpectMembers(Item, {"code", "text", "isrtf", "footnode"}, What);
    ExpectKeyedByCode(Key, Item, What);
    Required(Item, "text", jkText, What);
    if (Required(Item, "isrtf", jkBoolean, What) != false) throw EAddinClient(What + " is RTF: RTF is pasted");
    Required(Item, "footnode", jkBoolean, What);
  }
}

void CheckField(const TJson& Fields) {
  ExpectKind(Fields, jkObject, "\"Field\"");
  for (const auto& [Key, Item] : Fields.items()) {
    const std::string What = "the \"Field\" item \"" + Key + "\"";
    ExpectMembers(Item, {"code", "text", "postion"}, What);
    ExpectKeyedByCode(Key, Item, What);
    Required(Item, "text", jkText, What);
    // Names and values are compared letter by letter, so the member has to be spelt "postion" and
    // the values keep their case.
    ExpectOneOf(Required(Item, "postion", jkText, What), {"ofpSelection", "ofpEnd"}, What + "'s \"postion\"");
  }
}

void CheckVariable(const TJson& Variables) {
  ExpectKind(Variables, jkObject, "\"Variable\"");
  for (const auto& [Name, Value] : Variables.items())
    if (!Value.is_string()) throw EAddinClient("the variable \"" + Name + "\" is " + JsonText(Value) + ", not a text");
}

// An empty array passes; only the kind of the entries is judged.
void CheckDelete(const TJson& Codes) {
  ExpectKind(Codes, jkArray, "\"Delete\"");
  for (const TJson& Code : Codes)
    if (!Code.is_string()) throw EAddinClient("\"Delete\" holds " + JsonText(Code) + ", not a field code");
}

void CheckLocate(const TJson& Locate) {
  const std::string What = "\"Locate\"";
  ExpectMembers(Locate, {"id", "type", "nofoundmsg"}, What);
  Required(Locate, "id", jkText, What);
  ExpectOneOf(Required(Locate, "type", jkText, What), {"bookmark", "filed"}, "the type of \"Locate\"");
  Required(Locate, "nofoundmsg", jkText, What);
}

void CheckOpenUrl(const TJson& Url) { ExpectKind(Url, jkText, "\"OpenUrl\""); }

void CheckCopyVariable(const TJson& Copy) {
  ExpectKind(Copy, jkBoolean, "\"CopyVariable\"");
}

void CheckPaste(const TJson& Paste) {
  const std::string What = "\"Paste\"";
  // "removefield" may be absent, but when present it must stand last, after "file". The list is
  // written out twice because ExpectMembers knows no optional members.
  if (Paste.is_object() && Paste.contains("removefield"))
    ExpectMembers(Paste, {"code", "text", "isrtf", "footnode", "file", "removefield"}, What);
  else
    ExpectMembers(Paste, {"code", "text", "isrtf", "footnode", "file"}, What);
  for (const std::string_view Name : {"code", "text", "file"}) Required(Paste, Name, jkText, What);
  for (const std::string_view Name : {"isrtf", "footnode"}) Required(Paste, Name, jkBoolean, What);
  // Only true is accepted, so a reply says no by leaving the member out.
  if (Paste.contains("removefield") && Paste["removefield"] != true)
    throw EAddinClient("\"removefield\" of \"Paste\" is " + JsonText(Paste["removefield"]) + ", not true");
}

void CheckRemoveFields(const TJson& Remove) {
  // A value of another kind differs from true as well, the number 1 included, so no separate kind
  // check is needed.
  if (Remove != true) throw EAddinClient("\"RemoveFields\" is " + JsonText(Remove) + ", not true");
}

struct TActionForm {
  std::string_view Name;
  void (*Check)(const TJson&);
};

// A new document action needs a row here and a larger array size; CheckAction refuses a name
// without a row. Each function gets the value under its name, not the whole "Action" object.
constexpr std::array<TActionForm, 9> kActionForms = {{
    {"Write", CheckWrite},
    {"Field", CheckField},
    {"Variable", CheckVariable},
    {"Delete", CheckDelete},
    {"Locate", CheckLocate},
    {"OpenUrl", CheckOpenUrl},
    {"CopyVariable", CheckCopyVariable},
    {"Paste", CheckPaste},
    {"RemoveFields", CheckRemoveFields},
}};

// The actions may come in any order, and an empty object passes.
void CheckAction(const TJson& Action) {
  if (!Action.is_object()) throw EAddinClient("\"Action\" is not an object: " + JsonText(Action));
  for (const auto& Entry : Action.items()) {
    const std::string& Name = Entry.key();
    const auto Form = std::find_if(kActionForms.begin(), kActionForms.end(),
                                   [&](const TActionForm& F) { return F.Name == Name; });
    if (Form == kActionForms.end()) throw EAddinClient("\"Action\" holds \"" + Name + "\", which is no document action");
    Form->Check(Entry.value());
  }
}

}  // namespace

void CheckReply(const TJson& Reply, const TJson& Request) {
  if (!Reply.is_object()) throw EAddinClient("the reply is not an object: " + JsonText(Reply));
  // Both forms of failure are looked for before the list of members, since a failed reply that
  // lacks some would otherwise be reported for those and the host's own words lost.
  if (Reply.contains("error")) throw EAddinClient("the host failed: " + JsonText(Reply["error"]));
  if (Reply.contains("success") && Reply["success"] == false)
    throw EAddinClient("the host refused the request: " + JsonText(Reply));

  std::vector<std::string_view> Order;
  // "Action" is optional but has to come first: a reply that has it after "info" fails the
  // comparison below.
  if (Reply.contains("Action")) Order.push_back("Action");
  Order.insert(Order.end(), kReplyMembers.begin(), kReplyMembers.end());
  const std::vector<std::string> Got = MemberNames(Reply);
  if (!std::equal(Got.begin(), Got.end(), Order.begin(), Order.end()))
    throw EAddinClient("the reply has the members " + Listed(Got) + ", not " + Listed(Order));

  constexpr std::string_view What = "the reply";
  // A false was reported above, so this catches a "success" of another kind, such as the text
  // "true".
  if (Required(Reply, "success", jkBoolean, What) != true) throw EAddinClient("the reply's \"success\" is not true");
  for (const std::string_view Name : kReplyMembers)
    if (Name != "success") Required(Reply, Name, jkText, What);
  // A member the request did not send must come back as an empty text: with no "id" in the
  // request, "id": "" passes and "id": "x" raises.
  for (const std::string_view Name : kEchoed) {
    const auto Sent = Request.find(Name);
    const TJson Echo = Sent == Request.end() ? TJson("") : *Sent;
    if (Reply[std::string(Name)] != Echo)
      throw EAddinClient("the reply's \"" + std::string(Name) + "\" is " + JsonText(Reply[std::string(Name)]) +
                         ", the request's " + JsonText(Echo));
  }
  // get_ref relies on the loop over kReplyMembers having proved "type" and "msgtype" to be texts.
  if (!Holds(kReplyTypes, Reply["type"].get_ref<const std::string&>()))
    throw EAddinClient("the reply type " + JsonText(Reply["type"]) + " is none of " + Listed(kReplyTypes));
  if (!Holds(kMessageTypes, Reply["msgtype"].get_ref<const std::string&>()))
    throw EAddinClient("the message type " + JsonText(Reply["msgtype"]) + " is none of " + Listed(kMessageTypes));
  if (Reply.contains("Action")) CheckAction(Reply["Action"]);
}

}  // namespace zv::addin
