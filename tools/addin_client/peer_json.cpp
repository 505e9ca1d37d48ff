#include "addin_client/peer_json.h"

#include <algorithm>
#include <array>
#include <set>
#include <vector>

namespace zv::addin {

namespace {

constexpr size_t kExcerpt = 200;

std::string Excerpt(std::string_view Text) {
  return Text.size() <= kExcerpt ? std::string(Text) : std::string(Text.substr(0, kExcerpt)) + "...";
}

bool MatchesAt(const TJson& Actual, const TJson& Expected, const std::string& Path, std::string& Where) {
  if (Expected.is_object()) {
    if (!Actual.is_object()) {
      Where = Path + " is " + JsonText(Actual) + ", not an object";
      return false;
    }
    for (const auto& [Name, Value] : Expected.items()) {
      const std::string Member = Path.empty() ? Name : Path + "." + Name;
      const auto It = Actual.find(Name);
      if (It == Actual.end()) {
        Where = Member + " is missing";
        return false;
      }
      if (!MatchesAt(*It, Value, Member, Where)) return false;
    }
    return true;
  }
  if (Expected.is_array()) {
    if (!Actual.is_array() || Actual.size() != Expected.size()) {
      Where = Path + " is " + JsonText(Actual) + ", not an array of " + std::to_string(Expected.size());
      return false;
    }
    for (size_t I = 0; I < Expected.size(); ++I)
      if (!MatchesAt(Actual[I], Expected[I], Path + "[" + std::to_string(I) + "]", Where)) return false;
    return true;
  }
  if (Actual == Expected) return true;
  Where = (Path.empty() ? std::string("the value") : Path) + " is " + JsonText(Actual) + ", not " + JsonText(Expected);
  return false;
}

bool IsKind(const TJson& Value, TJsonKind Kind) {
  switch (Kind) {
    case jkText: return Value.is_string();
    case jkBoolean: return Value.is_boolean();
    case jkCount: return Value.is_number_unsigned() || (Value.is_number_integer() && Value.get<int64_t>() >= 0);
    case jkObject: return Value.is_object();
    case jkArray: return Value.is_array();
  }
  return false;
}

constexpr std::array<std::string_view, 5> kKindNames = {"a text", "true or false", "a whole number from 0", "an object",
                                                        "an array"};

}  // namespace

void ExpectKind(const TJson& Value, TJsonKind Kind, std::string_view What) {
  if (!IsKind(Value, Kind))
    throw EAddinClient(std::string(What) + " must be " + std::string(kKindNames[Kind]) + ", not " + JsonText(Value));
}

const TJson* Member(const TJson& Jo, std::string_view Name, TJsonKind Kind, std::string_view What) {
  const auto It = Jo.find(Name);
  if (It == Jo.end()) return nullptr;
  ExpectKind(*It, Kind, "\"" + std::string(Name) + "\" of " + std::string(What));
  return &*It;
}

void CheckMembers(const TJson& Jo, std::initializer_list<std::string_view> Allowed, std::string_view What) {
  if (!Jo.is_object()) throw EAddinClient(std::string(What) + " must be an object, not " + JsonText(Jo));
  for (const auto& [Name, Value] : Jo.items())
    if (std::find(Allowed.begin(), Allowed.end(), Name) == Allowed.end())
      throw EAddinClient(std::string(What) + " has a member \"" + Name + "\" it cannot have");
}

TJson ParseStrict(std::string_view Text, std::string_view What) {
  // The names seen so far in each object that is open.
  std::vector<std::set<std::string>> Open;
  std::string Twice;
  const TJson::parser_callback_t Check = [&](int, TJson::parse_event_t Event, TJson& Parsed) {
    switch (Event) {
      case TJson::parse_event_t::object_start: Open.emplace_back(); break;
      case TJson::parse_event_t::object_end: Open.pop_back(); break;
      case TJson::parse_event_t::key: {
        const std::string& Name = Parsed.get_ref<const std::string&>();
        if (!Open.back().insert(Name).second && Twice.empty()) Twice = Name;
        break;
      }
      default: break;
    }
    return true;
  };
  TJson Value = TJson::parse(Text.begin(), Text.end(), Check, false);
  if (Value.is_discarded()) throw EAddinClient(std::string(What) + " is not JSON: " + Excerpt(Text));
  if (!Twice.empty())
    throw EAddinClient(std::string(What) + " names the member \"" + Twice + "\" twice in one object: " + Excerpt(Text));
  return Value;
}

std::string JsonText(const TJson& Value) { return Value.dump(-1, ' ', false, TJson::error_handler_t::replace); }

bool Matches(const TJson& Actual, const TJson& Expected, std::string& Where) {
  return MatchesAt(Actual, Expected, "", Where);
}

}  // namespace zv::addin
