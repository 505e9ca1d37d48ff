#pragma once
// Shared steps of the metadata tests: XML entries from text and enciphered
// field-definition files in the configuration folder.

#include "core/files/file_io.h"
#include "core/files/paths.h"
#include "core/runtime/text_conv.h"
#include "core/xml/xml_document.h"
#include "model/meta/meta_data_mgr.h"
#include "support/test_env.h"

#include <memory>

namespace zv::test {

// A document parsed from Xml; its root is the entry under test.
inline std::unique_ptr<TXmlDocument> ParseXml(WStringView Xml) {
  auto Doc = std::make_unique<TXmlDocument>();
  Doc->FromString(Xml);
  return Doc;
}

// Enciphers Xml into the configuration folder as FileName.
inline void WriteConfigXml(const WString& FileName, WStringView Xml) {
  KVStrToFile8(ConfigPath() + FileName, Xml, true);
}

inline void WriteConfigFixture(const WString& FileName, const std::string& Fixture) {
  WriteConfigXml(FileName, UTF8DecodeEx(ReadFixture(Fixture)));
}

// The deciphered text of a file in the configuration folder.
inline WString ReadConfigXml(const WString& FileName) {
  WString Text;
  KVFileToStr8(ConfigPath() + FileName, Text, true);
  return Text;
}

// A fresh data root per case, and managers that load from it.
class MetaTest : public HomeTest {
 protected:
  void SetUp() override {
    Home.MakeDataRoot();
    ResetMetaDataMgr();
  }
  void TearDown() override { ResetMetaDataMgr(); }
};

}  // namespace zv::test
