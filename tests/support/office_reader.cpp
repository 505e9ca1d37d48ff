/*
 * Converts RTF to flat ODF in a LibreOffice child process and answers queries on the parsed
 * result. Data passes through files in the caller's folder: the input is written, the child is
 * waited for, and the output is read back. That folder must already exist, and each conversion
 * should have its own, because the output is read whichever run made it.
 */
#include "support/office_reader.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <sstream>

extern char** environ;

namespace zv::test {

namespace fs = std::filesystem;

namespace {

// Runs Args with its output discarded and waits for it; the exit status is
// not a verdict, the output file is.
void RunQuietly(std::vector<std::string> Args) {
  // The pointers refer to the strings in Args, which is taken by value so they stay writable and
  // alive through the spawn.
  std::vector<char*> Argv;
  for (std::string& A : Args) Argv.push_back(A.data());
  Argv.push_back(nullptr);
  posix_spawn_file_actions_t Actions;
  posix_spawn_file_actions_init(&Actions);
  posix_spawn_file_actions_addopen(&Actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&Actions, 2, "/dev/null", O_WRONLY, 0);
  pid_t Pid;
  // Pid is set only on success. A failed start is silent here and reaches the caller as empty
  // text.
  if (posix_spawnp(&Pid, Argv[0], &Actions, nullptr, Argv.data(), environ) == 0) {
    int Status;
    waitpid(Pid, &Status, 0);
  }
  posix_spawn_file_actions_destroy(&Actions);
}

}  // namespace

std::string RtfToFlatOdf(const std::string& Rtf, const std::string& Folder) {
  const fs::path Dir(Folder);
  const fs::path Input = Dir / "in.rtf";
  const fs::path Output = Dir / "out" / "in.fodt";
  // The temporary stream closes at the end of this statement, so the input is complete before the
  // converter opens it.
  std::ofstream(Input, std::ios::binary) << Rtf;
  RunQuietly({"soffice", "-env:UserInstallation=file://" + (Dir / "profile").string(), "--headless",
              "--convert-to", "fodt", "--outdir", (Dir / "out").string(), Input.string()});
  std::ifstream In(Output, std::ios::binary);
  std::ostringstream Text;
  Text << In.rdbuf();
  return Text.str();
}

// FXml is declared before FLoaded and so is constructed before it is used here.
TOdfDocument::TOdfDocument(const std::string& Fodt) : FLoaded(FXml.load_string(Fodt.c_str())) {}

std::vector<pugi::xml_node> TOdfDocument::Select(const std::string& XPath) const {
  std::vector<pugi::xml_node> Nodes;
  for (const pugi::xpath_node& N : FXml.select_nodes(XPath.c_str())) Nodes.push_back(N.node());
  return Nodes;
}

std::string TOdfDocument::TextOf(pugi::xml_node Node) {
  std::string Text;
  for (pugi::xml_node Child : Node.children()) {
    // A "text:s" element without "text:c" counts as one blank; with a count of 3 it gives three.
    if (Child.type() == pugi::node_pcdata)
      Text += Child.value();
    else if (std::string(Child.name()) == "text:s")
      Text += std::string(Child.attribute("text:c").as_uint(1), ' ');
    else
      Text += TextOf(Child);
  }
  return Text;
}

std::string TOdfDocument::StyleProperty(const std::string& Name, const std::string& Attribute) const {
  // Name goes between single quotes, so it must not contain one.
  const std::string XPath = "//style:style[@style:name='" + Name + "']/*/@" + Attribute;
  return FXml.select_node(XPath.c_str()).attribute().value();
}

}  // namespace zv::test
