#pragma once
// Fixture of the document model tests: snapshot requests as the add-in sends
// them and a net-mode document per case.

#include "core/protocol/json_helper.h"
#include "document/editor/linux_word_document.h"
#include "document/reply_test_util.h"

#include <memory>
#include <string>

namespace zv::test {

// A request whose "data" has a "document", "fields" by story and "variables".
class TSnapshot {
 public:
  TSnapshot& Field(const char* Story, const std::string& Code, int Index) {
    FFields[Story]["f" + std::to_string(++FCount)] = TJSONObject{{"code", Code}, {"index", Index}};
    return *this;
  }
  TSnapshot& Variable(const std::string& Name, const std::string& Value) {
    FVariables[Name] = Value;
    return *this;
  }
  TSnapshot& Current(const std::string& Code) {
    FCurrent = TJSONObject{{"code", Code}};
    return *this;
  }
  std::string Request() const {
    TJSONObject Data = {{"document", {{"name", "doc"}}}, {"fields", FFields}, {"variables", FVariables}};
    if (!FCurrent.is_null()) Data["current"] = FCurrent;
    return JSONToText(TJSONObject{{"command", "clicked"}, {"data", Data}});
  }

 private:
  TJSONObject FFields = TJSONObject::object();
  TJSONObject FVariables = TJSONObject::object();
  TJSONObject FCurrent;
  int FCount = 0;
};

class DocumentTest : public ReplyTest {
 protected:
  void SetUp() override {
    ReplyTest::SetUp();
    Doc = Create<TLinuxWordDocument>();
  }
  void TearDown() override {
    Doc.reset();
    ReplyTest::TearDown();
  }
  // Takes the request and enumerates the document as a command does.
  void Enumerate(const std::string& Request) {
    Take(Request);
    Doc->EnumerateAllFields();
  }

  std::unique_ptr<TKVOleDocument> Doc;
};

}  // namespace zv::test
