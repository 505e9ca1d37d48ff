#include "core/log/debug_log.h"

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

bool IsControl(char16_t C) { return C < 0x20 || (C >= 0x7F && C <= 0x9F) || C == 0x2028 || C == 0x2029; }

// One call is one line: a line break or another control character of the
// text (a request body, a message) could otherwise start a line that looks
// like one of the host's own. Converted run by run, so a long text is not
// copied whole once more.
void AppendEscaped(std::string& Out, WStringView Text) {
  static constexpr char kHex[] = "0123456789abcdef";
  size_t Run = 0;
  for (size_t I = 0; I < Text.size(); ++I) {
    const char16_t C = Text[I];
    if (!IsControl(C)) continue;
    Out += WToUtf8(Text.substr(Run, I - Run));
    Run = I + 1;
    if (C == u'\n') {
      Out += "\\n";
    } else if (C == u'\r') {
      Out += "\\r";
    } else if (C == u'\t') {
      Out += "\\t";
    } else {
      Out += "\\u";
      for (int Shift = 12; Shift >= 0; Shift -= 4) Out += kHex[(C >> Shift) & 0xF];
    }
  }
  Out += WToUtf8(Text.substr(Run));
}

// Prefix, when given, and ": " stand before Info.
void WriteLine(WStringView Prefix, WStringView Info) {
  IgnoreBrokenPipeOnce();
  std::string Line;
  Line.reserve(Prefix.size() + Info.size() + 3);
  if (!Prefix.empty()) {
    AppendEscaped(Line, Prefix);
    Line += ": ";
  }
  AppendEscaped(Line, Info);
  Line += '\n';
  std::lock_guard<std::mutex> Guard(OutputLock());
  size_t Done = 0;
  while (Done < Line.size()) {
    const ssize_t N = ::write(STDOUT_FILENO, Line.data() + Done, Line.size() - Done);
    if (N < 0 && errno == EINTR) continue;
    if (N <= 0) return;
    Done += static_cast<size_t>(N);
  }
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

void DoOutputDebugInfo(const WString& Info) { WriteLine(WStringView(), Info); }

void DbgInfo(const WString& Value, const WString& Prefix) {
  Writelog(Prefix + u" " + Value, u"");
  if (Prefix.empty()) {
    DoOutputDebugInfo(Value);
    return;
  }
  const int Dot = Pos(u".", Prefix);
  const WString ClassName = Dot > 0 ? Copy(Prefix, 1, Dot - 1) : WString();
  if (CheckClassIsIgnoer(ClassName)) return;
  WriteLine(Prefix, Value);
}

void DbgInfo(int64_t Value, const WString& Prefix) { DbgInfo(IntToStr(Value), Prefix); }

}  // namespace zv
