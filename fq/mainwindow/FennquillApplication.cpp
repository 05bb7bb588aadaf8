/*
 * Every event passes through notify, so catching there logs whatever a handler throws (AbortError
 * silently) and returns false as if the event went unhandled.
 */
#include "FennquillApplication.h"

#include "ErrorLog.h"
#include "WindowIcon.h"

namespace fq {

FennquillApplication::FennquillApplication(int& argc, char** argv) : QApplication(argc, argv) {
    setApplicationName(QStringLiteral("Fennquill"));
    setWindowIcon(ApplicationWindowIcon());
}

bool FennquillApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& error) {
        ReportError(error);
    } catch (...) {
        ReportError(std::string("Unknown error"));
    }
    return false;
}

}  // namespace fq
