#pragma once
// Errors of the configuration files.

#include "core/runtime/exceptions.h"

namespace zv {

// A configuration name that would leave its folder.
class EConfigName : public EKV {
 public:
  using EKV::EKV;
};

}  // namespace zv
