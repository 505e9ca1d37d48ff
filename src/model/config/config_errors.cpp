/*
 * Turns each failure of a configuration file into one thrown EKVConfigFile, with ConfigFileError
 * as the single throw point, so one handler for that type catches load, content, save and upgrade
 * failures alike.
 */
#include "model/config/config_errors.h"

#include "core/runtime/format.h"

namespace zv {

void ConfigFileError(const WString& AMsg) { throw EKVConfigFile(AMsg); }

void ConfigFileLoadError(const WString& AFileName) {
  ConfigFileError(Format(u"Load config file \"%s\" error", {AFileName}));
}

void ConfigFileLoadXMLError() { ConfigFileError(u"Load config file content error"); }

void ConfigFileSaveError(const WString& AFileName) {
  ConfigFileError(Format(u"Save config file \"%s\" error", {AFileName}));
}

void ConfigFileUpgradeError(const WString& ACaption) {
  ConfigFileError(Format(
      u"Your config file \"%s\" is in an older format and can not be upgraded automatically, please contact us",
      {ACaption}));
}

}  // namespace zv
