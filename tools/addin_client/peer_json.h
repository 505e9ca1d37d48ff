#pragma once
// JSON as the add-in peer reads and writes it: members keep their order, and
// text from the host is read with a check of its own that no object names a
// member twice (a plain parse would keep one of the two silently).

#include <nlohmann/json.hpp>

#include <cstdint>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <string_view>

namespace zv::addin {

using TJson = nlohmann::ordered_json;

// A fault the peer finds: a reply off the protocol, an action aimed at what the
// document does not hold, a host that cannot be reached, a failed expectation.
class EAddinClient : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Raises EAddinClient naming What when Text is not JSON or one of its objects
// names a member twice. The cost grows with the text alone, however many
// members an object has.
TJson ParseStrict(std::string_view Text, std::string_view What);

// The kinds of member the peer's own inputs (scripts, documents) hold;
// jkCount is a whole number from 0.
enum TJsonKind : uint8_t { jkText, jkBoolean, jkCount, jkObject, jkArray };

// Raises EAddinClient naming What when Value is not of Kind.
void ExpectKind(const TJson& Value, TJsonKind Kind, std::string_view What);
// The member Name of the object Jo; nullptr when it has none. Raises
// EAddinClient naming What when the member is of another kind.
const TJson* Member(const TJson& Jo, std::string_view Name, TJsonKind Kind, std::string_view What);
// Raises EAddinClient naming What when Jo is not an object or has a member
// whose name is not in Allowed.
void CheckMembers(const TJson& Jo, std::initializer_list<std::string_view> Allowed, std::string_view What);

// Appends the member Name to Object without looking for one of that name, so
// building an object costs no search per member: for builders whose names
// are distinct by construction.
void AppendMember(TJson& Object, std::string Name, TJson Value);

// Compact text; invalid UTF-8 becomes U+FFFD.
std::string JsonText(const TJson& Value);

// Whether Actual holds Expected: an expected object's members each present with
// a matching value (others may be there too), arrays of the same length matched
// item by item, any other value equal. On a mismatch Where gets the path of the
// first difference ("items[2].code") and what stands there.
bool Matches(const TJson& Actual, const TJson& Expected, std::string& Where);

}  // namespace zv::addin
