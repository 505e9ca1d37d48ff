#pragma once
// The formatted-reference tests' data root: word lists, field definitions and
// the small pinyin map, and references of the payload built from text.

#include "core/runtime/text.h"
#include "format/names/names_test_util.h"
#include "format/refs/fmt_reference.h"
#include "model/meta/meta_data_mgr.h"
#include "model/meta/meta_test_util.h"

namespace zv::test {

class RefsTest : public NamesTest {
 protected:
  void SetUp() override {
    NamesTest::SetUp();
    WriteConfigFixture(u"FieldDefsSys.dat", "items/FieldDefsSys.xml");
    ResetMetaDataMgr();
    WritePinyinMap(kSmallPinyinMap);
  }
  void TearDown() override {
    ResetMetaDataMgr();
    NamesTest::TearDown();
  }
};

// One "Item" of the payload with the given author, details and extras (inner XML).
inline WString PayloadItem(int ID, WStringView Author, WStringView Details, WStringView Extra) {
  return u"<Item><ID>" + IntToStr(ID) + u"</ID><UID>{0123ABCD-4567-89AB-CDEF-0123456789A" + IntToStr(ID % 10) +
         u"}</UID><Title>T</Title><Template>Journal</Template><Star>0</Star><Tag>0</Tag><Author>" + WString(Author) +
         u"</Author><Year>2020</Year><Details>" + WString(Details) + u"</Details><Extra>" + WString(Extra) +
         u"</Extra></Item>";
}

inline WString Payload(WStringView Items) { return u"<References>" + WString(Items) + u"</References>"; }

}  // namespace zv::test
