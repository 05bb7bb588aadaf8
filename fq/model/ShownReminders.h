#pragma once
// Which reminders were shown already, kept in a small file beside the plan
// ("Fennquill.xml.shown-reminders"), so that a reminder is shown once
// whichever program shows it and however often they start. The plan itself
// is not touched by showing: a task keeps its reminder time.
//
// The file is one line per reminder: the task's identifier, a blank, and
// the reminder time in whole seconds since 1899-12-30. It is the program's
// own but lies in the user's folder: a line that does not read is passed
// over, and a file that is not a small regular file is not read at all.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "uProject.h"

namespace fq {

class ShownReminders {
public:
    bool Holds(const std::string& taskId, TDateTime reminder) const;
    void Add(const std::string& taskId, TDateTime reminder);
    // Forgets every reminder the plan no longer holds (the task is gone or
    // its reminder moved), so the file keeps to the plan's size.
    void KeepOnlyThoseOf(const TSFProjectCollection& plan);

    std::string Text() const;
    static ShownReminders FromText(std::string_view text);

private:
    std::map<std::string, std::int64_t> seconds_;
};

// The state file of the plan file.
std::string ShownRemindersFileOf(const std::string& planFile);

struct ShownRemindersReading {
    ShownReminders shown;
    // Why the file could not be read (it is then taken as empty).
    std::optional<std::string> problem;
};

// A missing file is no problem: nothing was shown.
ShownRemindersReading ReadShownReminders(const std::string& file);
// Replaces the file in one step; the cause when it could not be written.
std::optional<std::string> WriteShownReminders(const std::string& file, const ShownReminders& shown);

}  // namespace fq
