/*
 * Parses JSON text, prints it, and gives typed access to the members of an object. Parsing checks
 * the nesting depth first, then tries the text as it is, and repairs it only when that fails. The
 * getters look members up through Find and answer an empty, zero, false or null value for a
 * missing member or one of the wrong kind. The setters go through Put, which replaces a member.
 */
#include "core/protocol/json_helper.h"

#include "core/runtime/exceptions.h"
#include "core/runtime/text.h"
#include "core/runtime/text_conv.h"

#include <cctype>

namespace zv {

namespace {

bool IsHex4(const std::string& S, size_t At) {
  if (At + 4 > S.size()) return false;
  for (size_t I = At; I < At + 4; ++I)
    if (!std::isxdigit(static_cast<unsigned char>(S[I]))) return false;
  return true;
}

// Call only after IsHex4 has accepted the same position; std::stoul throws when it finds no
// digits.
unsigned Hex4(const std::string& S, size_t At) { return static_cast<unsigned>(std::stoul(S.substr(At, 4), nullptr, 16)); }

// Valid UTF-8 in which every "\u" escape of a surrogate without its partner is "\uFFFD".
std::string Sanitized(const std::string& Text) {
  std::string S = WToUtf8(Utf8ToW(Text));
  std::string Out;
  Out.reserve(S.size());
  for (size_t I = 0; I < S.size(); ++I) {
    if (S[I] != '\\' || I + 1 >= S.size()) {
      Out += S[I];
      continue;
    }
    if (S[I + 1] != 'u' || !IsHex4(S, I + 2)) {
      Out.append(S, I, 2);
      ++I;
      continue;
    }
    const unsigned Unit = Hex4(S, I + 2);
    const bool High = Unit >= 0xD800 && Unit <= 0xDBFF;
    const bool Low = Unit >= 0xDC00 && Unit <= 0xDFFF;
    // The length test comes first and guards the two indexed reads after it.
    const bool PairFollows = I + 7 < S.size() && S[I + 6] == '\\' && S[I + 7] == 'u' && IsHex4(S, I + 8) &&
                             Hex4(S, I + 8) >= 0xDC00 && Hex4(S, I + 8) <= 0xDFFF;
    if (High && PairFollows) {
      Out.append(S, I, 12);
      I += 11;
    } else {
      Out += (High || Low) ? std::string("\\uFFFD") : S.substr(I, 6);
      I += 5;
    }
  }
  return Out;
}

// Copying and printing a parsed value recurse once per level: a request nested
// deeper than any real one is refused before it is parsed.
constexpr int kMaxDepth = 512;

// Objects and arrays share one counter; level 512 passes and the 513th opening bracket is refused.
// Brackets inside strings do not count, and the character after a backslash is skipped so that an
// escaped quote does not end the string.
bool NestsTooDeep(const std::string& Text) {
  int Depth = 0;
  bool InString = false;
  for (size_t I = 0; I < Text.size(); ++I) {
    const char C = Text[I];
    if (InString) {
      if (C == '\\')
        ++I;
      else if (C == '"')
        InString = false;
    } else if (C == '"') {
      InString = true;
    } else if (C == '[' || C == '{') {
      if (++Depth > kMaxDepth) return true;
    } else if (C == ']' || C == '}') {
      --Depth;
    }
  }
  return false;
}

}  // namespace

// Does not throw for malformed JSON: a refused or unparsable text comes back as a discarded value,
// so callers must test is_discarded(). The second parse rescues text whose only faults are broken
// UTF-8 or unpaired surrogate escapes, both of which the parser rejects.
TJSONObject ParseJSON(const std::string& Text) {
  if (NestsTooDeep(Text)) return TJSONObject(TJSONObject::value_t::discarded);
  TJSONObject Jo = TJSONObject::parse(Text, nullptr, false);
  if (!Jo.is_discarded()) return Jo;
  return TJSONObject::parse(Sanitized(Text), nullptr, false);
}

// Compact output with non-ASCII characters left as UTF-8. The replace handler puts U+FFFD for
// invalid bytes, where the default handler would throw.
std::string JSONToText(const TJSONObject& Jo) {
  return Jo.dump(-1, ' ', false, TJSONObject::error_handler_t::replace);
}

// The result points into the object itself, so it must not be kept across a change to that object.
template <class J>
  requires std::same_as<std::remove_const_t<J>, TJSONObject>
J* TJSONObjectHelper<J>::Find(WStringView PairName) const {
  if (PairName.empty() || FSelf == nullptr || !FSelf->is_object()) return nullptr;
  const auto It = FSelf->find(WToUtf8(PairName));
  return It == FSelf->end() ? nullptr : &*It;
}

// True also for a member holding null, for which the getters answer their fallback values. Unlike
// Find, this asserts that there is an object behind the helper.
template <class J>
  requires std::same_as<std::remove_const_t<J>, TJSONObject>
bool TJSONObjectHelper<J>::PairExists(WStringView PairName) const {
  KV_ASSERT(FSelf != nullptr);
  return FSelf->is_object() && FSelf->contains(WToUtf8(PairName));
}

template <class J>
  requires std::same_as<std::remove_const_t<J>, TJSONObject>
bool TJSONObjectHelper<J>::DeletePair(WStringView PairName)
  requires(!std::is_const_v<J>)
{
  KV_ASSERT(FSelf != nullptr);
  return FSelf->is_object() && FSelf->erase(WToUtf8(PairName)) > 0;
}

// A number is returned as its JSON text, 12 as "12"; booleans, null, arrays and objects give empty
// text.
template <class J>
  requires std::same_as<std::remove_const_t<J>, TJSONObject>
WString TJSONObjectHelper<J>::Get_ValueS(WStringView PairName) const {
  const J* V = Find(PairName);
  if (V == nullptr) return WString();
  if (V->is_string()) return Utf8ToW(V->template get_ref<const std::string&>());
  if (V->is_number()) return Utf8ToW(V->dump());
  return WString();
}

template <class J>
  requires std::same_as<std::remove_const_t<J>, TJSONObject>
int32_t TJSONObjectHelper<J>::Get_ValueI(WStringView PairName) const {
  const J* V = Find(PairName);
  // Converted through the printed number, so a fraction such as 1.5 reaches StrToInt as "1.5"
  // rather than being cut to 1 by a cast. A string "12" is not a number and gives 0.
  return V != nullptr && V->is_number() ? StrToInt(Utf8ToW(V->dump())) : 0;
}

template <class J>
  requires std::same_as<std::remove_const_t<J>, TJSONObject>
int64_t TJSONObjectHelper<J>::Get_ValueI64(WStringView PairName) const {
  const J* V = Find(PairName);
  return V != nullptr && V->is_number() ? StrToInt64(Utf8ToW(V->dump())) : 0;
}

template <class J>
  requires std::same_as<std::remove_const_t<J>, TJSONObject>
double TJSONObjectHelper<J>::Get_ValueD(WStringView PairName) const {
  const J* V = Find(PairName);
  return V != nullptr && V->is_number() ? V->template get<double>() : 0.0;
}

// Only a JSON true counts; 1 and "true" give false.
template <class J>
  requires std::same_as<std::remove_const_t<J>, TJSONObject>
bool TJSONObjectHelper<J>::Get_ValueB(WStringView PairName) const {
  const J* V = Find(PairName);
  return V != nullptr && V->is_boolean() && V->template get<bool>();
}

// No copy is made: with a mutable J, edits through the pointer change the parent object.
template <class J>
  requires std::same_as<std::remove_const_t<J>, TJSONObject>
J* TJSONObjectHelper<J>::Get_ValueA(WStringView PairName) const {
  J* V = Find(PairName);
  return V != nullptr && V->is_array() ? V : nullptr;
}

template <class J>
  requires std::same_as<std::remove_const_t<J>, TJSONObject>
J* TJSONObjectHelper<J>::Get_ValueO(WStringView PairName) const {
  J* V = Find(PairName);
  return V != nullptr && V->is_object() ? V : nullptr;
}

// An object keeps one member per name, so the old member goes whatever its kind
// and the new one is appended at the end.
template <class J>
  requires std::same_as<std::remove_const_t<J>, TJSONObject>
void TJSONObjectHelper<J>::Put(WStringView PairName, TJSONObject&& Value)
  requires(!std::is_const_v<J>)
{
  KV_ASSERT(FSelf != nullptr && FSelf->is_object());
  if (PairName.empty()) return;
  const std::string Name = WToUtf8(PairName);
  // Needed because emplace leaves an existing member of that name untouched.
  FSelf->erase(Name);
  FSelf->emplace(Name, std::move(Value));
}

// PairValue is taken by value, so a copy of the member being replaced survives the erase in Put.
template <class J>
  requires std::same_as<std::remove_const_t<J>, TJSONObject>
void TJSONObjectHelper<J>::Set_ValueA(WStringView PairName, TJSONObject PairValue)
  requires(!std::is_const_v<J>)
{
  KV_ASSERT(PairValue.is_array());
  Put(PairName, std::move(PairValue));
}

template <class J>
  requires std::same_as<std::remove_const_t<J>, TJSONObject>
void TJSONObjectHelper<J>::Set_ValueO(WStringView PairName, TJSONObject PairValue)
  requires(!std::is_const_v<J>)
{
  KV_ASSERT(PairValue.is_object());
  Put(PairName, std::move(PairValue));
}

// The member bodies are defined in this source file, so other sources can link only to what is
// instantiated here. For const objects each member is listed singly: a new getter needs its own
// line below.
template class TJSONObjectHelper<TJSONObject>;
template bool TJSONObjectHelper<const TJSONObject>::PairExists(WStringView) const;
template WString TJSONObjectHelper<const TJSONObject>::Get_ValueS(WStringView) const;
template int32_t TJSONObjectHelper<const TJSONObject>::Get_ValueI(WStringView) const;
template int64_t TJSONObjectHelper<const TJSONObject>::Get_ValueI64(WStringView) const;
template double TJSONObjectHelper<const TJSONObject>::Get_ValueD(WStringView) const;
template bool TJSONObjectHelper<const TJSONObject>::Get_ValueB(WStringView) const;
template const TJSONObject* TJSONObjectHelper<const TJSONObject>::Get_ValueA(WStringView) const;
template const TJSONObject* TJSONObjectHelper<const TJSONObject>::Get_ValueO(WStringView) const;

}  // namespace zv
