#pragma once
// The project tree as the view shows it: narrowed to the tasks a search
// finds, and its siblings ordered by a column, or in plan order.
//
// A search shows every task whose name or description holds the text
// (case-insensitive) with its ancestors and project, so that the tree keeps
// its shape; the other tasks, a found task's children among them, are
// hidden unless found themselves. Which nodes are shown is worked out by the
// tree from its copy of the plan, so that a search makes only the nodes on
// the way to what it finds.
#include <QCollator>
#include <QSet>
#include <QSortFilterProxyModel>

#include <cstdint>

#include "ProjectTreeModel.h"

namespace fq {

class TaskTreeFilter : public QSortFilterProxyModel {
    Q_OBJECT
public:
    explicit TaskTreeFilter(ProjectTreeModel& tree, QObject* parent = nullptr);

    // The text is taken without the blanks at its ends; a blank text shows
    // the whole tree.
    void SetSearchText(const QString& text);
    const QString& SearchText() const { return searchText_; }
    bool IsSearching() const { return !searchText_.isEmpty(); }

    // A click on a column's header: a new column sorts ascending, the
    // sorted one turns descending, and a descending one goes back to plan
    // order (sortColumn() is then -1).
    void SortByClickOn(int column);

    // The record behind a row of this model, or nothing.
    const TreeNodeData* NodeData(const QModelIndex& index) const;
    // The row of the first node carrying id; invalid when no node does or
    // the search hides it.
    QModelIndex IndexOfId(const QString& id) const;

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;

private:
    const QSet<const TreeNodeData*>& Shown() const;
    // Below, equal to or above zero as the left row's value in the column
    // is below, equal to or above the right one's; texts as the user's
    // language orders them, numbers within them by value.
    int Compare(const QModelIndex& left, const QModelIndex& right) const;

    ProjectTreeModel& tree_;
    QString searchText_;
    QCollator collator_;
    // Worked out when first needed after the search or the tree changed.
    mutable QSet<const TreeNodeData*> shown_;
    mutable std::uint64_t shownForFill_ = 0;
    mutable bool shownKnown_ = false;
};

}  // namespace fq
