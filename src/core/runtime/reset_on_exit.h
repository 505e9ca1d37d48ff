#pragma once
// TResetOnExit: gives a variable a value when the scope ends, on every way out
// (a loading flag, the node being read).

#include <utility>

namespace zv {

template <class T>
class TResetOnExit {
 public:
  TResetOnExit(T& Target, T Value) : FTarget(Target), FValue(std::move(Value)) {}
  ~TResetOnExit() { FTarget = std::move(FValue); }
  TResetOnExit(const TResetOnExit&) = delete;
  TResetOnExit& operator=(const TResetOnExit&) = delete;

 private:
  T& FTarget;
  T FValue;
};

}  // namespace zv
