/*
 * Keeps, for each task identifier, the reminder time that was last shown, rounded to whole
 * seconds, and moves that map to and from a text file. Holds and Add compare and store the rounded
 * times, and KeepOnlyThoseOf prunes the map against a plan. Text and FromText give the line
 * format. The two free functions read and write the file, and they turn file errors into a problem
 * text instead of raising them.
 */
#include "ShownReminders.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string_view>

#include "fileio.h"

namespace fq {
namespace {

// Far more than a plan's reminders take; a larger file is not the program's.
constexpr std::size_t kLargestFile = 4 << 20;

// To the second, as the project file keeps times.
std::int64_t SecondsOf(TDateTime time) { return std::llround(time * 86400.0); }

// True only when the whole text is a decimal integer that fits in int64. Because from_chars must
// stop exactly at the end without error, "12x", an empty text and "+5" all fail.
bool ReadsAsSeconds(std::string_view text, std::int64_t& seconds) {
    const char* end = text.data() + text.size();
    const auto [at, error] = std::from_chars(text.data(), end, seconds);
    return error == std::errc() && at == end;
}

}  // namespace

bool ShownReminders::Holds(const std::string& taskId, TDateTime reminder) const {
    const auto found = seconds_.find(taskId);
    // Compares rounded seconds. A reminder of 0.5 days (43200 s) therefore matches one stored from
    // 0.500001 days, which also rounds to 43200.
    return found != seconds_.end() && found->second == SecondsOf(reminder);
}

void ShownReminders::Add(const std::string& taskId, TDateTime reminder) { seconds_[taskId] = SecondsOf(reminder); }

void ShownReminders::KeepOnlyThoseOf(const TSFProjectCollection& plan) {
    std::map<std::string, std::int64_t> kept;
    for (int p = 0; p < plan.Count(); ++p) {
        const TSFTaskCollection& tasks = plan.Items(p).Tasks;
        for (int t = 0; t < tasks.Count(); ++t) {
            const TSFTask& task = tasks.Items(t);
            // A reminder of 0 means none, so that task is dropped. A task whose reminder moved
            // fails Holds and is dropped as well.
            if (task.Reminder != 0 && Holds(task.ID, task.Reminder)) kept[task.ID] = SecondsOf(task.Reminder);
        }
    }
    seconds_ = std::move(kept);
}

std::string ShownReminders::Text() const {
    std::string text;
    for (const auto& [taskId, seconds] : seconds_) text += taskId + ' ' + std::to_string(seconds) + '\n';
    return text;
}

ShownReminders ShownReminders::FromText(std::string_view text) {
    ShownReminders shown;
    while (!text.empty()) {
        // On a last line with no '\n', find gives npos and min turns it into the rest of the text.
        // remove_prefix then drops the line together with its '\n', or everything when no '\n'
        // follows.
        const std::size_t lineEnd = std::min(text.find('\n'), text.size());
        const std::string_view line = text.substr(0, lineEnd);
        text.remove_prefix(std::min(lineEnd + 1, text.size()));
        // Splitting at the last blank lets an identifier that contains blanks still read: "a b
        // 120" gives "a b" and 120.
        const std::size_t blank = line.rfind(' ');
        std::int64_t seconds = 0;
        // A line with no blank, one whose last blank comes first (an empty identifier), or one
        // with an unreadable number is passed over. For a repeated identifier, the later line
        // wins.
        if (blank == std::string_view::npos || blank == 0 || !ReadsAsSeconds(line.substr(blank + 1), seconds)) continue;
        shown.seconds_[std::string(line.substr(0, blank))] = seconds;
    }
    return shown;
}

std::string ShownRemindersFileOf(const std::string& planFile) { return planFile + ".shown-reminders"; }

ShownRemindersReading ReadShownReminders(const std::string& file) {
    try {
        // Asks not to follow links and to take at most kLargestFile bytes. A missing file is
        // caught first and gives an empty reading with no problem text.
        const platform::FileBytes bytes = platform::ReadFileBytes(file, {platform::Links::NotFollowed, kLargestFile});
        return {ShownReminders::FromText(bytes.View()), std::nullopt};
    } catch (const platform::FileMissingError&) {
        return {};
    } catch (const platform::FileError& error) {
        return {{}, std::string(error.what())};
    }
}

std::optional<std::string> WriteShownReminders(const std::string& file, const ShownReminders& shown) {
    try {
        // Nothing is committed until Commit. An error raised before it is returned as text.
        platform::AtomicFileWriter writer(file, platform::Links::NotFollowed);
        const std::string text = shown.Text();
        writer.Write(text.data(), text.size());
        writer.Commit();
    } catch (const platform::FileError& error) {
        return std::string(error.what());
    }
    return std::nullopt;
}

}  // namespace fq
