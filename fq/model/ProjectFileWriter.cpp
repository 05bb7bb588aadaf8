// TSFProjectManager::Save: the whole model into the project file.
//
// The document is indented by two blanks per level with CR LF line ends and
// has no XML declaration; an element without children is closed in its start
// tag ("<Files />"). In attribute values '&', '<' and '"' are written as
// entities and every character below 32 as a two-digit character reference
// ("&#13;&#10;" for a line break), so multi-line descriptions read back as
// they were; a value ends at a NUL character. Every other byte, valid UTF-8
// or not, is written as it is. This is the form pugixml writes; the text is
// made directly, without a document in memory.
#include <string>
#include <string_view>
#include <vector>

#include "DateTime.h"
#include "fileio.h"
#include "uProject.h"

namespace fq {
namespace {

// The document's text, handed to the file in large pieces.
class PlanText {
public:
    explicit PlanText(platform::AtomicFileWriter& file) : file_(file) { text_.reserve(kPiece + kPiece / 4); }

    void Open(std::string_view name) {
        Indent();
        text_ += '<';
        text_ += name;
        ++depth_;
    }

    void Attribute(std::string_view name, const std::string& value) { Attribute(name, value.c_str()); }
    void Attribute(std::string_view name, const Identifier& value) { Attribute(name, value.c_str()); }
    void Attribute(std::string_view name, const SharedText& value) { Attribute(name, value.c_str()); }
    void Attribute(std::string_view name, const char* value) {
        text_ += ' ';
        text_ += name;
        text_ += "=\"";
        Escaped(value);
        text_ += '"';
    }

    void Attribute(std::string_view name, int value) { Attribute(name, std::to_string(value)); }

    // Ends the start tag of an element that has children.
    void StartChildren() { text_ += ">\r\n"; }

    // Closes the element opened last: in its start tag when it has no children.
    void Close(std::string_view name, bool hadChildren) {
        --depth_;
        if (!hadChildren) {
            text_ += " />\r\n";
        } else {
            Indent();
            text_ += "</";
            text_ += name;
            text_ += ">\r\n";
        }
        if (text_.size() >= kPiece) Flush();
    }

    void Flush() {
        file_.Write(text_.data(), text_.size());
        text_.clear();
    }

private:
    static constexpr std::size_t kPiece = 1 << 20;

    void Indent() { text_.append(2 * static_cast<std::size_t>(depth_), ' '); }

    void Escaped(const char* value) {
        for (const char* run = value;;) {
            const char* special = run;
            while (!IsSpecial(*special)) ++special;
            text_.append(run, static_cast<std::size_t>(special - run));
            const char c = *special;
            if (c == '\0') return;
            if (c == '&') {
                text_ += "&amp;";
            } else if (c == '<') {
                text_ += "&lt;";
            } else if (c == '"') {
                text_ += "&quot;";
            } else {
                const char reference[] = {'&', '#', static_cast<char>('0' + c / 10), static_cast<char>('0' + c % 10), ';'};
                text_.append(reference, sizeof reference);
            }
            run = special + 1;
        }
    }

    static bool IsSpecial(char c) { return static_cast<unsigned char>(c) < 32 || c == '&' || c == '<' || c == '"'; }

    platform::AtomicFileWriter& file_;
    std::string text_;
    int depth_ = 0;
};

// An element with one child element per item (writeItem(i) writes the
// i-th), closed in its start tag when there are none.
template <class WriteItem>
void WriteList(PlanText& text, std::string_view name, int count, WriteItem writeItem) {
    text.Open(name);
    if (count > 0) text.StartChildren();
    for (int i = 0; i < count; ++i) writeItem(i);
    text.Close(name, count > 0);
}

void WriteFiles(PlanText& text, const std::vector<SharedText>& files) {
    WriteList(text, "Files", static_cast<int>(files.size()), [&](int i) {
        text.Open("File");
        text.Attribute("FileName", files[static_cast<std::size_t>(i)]);
        text.Close("File", false);
    });
}

void WriteFolder(PlanText& text, const TSFFolder& folder) {
    text.Open("Folder");
    text.Attribute("ID", folder.ID);
    text.Attribute("Name", folder.Name);
    text.Attribute("Path", folder.Path);
    text.Attribute("TaskID", folder.TaskID);
    text.Attribute("ParentID", folder.ParentID);
    text.StartChildren();
    WriteFiles(text, folder.Files);
    text.Close("Folder", true);
}

void WriteTask(PlanText& text, const TSFTask& task) {
    text.Open("Task");
    text.Attribute("ID", task.ID);
    text.Attribute("TaskName", task.TaskName);
    text.Attribute("ProjectID", task.ProjectID);
    text.Attribute("Priority", task.Priority);
    text.Attribute("Progress", task.Progress);
    text.Attribute("StartDate", DateTimeToText(task.StartDate));
    text.Attribute("EndDate", DateTimeToText(task.EndDate));
    // Only a task with a reminder has the attribute: a plan without any
    // keeps the bytes it always had.
    if (task.Reminder != 0) text.Attribute("Reminder", DateTimeToText(task.Reminder));
    text.Attribute("Description", task.Description);
    text.Attribute("AssignedTo", -1);
    text.Attribute("ParentID", task.ParentID);
    // Only for a repeating task: the file of a plan without one stays as it was.
    if (!task.Recurrence.empty()) {
        text.Attribute("Recurrence", task.Recurrence);
        if (task.RecurrenceCatchUp) text.Attribute("RecurrenceCatchUp", 1);
    }
    text.StartChildren();
    WriteList(text, "Folders", task.Folders.Count(), [&](int i) { WriteFolder(text, task.Folders.Items(i)); });
    WriteFiles(text, task.Files);
    text.Close("Task", true);
}

void WriteProject(PlanText& text, const TSFProject& project) {
    text.Open("Project");
    text.Attribute("ID", project.ID);
    text.Attribute("ProjectName", project.ProjectName);
    text.Attribute("Priority", project.Priority);
    text.Attribute("StartDate", DateTimeToText(project.StartDate));
    text.Attribute("EndDate", DateTimeToText(project.ProjectEndDate()));
    text.Attribute("Description", project.Description);
    text.StartChildren();
    WriteList(text, "Tasks", project.Tasks.Count(), [&](int i) { WriteTask(text, project.Tasks.Items(i)); });
    text.Close("Project", true);
}

}  // namespace

void TSFProjectManager::Save() {
    platform::AtomicFileWriter file(FileName, platform::Links::Follow);
    PlanText text(file);
    WriteList(text, "Projects", Projects.Count(), [&](int i) { WriteProject(text, Projects.Items(i)); });
    text.Flush();
    file.Commit();
}

}  // namespace fq
