// The single-instance pipe. Pipe names are seen by the whole machine, so the name holds the log-on
// session and the user: two people signed in at once each get their own copy.
#include <windows.h>

#include <QProcessEnvironment>

#include "platform/SingleInstance.h"

namespace tarvo::platform {

QString SingleInstance::DefaultName() {
  DWORD session = 0;
  ::ProcessIdToSessionId(::GetCurrentProcessId(), &session);
  QString user = QProcessEnvironment::systemEnvironment().value("USERNAME");
  return QString("tarvo-instance-%1-%2").arg(session).arg(user);
}

}  // namespace tarvo::platform
