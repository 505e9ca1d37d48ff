#pragma once
// The add-in client's tests: a document with fields in two stories, and a
// client connected to a canned host under a temporary HOME.

#include "addin_client/addin_client.h"
#include "canned_host.h"
#include "support/test_env.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace zv::addin::test {

inline const std::string kRef1 = " ADDIN ZV.Ref.{11111111-1111-4111-8111-111111111111}";
inline const std::string kRef2 = " ADDIN ZV.Ref.{22222222-2222-4222-8222-222222222222}";
inline const std::string kBib = " ADDIN ZV.Bib";
inline const std::string kPage = " PAGE ";
inline const std::string kVar1 = "ZV.Ref{11111111-1111-4111-8111-111111111111}";
inline const std::string kBibRtf =
    "{\\rtf1\\ansi{\\fonttbl{\\f0 Times;}}\\f0 {\\*\\bkmkstart _kvb1}Smith J. 2001.{\\*\\bkmkend _kvb1}\\par "
    "{\\bkmkstart _kvb2}Li W. 1999.{\\bkmkend _kvb2}}";

// Text, a citation, a citation in a footnote, a page field, text, the
// bibliography; the cursor in the first citation.
inline TJson ThesisJson() {
  TJson Doc = TJson::object();
  Doc["name"] = "Thesis";
  Doc["items"] = TJson::array({
      {{"result", "Intro "}},
      {{"code", kRef1}, {"result", "{#Smith,2001}"}},
      {{"story", "ofsFootNote"}, {"code", kRef2}, {"result", "(Li 1999)"}},
      {{"code", kPage}, {"result", "7"}},
      {{"result", " more text."}},
      {{"code", kBib}, {"isrtf", true}, {"result", kBibRtf}},
  });
  Doc["variables"] = {{kVar1, kRef1 + "<Citation/>"}, {"zv_other", "x"}};
  Doc["cursor"] = {{"field", 1}};
  return Doc;
}

// The message of the EAddinClient that Run raises; empty when it raises none.
inline std::string FailureOf(const std::function<void()>& Run) {
  try {
    Run();
  } catch (const EAddinClient& E) {
    return E.what();
  }
  return std::string();
}

class ClientTest : public zv::test::HomeTest {
 protected:
  ClientTest() { Home.MakeDataRoot(); }

  TAddinClient& Start(std::vector<TAnswer> Answers, TClientSettings Settings = {}) {
    Host = std::make_unique<TCannedHost>(std::move(Answers));
    Settings.Port = Host->Port();
    Client = std::make_unique<TAddinClient>(Settings, TAddinDocument::FromJson(ThesisJson()));
    return *Client;
  }
  TJson Dump() const { return Client->Document().Dump(); }
  std::vector<std::string> Codes() const {
    std::vector<std::string> Out;
    for (const TDocItem& Item : Client->Document().Items()) Out.push_back(Item.Code);
    return Out;
  }

  std::unique_ptr<TCannedHost> Host;
  std::unique_ptr<TAddinClient> Client;
};

}  // namespace zv::addin::test
