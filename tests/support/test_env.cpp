/*
 * Gives tests a private HOME and cipher key, plus file access below that HOME. The constructor
 * saves the old values before replacing them, and the destructor puts them back and deletes the
 * folder. The environment belongs to the whole process, so the lifetimes of several such objects
 * must nest.
 */
#include "support/test_env.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace zv::test {

namespace fs = std::filesystem;

namespace {

std::optional<std::string> GetEnv(const char* Name) {
  const char* V = std::getenv(Name);
  return V ? std::optional<std::string>(V) : std::nullopt;
}

// Keeps an unset variable apart from an empty one: no value unsets it, while an empty string sets
// it to empty.
void RestoreEnv(const char* Name, const std::optional<std::string>& Value) {
  if (Value) setenv(Name, Value->c_str(), 1);
  else unsetenv(Name);
}

std::string ReadAll(const fs::path& P) {
  std::ifstream In(P, std::ios::binary);
  if (!In) throw std::runtime_error("cannot read " + P.string());
  std::ostringstream S;
  S << In.rdbuf();
  return S.str();
}

}  // namespace

TempHome::TempHome() : FOldHome(GetEnv("HOME")), FOldKey(GetEnv("ZV_CIPHER_KEY")) {
  std::string Template = (fs::temp_directory_path() / "zv-home-XXXXXX").string();
  // mkdtemp replaces the six X characters in place, so Template holds the real path afterwards.
  if (!mkdtemp(Template.data())) throw std::runtime_error("mkdtemp failed");
  FPath = Template;
  setenv("HOME", FPath.c_str(), 1);
  setenv("ZV_CIPHER_KEY", kTestCipherKey, 1);
}

TempHome::~TempHome() {
  RestoreEnv("HOME", FOldHome);
  RestoreEnv("ZV_CIPHER_KEY", FOldKey);
  std::error_code Ignored;
  // The error-code form reports failure without throwing, since an exception leaving a destructor
  // would end the program.
  fs::remove_all(FPath, Ignored);
}

std::string TempHome::MakeDataRoot() const {
  const fs::path Root = fs::path(FPath) / "ZorvikWpsAddin";
  fs::create_directories(Root / "Config");
  fs::create_directories(Root / "locale");
  // The trailing slash lets callers append a file name directly.
  return Root.string() + "/";
}

std::string TempHome::WriteFile(const std::string& RelativePath, const std::string& Bytes) const {
  const fs::path P = fs::path(FPath) / RelativePath;
  fs::create_directories(P.parent_path());
  std::ofstream Out(P, std::ios::binary | std::ios::trunc);
  Out << Bytes;
  if (!Out) throw std::runtime_error("cannot write " + P.string());
  return P.string();
}

std::string TempHome::ReadFile(const std::string& RelativePath) const {
  return ReadAll(fs::path(FPath) / RelativePath);
}

std::string ReadFixture(const std::string& Name) { return ReadAll(fs::path(ZV_FIXTURES_DIR) / Name); }

}  // namespace zv::test
