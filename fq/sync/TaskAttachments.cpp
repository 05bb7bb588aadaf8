/*
 * Converts a task's folders and files to and from the to-do's own X-properties. AttachmentsOfTask
 * and AttachToTask move them between the model's TSFTask and the plain Attachments value,
 * AttachmentLines writes that value as content lines, and ReadAttachments rebuilds it from a
 * parsed to-do. Every identifier, name and path is passed through EncodeOwnText on the way out and
 * DecodeOwnText on the way in. Reading takes two passes over the X-properties, so that each folder
 * exists before its files are attached to it by identifier.
 */
#include "TaskAttachments.h"

#include <algorithm>
#include <optional>

#include "IcalOwnership.h"
#include "Identifiers.h"
#include "OwnText.h"

namespace fq::sync {
namespace {

// Parameter names of the folder and folder-file lines; the writers and the readers below share
// these constants, so a change to one side reaches the other.
constexpr const char* kIdParameter = "X-FENNQUILL-ID";
constexpr const char* kNameParameter = "X-FENNQUILL-NAME";
constexpr const char* kParentParameter = "X-FENNQUILL-PARENT";
constexpr const char* kFolderIdParameter = "X-FENNQUILL-FOLDER-ID";

// A property with no value reads as an empty text rather than as an error.
std::string ValueOf(icalproperty* property) {
    const char* value = icalproperty_get_x(property);
    return DecodeOwnText(value != nullptr ? value : "");
}

// The identifier and name are always written, the parent only when the folder has one, so a
// top-level folder reads back with an empty parentId.
std::string FolderLine(const FolderAttachment& folder) {
    OwnedProperty property = NewXProperty(kFolderProperty, EncodeOwnText(folder.path));
    AddXParameter(property.get(), kIdParameter, EncodeOwnText(folder.id));
    AddXParameter(property.get(), kNameParameter, EncodeOwnText(folder.name));
    if (!folder.parentId.empty()) AddXParameter(property.get(), kParentParameter, EncodeOwnText(folder.parentId));
    return LineOf(property);
}

// The file names its folder only by identifier, which AddFolderFile later matches against the
// folders already read.
std::string FolderFileLine(const std::string& folderId, const std::string& path) {
    OwnedProperty property = NewXProperty(kFolderFileProperty, EncodeOwnText(path));
    AddXParameter(property.get(), kFolderIdParameter, EncodeOwnText(folderId));
    return LineOf(property);
}

std::string FileLine(const std::string& path) { return LineOf(NewXProperty(kFileProperty, EncodeOwnText(path))); }

// An absent parameter reads as empty, so a folder line without an identifier reaches ReadFolder's
// identifier check as an empty text and is turned away there.
std::string ParameterText(icalproperty* property, const char* name) {
    const char* value = XParameter(property, name);
    return value != nullptr ? DecodeOwnText(value) : std::string();
}

// The identifier is checked before anything else because folder files are matched to it; the error
// quotes at most 64 characters of it. Name, parent and path are taken as they stand.
TodoResult<FolderAttachment> ReadFolder(icalproperty* property) {
    FolderAttachment folder;
    folder.id = ParameterText(property, kIdParameter);
    if (!IsPlanIdentifier(folder.id))
        return TodoError{TodoFault::NotAnIdentifier,
                         "the to-do names a folder whose identifier \"" + folder.id.substr(0, 64) +
                             "\" is not one of the plan's"};
    folder.name = ParameterText(property, kNameParameter);
    folder.parentId = ParameterText(property, kParentParameter);
    folder.path = ValueOf(property);
    return folder;
}

// Matching is by exact identifier; where two folders share one, the file goes to the first. A file
// whose folder was not read is an error rather than being dropped.
std::optional<TodoError> AddFolderFile(icalproperty* property, std::vector<FolderAttachment>& folders) {
    const std::string id = ParameterText(property, kFolderIdParameter);
    const auto folder = std::find_if(folders.begin(), folders.end(), [&](const auto& f) { return f.id == id; });
    if (folder == folders.end())
        return TodoError{TodoFault::NotAnIdentifier,
                         "the to-do names a file of the folder \"" + id.substr(0, 64) + "\", which it does not name"};
    folder->files.push_back(ValueOf(property));
    return std::nullopt;
}

}  // namespace

// Folders with their files, then the task's own files, keep the task's order, which is the order
// AttachmentLines writes them in.
Attachments AttachmentsOfTask(const TSFTask& task) {
    Attachments attachments;
    for (int i = 0; i < task.Folders.Count(); ++i) {
        const TSFFolder& folder = task.Folders.Items(i);
        attachments.folders.push_back(
            {folder.ID, folder.Name, folder.Path, folder.ParentID, {folder.Files.begin(), folder.Files.end()}});
    }
    attachments.files.assign(task.Files.begin(), task.Files.end());
    return attachments;
}

// The task's folders are cleared first, so afterwards it holds only the given ones. Each folder
// takes the task's current ID, so the ID must be set before this call.
void AttachToTask(const Attachments& attachments, TSFTask& task) {
    task.Folders.Clear();
    for (const FolderAttachment& attachment : attachments.folders) {
        TSFFolder& folder = task.Folders.Add();
        folder.ID = attachment.id;
        folder.Name = attachment.name;
        folder.Path = attachment.path;
        folder.ParentID = attachment.parentId;
        folder.Files.assign(attachment.files.begin(), attachment.files.end());
        folder.TaskID = task.ID;
    }
    task.Files.assign(attachments.files.begin(), attachments.files.end());
}

// Each folder's line is followed at once by its own files' lines, and the task's files come last;
// empty attachments give an empty text.
std::string AttachmentLines(const Attachments& attachments) {
    std::string lines;
    for (const FolderAttachment& folder : attachments.folders) {
        lines += FolderLine(folder);
        for (const std::string& file : folder.files) lines += FolderFileLine(folder.id, file);
    }
    for (const std::string& file : attachments.files) lines += FileLine(file);
    return lines;
}

// The first faulty folder or folder file ends the read with its error, and no partial result is
// returned.
TodoResult<Attachments> ReadAttachments(icalcomponent* todo) {
    Attachments attachments;
    // The folders first, then their files: a server may order properties
    // by name.
    for (icalproperty* property = icalcomponent_get_first_property(todo, ICAL_X_PROPERTY); property;
         property = icalcomponent_get_next_property(todo, ICAL_X_PROPERTY)) {
        if (IsXNamed(property, kFolderProperty)) {
            TodoResult<FolderAttachment> folder = ReadFolder(property);
            if (!folder.Ok()) return folder.Error();
            attachments.folders.push_back(std::move(folder.Value()));
        } else if (IsXNamed(property, kFileProperty)) {
            // The task's own files keep the order their lines stand in.
            attachments.files.push_back(ValueOf(property));
        }
    }
    // Second pass: each folder file joins the folder its parameter names, wherever its line stands
    // relative to that folder's line.
    for (icalproperty* property = icalcomponent_get_first_property(todo, ICAL_X_PROPERTY); property;
         property = icalcomponent_get_next_property(todo, ICAL_X_PROPERTY)) {
        if (!IsXNamed(property, kFolderFileProperty)) continue;
        if (std::optional<TodoError> error = AddFolderFile(property, attachments.folders)) return *error;
    }
    return attachments;
}

}  // namespace fq::sync
