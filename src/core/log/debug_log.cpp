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
  std::string Line = WToUtf8(Info);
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
