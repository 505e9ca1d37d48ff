#include "core/log/debug_log.h"

#include "core/runtime/format.h"
#include "core/runtime/text.h"
#include "core/runtime/text_conv.h"

#include <unistd.h>

#include <array>
#include <cerrno>
#include <csignal>
#include <mutex>
#include <string>

namespace zv {

namespace {

std::mutex& OutputLock() {
  static std::mutex Lock;
  return Lock;
}

// A reader that went away must not kill the host with SIGPIPE; the failed write is then ignored.
void IgnoreBrokenPipeOnce() {
  static std::once_flag Once;
  std::call_once(Once, [] { std::signal(SIGPIPE, SIG_IGN); });
}

// One call is one line: a line break or another control character of the
// text (a request body, a message) could otherwise start a line that looks
// like one of the host's own.
std::string EscapedLine(const WString& Info) {
  static constexpr char kHex[] = "0123456789abcdef";
  WString Safe;
  Safe.reserve(Info.size());
  for (const char16_t C : Info) {
    const bool Control = C < 0x20 || (C >= 0x7F && C <= 0x9F) || C == 0x2028 || C == 0x2029;
    if (!Control) {
      Safe += C;
    } else if (C == u'\n') {
      Safe += u"\\n";
    } else if (C == u'\r') {
      Safe += u"\\r";
    } else if (C == u'\t') {
      Safe += u"\\t";
    } else {
      Safe += u"\\u";
      for (int Shift = 12; Shift >= 0; Shift -= 4) Safe += static_cast<char16_t>(kHex[(C >> Shift) & 0xF]);
    }
  }
  std::string Line = WToUtf8(Safe);
  Line += '\n';
  return Line;
}

}  // namespace

bool CheckClassIsIgnoer(const WString& AText) {
  static const std::array<WStringView, 5> Ignored = {u"THostManager", u"TKVClipBoardFieldDataProvider",
                                                     u"TKVOleFieldDataProvider", u"TWordAddinHost",
                                                     u"TKVRtfProducer"};
  for (WStringView Name : Ignored)
    if (AsciiSameText(Name, AText)) return true;
  return false;
}

void Writelog(const WString&, const WString&) {}

void DoOutputDebugInfo(const WString& Info) {
  IgnoreBrokenPipeOnce();
  const std::string Line = EscapedLine(Info);
  std::lock_guard<std::mutex> Guard(OutputLock());
  size_t Done = 0;
  while (Done < Line.size()) {
    const ssize_t N = ::write(STDOUT_FILENO, Line.data() + Done, Line.size() - Done);
    if (N < 0 && errno == EINTR) continue;
    if (N <= 0) return;
    Done += static_cast<size_t>(N);
  }
}

void DbgInfo(const WString& Value, const WString& Prefix) {
  Writelog(Prefix + u" " + Value, u"");
  if (Prefix.empty()) {
    DoOutputDebugInfo(Value);
    return;
  }
  const int Dot = Pos(u".", Prefix);
  const WString ClassName = Dot > 0 ? Copy(Prefix, 1, Dot - 1) : WString();
  if (CheckClassIsIgnoer(ClassName)) return;
  DoOutputDebugInfo(Format(u"%s: %s", {Prefix, Value}));
}

void DbgInfo(int64_t Value, const WString& Prefix) { DbgInfo(IntToStr(Value), Prefix); }

}  // namespace zv
