#pragma once
// The folder marker's format: where it lies (a folder's desktop.ini), the
// section and keys marking writes, and the reading of a marker that the
// file manager's "Task Properties", the main program's search for a moved
// folder and its folder list share.
#include <optional>
#include <string>

namespace fennquill {

inline constexpr char kMarkerFileName[] = "desktop.ini";
// The section's odd capitals are the file format's own: Explorer reads it so.
inline constexpr char kMarkerSection[] = ".ShellCLassInfo";
// The keys marking writes, in the order it writes them.
inline constexpr char kIconFileKey[] = "IconFile";
inline constexpr char kIconIndexKey[] = "IconIndex";
inline constexpr char kTaskIdKey[] = "TaskId";
// IconFile names this file in the program's folder.
inline constexpr char kIconLibraryName[] = "res.icl";

// The marker file of a folder: the folder directly followed by the
// separator and kMarkerFileName.
std::string MarkerFileOf(const std::string& folder);

// The rest of this file reads desktop.ini as every profile file is read
// (profile.h): never through a link, never a FIFO or device, never more than
// the profile size limit.

// TaskId of the marker section in the folder's desktop.ini; empty when the
// path is no existing folder, or has no desktop.ini, or no TaskId there.
std::string MarkedTaskId(const std::string& folder);

// The status icon the folder's marker shows: IconIndex, when IconFile names
// the icon library and IconIndex is one of the status icons; nothing else.
std::optional<int> MarkedIconIndex(const std::string& folder);

}  // namespace fennquill
