#pragma once
// The member container of the protocol's JSON objects: members in insertion
// order, one per name, found by name through a hash index in constant time on average.

#include <compare>
#include <cstddef>
#include <functional>
#include <iterator>
#include <list>
#include <memory>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>

namespace zv {

// Shaped as nlohmann::basic_json's ObjectType: the members a JSON value calls
// and nothing else. The members live in a list, so the index can hold views of
// their names and erasing one costs no shift of the others. A name is looked
// up by anything that converts to a view of the key's characters.
template <class Key, class T, class IgnoredLess = std::less<Key>,
          class Allocator = std::allocator<std::pair<const Key, T>>>
class TJSONObjectMap {
  using TMembers = std::list<std::pair<const Key, T>, Allocator>;
  using TName = std::basic_string_view<typename Key::value_type>;

 public:
  using key_type = Key;
  using mapped_type = T;
  using value_type = typename TMembers::value_type;
  using size_type = typename TMembers::size_type;
  using iterator = typename TMembers::iterator;
  using const_iterator = typename TMembers::const_iterator;
  // Transparent, so a JSON value looks names up without building a key.
  using key_compare = std::equal_to<>;

  TJSONObjectMap() = default;
  template <class It>
  TJSONObjectMap(It First, It Last, const Allocator& = Allocator()) {
    for (; First != Last; ++First) insert(value_type(*First));
  }
  TJSONObjectMap(const TJSONObjectMap& Other) : FMembers(Other.FMembers) { Reindex(); }
  TJSONObjectMap(TJSONObjectMap&&) noexcept = default;
  TJSONObjectMap& operator=(const TJSONObjectMap& Other) {
    if (this != &Other) {
      TJSONObjectMap Copy(Other);
      *this = std::move(Copy);
    }
    return *this;
  }
  TJSONObjectMap& operator=(TJSONObjectMap&&) noexcept = default;

  iterator begin() { return FMembers.begin(); }
  iterator end() { return FMembers.end(); }
  const_iterator begin() const { return FMembers.begin(); }
  const_iterator end() const { return FMembers.end(); }
  const_iterator cbegin() const { return FMembers.cbegin(); }
  const_iterator cend() const { return FMembers.cend(); }
  size_type size() const { return FMembers.size(); }
  bool empty() const { return FMembers.empty(); }
  size_type max_size() const { return FMembers.max_size(); }

  // A present name keeps its place and its value; Value is then left unused.
  template <class K, class V>
    requires std::is_convertible_v<const K&, TName>
  std::pair<iterator, bool> emplace(K&& Name, V&& Value) {
    if (const auto Found = FIndex.find(TName(Name)); Found != FIndex.end()) return {Found->second, false};
    FMembers.emplace_back(std::forward<K>(Name), std::forward<V>(Value));
    const iterator Added = std::prev(FMembers.end());
    try {
      FIndex.emplace(TName(Added->first), Added);
    } catch (...) {
      FMembers.pop_back();
      throw;
    }
    return {Added, true};
  }
  std::pair<iterator, bool> insert(const value_type& Member) { return emplace(Member.first, Member.second); }
  std::pair<iterator, bool> insert(value_type&& Member) { return emplace(Member.first, std::move(Member.second)); }
  template <class It>
    requires std::is_convertible_v<typename std::iterator_traits<It>::iterator_category, std::input_iterator_tag>
  void insert(It First, It Last) {
    for (; First != Last; ++First) insert(*First);
  }

  template <class K>
    requires std::is_convertible_v<const K&, TName>
  T& operator[](K&& Name) {
    return emplace(std::forward<K>(Name), T()).first->second;
  }

  template <class K>
    requires std::is_convertible_v<const K&, TName>
  iterator find(const K& Name) {
    const auto Found = FIndex.find(TName(Name));
    return Found == FIndex.end() ? FMembers.end() : Found->second;
  }
  template <class K>
    requires std::is_convertible_v<const K&, TName>
  const_iterator find(const K& Name) const {
    const auto Found = FIndex.find(TName(Name));
    return Found == FIndex.end() ? FMembers.end() : const_iterator(Found->second);
  }
  template <class K>
    requires std::is_convertible_v<const K&, TName>
  size_type count(const K& Name) const {
    return FIndex.count(TName(Name));
  }

  template <class K>
    requires std::is_convertible_v<const K&, TName>
  size_type erase(const K& Name) {
    const auto Found = FIndex.find(TName(Name));
    if (Found == FIndex.end()) return 0;
    const iterator Member = Found->second;
    FIndex.erase(Found);  // before the member: the index entry views its name
    FMembers.erase(Member);
    return 1;
  }
  iterator erase(iterator Member) { return erase(Member, std::next(Member)); }
  iterator erase(iterator First, iterator Last) {
    for (iterator It = First; It != Last; ++It) FIndex.erase(TName(It->first));
    return FMembers.erase(First, Last);
  }
  void clear() {
    FIndex.clear();
    FMembers.clear();
  }

  // Members compare in order, as the text they print to would.
  friend bool operator==(const TJSONObjectMap& A, const TJSONObjectMap& B) { return A.FMembers == B.FMembers; }
  friend auto operator<=>(const TJSONObjectMap& A, const TJSONObjectMap& B) { return A.FMembers <=> B.FMembers; }

 private:
  void Reindex() {
    FIndex.reserve(FMembers.size());
    for (iterator It = FMembers.begin(); It != FMembers.end(); ++It) FIndex.emplace(TName(It->first), It);
  }

  TMembers FMembers;
  std::unordered_map<TName, iterator> FIndex;
};

}  // namespace zv
