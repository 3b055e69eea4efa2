// The single-instance socket: $XDG_RUNTIME_DIR/tarvo-instance, or a name for the user in the temporary
// folder without a runtime directory.
#include <unistd.h>

#include <QDir>
#include <QProcessEnvironment>

#include "platform/SingleInstance.h"

namespace tarvo::platform {

QString SingleInstance::DefaultName() {
  QString runtime = QProcessEnvironment::systemEnvironment().value("XDG_RUNTIME_DIR");
  if (!runtime.isEmpty()) return QDir(runtime).absoluteFilePath("tarvo-instance");
  return QString("tarvo-%1").arg(::getuid());
}

}  // namespace tarvo::platform
