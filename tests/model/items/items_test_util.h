#pragma once
// The record tests' metadata: reference and note field definitions and
// templates from a small system file in a fresh data root per case.

#include "model/meta/meta_data_mgr.h"
#include "model/meta/meta_test_util.h"

namespace zv::test {

class ItemsTest : public HomeTest {
 protected:
  void SetUp() override {
    Home.MakeDataRoot();
    WriteConfigFixture(u"FieldDefsSys.dat", "items/FieldDefsSys.xml");
    ResetMetaDataMgr();
  }
  void TearDown() override { ResetMetaDataMgr(); }
};

}  // namespace zv::test
