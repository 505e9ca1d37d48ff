/*
 * Serves the writer requests over HTTP from a fixed set of records and can spoil its answers on
 * demand. The data is parsed and checked first, then indexed by normalised GUID in the
 * constructor; it does not change afterwards, so requests read it without a lock. Handle splits
 * off the control requests, records the others, has Route answer them and then alters the answer
 * according to the mode. FLock guards the recorded requests, the mode with its prefix, the slow
 * delay and the stop flag; it must not be held when WaitSlow is called, which takes it itself.
 */
#include "fake_writer/fake_writer.h"

#include "core/runtime/text_conv.h"
#include "host/writer/writer_service.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <sstream>

namespace zv {

namespace {

// A reply that trickles: its length is announced, its bytes come one by one.
constexpr size_t kTrickleLength = 1000000;
// At one byte per step the whole reply would take 500,000 seconds, nearly six days, so a client
// has to give up by itself.
constexpr std::chrono::milliseconds kTricklePace{500};

bool SameAscii(std::string_view A, std::string_view B) {
  return std::equal(A.begin(), A.end(), B.begin(), B.end(), [](char X, char Y) {
    return std::tolower(static_cast<unsigned char>(X)) == std::tolower(static_cast<unsigned char>(Y));
  });
}

// A GUID as the records and the paths may write it: braces dropped, lower case.
std::string NormalId(std::string_view Id) {
  if (Id.size() >= 2 && Id.front() == '{' && Id.back() == '}') Id = Id.substr(1, Id.size() - 2);
  std::string Out(Id);
  for (char& C : Out) C = static_cast<char>(std::tolower(static_cast<unsigned char>(C)));
  return Out;
}

int HexValue(char C) {
  if (C >= '0' && C <= '9') return C - '0';
  if (C >= 'a' && C <= 'f') return C - 'a' + 10;
  if (C >= 'A' && C <= 'F') return C - 'A' + 10;
  return -1;
}

// Percent-decoding; with Plus a "+" is a blank (form fields). A "%" without
// two hexadecimal digits stays as it is.
std::string Decode(std::string_view S, bool Plus) {
  std::string Out;
  for (size_t I = 0; I < S.size(); ++I) {
    if (S[I] == '+' && Plus) {
      Out += ' ';
    } else if (S[I] == '%' && I + 2 < S.size() && HexValue(S[I + 1]) >= 0 && HexValue(S[I + 2]) >= 0) {
      // The loop goes on behind the two digits, so a decoded "%" is not decoded again: "%2541"
      // gives "%41".
      Out += static_cast<char>(HexValue(S[I + 1]) * 16 + HexValue(S[I + 2]));
      I += 2;
    } else {
      Out += S[I];
    }
  }
  return Out;
}

std::vector<std::string> Split(std::string_view S, char Separator) {
  std::vector<std::string> Parts;
  size_t Start = 0;
  for (;;) {
    const size_t End = S.find(Separator, Start);
    // After the last separator End is npos and substr takes the rest. Empty parts are kept: "a//b"
    // gives three parts, and an empty text gives one.
    Parts.emplace_back(S.substr(Start, End - Start));
    if (End == std::string_view::npos) return Parts;
    Start = End + 1;
  }
}

// The path's segments after its leading "/", each decoded.
std::vector<std::string> Segments(std::string_view Path) {
  // Split before decoding, so that a "%2F" stays inside its segment. Path must not be empty, as
  // substr(1) would throw; Handle passes on only paths that have a "/" after the service prefix.
  std::vector<std::string> Parts = Split(Path.substr(1), '/');
  for (std::string& Part : Parts) Part = Decode(Part, false);
  return Parts;
}

bool Matches(const std::vector<std::string>& Segs, std::initializer_list<std::string_view> Pattern) {
  if (Segs.size() != Pattern.size()) return false;
  auto Seg = Segs.begin();
  for (std::string_view P : Pattern) {
    if (P != "*" && P != *Seg) return false;
    ++Seg;
  }
  return true;
}

std::vector<std::string> TextList(const TJSONObject& Root, const char* Name) {
  std::vector<std::string> List;
  const auto It = Root.find(Name);
  // A missing list counts as an empty one; a value of another kind is an error.
  if (It == Root.end()) return List;
  if (!It->is_array()) throw EKV(Utf8ToW(std::string("fake writer data: \"") + Name + "\" is not an array"));
  for (const TJSONObject& V : *It) {
    if (!V.is_string()) throw EKV(Utf8ToW(std::string("fake writer data: \"") + Name + "\" holds a non-text"));
    List.push_back(V.get<std::string>());
  }
  return List;
}

using TFormPairs = std::vector<std::pair<std::string, std::string>>;

TFormPairs ParseForm(std::string_view Body) {
  TFormPairs Fields;
  if (Body.empty()) return Fields;
  for (const std::string& Pair : Split(Body, '&')) {
    const size_t Eq = Pair.find('=');
    Fields.emplace_back(Decode(Pair.substr(0, Eq), true),
                        Eq == std::string::npos ? std::string() : Decode(Pair.substr(Eq + 1), true));
  }
  return Fields;
}

std::string FormValue(const TFormPairs& Fields, std::string_view Name) {
  for (const auto& [N, V] : Fields)
    if (N == Name) return V;
  return std::string();
}

bool HasField(const TJSONObject& Record, const std::pair<std::string, std::string>& Field) {
  for (const auto& Member : Record.items())
    if (SameAscii(Member.key(), Field.first) && Member.value().is_string() &&
        Member.value().get<std::string>() == Field.second)
      return true;
  return false;
}

void AddNumberToRecords(TJSONObject& Json) {
  // Records are told by their "articleHashId" at any depth, so a list of them and a single one are
  // both altered.
  if (Json.is_object() && Json.contains("articleHashId")) Json["citedCount"] = 7;
  if (Json.is_structured())
    for (TJSONObject& Child : Json) AddNumberToRecords(Child);
}

}  // namespace

bool StrToFakeWriterMode(std::string_view Name, TFakeWriterMode& Mode) {
  const TEnumNames& Names = EnumNames(fwmNormal);
  for (int I = 0; I < Names.Count(); ++I) {
    // The "fwm" is cut off, so "Slow" fits but "fwmSlow" does not. The index is used as the value,
    // which needs enumerators numbered from 0 without gaps.
    if (!SameAscii(WToUtf8(Names.Name(I)).substr(3), Name)) continue;
    Mode = static_cast<TFakeWriterMode>(I);
    return true;
  }
  return false;
}

TFakeWriterData ParseFakeWriterData(const std::string& Json) {
  const TJSONObject Root = ParseJSON(Json);
  if (!Root.is_object()) throw EKV(u"fake writer data: not a JSON object");
  TFakeWriterData Data;
  const auto DB = Root.find("db");
  if (DB == Root.end() || !DB->is_string()) throw EKV(u"fake writer data: \"db\" is missing or not a text");
  Data.DB = DB->get<std::string>();
  const auto Records = Root.find("records");
  if (Records == Root.end() || !Records->is_array()) throw EKV(u"fake writer data: \"records\" is missing or not an array");
  // Checked once here; the constructor later reads the member as a text without a test.
  for (const TJSONObject& R : *Records)
    if (!R.is_object() || !R.contains("articleHashId") || !R["articleHashId"].is_string())
      throw EKV(u"fake writer data: a record is not an object with a text \"articleHashId\"");
  Data.Records = *Records;
  // An empty "selected" selects nothing, whereas a missing one selects every record.
  if (Root.contains("selected")) {
    Data.Selected = TextList(Root, "selected");
  } else {
    for (const TJSONObject& R : Data.Records) Data.Selected.push_back(R["articleHashId"].get<std::string>());
  }
  Data.Locked = TextList(Root, "locked");
  return Data;
}

TFakeWriterData LoadFakeWriterData(const std::string& FileName) {
  std::ifstream In(FileName, std::ios::binary);
  if (!In) throw EKV(u"fake writer data: cannot read " + Utf8ToW(FileName));
  std::ostringstream Text;
  Text << In.rdbuf();
  return ParseFakeWriterData(Text.str());
}

TFakeWriterService::TFakeWriterService(TFakeWriterData Data, uint16_t Port)
    : FData(std::move(Data)),
      FServer(
          [Port] {
            THttpServerSettings Settings;
            Settings.Port = Port;
            return Settings;
          }(),
          [this](const THttpRequest& Req, THttpResponse& Res) { Handle(Req, Res); },
          [](const WString& Message, THttpResponse& Res) {
            Res.Body = JSONToText(TJSONObject{{"error", WToUtf8(Message)}});
          }) {
  // The index holds places in the array, not copies. Of two records with the same normalised GUID,
  // emplace keeps the first.
  for (size_t I = 0; I < FData.Records.size(); ++I)
    FIndex.emplace(NormalId(FData.Records[I]["articleHashId"].get<std::string>()), I);
}

TFakeWriterService::~TFakeWriterService() { Stop(); }

void TFakeWriterService::Start() { FServer.Start(); }

void TFakeWriterService::Stop() {
  {
    // Set under the lock, so that WaitSlow cannot miss the change between its test and its wait.
    // The lock is released before the server is stopped, because a handler waking in WaitSlow
    // needs it again.
    std::lock_guard<std::mutex> Lock(FLock);
    FStopping = true;
  }
  FStopped.notify_all();
  FServer.Stop();
}

void TFakeWriterService::SetMode(TFakeWriterMode Mode, const std::string& PathPrefix) {
  std::lock_guard<std::mutex> Lock(FLock);
  // Both change under one lock, so that no request sees the new mode with the old prefix.
  FMode = Mode;
  FModePrefix = PathPrefix;
}

void TFakeWriterService::SetSlowDelay(std::chrono::milliseconds Delay) {
  std::lock_guard<std::mutex> Lock(FLock);
  FSlowDelay = Delay;
}

std::vector<TFakeWriterRequest> TFakeWriterService::Received() const {
  std::lock_guard<std::mutex> Lock(FLock);
  // Returns a copy, which the caller can go through while further requests come in.
  return FReceived;
}

void TFakeWriterService::ClearReceived() {
  std::lock_guard<std::mutex> Lock(FLock);
  FReceived.clear();
}

void TFakeWriterService::WaitSlow() {
  std::unique_lock<std::mutex> Lock(FLock);
  // The lock is free during the wait, so other requests can go on. If the service is stopping
  // already, this returns at once.
  FStopped.wait_for(Lock, FSlowDelay, [this] { return FStopping; });
}

void TFakeWriterService::Handle(const THttpRequest& Req, THttpResponse& Res) {
  if (Req.Path.starts_with("/fake/")) return Control(Req, Res);
  TFakeWriterMode Mode;
  {
    std::lock_guard<std::mutex> Lock(FLock);
    // Recorded before the path is checked, so requests answered with 404 are kept as well.
    FReceived.push_back({Req.Method, Req.Query.empty() ? Req.Path : Req.Path + "?" + Req.Query, Req.Body});
    // The prefix is compared as plain text, not by segments: "/ref/sel" takes in both
    // "/ref/selected" and "/ref/selected/count".
    Mode = Req.Path.starts_with(std::string(kWriterServicePrefix) + FModePrefix) ? FMode : fwmNormal;
  }
  Res.Headers.emplace_back("Content-Type", "application/json; charset=utf-8");
  if (!Req.Path.starts_with(std::string(kWriterServicePrefix) + "/")) {
    Res.Status = 404;
    Res.Body = JSONToText(TJSONObject{{"error", "not a writer request"}});
    return;
  }
  TAnswer Answer = Route(Req, Req.Path.substr(kWriterServicePrefix.size()));
  Res.Status = Answer.Status;
  switch (Mode) {
    case fwmSlow:
      WaitSlow();
      break;
    case fwmStatus500:
      Res.Status = 500;
      Answer.Json = TJSONObject{{"error", "internal error"}};
      break;
    case fwmNotJson:
      // Still sent under the JSON content type set above and with the status Route gave.
      Res.Body = "<html><body>Not JSON</body></html>";
      return;
    case fwmJsonArray:
      Answer.Json = TJSONObject::array({std::move(Answer.Json)});
      break;
    case fwmNonStringValue:
      AddNumberToRecords(Answer.Json);
      break;
    case fwmEmptyObject:
      Answer.Json = TJSONObject::object();
      break;
    case fwmDataNotArray:
      // Answers whose "data" is a text, a number or a truth value stay as they are.
      if (Answer.Json.contains("data") && Answer.Json["data"].is_array())
        Answer.Json["data"] = TJSONObject{{"records", std::move(Answer.Json["data"])}};
      break;
    case fwmTrickle:
      Res.Body = JSONToText(Answer.Json);
      // Blanks after the value are still valid JSON, so the padding gives the length without
      // spoiling the content.
      Res.Body.resize(kTrickleLength, ' ');
      Res.Pace = kTricklePace;
      return;
    case fwmNormal:
      break;
  }
  Res.Body = JSONToText(Answer.Json);
}

void TFakeWriterService::Control(const THttpRequest& Req, THttpResponse& Res) {
  Res.Headers.emplace_back("Content-Type", "application/json; charset=utf-8");
  if (Req.Path == "/fake/requests") {
    TJSONObject List = TJSONObject::array();
    for (const TFakeWriterRequest& R : Received())
      List.push_back(TJSONObject{{"method", R.Method}, {"target", R.Target}, {"body", R.Body}});
    Res.Body = JSONToText(List);
    return;
  }
  TFakeWriterMode Mode;
  const TFormPairs Fields = ParseForm(Req.Body);
  // An unknown mode name ends in the 400 below and leaves the mode in force unchanged; Mode is not
  // read in that case.
  if (Req.Path == "/fake/mode" && StrToFakeWriterMode(FormValue(Fields, "mode"), Mode)) {
    // Without a "path" field the prefix is empty, which puts the mode on every writer request.
    SetMode(Mode, FormValue(Fields, "path"));
    Res.Body = JSONToText(TJSONObject{{"data", true}});
    return;
  }
  Res.Status = 400;
  Res.Body = JSONToText(TJSONObject{{"error", "unknown control request"}});
}

TFakeWriterService::TAnswer TFakeWriterService::Route(const THttpRequest& Req, const std::string& Path) const {
  const std::vector<std::string> Segs = Segments(Path);
  if (SameAscii(Req.Method, "POST")) {
    if (Matches(Segs, {"ref", "find"})) return {200, FindByForm(Req.Body)};
  } else if (SameAscii(Req.Method, "GET")) {
    if (Matches(Segs, {"ref", "selected", "count"}))
      return {200, {{"data", FData.Selected.size()}}};
    if (Matches(Segs, {"db", "current"})) return {200, {{"data", FData.DB}}};
    if (Matches(Segs, {"ref", "selected"})) {
      TJSONObject List = TJSONObject::array();
      // A selected GUID that has no record is left out of the list.
      for (const std::string& Id : FData.Selected)
        if (const TJSONObject* R = FindRecord(FData.DB, Id)) List.push_back(*R);
      return {200, {{"data", std::move(List)}}};
    }
    if (Matches(Segs, {"app", "activate"}) || Matches(Segs, {"ref", "search", "msword"}))
      return {200, {{"data", true}}};
    // The editor is asked for by the GUID in braces.
    if (Matches(Segs, {"db", "*", "ref", "*", "edit"})) {
      const std::string& Id = Segs[3];
      const bool Braced = Id.starts_with("{") && Id.ends_with("}");
      // The locked list may hold the GUID with or without braces and in either letter case, as
      // both sides are normalised.
      const bool Locked = std::any_of(FData.Locked.begin(), FData.Locked.end(),
                                      [&Id](const std::string& L) { return NormalId(L) == NormalId(Id); });
      // A refusal still has status 200, with false as its data.
      return {200, {{"data", Braced && !Locked && FindRecord(Segs[1], Id) != nullptr}}};
    }
    // Records are read by the bare GUID.
    if (Matches(Segs, {"db", "*", "ref", "*", "fields", "*"})) {
      // A braced or unknown GUID gives an empty object with status 200. The last segment may be
      // anything: the whole record is returned.
      const TJSONObject* R = Segs[3].starts_with("{") ? nullptr : FindRecord(Segs[1], Segs[3]);
      return {200, R ? TJSONObject{{"data", *R}} : TJSONObject::object()};
    }
  }
  return {404, {{"error", "no such request: " + Req.Method + " " + Req.Path}}};
}

const TJSONObject* TFakeWriterService::FindRecord(const std::string& DB, const std::string& Id) const {
  // The database ID must match exactly, while the GUID may come in any form that NormalId evens
  // out. The pointer leads into FData and is valid as long as the service lives.
  if (DB != FData.DB) return nullptr;
  const auto It = FIndex.find(NormalId(Id));
  return It == FIndex.end() ? nullptr : &FData.Records[It->second];
}

// The first record that holds every posted field under the same name (letter
// case aside) with the same text.
TJSONObject TFakeWriterService::FindByForm(const std::string& Body) const {
  const TFormPairs Fields = ParseForm(Body);
  for (const TJSONObject& R : FData.Records) {
    // With no posted fields the condition holds for any record, so an empty body finds the first
    // one.
    const bool All = std::all_of(Fields.begin(), Fields.end(), [&R](const auto& Field) { return HasField(R, Field); });
    if (All) return {{"data", {{"data", {{"uid", R["articleHashId"]}}}}}};
  }
  return TJSONObject::object();
}

}  // namespace zv
