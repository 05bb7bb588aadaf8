/*
 * Copies a project or a task from the plan copy into a TreeNodeData, turning its UTF-8 strings
 * into QStrings. Fields the node's kind does not use keep their defaults.
 */
#include "TreeNodeData.h"

namespace fq {

namespace {

// The view's size is passed along, so the text needs no closing null character.
QString Text(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

}  // namespace

TreeNodeData ProjectNodeData(const ProjectCopy& project) {
    TreeNodeData data;
    data.ID = Text(project.ID);
    // The parent "0" marks a project as a top node of the tree; Priority keeps its default of -1.
    data.ParentID = QStringLiteral("0");
    data.Name = Text(project.Name);
    data.IsProject = true;
    data.StartDate = project.StartDate;
    data.EndDate = project.EndDate;
    return data;
}

TreeNodeData TaskNodeData(const TaskCopy& task, const QString& parentId) {
    TreeNodeData data;
    data.ID = Text(task.ID);
    // The parent identifier is whatever the caller passes; it is not read from the task.
    data.ParentID = parentId;
    data.Name = Text(task.Name);
    data.IsTask = true;
    data.Progress = task.Progress;
    data.Priority = task.Priority;
    data.Description = Text(task.Description);
    data.StartDate = task.StartDate;
    data.EndDate = task.EndDate;
    data.Repeats = task.Repeats;
    return data;
}

}  // namespace fq
