#pragma once
// Two-phase construction for classes whose creation calls operations that
// subclasses override: Create<T> constructs, then runs Init, where virtual
// calls reach the most derived class.

#include <memory>
#include <utility>

namespace zv {

// Constructors and Init of such classes take a key that only Create can make,
// so no object escapes without its second phase.
class TInitKey {
  TInitKey() = default;
  template <class T, class... A>
  friend std::unique_ptr<T> Create(A&&... Args);
};

template <class T, class... A>
std::unique_ptr<T> Create(A&&... Args) {
  auto Object = std::make_unique<T>(TInitKey{}, std::forward<A>(Args)...);
  Object->Init(TInitKey{});
  return Object;
}

}  // namespace zv
