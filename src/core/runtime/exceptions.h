#pragma once
// The root of the system's exceptions and the always-on assertion.

#include "core/runtime/wstring.h"

#include <exception>
#include <string>

namespace zv {

// Every exception of the system derives from EKV and carries a UTF-16 message.
class EKV : public std::exception {
 public:
  explicit EKV(WString Message);
  const WString& Message() const noexcept { return FMessage; }
  // The message as strict UTF-8, for logs and the HTTP layer.
  const char* what() const noexcept override { return FWhat.c_str(); }

 private:
  WString FMessage;
  std::string FWhat;
};

class EAssertionFailed : public EKV {
 public:
  using EKV::EKV;
};

// A text that does not convert to the requested value (integers, GUIDs, dates, Format).
class EConvertError : public EKV {
 public:
  using EKV::EKV;
};

// A value of another kind than the one asked for (a JSON text that is not an object).
class EInvalidCast : public EKV {
 public:
  using EKV::EKV;
};

class EZeroDivide : public EKV {
 public:
  using EKV::EKV;
};

// "Abstract Error": an operation that a class declares and leaves to its subclasses was called.
class EAbstractError : public EKV {
 public:
  EAbstractError() : EKV(u"Abstract Error") {}
};

// A file-system failure, with the operating system's error code where there is one.
class EInOutError : public EKV {
 public:
  EInOutError(WString Message, int ErrorCode) : EKV(std::move(Message)), FErrorCode(ErrorCode) {}
  int ErrorCode() const noexcept { return FErrorCode; }

 private:
  int FErrorCode;
};

// Streams that cannot be opened or created.
class EFOpenError : public EKV {
 public:
  using EKV::EKV;
};
class EFCreateError : public EKV {
 public:
  using EKV::EKV;
};

// Throws EAssertionFailed "Assertion failure (file, line N)".
[[noreturn]] void AssertionFailed(const char* File, int Line);

}  // namespace zv

// Always on, in every build type: data can reach these invariants.
#define KV_ASSERT(cond)                                   \
  do {                                                    \
    if (!(cond)) ::zv::AssertionFailed(__FILE__, __LINE__); \
  } while (0)
