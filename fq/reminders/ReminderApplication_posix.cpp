#include "ReminderApplication.h"

namespace fq {

std::unique_ptr<QCoreApplication> MakeReminderApplication(int& argc, char** argv) {
    // A windowless application is enough here; no widgets are created.
    return std::make_unique<QCoreApplication>(argc, argv);
}

}  // namespace fq
