// One Format Bibliography of a synthetic thesis as the add-in runs it: the real
// host executable over HTTP, the fake writer service serving the thesis'
// references and the scripted add-in client sending every step of the command
// (the format dialog confirmed by a dialog script, each "Output" round trip)
// until "Complete". Next to it, in the same run, pandoc's citeproc on the same
// refs.json and doc.md, and the ratio of the two.
//
// Set-up, not timed: the client inserts every citation of clusters.json
// through the host, live formatting off; its time is the counter "insert_s".
// The host cannot be given a citation's cited pages without its editor, so the
// host's citations carry no locators where pandoc's do.
//
// The theses come from `gen_thesis.py 100 200 DIR0`, `gen_thesis.py 1000 2000
// DIR1` and `gen_thesis.py 3000 6000 DIR2`, named by ZV_THESIS_DIR_TINY,
// ZV_THESIS_DIR_SMALL and ZV_THESIS_DIR; a size without its folder is skipped.
// The host's and the writer service's ports are fixed: nothing else may hold
// them while this runs.

#include "addin_client/addin_client.h"
#include "fake_writer/fake_writer.h"
#include "host/writer/writer_service.h"
#include "model/settings/addin_config.h"
#include "support/raw_http.h"
#include "thesis_formatting.h"

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace zv;
using Clock = std::chrono::steady_clock;

constexpr uint16_t kHostPort = 7799;
constexpr int kPandocRuns = 3;

// The folder of the thesis with that many references and citations, or the empty text.
std::string ThesisFolder(size_t Items, size_t Cites) {
  for (const char* Name : {"ZV_THESIS_DIR_TINY", "ZV_THESIS_DIR_SMALL", "ZV_THESIS_DIR"}) {
    const char* Dir = std::getenv(Name);
    if (Dir != nullptr && bench::ThesisJson(Dir, "refs.json").size() == Items &&
        bench::ThesisJson(Dir, "clusters.json").size() == Cites)
      return Dir;
  }
  return std::string();
}

// The writer service's ID of the thesis reference "itemN".
std::string RecordId(const std::string& ItemId) {
  char Id[40];
  std::snprintf(Id, sizeof Id, "5A0C6F1E-0000-4000-8000-%012lu", std::stoul(ItemId.substr(4)));
  return Id;
}

std::string Persons(const nlohmann::json& List) {
  std::string Text;
  for (const nlohmann::json& P : List) {
    const std::string Family = P["family"].get<std::string>();
    const std::string Given = P["given"].get<std::string>();
    if (!Text.empty()) Text += "; ";
    // A Chinese name is written as one run, family name first.
    Text += static_cast<unsigned char>(Family[0]) >= 0x80 ? Family + Given : Family + ", " + Given;
  }
  return Text;
}

// A CSL reference as the writer service gives it, with the shipped field names.
TJSONObject WriterRecord(const nlohmann::json& Ref) {
  const std::string Kind = Ref["type"].get<std::string>();
  TJSONObject R = {{"key", Kind == "book" ? "book" : Kind == "chapter" ? "bookSection" : "journalArticle"},
                   {"articleHashId", RecordId(Ref["id"].get<std::string>())},
                   {"author", Persons(Ref["author"])},
                   {"year", std::to_string(Ref["issued"]["date-parts"][0][0].get<int>())},
                   {"title", Ref["title"].get<std::string>()}};
  const auto Copy = [&](const char* From, const char* To) {
    if (Ref.contains(From)) R[To] = Ref[From].get<std::string>();
  };
  Copy("container-title", Kind == "chapter" ? "bookTitle" : "journal");
  Copy("volume", "volume");
  Copy("issue", "issue");
  Copy("page", "pages");
  Copy("publisher", "publisher");
  Copy("publisher-place", "placePublished");
  if (Ref.contains("editor")) R["editor"] = Persons(Ref["editor"]);
  return R;
}

// The thesis as the writer service serves it: every record, and each
// citation's record IDs in document order.
struct TWriterThesis {
  explicit TWriterThesis(const std::string& Dir) {
    Library.DB = "Thesis";
    Library.Records = TJSONObject::array();
    for (const nlohmann::json& Ref : bench::ThesisJson(Dir, "refs.json")) Library.Records.push_back(WriterRecord(Ref));
    for (const nlohmann::json& Cluster : bench::ThesisJson(Dir, "clusters.json")) {
      std::vector<size_t>& C = Clusters.emplace_back();
      for (const nlohmann::json& Cite : Cluster) C.push_back(std::stoul(Cite["id"].get<std::string>().substr(4)));
    }
    for (const TJSONObject& R : Library.Records) Library.Selected.push_back(R["articleHashId"].get<std::string>());
  }

  // A service whose selection is one citation's references; it holds no others.
  TFakeWriterData Selection(const std::vector<size_t>& Cluster) const {
    TFakeWriterData Data{Library.DB, TJSONObject::array(), {}, {}};
    for (size_t I : Cluster) {
      Data.Records.push_back(Library.Records[I]);
      Data.Selected.push_back(Library.Selected[I]);
    }
    return Data;
  }

  TFakeWriterData Library;
  std::vector<std::vector<size_t>> Clusters;
};

// The host executable as a child process over the bench's HOME; killed when it
// was not stopped.
class THostChild {
 public:
  explicit THostChild(std::string DialogScript) {
    // Another host on the port would answer in its place.
    if (test::RawHttp(kHostPort, "GET", "/status").Status != 0)
      throw std::runtime_error("something already answers on the host's port");
    std::vector<std::string> Args{ZV_HOST_EXE, "--dialog-script", std::move(DialogScript)};
    std::vector<char*> Argv;
    for (std::string& A : Args) Argv.push_back(A.data());
    Argv.push_back(nullptr);
    // Its log of every request would bury the figures.
    posix_spawn_file_actions_t Actions;
    posix_spawn_file_actions_init(&Actions);
    posix_spawn_file_actions_addopen(&Actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    const int Spawned = posix_spawn(&FPid, ZV_HOST_EXE, &Actions, nullptr, Argv.data(), environ);
    posix_spawn_file_actions_destroy(&Actions);
    if (Spawned != 0) throw std::runtime_error("the host cannot be started");
    for (int I = 0; I < 1000; ++I) {
      if (test::RawHttp(kHostPort, "GET", "/status").Status == 200) return;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    throw std::runtime_error("the host does not answer on its port");
  }
  ~THostChild() {
    if (FPid <= 0) return;
    kill(FPid, SIGKILL);
    waitpid(FPid, nullptr, 0);
  }
  THostChild(const THostChild&) = delete;
  THostChild& operator=(const THostChild&) = delete;

  // False when it did not end cleanly.
  bool Stop(addin::TAddinClient& Client) {
    Client.Query("stop");
    int Status = 0;
    const bool Ended = waitpid(FPid, &Status, 0) == FPid;
    FPid = -1;
    return Ended && WIFEXITED(Status) && WEXITSTATUS(Status) == 0;
  }

 private:
  pid_t FPid = -1;
};

// Inserts the writer's selection as one citation through the host into an
// empty document of Scratch and moves its field and variables to the end of
// Thesis. Every command reads the whole document it is given, so inserting
// into the growing thesis itself would cost the square of its citations.
void InsertCitation(addin::TAddinClient& Scratch, addin::TAddinDocument& Thesis) {
  Scratch.Document() = addin::TAddinDocument();
  Scratch.Click("ZV.InsertCitation");
  Thesis.PlaceCursorAtEnd();
  for (const addin::TDocItem& Item : Scratch.Document().Items())
    if (Item.IsField()) Thesis.Insert(Item);
  addin::TJson Variables = addin::TJson::object();
  for (const auto& [Name, Value] : Scratch.Document().Variables()) addin::AppendMember(Variables, Name, Value);
  Thesis.Apply({{"Variable", std::move(Variables)}});
}

double SecondsSince(Clock::time_point Start) { return std::chrono::duration<double>(Clock::now() - Start).count(); }

// The median of pandoc's runs over the thesis in seconds; negative when it did not run.
double PandocSeconds(const std::string& Dir, const std::string& Out) {
  std::vector<double> Runs;
  for (int I = 0; I < kPandocRuns; ++I) {
    const Clock::time_point Start = Clock::now();
    if (!bench::RunPandoc(
            {"pandoc", "--citeproc", "--bibliography", Dir + "/refs.json", "-t", "plain", Dir + "/doc.md", "-o", Out}))
      return -1;
    Runs.push_back(SecondsSince(Start));
  }
  std::sort(Runs.begin(), Runs.end());
  return Runs[Runs.size() / 2];
}

void BM_HostFormatBibliography(benchmark::State& State) {
  const std::string Dir = ThesisFolder(static_cast<size_t>(State.range(0)), static_cast<size_t>(State.range(1)));
  if (Dir.empty()) {
    State.SkipWithError("ZV_THESIS_DIR_TINY, ZV_THESIS_DIR_SMALL and ZV_THESIS_DIR must name the output folders "
                        "of gen_thesis.py 100 200, 1000 2000 and 3000 6000");
    return;
  }
  const bench::TBenchHome Home;
  Home.Home.WriteFile("ZorvikWpsAddin/SystemInfo.dat", R"({"dpi": 96, "language": "English"})");
  ResetConfigAddinUser();
  ConfigAddinUser().SetLiveFormat(false);
  ConfigAddinUser().Save();
  ResetConfigAddinUser();
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  const std::string Script = Home.Home.WriteFile("dialogs.json", R"({"dialogs": [{"form": "Format"}]})");
  const TWriterThesis Thesis(Dir);

  double FormatSeconds = 0;
  try {
    THostChild Host(Script);
    addin::TClientSettings Settings;
    Settings.DataRoot = Home.Home.Path() + "/ZorvikWpsAddin/";
    Settings.Timeout = std::chrono::minutes(30);
    Settings.MaxPolls = 100000;
    addin::TAddinClient Client(Settings);
    Settings.DocId = "scratch";
    addin::TAddinClient Scratch(Settings);

    const Clock::time_point InsertStart = Clock::now();
    for (size_t N = 0; N < Thesis.Clusters.size(); ++N) {
      TFakeWriterService Writer(Thesis.Selection(Thesis.Clusters[N]), kWriterServicePort);
      Writer.Start();
      Client.Document().Insert({addin::dsMainText, "", "Paragraph " + std::to_string(N) + " ", false, {}, {}});
      InsertCitation(Scratch, Client.Document());
    }
    const double InsertSeconds = SecondsSince(InsertStart);
    if (Client.Document().Fields().size() != Thesis.Clusters.size())
      throw std::runtime_error("not every citation was inserted");

    TFakeWriterData Library = Thesis.Library;
    TFakeWriterService Writer(std::move(Library), kWriterServicePort);
    Writer.Start();
    addin::TCommandRun Run;
    for (auto _ : State) {
      const Clock::time_point Start = Clock::now();
      Run = Client.Click("ZV.FormatBibliography");
      FormatSeconds = SecondsSince(Start);
      State.SetIterationTime(FormatSeconds);
    }
    const addin::TDocItem* Bib = Client.Document().FindField(" ADDIN ZV.Bib");
    if (Bib == nullptr || Run.Summary()["types"].back() != "Complete")
      throw std::runtime_error("Format Bibliography wrote no bibliography: " + Run.Summary().dump());
    State.counters["exchanges"] = static_cast<double>(Run.Exchanges.size());
    State.counters["bib_bytes"] = static_cast<double>(Bib->Text().size());
    State.counters["insert_s"] = InsertSeconds;
    if (!Host.Stop(Client)) State.SkipWithError("the host did not end cleanly");
  } catch (const std::exception& E) {
    State.SkipWithError(E.what());
    return;
  }

  const double Pandoc = PandocSeconds(Dir, Home.Home.Path() + "/out.txt");
  if (Pandoc < 0) {
    State.SkipWithError("pandoc did not run (apt-get install pandoc)");
    return;
  }
  State.counters["pandoc_ms"] = Pandoc * 1000;
  // How many times pandoc's time the host takes.
  State.counters["ratio"] = FormatSeconds / Pandoc;
}

BENCHMARK(BM_HostFormatBibliography)
    ->ArgNames({"refs", "cites"})
    ->Args({100, 200})
    ->Args({1000, 2000})
    ->Args({3000, 6000})
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
