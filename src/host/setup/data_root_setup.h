#pragma once
// The set-up of the data root ($HOME/ZorvikWpsAddin/) from the shipped sources:
// a fresh root gets every shipped file and, unless ZV_CIPHER_KEY is set, a new
// random key in "cipher.key"; an existing root only gets the files it lacks.

#include "core/runtime/exceptions.h"
#include "core/runtime/wstring.h"

namespace zv {

// The message names the file that could not be read or laid out, or the
// setting that is missing; it never holds the key.
class EDataRootSetupError : public EKV {
 public:
  using EKV::EKV;
};

// The shipped sources beside the executable: the first of "<D>/data/" and
// "<D>/share/ZorvikWpsAddinHost/data/" holding "Config/FieldDefsSys.dat", D
// being the executable's folder and then each folder above it (a build puts
// them in build/<kind>/data/, an install under share/). Raises
// EDataRootSetupError when there are none.
WString ShippedDataDir();

// Lays out the data root from ShippedDataDir(). Nothing that exists is
// overwritten. A fresh root (absent or empty) without ZV_CIPHER_KEY gets its
// key before anything is enciphered; an existing root needs a configured key.
// Raises EDataRootSetupError; files laid out before a failure stay, so the
// next set-up adds only what is still missing.
void SetupDataRoot();
// The same from the sources in ShippedDir (ending in "/").
void SetupDataRoot(const WString& ShippedDir);

}  // namespace zv
