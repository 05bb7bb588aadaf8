#pragma once
// The profile functions of profile.h for ini files of the Linux desktop's
// own programs, such as KDE's .directory: read and changed by the same rules,
// but the lines they add end as the caller says while the file has no line
// end of its own (profile.h's calls end them with desktop.ini's CR LF). Only
// Linux has such files; on Windows the system's profile functions write CR LF.
#include <string>

#include "inidocument.h"
#include "lineend.h"
#include "profile.h"

namespace platform {

ProfileResult WriteProfileValue(const std::string& file, const std::string& section, const std::string& key,
                                const std::string& value, LineEnd newLines);

ProfileResult WriteProfileValues(const std::string& file, const std::string& section, const ProfileEntries& entries,
                                 LineEnd newLines);

// The same for a caller that has just read the file by the same rules
// (IniDocument::Load, or FromBytes of its bytes, with newLines) and looked at
// it: document is what it read, and the file is not read again.
ProfileResult WriteProfileValues(const std::string& file, IniDocument document, const std::string& section,
                                 const ProfileEntries& entries, LineEnd newLines);

}  // namespace platform
