/*
 * Reads JSON strictly, checks the kinds and names of members, and compares a value with the part
 * of it that is expected. ParseStrict feeds the library's event parser into a reader that builds
 * the value itself, because a doubled name can still be seen at that point. ExpectKind, Member and
 * CheckMembers judge values already parsed, and the faults they raise over a wrong kind quote the
 * value through JsonText. Matches walks two values side by side and keeps the path of the first
 * difference.
 */
#include "addin_client/peer_json.h"

#include <algorithm>
#include <array>
#include <unordered_set>
#include <utility>
#include <vector>

namespace zv::addin {

namespace {

constexpr size_t kExcerpt = 200;

std::string Excerpt(std::string_view Text) {
  return Text.size() <= kExcerpt ? std::string(Text) : std::string(Text.substr(0, kExcerpt)) + "...";
}

// Recurses along Expected, so members that Actual alone holds are never looked at. Path grows on
// the way down, from "items" to "items[2]" to "items[2].code", and the first mismatch writes Where
// and ends the walk.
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
    // The lengths are compared first because the loop below indexes Actual without a bounds check.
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
    // A parsed 5 is kept as unsigned, but one built in code from an int is signed, so both forms
    // count; a negative number or 5.0 does not.
    case jkCount: return Value.is_number_unsigned() || (Value.is_number_integer() && Value.get<int64_t>() >= 0);
    case jkObject: return Value.is_object();
    case jkArray: return Value.is_array();
  }
  return false;
}

// Indexed by TJsonKind, so the order must follow the enum.
constexpr std::array<std::string_view, 5> kKindNames = {"a text", "true or false", "a whole number from 0", "an object",
                                                        "an array"};

// The members of an object as the vector they are kept in, to append to
// without the search for a member of the same name.
TJson::object_t::Container& Members(TJson& Object) {
  return static_cast<TJson::object_t::Container&>(Object.get_ref<TJson::object_t&>());
}

// Builds the value as the parser reads it; stops at a second member of one name.
class TStrictReader final : public nlohmann::json_sax<TJson> {
 public:
  bool null() override { return Put(nullptr); }
  bool boolean(bool Value) override { return Put(Value); }
  bool number_integer(number_integer_t Value) override { return Put(Value); }
  bool number_unsigned(number_unsigned_t Value) override { return Put(Value); }
  bool number_float(number_float_t Value, const string_t&) override { return Put(Value); }
  bool string(string_t& Value) override { return Put(std::move(Value)); }
  bool binary(binary_t& Value) override { return Put(TJson::binary(std::move(Value))); }
  bool start_object(std::size_t) override {
    FOpen.push_back(Place(TJson::object()));
    // Only objects get a set of names. Arrays push to FOpen alone, and the two end handlers pop
    // accordingly.
    FNames.emplace_back();
    return true;
  }
  bool key(string_t& Name) override {
    // The set belongs to the innermost open object: {"a": {"a": 1}} passes, while {"a": 1, "a": 2}
    // returns false at the second name, which stops the parser. insert copies Name, so it can
    // still be moved into FKey below.
    if (!FNames.back().insert(Name).second) {
      FTwice = Name;
      return false;
    }
    FKey = std::move(Name);
    return true;
  }
  bool end_object() override {
    FNames.pop_back();
    FOpen.pop_back();
    return true;
  }
  bool start_array(std::size_t) override {
    FOpen.push_back(Place(TJson::array()));
    return true;
  }
  bool end_array() override {
    FOpen.pop_back();
    return true;
  }
  // Returning false makes sax_parse report the failure to ParseStrict, which words the exception.
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override { return false; }

  const std::string& Twice() const { return FTwice; }
  TJson TakeRoot() { return std::move(FRoot); }

 private:
  // Puts Value where the reading stands: the root, the next item of an array
  // or the member of the name just read.
  TJson* Place(TJson Value) {
    if (FOpen.empty()) {
      FRoot = std::move(Value);
      return &FRoot;
    }
    TJson& Container = *FOpen.back();
    if (Container.is_array()) {
      Container.push_back(std::move(Value));
      return &Container.back();
    }
    auto& Items = Members(Container);
    Items.emplace_back(std::move(FKey), std::move(Value));
    return &Items.back().second;
  }
  bool Put(TJson Value) {
    Place(std::move(Value));
    return true;
  }

  TJson FRoot;
  // The pointers stay valid although the containers are vectors that may move their items: a
  // container grows only while it is the innermost one, when no pointer to an item of it is held.
  std::vector<TJson*> FOpen;                            // the objects and arrays being read, innermost last
  std::vector<std::unordered_set<std::string>> FNames;  // the names read in each open object
  std::string FKey;
  std::string FTwice;
};

}  // namespace

void ExpectKind(const TJson& Value, TJsonKind Kind, std::string_view What) {
  if (!IsKind(Value, Kind))
    throw EAddinClient(std::string(What) + " must be " + std::string(kKindNames[Kind]) + ", not " + JsonText(Value));
}

const TJson* Member(const TJson& Jo, std::string_view Name, TJsonKind Kind, std::string_view What) {
  const auto It = Jo.find(Name);
  // A member that holds null is present, so it goes on to the kind check and fails it.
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
  TStrictReader Reader;
  if (!TJson::sax_parse(Text.begin(), Text.end(), &Reader)) {
    if (Reader.Twice().empty()) throw EAddinClient(std::string(What) + " is not JSON: " + Excerpt(Text));
    throw EAddinClient(std::string(What) + " names the member \"" + Reader.Twice() + "\" twice in one object: " +
                       Excerpt(Text));
  }
  return Reader.TakeRoot();
}

void AppendMember(TJson& Object, std::string Name, TJson Value) {
  // Object must already be an object: a null is not turned into one as operator[] would do, and
  // get_ref raises the library's own exception for it.
  Members(Object).emplace_back(std::move(Name), std::move(Value));
}

// Replacing invalid bytes keeps dump from throwing over them, which matters because fault messages
// are built with this text.
std::string JsonText(const TJson& Value) { return Value.dump(-1, ' ', false, TJson::error_handler_t::replace); }

bool Matches(const TJson& Actual, const TJson& Expected, std::string& Where) {
  return MatchesAt(Actual, Expected, "", Where);
}

}  // namespace zv::addin
