/*
 * Captures standard output to check what DbgInfo writes for a value and a sender prefix: which
 * senders are silent, how control characters are escaped, that lines from several threads stay
 * whole, and that a broken output does no harm to the caller.
 */
#include "core/log/debug_log.h"

#include "core/runtime/text_conv.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <thread>
#include <vector>

namespace zv {
namespace {

// Silent senders are matched without regard to case, as "thostmanager.HostGet" shows. Control
// characters and the line separators U+0085 and U+2028 become visible escapes, but a backslash
// already in the text is not doubled, so the escaping cannot be undone with certainty.
TEST(DebugLogTest, LinesBySender) {
  struct Case {
    WString Value, Prefix;
    std::string Line;  // empty: nothing written
  } Cases[] = {
      {u"x", u"[ZV.WPS]", "[ZV.WPS]: x\n"},
      {u"x", u"THostManager.HostGet", ""},
      {u"x", u"thostmanager.HostGet", ""},
      {u"x", u"TKVRtfProducer.Produce", ""},
      {u"x", u"TWordAddinHost", "TWordAddinHost: x\n"},
      {u"x", u"TOther.Run", "TOther.Run: x\n"},
      {u"text alone", u"", "text alone\n"},
      {u"\u00e9\u4e2d", u"[ZV.WPS]", "[ZV.WPS]: \xc3\xa9\xe4\xb8\xad\n"},
      // A text never starts a line of its own.
      {u"{\"a\":\r\n\"[ZV.WPS]: Server Stop\"}", u"[ZV.WPS]", "[ZV.WPS]: {\"a\":\\r\\n\"[ZV.WPS]: Server Stop\"}\n"},
      {u"tab\tesc\x1b nel\u0085 ls\u2028 del\x7f back\\n", u"", "tab\\tesc\\u001b nel\\u0085 ls\\u2028 del\\u007f back\\n\n"},
  };
  for (const Case& C : Cases) {
    testing::internal::CaptureStdout();
    DbgInfo(C.Value, C.Prefix);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), C.Line) << WToUtf8(C.Prefix);
  }
  testing::internal::CaptureStdout();
  DbgInfo(int64_t{42}, u"[ZV.WPS]");
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "[ZV.WPS]: 42\n");
}

TEST(DebugLogTest, LinesFromThreadsDoNotInterleave) {
  const WString Long(2000, u'a');
  testing::internal::CaptureStdout();
  std::vector<std::thread> Threads;
  for (int T = 0; T < 4; ++T)
    Threads.emplace_back([&] {
      for (int I = 0; I < 50; ++I) DbgInfo(Long, u"[ZV.WPS]");
    });
  for (auto& T : Threads) T.join();
  const std::string Out = testing::internal::GetCapturedStdout();
  const std::string Line = "[ZV.WPS]: " + std::string(2000, 'a') + "\n";
  // 4 threads with 50 lines each make 200 lines. All are equally long, so once the total fits, the
  // loop can step from line start to line start, and a line broken into by another would differ.
  ASSERT_EQ(Out.size(), Line.size() * 200);
  for (size_t At = 0; At < Out.size(); At += Line.size()) ASSERT_EQ(Out.compare(At, Line.size(), Line), 0);
}

TEST(DebugLogTest, BrokenOutputIsIgnored) {
  int Fds[2];
  ASSERT_EQ(pipe(Fds), 0);
  // POSIX also sends SIGPIPE for such a write, which ends the process unless the signal is
  // ignored, blocked or handled.
  close(Fds[0]);  // nobody reads: writes fail with EPIPE
  const int Saved = dup(STDOUT_FILENO);
  dup2(Fds[1], STDOUT_FILENO);
  close(Fds[1]);
  EXPECT_NO_THROW(DbgInfo(u"lost", u"[ZV.WPS]"));
  // Puts the real output back, which the test runner and later tests write to.
  dup2(Saved, STDOUT_FILENO);
  close(Saved);
}

}  // namespace
}  // namespace zv
