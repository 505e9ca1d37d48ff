#pragma once
// IProgress: where a long formatting run reports how far it got; the document
// registry shows it through the dialog service.

#include <cstdint>

namespace zv {

class IProgress {
 public:
  virtual ~IProgress() = default;
  virtual void Close() = 0;
  // Current of Total steps are done.
  virtual void Update(int32_t Total, int32_t Current) = 0;
};

}  // namespace zv
