#pragma once
// Fixture of the document tests: a fresh protocol object per case, the field
// codes they list, and the reply's document actions.

#include "core/protocol/json_helper.h"
#include "core/protocol/net_mode.h"
#include "core/runtime/text_conv.h"
#include "document/editor/field_data.h"
#include "support/test_env.h"

#include <gtest/gtest.h>

#include <string>

namespace zv::test {

inline const std::string kID1 = "{11111111-1111-1111-1111-111111111111}";
inline const std::string kID2 = "{22222222-2222-2222-2222-222222222222}";
inline const std::string kID3 = "{33333333-3333-3333-3333-333333333333}";

// " ADDIN " + Tag, then "." + ID and Data when given.
inline std::string KVCode(const std::string& Tag, const std::string& ID = "", const std::string& Data = "") {
  return " ADDIN " + Tag + (ID.empty() ? "" : "." + ID) + Data;
}

class ReplyTest : public HomeTest {
 protected:
  void SetUp() override { ResetNetMode(); }
  void TearDown() override {
    ClipBoardFieldDataProvider().Clear();
    ResetNetMode();
  }

  static void Take(const std::string& Request) { NetMode().SetRequestContent(Utf8ToW(Request)); }
  // The reply so far; the reply state stays.
  static TJSONObject Reply() { return ParseJSON(NetMode().GetRequest(false)); }
  static TJSONObject Action() {
    const TJSONObject R = Reply();
    return R.contains("Action") ? R.at("Action") : TJSONObject::object();
  }
  // Ends the reply as the HTTP handler does, and drops the paste queue.
  static void EndReply() {
    NetMode().GetRequest(true);
    NetMode().PasteQueue().Clear();
  }
  static WString W(const std::string& S) { return Utf8ToW(S); }
};

}  // namespace zv::test
