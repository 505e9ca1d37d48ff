#pragma once
// What the benchmarks that format through a document share: an application
// without live formatting, and a home set up for formatting a document with a
// thesis style (field definitions, the protocol object, a fake reference manager).

#include "core/protocol/net_mode.h"
#include "document/documents/base_application.h"
#include "document/fake_services.h"
#include "document/services/host_manager.h"
#include "model/config/cfg_file_info_matrix.h"
#include "model/meta/meta_data_mgr.h"
#include "thesis_formatting.h"

#include <cstdint>
#include <memory>

namespace zv::bench {

class TBenchApplication final : public TKVBaseApplication {
 public:
  bool GetLiveFormat() override { return false; }
  void Close() override {}
  void Update(int32_t, int32_t) override {}
};

// Saves the thesis style (numbered or author-date) as the system style StyleName.
struct TDocumentHome : TFormatHome {
  TDocumentHome(bool Numbered, const WString& StyleName) {
    KVStrToFile8(ConfigPath() + u"FieldDefsSys.dat", UTF8DecodeEx(ReadAll(ZV_DATA_DIR "/Config/FieldDefsSys.dat")),
                 true);
    ResetMetaDataMgr();
    ResetNetMode();
    SetNetMode(2);
    SetHostManager(std::make_shared<test::TFakeHostManager>());
    const TCfgFileInfoMatrix& Styles = CfgFileInfoMatrix(cftStyle);
    Styles.EnsurePathData();
    ThesisPassStyle(Numbered)->SaveToFile(Styles.FileNameSys(StyleName));
  }
  ~TDocumentHome() {
    SetHostManager(nullptr);
    ResetNetMode();
  }
  TDocumentHome(const TDocumentHome&) = delete;
  TDocumentHome& operator=(const TDocumentHome&) = delete;
};

}  // namespace zv::bench
