#pragma once
// What the desktop shows of a marked folder besides its desktop.ini.
#include <string>

namespace fq::test {

// Empty when the folder shows the status picture iconIndex to the desktop
// ("<none>": nothing of ours, for a folder no task holds); else what it
// shows instead, for the test's report.
std::string DesktopPictureMismatch(const std::string& folder, const std::string& iconIndex);

}  // namespace fq::test
