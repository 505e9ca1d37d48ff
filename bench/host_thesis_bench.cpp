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
// Counters beside the total: "docinfo_ms" (the DocInfo round trip, where the
// document is read and formatted), "output_median_ms" and "output_p99_ms"
// (the round trips of the "Output" steps that hand out the paste items),
// "peak_mb" and "after_mb" (the host's peak and resident memory after the
// format), "log_kb" (what the host logged during the format) and
// "writer_requests" and "writer_repeats" (what it asked of the writer service,
// and how many of those asked the same again).
//
// The format runs twice per size: the client keeping its connection as a
// browser's fetch does (keep:1) and a new connection per request (keep:0).
// The insertion and short-citation benchmarks take a new connection per request.
//
// BM_HostInsertCitations inserts every citation of the 1,000/2,000 thesis into
// the growing thesis itself and compares the insertion of the last citation
// with that of the tenth. BM_HostFormatShortCitations formats documents of
// 5,000 and 10,000 one-reference citations, live formatting on, in one run.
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
#include <fstream>
#include <sys/stat.h>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <set>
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
  // The host logs into LogFile.
  THostChild(std::string DialogScript, const std::string& LogFile) {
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
    posix_spawn_file_actions_addopen(&Actions, STDOUT_FILENO, LogFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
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

  // A line of /proc/PID/status ("VmHWM", "VmRSS") in megabytes; -1 when unknown.
  double MemoryMB(const std::string& Name) const {
    std::ifstream Status("/proc/" + std::to_string(FPid) + "/status");
    for (std::string Line; std::getline(Status, Line);)
      if (Line.starts_with(Name + ":")) return std::stod(Line.substr(Name.size() + 1)) / 1024;
    return -1;
  }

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

double Ms(Clock::duration D) { return std::chrono::duration<double, std::milli>(D).count(); }

// The Q quantile (0 to 1) of Values, which it sorts; 0 for none.
double Quantile(std::vector<double>& Values, double Q) {
  if (Values.empty()) return 0;
  std::sort(Values.begin(), Values.end());
  return Values[std::min(Values.size() - 1, static_cast<size_t>(Q * static_cast<double>(Values.size())))];
}

double FileKB(const std::string& Path) {
  struct stat Info {};
  return ::stat(Path.c_str(), &Info) == 0 ? static_cast<double>(Info.st_size) / 1024 : 0;
}

// The round trips of a command's steps and the host's cost around them.
void CountSteps(benchmark::State& State, const addin::TCommandRun& Run) {
  std::vector<double> Outputs;
  for (const addin::TExchange& E : Run.Exchanges) {
    const std::string Step = E.Request["step"].get<std::string>();
    if (Step == "DocInfo") State.counters["docinfo_ms"] = Ms(E.RoundTrip);
    if (Step == "Output") Outputs.push_back(Ms(E.RoundTrip));
  }
  State.counters["output_median_ms"] = Quantile(Outputs, 0.5);
  State.counters["output_p99_ms"] = Quantile(Outputs, 0.99);
}

// The bench's home: its settings (live formatting as asked), the dialog script
// that confirms the format dialog Formats times, and the host's log.
struct TBenchSetup {
  TBenchSetup(bool LiveFormat, int Formats) {
    Home.Home.WriteFile("ZorvikWpsAddin/SystemInfo.dat", R"({"dpi": 96, "language": "English"})");
    ResetConfigAddinUser();
    ConfigAddinUser().SetLiveFormat(LiveFormat);
    ConfigAddinUser().Save();
    ResetConfigAddinUser();
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    std::string Dialogs;
    for (int I = 0; I < Formats; ++I) Dialogs += std::string(I == 0 ? "" : ", ") + R"({"form": "Format"})";
    Script = Home.Home.WriteFile("dialogs.json", R"({"dialogs": [)" + Dialogs + "]}");
    Log = Home.Home.Path() + "/host.log";
  }

  // KeepAlive: one connection for all requests; otherwise a new one for each.
  addin::TClientSettings ClientSettings(const std::string& DocId, bool KeepAlive = false) const {
    addin::TClientSettings Settings;
    Settings.KeepAlive = KeepAlive;
    Settings.DataRoot = Home.Home.Path() + "/ZorvikWpsAddin/";
    Settings.Timeout = std::chrono::minutes(30);
    Settings.MaxPolls = 100000;
    Settings.DocId = DocId;
    return Settings;
  }

  const bench::TBenchHome Home;
  std::string Script, Log;
};

// Formats Client's document once, timed, and fills the counters of the format.
void TimedFormat(benchmark::State& State, THostChild& Host, addin::TAddinClient& Client, TFakeWriterService& Writer,
                 const std::string& Log, double& Seconds) {
  addin::TCommandRun Run;
  double LogBefore = 0;
  for (auto _ : State) {
    LogBefore = FileKB(Log);
    Writer.ClearReceived();
    const Clock::time_point Start = Clock::now();
    Run = Client.Click("ZV.FormatBibliography");
    Seconds = SecondsSince(Start);
    State.SetIterationTime(Seconds);
  }
  const addin::TDocItem* Bib = Client.Document().FindField(" ADDIN ZV.Bib");
  if (Bib == nullptr || Run.Summary()["types"].back() != "Complete")
    throw std::runtime_error("Format Bibliography wrote no bibliography: " + Run.Summary().dump());
  State.counters["exchanges"] = static_cast<double>(Run.Exchanges.size());
  State.counters["bib_bytes"] = static_cast<double>(Bib->Text().size());
  State.counters["log_kb"] = FileKB(Log) - LogBefore;
  // What the format asked of the writer service, and how much of it twice.
  std::set<std::string> Asked;
  const std::vector<TFakeWriterRequest> Received = Writer.Received();
  for (const TFakeWriterRequest& R : Received) Asked.insert(R.Method + " " + R.Target);
  State.counters["writer_requests"] = static_cast<double>(Received.size());
  State.counters["writer_repeats"] = static_cast<double>(Received.size() - Asked.size());
  State.counters["peak_mb"] = Host.MemoryMB("VmHWM");
  State.counters["after_mb"] = Host.MemoryMB("VmRSS");
  CountSteps(State, Run);
}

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
  const TBenchSetup Setup(false, 1);
  const TWriterThesis Thesis(Dir);

  double FormatSeconds = 0;
  try {
    THostChild Host(Setup.Script, Setup.Log);
    const bool KeepAlive = State.range(2) != 0;
    addin::TAddinClient Client(Setup.ClientSettings("1", KeepAlive));
    addin::TAddinClient Scratch(Setup.ClientSettings("scratch", KeepAlive));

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
    TimedFormat(State, Host, Client, Writer, Setup.Log, FormatSeconds);
    State.counters["insert_s"] = InsertSeconds;
    if (!Host.Stop(Client)) State.SkipWithError("the host did not end cleanly");
  } catch (const std::exception& E) {
    State.SkipWithError(E.what());
    return;
  }

  const double Pandoc = PandocSeconds(Dir, Setup.Home.Home.Path() + "/out.txt");
  if (Pandoc < 0) {
    State.SkipWithError("pandoc did not run (apt-get install pandoc)");
    return;
  }
  State.counters["pandoc_ms"] = Pandoc * 1000;
  // How many times pandoc's time the host takes.
  State.counters["ratio"] = FormatSeconds / Pandoc;
}

// Every citation inserted into the growing thesis itself, as a user inserts
// them: the whole document goes with each command.
void BM_HostInsertCitations(benchmark::State& State) {
  const std::string Dir = ThesisFolder(static_cast<size_t>(State.range(0)), static_cast<size_t>(State.range(1)));
  if (Dir.empty()) {
    State.SkipWithError("ZV_THESIS_DIR_SMALL must name the output folder of gen_thesis.py 1000 2000");
    return;
  }
  const TBenchSetup Setup(false, 1);
  const TWriterThesis Thesis(Dir);
  try {
    THostChild Host(Setup.Script, Setup.Log);
    addin::TAddinClient Client(Setup.ClientSettings("1"));
    std::vector<double> Inserts;
    for (auto _ : State) {
      const Clock::time_point Start = Clock::now();
      for (size_t N = 0; N < Thesis.Clusters.size(); ++N) {
        TFakeWriterService Writer(Thesis.Selection(Thesis.Clusters[N]), kWriterServicePort);
        Writer.Start();
        Client.Document().Insert({addin::dsMainText, "", "Paragraph " + std::to_string(N) + " ", false, {}, {}});
        Client.Document().PlaceCursorAtEnd();
        const Clock::time_point One = Clock::now();
        Client.Click("ZV.InsertCitation");
        Inserts.push_back(Ms(Clock::now() - One));
      }
      State.SetIterationTime(SecondsSince(Start));
    }
    if (Client.Document().Fields().size() != Thesis.Clusters.size())
      throw std::runtime_error("not every citation was inserted");
    // Medians of five around each, against the machine's noise.
    const auto Around = [&](size_t Number) {
      std::vector<double> Near(Inserts.begin() + static_cast<std::ptrdiff_t>(Number - 3),
                               Inserts.begin() + static_cast<std::ptrdiff_t>(Number + 2));
      return Quantile(Near, 0.5);
    };
    State.counters["insert_10_ms"] = Around(10);
    State.counters["insert_last_ms"] = Around(Inserts.size() - 2);
    State.counters["last_to_10"] = Around(Inserts.size() - 2) / Around(10);
    State.counters["peak_mb"] = Host.MemoryMB("VmHWM");
    if (!Host.Stop(Client)) State.SkipWithError("the host did not end cleanly");
  } catch (const std::exception& E) {
    State.SkipWithError(E.what());
  }
}

// A copy of a citation under a new field ID: its field and its data variable.
void AddCitationCopy(const addin::TDocItem& Field, const std::string& Name, const std::string& Value, size_t Number,
                     addin::TAddinDocument& Doc) {
  const std::string OldID = Name.substr(Name.size() - 38);
  char NewID[40];
  std::snprintf(NewID, sizeof NewID, "{6D2F0A3B-0000-4000-8000-%012zu}", Number);
  const auto Replaced = [&](std::string Text) {
    for (size_t At = Text.find(OldID); At != std::string::npos; At = Text.find(OldID, At + 38))
      Text.replace(At, 38, NewID);
    return Text;
  };
  addin::TDocItem Copy = Field;
  Copy.Code = Replaced(Copy.Code);
  Doc.PlaceCursorAtEnd();
  Doc.Insert({addin::dsMainText, "", "Sentence " + std::to_string(Number) + " ", false, {}, {}});
  Doc.Insert(std::move(Copy));
  addin::TJson Variables = addin::TJson::object();
  addin::AppendMember(Variables, Replaced(Name), Replaced(Value));
  Doc.Apply({{"Variable", std::move(Variables)}});
}

// 5,000 and then 10,000 citations of one reference each (the thesis' references
// in turn), live formatting on: how the time grows with the document. The step
// counters are those of the 10,000.
void BM_HostFormatShortCitations(benchmark::State& State) {
  const char* DirName = std::getenv("ZV_THESIS_DIR_SMALL");
  if (DirName == nullptr) {
    State.SkipWithError("ZV_THESIS_DIR_SMALL must name the output folder of gen_thesis.py 1000 2000");
    return;
  }
  const TBenchSetup Setup(true, 2);
  const TWriterThesis Thesis(DirName);
  try {
    THostChild Host(Setup.Script, Setup.Log);
    addin::TAddinClient Scratch(Setup.ClientSettings("scratch"));
    addin::TAddinClient Client(Setup.ClientSettings("1"));
    // One citation of each reference, made by the host.
    struct TMade {
      addin::TDocItem Field;
      std::string Name, Value;
    };
    std::vector<TMade> Made;
    for (size_t I = 0; I < Thesis.Library.Records.size(); ++I) {
      TFakeWriterService Writer(Thesis.Selection({I}), kWriterServicePort);
      Writer.Start();
      Scratch.Document() = addin::TAddinDocument();
      Scratch.Click("ZV.InsertCitation");
      const std::vector<const addin::TDocItem*> Fields = Scratch.Document().Fields();
      for (const auto& [Name, Value] : Scratch.Document().Variables())
        if (Name.starts_with("ZV.Ref{")) Made.push_back({*Fields.at(0), Name, Value});
    }
    TFakeWriterData Library = Thesis.Library;
    TFakeWriterService Writer(std::move(Library), kWriterServicePort);
    Writer.Start();
    double Seconds[2] = {0, 0};
    for (auto _ : State) {
      size_t Count = 0;
      for (double& Took : Seconds) {
        for (const size_t Target = Count == 0 ? 5000 : 10000; Count < Target; ++Count) {
          const TMade& M = Made[Count % Made.size()];
          AddCitationCopy(M.Field, M.Name, M.Value, Count, Client.Document());
        }
        const Clock::time_point Start = Clock::now();
        const addin::TCommandRun Run = Client.Click("ZV.FormatBibliography");
        Took = SecondsSince(Start);
        if (Run.Summary()["types"].back() != "Complete") throw std::runtime_error("the format did not complete");
        CountSteps(State, Run);
      }
      State.SetIterationTime(Seconds[1]);
    }
    State.counters["s_5000"] = Seconds[0];
    State.counters["s_10000"] = Seconds[1];
    State.counters["growth"] = Seconds[1] / Seconds[0];
    State.counters["peak_mb"] = Host.MemoryMB("VmHWM");
    if (!Host.Stop(Client)) State.SkipWithError("the host did not end cleanly");
  } catch (const std::exception& E) {
    State.SkipWithError(E.what());
  }
}

BENCHMARK(BM_HostFormatBibliography)
    ->ArgNames({"refs", "cites", "keep"})
    ->ArgsProduct({{100}, {200}, {1, 0}})
    ->ArgsProduct({{1000}, {2000}, {1, 0}})
    ->ArgsProduct({{3000}, {6000}, {1, 0}})
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

BENCHMARK(BM_HostInsertCitations)
    ->ArgNames({"refs", "cites"})
    ->Args({1000, 2000})
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

BENCHMARK(BM_HostFormatShortCitations)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
