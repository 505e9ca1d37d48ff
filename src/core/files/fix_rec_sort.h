#pragma once
// External sort of a file of fixed-length records: sorted runs go to a
// temporary file beside the output, then a merge of the runs writes the output.

#include "core/runtime/wstring.h"

#include <cstdint>
#include <functional>

namespace zv {

class TFixRecSort {
 public:
  // Compares two records; negative, 0 or positive.
  using TCompare = std::function<int(void* P1, void* P2)>;

  explicit TFixRecSort(int32_t RecLen);

  // Runs are sorted stably (equal records keep their input order) when true.
  bool Stable() const { return fStable; }
  void SetStable(bool Value) { fStable = Value; }

  // Sorts the records of InFile into OutFile, which may be InFile itself. Raises
  // EKV "File can`t be divided through N" when the input size is not a multiple
  // of the record length. The output is replaced whole once it is complete
  // (core/files/replacing_file.h), so any failure leaves it untouched; the
  // temporary file of the runs is always removed.
  void Start(const WString& InFile, const WString& OutFile, const TCompare& Compare);

 private:
  int32_t FRecordLen;
  bool fStable = false;
};

}  // namespace zv
