#pragma once
// Where a folder's marker lies and which task it names: the reading that
// the file manager's "Task Properties" and the main program's search for a
// moved folder share.
#include <string>

namespace fennquill {

inline constexpr char kMarkerSection[] = ".ShellCLassInfo";
inline constexpr char kMarkerFileName[] = "desktop.ini";

// The marker file of a folder: the folder directly followed by the
// separator and kMarkerFileName.
std::string MarkerFileOf(const std::string& folder);

// TaskId of ".ShellCLassInfo" in the folder's desktop.ini; empty when the
// path is no existing folder, or has no desktop.ini, or no TaskId there.
// desktop.ini is read as every profile file is (profile.h): never through a
// link, never a FIFO or device, never more than the profile size limit.
std::string MarkedTaskId(const std::string& folder);

}  // namespace fennquill
