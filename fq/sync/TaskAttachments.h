#pragma once
// The folders and files attached to a task, as properties of Fennquill's own
// in its to-do, in the task's order:
//
//   X-FENNQUILL-FOLDER;X-FENNQUILL-ID=<id>;X-FENNQUILL-NAME=<name>
//     [;X-FENNQUILL-PARENT=<parent id>]:<path>
//   X-FENNQUILL-FOLDER-FILE;X-FENNQUILL-FOLDER-ID=<folder id>:<path>
//   X-FENNQUILL-FILE:<path>
//
// each folder followed by its own files, then the task's files. Names and
// paths are written as OwnText.h says, so that every character comes back.
#include <libical/ical.h>

#include <string>
#include <vector>

#include "TodoResult.h"
#include "uProject.h"

namespace fq::sync {

inline constexpr const char* kFolderProperty = "X-FENNQUILL-FOLDER";
inline constexpr const char* kFolderFileProperty = "X-FENNQUILL-FOLDER-FILE";
inline constexpr const char* kFileProperty = "X-FENNQUILL-FILE";

struct FolderAttachment {
    std::string id;
    std::string name;
    std::string path;
    std::string parentId;
    std::vector<std::string> files;
    friend bool operator==(const FolderAttachment&, const FolderAttachment&) = default;
};

struct Attachments {
    std::vector<FolderAttachment> folders;
    std::vector<std::string> files;
    friend bool operator==(const Attachments&, const Attachments&) = default;
};

Attachments AttachmentsOfTask(const TSFTask& task);
// Gives the folders the task's ID as theirs.
void AttachToTask(const Attachments& attachments, TSFTask& task);

// The content lines of the attachments, as libical writes them.
std::string AttachmentLines(const Attachments& attachments);

// The attachments the to-do's properties name. A folder without an
// identifier, or one not of the plan's form, and a folder's file whose
// folder is not there, are errors.
TodoResult<Attachments> ReadAttachments(icalcomponent* todo);

}  // namespace fq::sync
