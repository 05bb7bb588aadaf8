/*
 * Sits between ProjectTreeModel and the view, hiding the rows a search does not find and ordering
 * siblings by the clicked column. For filtering, it asks the tree for the set of shown nodes and
 * keeps the set until the search text changes or the tree's fill count moves on. For sorting, it
 * compares the nodes' records for dates, priority and progress, and otherwise the shown text
 * through a case-insensitive numeric collator. Rows that compare equal keep their plan order.
 */
#include "TaskTreeFilter.h"

#include <cmath>
#include <compare>
#include <limits>

namespace fq {
namespace {

// Dates by time; a value that is no number sorts first.
double DateKey(TDateTime value) { return std::isnan(value) ? -std::numeric_limits<double>::infinity() : value; }

// Turns the three-way result of <=> or weak_order into -1, 0 or 1 for Compare.
int Sign(std::weak_ordering order) { return order < 0 ? -1 : order > 0 ? 1 : 0; }

// Priority and progress by their numbers; a project shows neither and sorts
// before every task.
int NumberKey(const TreeNodeData& data, int value) { return data.IsTask ? value : std::numeric_limits<int>::min(); }

}  // namespace

// sort(-1) turns sorting on with no column, so rows start in the tree's own order until a header
// is clicked.
TaskTreeFilter::TaskTreeFilter(ProjectTreeModel& tree, QObject* parent) : QSortFilterProxyModel(parent), tree_(tree) {
    setSourceModel(&tree_);
    collator_.setCaseSensitivity(Qt::CaseInsensitive);
    // Numeric mode orders "Task 2" before "Task 10".
    collator_.setNumericMode(true);
    sort(-1);
}

void TaskTreeFilter::SetSearchText(const QString& text) {
    const QString trimmed = text.trimmed();
    // A text unchanged after trimming, for example one that only gained a blank at an end, leaves
    // the cached set and the filter alone.
    if (trimmed == searchText_) return;
    searchText_ = trimmed;
    shownKnown_ = false;
    invalidateFilter();
}

void TaskTreeFilter::SortByClickOn(int column) {
    if (column != sortColumn())
        sort(column, Qt::AscendingOrder);
    else if (sortOrder() == Qt::AscendingOrder)
        sort(column, Qt::DescendingOrder);
    else
        sort(-1, Qt::AscendingOrder);
}

// An index of another model, such as the tree's own, gives nullptr instead of being mapped as if
// it were this model's.
const TreeNodeData* TaskTreeFilter::NodeData(const QModelIndex& index) const {
    if (!index.isValid() || index.model() != this) return nullptr;
    return tree_.NodeData(mapToSource(index));
}

QModelIndex TaskTreeFilter::IndexOfId(const QString& id) const { return mapFromSource(tree_.IndexOfId(id)); }

const QSet<const TreeNodeData*>& TaskTreeFilter::Shown() const {
    // The cache is stale when the search changed or the tree was filled again after the set was
    // made.
    if (!shownKnown_ || shownForFill_ != tree_.FillCount()) {
        shown_ = tree_.NodesShownFor(searchText_);
        shownForFill_ = tree_.FillCount();
        shownKnown_ = true;
    }
    return shown_;
}

bool TaskTreeFilter::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const {
    // Without a search every row shows, and the shown set is never worked out.
    if (!IsSearching()) return true;
    return Shown().contains(tree_.NodeData(tree_.index(sourceRow, 0, sourceParent)));
}

// Rows the column holds alike keep their order in the plan, whichever way
// the column sorts.
bool TaskTreeFilter::lessThan(const QModelIndex& left, const QModelIndex& right) const {
    const int order = Compare(left, right);
    if (order != 0) return order < 0;
    // For equal values the source row decides. Qt sorts descending by asking lessThan with the two
    // sides swapped, so flipping the row test here still leaves ties in plan order.
    return sortOrder() == Qt::AscendingOrder ? left.row() < right.row() : left.row() > right.row();
}

int TaskTreeFilter::Compare(const QModelIndex& left, const QModelIndex& right) const {
    const TreeNodeData* a = tree_.NodeData(left);
    const TreeNodeData* b = tree_.NodeData(right);
    // A row without a record compares equal to every other row, so its place comes from its source
    // row alone.
    if (a == nullptr || b == nullptr) return 0;
    switch (left.column()) {
        // DateKey has already turned a date that is no number into minus infinity, so weak_order
        // always gets comparable values and such dates come first.
        case ProjectTreeModel::StartColumn: return Sign(std::weak_order(DateKey(a->StartDate), DateKey(b->StartDate)));
        case ProjectTreeModel::EndColumn: return Sign(std::weak_order(DateKey(a->EndDate), DateKey(b->EndDate)));
        case ProjectTreeModel::PriorityColumn: return Sign(NumberKey(*a, a->Priority) <=> NumberKey(*b, b->Priority));
        case ProjectTreeModel::ProgressColumn: return Sign(NumberKey(*a, a->Progress) <=> NumberKey(*b, b->Progress));
        default: return collator_.compare(left.data().toString(), right.data().toString());
    }
}

}  // namespace fq
