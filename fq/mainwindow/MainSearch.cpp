// The main window's search field above the tree, and the tree's sorting by
// a click on a column header.
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QTreeView>

#include "TaskTreeFilter.h"
#include "uMain.h"

namespace fq {

void TfrmMain::BuildSearchAndSort() {
    edtFind = new QLineEdit;
    edtFind->setObjectName(QStringLiteral("edtFind"));
    edtFind->setPlaceholderText(QStringLiteral("Find a task"));
    edtFind->setClearButtonEnabled(true);
    connect(edtFind, &QLineEdit::textChanged, this, &TfrmMain::SearchTree);
    // A fill while searching shows what is found, expanded, again.
    connect(TreeFilter, &QAbstractItemModel::modelReset, this, [this] {
        if (TreeFilter->IsSearching()) vtTree->expandAll();
    });

    QHeaderView* header = vtTree->header();
    header->setSectionsClickable(true);
    header->setSortIndicatorShown(true);
    header->setSortIndicator(-1, Qt::AscendingOrder);
    connect(header, &QHeaderView::sectionClicked, this, &TfrmMain::SortTreeByColumn);
}

void TfrmMain::SearchTree(const QString& text) {
    const bool wasSearching = TreeFilter->IsSearching();
    if (!wasSearching && text.trimmed().isEmpty()) return;
    if (!wasSearching) RememberTreeState();
    const TreeNodeData* selected = SelectedNode();
    const QString selectedId = selected != nullptr ? selected->ID : QString();
    TreeFilter->SetSearchText(text);
    // The view moves the selection of a row hidden to a neighbour: only a
    // row the user chose is to stay selected.
    if (!selectedId.isEmpty() && !TreeFilter->IndexOfId(selectedId).isValid()) vtTree->selectionModel()->clear();
    if (TreeFilter->IsSearching())
        vtTree->expandAll();
    else
        RestoreTreeState();
}

void TfrmMain::RememberTreeState() {
    expandedBeforeSearch_.clear();
    CollectExpanded({}, expandedBeforeSearch_);
    const TreeNodeData* selected = SelectedNode();
    selectedBeforeSearch_ = selected != nullptr ? selected->ID : QString();
}

// Only rows shown are visited: the children of expanded rows.
void TfrmMain::CollectExpanded(const QModelIndex& parent, QStringList& ids) const {
    for (int row = 0; row < TreeFilter->rowCount(parent); ++row) {
        const QModelIndex index = TreeFilter->index(row, 0, parent);
        if (!vtTree->isExpanded(index)) continue;
        ids << TreeFilter->NodeData(index)->ID;
        CollectExpanded(index, ids);
    }
}

void TfrmMain::RestoreTreeState() {
    const TreeNodeData* chosen = SelectedNode();
    const QString chosenId = chosen != nullptr ? chosen->ID : QString();
    vtTree->collapseAll();
    for (const QString& id : std::as_const(expandedBeforeSearch_))
        if (const QModelIndex index = TreeFilter->IndexOfId(id); index.isValid()) vtTree->expand(index);
    if (!chosenId.isEmpty()) return SelectInTree(chosenId);
    const QModelIndex before = TreeFilter->IndexOfId(selectedBeforeSearch_);
    if (!before.isValid()) return;
    vtTree->selectionModel()->setCurrentIndex(before, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    vtTree->scrollTo(before);
}

void TfrmMain::SortTreeByColumn(int column) {
    TreeFilter->SortByClickOn(column);
    vtTree->header()->setSortIndicator(TreeFilter->sortColumn(), TreeFilter->sortOrder());
}

}  // namespace fq
