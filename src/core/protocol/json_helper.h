#pragma once
// Forgiving typed access to the named members of a JSON object: a missing
// member, or one of another kind, reads as the empty value of the asked kind.
// Writing a member again moves it to the end with its new value.

#include "core/protocol/json_object_map.h"
#include "core/runtime/text_conv.h"
#include "core/runtime/wstring.h"

#include <nlohmann/json.hpp>

#include <concepts>
#include <cstdint>
#include <type_traits>

namespace zv {

// Members keep their order and are found by name in constant time on average.
using TJSONObject = nlohmann::basic_json<TJSONObjectMap>;

// Parses Text; nothing (a discarded value) when it is not JSON. Text comes from
// other programs: invalid UTF-8 and lone surrogate escapes read as U+FFFD, and
// a text nested more than 512 levels deep is not JSON.
TJSONObject ParseJSON(const std::string& Text);
// Compact text; invalid UTF-8 in strings becomes U+FFFD.
std::string JSONToText(const TJSONObject& Jo);

// A view over one JSON object (or over nothing, which every typed read accepts).
// Over a const object only the reads exist.
template <class J>
  requires std::same_as<std::remove_const_t<J>, TJSONObject>
class TJSONObjectHelper {
 public:
  explicit TJSONObjectHelper(J* Self) : FSelf(Self) {}
  explicit TJSONObjectHelper(J& Self) : FSelf(&Self) {}

  bool PairExists(WStringView PairName) const;
  bool Get_ValueExists(WStringView PairName) const { return PairExists(PairName); }
  bool DeletePair(WStringView PairName)
    requires(!std::is_const_v<J>);
  bool Get_ValueDelete(WStringView PairName)
    requires(!std::is_const_v<J>)
  {
    return DeletePair(PairName);
  }

  WString Get_ValueS(WStringView PairName) const;
  // Raise EConvertError for a number with a fraction or exponent, or out of range.
  int32_t Get_ValueI(WStringView PairName) const;
  int64_t Get_ValueI64(WStringView PairName) const;
  double Get_ValueD(WStringView PairName) const;
  bool Get_ValueB(WStringView PairName) const;
  // The member itself, still owned by the object; nullptr when there is none.
  J* Get_ValueA(WStringView PairName) const;
  J* Get_ValueO(WStringView PairName) const;

  void Set_ValueS(WStringView PairName, WStringView PairValue)
    requires(!std::is_const_v<J>)
  {
    Put(PairName, TJSONObject(WToUtf8(PairValue)));
  }
  void Set_ValueI(WStringView PairName, int32_t PairValue)
    requires(!std::is_const_v<J>)
  {
    Put(PairName, TJSONObject(PairValue));
  }
  void Set_ValueI64(WStringView PairName, int64_t PairValue)
    requires(!std::is_const_v<J>)
  {
    Put(PairName, TJSONObject(PairValue));
  }
  void Set_ValueD(WStringView PairName, double PairValue)
    requires(!std::is_const_v<J>)
  {
    Put(PairName, TJSONObject(PairValue));
  }
  void Set_ValueB(WStringView PairName, bool PairValue)
    requires(!std::is_const_v<J>)
  {
    Put(PairName, TJSONObject(PairValue));
  }
  // An array or object is moved into the owner.
  void Set_ValueA(WStringView PairName, TJSONObject PairValue)
    requires(!std::is_const_v<J>);
  void Set_ValueO(WStringView PairName, TJSONObject PairValue)
    requires(!std::is_const_v<J>);

 private:
  J* Find(WStringView PairName) const;
  void Put(WStringView PairName, TJSONObject&& Value)
    requires(!std::is_const_v<J>);

  J* FSelf;
};

template <class J>
TJSONObjectHelper(J*) -> TJSONObjectHelper<J>;
template <class J>
TJSONObjectHelper(J&) -> TJSONObjectHelper<J>;

extern template class TJSONObjectHelper<TJSONObject>;
// Over a const object the reads are instantiated one by one: clang instantiates
// the writes of a whole-class instantiation too, whatever their constraints.
extern template bool TJSONObjectHelper<const TJSONObject>::PairExists(WStringView) const;
extern template WString TJSONObjectHelper<const TJSONObject>::Get_ValueS(WStringView) const;
extern template int32_t TJSONObjectHelper<const TJSONObject>::Get_ValueI(WStringView) const;
extern template int64_t TJSONObjectHelper<const TJSONObject>::Get_ValueI64(WStringView) const;
extern template double TJSONObjectHelper<const TJSONObject>::Get_ValueD(WStringView) const;
extern template bool TJSONObjectHelper<const TJSONObject>::Get_ValueB(WStringView) const;
extern template const TJSONObject* TJSONObjectHelper<const TJSONObject>::Get_ValueA(WStringView) const;
extern template const TJSONObject* TJSONObjectHelper<const TJSONObject>::Get_ValueO(WStringView) const;

}  // namespace zv
