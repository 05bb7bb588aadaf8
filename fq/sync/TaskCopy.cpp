#include "TaskCopy.h"

namespace fq::sync {

void CopyTaskInto(const TSFTask& from, TSFTask& into) {
    into.TaskName = from.TaskName;
    into.Progress = from.Progress;
    into.ProjectID = from.ProjectID;
    into.ID = from.ID;
    into.Priority = from.Priority;
    into.StartDate = from.StartDate;
    into.EndDate = from.EndDate;
    into.Description = from.Description;
    into.ParentID = from.ParentID;
    into.Files = from.Files;
    into.Recurrence = from.Recurrence;
    into.RecurrenceCatchUp = from.RecurrenceCatchUp;
    into.Folders.Clear();
    for (int i = 0; i < from.Folders.Count(); ++i) {
        const TSFFolder& folder = from.Folders.Items(i);
        TSFFolder& copy = into.Folders.Add();
        copy.Name = folder.Name;
        copy.Path = folder.Path;
        copy.Files = folder.Files;
        copy.ParentID = folder.ParentID;
        copy.ID = folder.ID;
        copy.TaskID = folder.TaskID;
    }
}

TSFTask CopyOfTask(const TSFTask& task) {
    TSFTask copy;
    CopyTaskInto(task, copy);
    return copy;
}

}  // namespace fq::sync
