/*
 * Holds one flat list of Items, each a TFolderRecord with its icon and tip, built whole by a
 * FillList and swapped in by Replace inside a model reset so attached views reload. A task gives
 * its folders first, each checked on disk, then its files; a project gives one row per task.
 * Record, data and flags read items_ by row, and MissingFolderPaths reports what the last fill
 * found missing.
 */
#include "FolderListModel.h"

#include "ImageList2.h"
#include "ShellIcons.h"
#include "fileattributes.h"
#include "folders.h"

namespace fq {

void FolderListModel::FillList(const TSFTask& task) {
    std::vector<Item> items;
    for (int i = 0; i < task.Folders.Count(); ++i) {
        const TSFFolder& folder = task.Folders.Items(i);
        // Folders are checked only here; one that appears or vanishes later keeps this state until
        // the list is filled again.
        items.push_back(PathItem({folder.ID, folder.Path, folder.Name, false, true, false},
                                 !platform::IsExistingDirectory(folder.Path)));
    }
    for (const SharedText& file : task.Files)
        items.push_back(PathItem({"-1", file, FileCaption(file), true, false, false}, false));
    Replace(std::move(items));
}

// A file that is missing keeps the empty icon of the shell; it is never
// looked for, having no marker.
FolderListModel::Item FolderListModel::PathItem(TFolderRecord record, bool missing) {
    const QString path = QString::fromStdString(record.Path);
    if (!missing) return {std::move(record), ShellIcon(path), path};
    return {std::move(record), ImageList2(kMissingItemImage), QStringLiteral("Folder not found: ") + path, true};
}

std::vector<std::string> FolderListModel::MissingFolderPaths() const {
    std::vector<std::string> paths;
    for (const Item& item : items_)
        if (item.missing) paths.push_back(item.record.Path);
    return paths;
}

// Every task of the project at every depth, each with the icon of the
// program's own folder.
void FolderListModel::FillList(const TSFProject& project) {
    const QIcon taskIcon = ShellIcon(QString::fromStdString(platform::ProgramDirectory()));
    std::vector<Item> items;
    items.reserve(static_cast<std::size_t>(project.Tasks.Count()));
    for (int i = 0; i < project.Tasks.Count(); ++i) {
        const TSFTask& task = project.Tasks.Items(i);
        const QString name = QString::fromStdString(task.TaskName);
        // A task's Path holds its name, as TFolderRecord has it for tasks; every row shares the
        // one icon fetched above.
        items.push_back({{task.ID, task.TaskName, task.TaskName, false, false, true}, taskIcon, name});
    }
    Replace(std::move(items));
}

void FolderListModel::Clear() { Replace({}); }

void FolderListModel::Replace(std::vector<Item> items) {
    beginResetModel();
    items_ = std::move(items);
    endResetModel();
}

const TFolderRecord* FolderListModel::Record(int row) const {
    // Rows out of range, including -1 from an invalid index, give nullptr rather than reading past
    // items_.
    return row >= 0 && row < static_cast<int>(items_.size()) ? &items_[static_cast<std::size_t>(row)].record : nullptr;
}

int FolderListModel::rowCount(const QModelIndex& parent) const {
    // A flat list has no children: any valid parent has zero rows.
    return parent.isValid() ? 0 : static_cast<int>(items_.size());
}

QVariant FolderListModel::data(const QModelIndex& index, int role) const {
    const TFolderRecord* record = Record(index.row());
    if (!index.isValid() || record == nullptr) return {};
    if (role == Qt::DisplayRole) return QString::fromStdString(record->Name);
    if (role == Qt::DecorationRole) return items_[static_cast<std::size_t>(index.row())].icon;
    if (role == Qt::ToolTipRole) return items_[static_cast<std::size_t>(index.row())].tip;
    return {};
}

// Captions are never edited.
Qt::ItemFlags FolderListModel::flags(const QModelIndex& index) const {
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

}  // namespace fq
