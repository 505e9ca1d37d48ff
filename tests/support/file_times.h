#pragma once
// Sets a file's last-write time exactly, for tests of change watching.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

#include <ctime>
#include <string>

namespace zv::test {

// Seconds since the epoch (a fixed, whole-second base by default) plus nanoseconds.
inline void SetWriteTime(const std::string& Path, long NSec, time_t Sec = 1700000000) {
  Sec += NSec / 1000000000;
  NSec %= 1000000000;
  if (NSec < 0) {
    --Sec;
    NSec += 1000000000;
  }
  const timespec Times[2] = {{Sec, NSec}, {Sec, NSec}};
  ASSERT_EQ(utimensat(AT_FDCWD, Path.c_str(), Times, 0), 0) << Path;
}

}  // namespace zv::test
