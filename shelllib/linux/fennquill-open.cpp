// fennquill-open FOLDER: what a file manager without an extension of ours
// runs for "Task Properties" on the selected items. Starts the main program
// with the task the folder is marked with; otherwise the user is told why in
// a desktop notification, and the exit code says why (see OpenTask.h).
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "DesktopNotification.h"
#include "OpenTask.h"

int main(int argc, char** argv) {
    if (argc == 2 && std::strcmp(argv[1], "--help") == 0) {
        std::puts("Usage: fennquill-open FOLDER\nOpens the task a marked folder belongs to in Fennquill.");
        return 0;
    }
    const std::vector<std::string> items(argv + 1, argv + argc);
    return static_cast<int>(fennquill::ChooseTaskProperties(items, fennquill::StartDetached, fennquill::NotifyTaskProperties));
}
