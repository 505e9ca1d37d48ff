#pragma once
// Published properties: every persisted class describes its properties once,
// in a table built by TPropsBuilder over member pointers or getter/setter pairs
// (base class first; a redeclared property keeps its place). Object
// persistence, the reset to declared defaults, the settings walk and the
// copies of objects read it.

#include "core/runtime/enum_names.h"
#include "core/runtime/exceptions.h"
#include "core/runtime/string_list.h"
#include "core/runtime/text_conv.h"
#include "core/runtime/wstring.h"

#include <climits>
#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

namespace zv {

class TPersistent;

// The declared default of a property declared without one.
constexpr int32_t kNoDefault = INT32_MIN;

enum TPropKind : uint8_t {
  pkInteger,      // 8, 16 or 32 bits, signed or unsigned
  pkChar,         // 8-bit character
  pkBoolean,
  pkEnumeration,  // a ZV_ENUM type
  pkSet,          // bit n for the member with ordinal n
  pkFloat,
  pkDateTime,
  pkString,       // WString, or 8-bit text held as UTF-8
  pkInt64,
  pkObject,       // an owned persistent object, collection or string list
};

// What an object property refers to; both empty when the instance has none.
struct TPropObject {
  TPersistent* Object = nullptr;
  TWideStringList* Lines = nullptr;
};

struct TPropInfo {
  WString Name;
  TPropKind Kind = pkInteger;
  int32_t Default = kNoDefault;
  const TEnumNames* Names = nullptr;  // enumerations and sets
  // Ordinal kinds and 64-bit integers go through GetOrdinal/SetOrdinal, the
  // setter cutting the value to the property's width.
  std::function<int64_t(const TPersistent&)> GetOrdinal;
  std::function<void(TPersistent&, int64_t)> SetOrdinal;
  std::function<double(const TPersistent&)> GetFloat;
  std::function<void(TPersistent&, double)> SetFloat;
  std::function<WString(const TPersistent&)> GetString;
  std::function<void(TPersistent&, const WString&)> SetString;
  std::function<TPropObject(TPersistent&)> GetObject;
  // Copies the property from a source of the class (or a subclass) into a
  // target: a value through the accessors, a held object through its own
  // Assign. Empty for an object the table reaches through a getter, or whose
  // class has no Assign.
  std::function<void(TPersistent& Target, const TPersistent& Source)> Copy;
  // Asked at the moment the property is reached; empty means always stored.
  std::function<bool(const TPersistent&)> StoredIf;

  bool IsStored(const TPersistent& Instance) const { return !StoredIf || StoredIf(Instance); }
};

// Position of the property of that name (ASCII case ignored), or -1.
int IndexOfProp(const std::vector<TPropInfo>& Props, WStringView Name);

class TClassInfo {
 public:
  TClassInfo(WString ClassName, std::vector<TPropInfo> Props)
      : FClassName(std::move(ClassName)), FProps(std::move(Props)) {}
  const WString& ClassName() const { return FClassName; }
  const std::vector<TPropInfo>& Props() const { return FProps; }
  // By name without regard to ASCII case; nullptr when absent.
  const TPropInfo* Find(WStringView Name) const;

 private:
  WString FClassName;
  std::vector<TPropInfo> FProps;
};

// The base of every object whose published properties can be persisted.
class TPersistent {
 public:
  virtual ~TPersistent() = default;
  // Each persisted class returns its one table, built once.
  virtual const TClassInfo& ClassInfo() const;
  const WString& ClassName() const { return ClassInfo().ClassName(); }
};

namespace props_detail {

template <class C, class A>
A SetterArgOf(void (C::*)(A));
template <class S>
using TSetterArg = std::remove_cvref_t<decltype(SetterArgOf(std::declval<S>()))>;

template <class V>
int64_t OrdinalOf(V Value) {
  if constexpr (std::is_enum_v<V>)
    return static_cast<int64_t>(static_cast<std::underlying_type_t<V>>(Value));
  else
    return static_cast<int64_t>(Value);
}

template <class V>
V OrdinalTo(int64_t Value) {
  if constexpr (std::is_same_v<V, bool>)
    return static_cast<uint8_t>(Value) != 0;  // one byte, as every Boolean
  else if constexpr (std::is_enum_v<V>)
    return static_cast<V>(static_cast<std::underlying_type_t<V>>(Value));
  else
    return static_cast<V>(Value);
}

inline WString TextOf(const WString& S) { return S; }
inline WString TextOf(const std::string& S) { return Utf8ToW(S); }
template <class V>
V TextTo(const WString& S) {
  if constexpr (std::is_same_v<V, std::string>)
    return WToUtf8(S);
  else
    return S;
}

template <class X>
TPropObject PointerOf(X* P) {
  TPropObject R;
  if constexpr (std::is_base_of_v<TWideStringList, X>) {
    R.Lines = P;
  } else {
    static_assert(std::is_base_of_v<TPersistent, X>, "object properties hold persistent objects or string lists");
    R.Object = P;
  }
  return R;
}

template <class X>
struct IsUniquePtr : std::false_type {};
template <class X>
struct IsUniquePtr<std::unique_ptr<X>> : std::true_type {};

// A member held by value or unique_ptr, or a getter's pointer.
template <class R>
TPropObject ObjectOf(R&& Ref) {
  using V = std::remove_cvref_t<R>;
  if constexpr (std::is_pointer_v<V>)
    return PointerOf(Ref);
  else if constexpr (IsUniquePtr<V>::value)
    return PointerOf(Ref.get());
  else
    return PointerOf(&Ref);
}

template <class A>
concept Accessor = std::is_member_pointer_v<A>;

template <class X>
concept Assignable = requires(X& Target, const X& Source) { Target.Assign(Source); };

// Copies a held object into the target's own, which keeps its identity.
template <class X>
void AssignHeld(X& Target, const X& Source) {
  if constexpr (IsUniquePtr<X>::value) {
    KV_ASSERT(Target && Source);
    Target->Assign(*Source);
  } else {
    Target.Assign(Source);
  }
}
template <class X>
struct HeldAssignable : std::bool_constant<Assignable<X>> {};
template <class X>
struct HeldAssignable<std::unique_ptr<X>> : std::bool_constant<Assignable<X>> {};

}  // namespace props_detail

// Builds the table of class T. Each Kind(Name, Member, Default) takes a data
// member; Kind(Name, Getter, Setter, Default) a getter/setter pair. Stored()
// applies to the property added last.
template <class T>
class TPropsBuilder {
 public:
  explicit TPropsBuilder(WString ClassName) : FClassName(std::move(ClassName)) {}
  TPropsBuilder(WString ClassName, const TClassInfo& Base) : FClassName(std::move(ClassName)), FProps(Base.Props()) {}

  template <props_detail::Accessor Get, props_detail::Accessor Set>
  TPropsBuilder& Integer(WString Name, Get G, Set S, int32_t Default = kNoDefault) {
    return AddOrdinal(std::move(Name), pkInteger, G, S, Default);
  }
  template <class M>
  TPropsBuilder& Integer(WString Name, M T::*Member, int32_t Default = kNoDefault) {
    return Integer(std::move(Name), Member, Member, Default);
  }

  template <props_detail::Accessor Get, props_detail::Accessor Set>
  TPropsBuilder& Char(WString Name, Get G, Set S, int32_t Default = kNoDefault) {
    TPropInfo& P = AddOrdinal(std::move(Name), pkChar, G, S, Default).FProps[FLast];
    P.GetOrdinal = [G](const TPersistent& O) -> int64_t {
      return static_cast<uint8_t>(std::invoke(G, static_cast<const T&>(O)));
    };
    return *this;
  }
  template <class M>
  TPropsBuilder& Char(WString Name, M T::*Member, int32_t Default = kNoDefault) {
    return Char(std::move(Name), Member, Member, Default);
  }

  template <props_detail::Accessor Get, props_detail::Accessor Set>
  TPropsBuilder& Boolean(WString Name, Get G, Set S, int32_t Default = kNoDefault) {
    return AddOrdinal(std::move(Name), pkBoolean, G, S, Default);
  }
  template <class M>
  TPropsBuilder& Boolean(WString Name, M T::*Member, int32_t Default = kNoDefault) {
    return Boolean(std::move(Name), Member, Member, Default);
  }

  // The names come from the enumeration's ZV_ENUM table.
  template <props_detail::Accessor Get, props_detail::Accessor Set>
  TPropsBuilder& Enum(WString Name, Get G, Set S, int32_t Default = kNoDefault) {
    using E = std::remove_cvref_t<std::invoke_result_t<Get, const T&>>;
    AddOrdinal(std::move(Name), pkEnumeration, G, S, Default);
    FProps[FLast].Names = &EnumNames(E{});
    return *this;
  }
  template <class M>
  TPropsBuilder& Enum(WString Name, M T::*Member, int32_t Default = kNoDefault) {
    return Enum(std::move(Name), Member, Member, Default);
  }

  // A set of the ZV_ENUM type E held as an unsigned integer of member bits.
  template <class E, props_detail::Accessor Get, props_detail::Accessor Set>
  TPropsBuilder& SetOf(WString Name, Get G, Set S, int32_t Default = kNoDefault) {
    AddOrdinal(std::move(Name), pkSet, G, S, Default);
    FProps[FLast].Names = &EnumNames(E{});
    return *this;
  }
  template <class E, class M>
  TPropsBuilder& SetOf(WString Name, M T::*Member, int32_t Default = kNoDefault) {
    return SetOf<E>(std::move(Name), Member, Member, Default);
  }

  template <props_detail::Accessor Get, props_detail::Accessor Set>
  TPropsBuilder& Int64(WString Name, Get G, Set S) {
    return AddOrdinal(std::move(Name), pkInt64, G, S, kNoDefault);
  }
  template <class M>
  TPropsBuilder& Int64(WString Name, M T::*Member) {
    return Int64(std::move(Name), Member, Member);
  }

  template <props_detail::Accessor Get, props_detail::Accessor Set>
  TPropsBuilder& Float(WString Name, Get G, Set S) {
    return AddFloat(std::move(Name), pkFloat, G, S);
  }
  template <class M>
  TPropsBuilder& Float(WString Name, M T::*Member) {
    return Float(std::move(Name), Member, Member);
  }

  template <props_detail::Accessor Get, props_detail::Accessor Set>
  TPropsBuilder& DateTime(WString Name, Get G, Set S) {
    return AddFloat(std::move(Name), pkDateTime, G, S);
  }
  template <class M>
  TPropsBuilder& DateTime(WString Name, M T::*Member) {
    return DateTime(std::move(Name), Member, Member);
  }

  template <props_detail::Accessor Get, props_detail::Accessor Set>
  TPropsBuilder& String(WString Name, Get G, Set S) {
    TPropInfo P;
    P.Name = std::move(Name);
    P.Kind = pkString;
    P.GetString = [G](const TPersistent& O) {
      return props_detail::TextOf(std::invoke(G, static_cast<const T&>(O)));
    };
    P.SetString = [S](TPersistent& O, const WString& V) {
      Assign(S, static_cast<T&>(O), [&]<class A>() { return props_detail::TextTo<A>(V); });
    };
    P.Copy = CopyThrough(G, S);
    return Add(std::move(P));
  }
  template <class M>
  TPropsBuilder& String(WString Name, M T::*Member) {
    return String(std::move(Name), Member, Member);
  }

  // An object the instance owns: a member (held by value or unique_ptr) or a
  // getter returning a pointer; persistence never creates or replaces it.
  template <props_detail::Accessor Get>
  TPropsBuilder& Object(WString Name, Get G) {
    TPropInfo P;
    P.Name = std::move(Name);
    P.Kind = pkObject;
    P.GetObject = [G](TPersistent& O) { return props_detail::ObjectOf(std::invoke(G, static_cast<T&>(O))); };
    if constexpr (std::is_member_object_pointer_v<Get>) {
      using Held = std::remove_cvref_t<decltype(std::declval<T&>().*G)>;
      if constexpr (props_detail::HeldAssignable<Held>::value)
        P.Copy = [G](TPersistent& Target, const TPersistent& Source) {
          props_detail::AssignHeld(static_cast<T&>(Target).*G, static_cast<const T&>(Source).*G);
        };
    }
    return Add(std::move(P));
  }

  // An inherited property declared again with another default keeps its place.
  TPropsBuilder& Redeclare(WStringView Name, int32_t Default) {
    FLast = IndexOf(Name);
    KV_ASSERT(FLast >= 0);
    FProps[FLast].Default = Default;
    return *this;
  }

  TPropsBuilder& Stored(bool Value) {
    KV_ASSERT(FLast >= 0);
    FProps[FLast].StoredIf = [Value](const TPersistent&) { return Value; };
    return *this;
  }
  TPropsBuilder& Stored(bool T::*Field) {
    KV_ASSERT(FLast >= 0);
    FProps[FLast].StoredIf = [Field](const TPersistent& O) { return static_cast<const T&>(O).*Field; };
    return *this;
  }
  TPropsBuilder& Stored(bool (T::*Fn)() const) {
    KV_ASSERT(FLast >= 0);
    FProps[FLast].StoredIf = [Fn](const TPersistent& O) { return (static_cast<const T&>(O).*Fn)(); };
    return *this;
  }

  TClassInfo Build() { return TClassInfo(std::move(FClassName), std::move(FProps)); }

 private:
  // Sets through a data member or a setter; Make<A>() gives the value as type A.
  template <class Set, class MakeValue>
  static void Assign(Set S, T& Obj, MakeValue Make) {
    if constexpr (std::is_member_object_pointer_v<Set>)
      Obj.*S = Make.template operator()<std::remove_cvref_t<decltype(Obj.*S)>>();
    else
      (Obj.*S)(Make.template operator()<props_detail::TSetterArg<Set>>());
  }

  // The source's value as its getter gives it, through the target's setter.
  template <class Get, class Set>
  static std::function<void(TPersistent&, const TPersistent&)> CopyThrough(Get G, Set S) {
    return [G, S](TPersistent& Target, const TPersistent& Source) {
      Assign(S, static_cast<T&>(Target),
             [&]<class A>() { return static_cast<A>(std::invoke(G, static_cast<const T&>(Source))); });
    };
  }

  template <class Get, class Set>
  TPropsBuilder& AddOrdinal(WString Name, TPropKind Kind, Get G, Set S, int32_t Default) {
    TPropInfo P;
    P.Name = std::move(Name);
    P.Kind = Kind;
    P.Default = Default;
    P.GetOrdinal = [G](const TPersistent& O) {
      return props_detail::OrdinalOf(std::invoke(G, static_cast<const T&>(O)));
    };
    P.SetOrdinal = [S](TPersistent& O, int64_t V) {
      Assign(S, static_cast<T&>(O), [V]<class A>() { return props_detail::OrdinalTo<A>(V); });
    };
    P.Copy = CopyThrough(G, S);
    return Add(std::move(P));
  }

  template <class Get, class Set>
  TPropsBuilder& AddFloat(WString Name, TPropKind Kind, Get G, Set S) {
    TPropInfo P;
    P.Name = std::move(Name);
    P.Kind = Kind;
    P.GetFloat = [G](const TPersistent& O) { return static_cast<double>(std::invoke(G, static_cast<const T&>(O))); };
    P.SetFloat = [S](TPersistent& O, double V) {
      Assign(S, static_cast<T&>(O), [V]<class A>() { return static_cast<A>(V); });
    };
    P.Copy = CopyThrough(G, S);
    return Add(std::move(P));
  }

  int IndexOf(WStringView Name) const { return IndexOfProp(FProps, Name); }

  TPropsBuilder& Add(TPropInfo P) {
    FLast = IndexOf(P.Name);
    if (FLast >= 0) {
      FProps[FLast] = std::move(P);
    } else {
      FLast = static_cast<int>(FProps.size());
      FProps.push_back(std::move(P));
    }
    return *this;
  }

  WString FClassName;
  std::vector<TPropInfo> FProps;
  int FLast = -1;
};

}  // namespace zv
