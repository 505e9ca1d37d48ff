/*
 * Converts each message to UTF-8 once, at construction, so what() need not allocate.
 */
#include "core/runtime/exceptions.h"

#include "core/runtime/text_conv.h"

namespace zv {

// FWhat reads FMessage because Message has been moved from; FMessage must stay declared first.
EKV::EKV(WString Message) : FMessage(std::move(Message)), FWhat(WToUtf8(FMessage)) {}

void AssertionFailed(const char* File, int Line) {
  throw EAssertionFailed(Utf8ToW("Assertion failure (" + std::string(File) + ", line " +
                                 std::to_string(Line) + ")"));
}

}  // namespace zv
