#pragma once
// The project tree as a virtual item model: projects at the top, each with
// its tasks nested by their parents, six columns. The nodes are copies of
// the plan; cells are made when the view asks for them.
//
// Filling copies what the tree shows of the projects and makes the project
// nodes only; a project's tasks are copied when first needed, and every
// project's before the plan changes (KeepFilledPlan). A node's children are
// made from that copy the first time anything needs them (the view expanding
// it, a look-up of a task's node, a command), so that the tree is the one
// the plan gave at the fill, and the cost of the rest grows with what is
// shown. A plan in which an identifier is carried twice (only a hand-edited
// file has that) has every node made at the fill, since which of the two is
// left out depends on the order in which the whole tree is made.
#include <QAbstractItemModel>
#include <QHash>
#include <QSet>

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "Overdue.h"
#include "PlanCopy.h"
#include "TaskNesting.h"
#include "TreeNodeData.h"

namespace fq {

class ProjectTreeModel : public QAbstractItemModel {
    Q_OBJECT
public:
    enum Column { NameColumn, StartColumn, EndColumn, PriorityColumn, ProgressColumn, DescriptionColumn, ColumnCount };

    // The clock tells which tasks are overdue: their rows are drawn to stand
    // out and carry a tooltip saying since when.
    explicit ProjectTreeModel(const TSFProjectManager& manager, Clock clock = Now, QObject* parent = nullptr);
    ~ProjectTreeModel() override;

    // Rebuilds the tree from the plan: projects in order; under a project
    // its tasks whose parent is the project, under each task the tasks whose
    // parent is that task, siblings in list order, each followed by its
    // subtree. A task whose parent is missing, in another project or in a
    // cycle is left out, and so is a task whose identifier a node before it
    // carries already.
    void FillTree();
    void Clear();
    // Copies the rest of what the tree shows of the plan as filled: to be
    // called before the plan changes, which the tree does not show until it
    // is filled again.
    void KeepFilledPlan() { copy_.CopyEveryProject(); }
    // True when the tree holds all it shows of the plan as filled.
    bool HoldsFilledPlan() const { return copy_.IsWhole(); }

    // The first node carrying id in pre-order, made with its ancestors'
    // children if need be; or an invalid index.
    QModelIndex IndexOfId(const QString& id) const;
    bool IsInTree(const QString& id) const;
    // The record of a node of this model; nothing for the root or an index
    // of another model.
    const TreeNodeData* NodeData(const QModelIndex& index) const;
    // The records of the nodes a search for text shows: every task in the
    // tree whose name or description holds text (case-insensitive), its
    // ancestors and its project. Only these nodes and their siblings are
    // made. The records stay valid until the next fill or clear.
    QSet<const TreeNodeData*> NodesShownFor(const QString& text) const;
    // Counts the fills and clears: records of an older fill are gone.
    std::uint64_t FillCount() const { return fillCount_; }
    // How many nodes have been made since the last fill, projects included.
    int MadeNodeCount() const { return madeNodes_; }

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    bool hasChildren(const QModelIndex& parent = {}) const override;
    // True while a node's children are not made yet; fetching makes them.
    // Its row count is the same before and after: a proxy in front of the
    // tree asks this to learn that a row has children without making them.
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    struct Node;

    void ResetNodes();
    Node* NodeOf(const QModelIndex& index) const;
    Node& AddNode(Node& parent, TreeNodeData data, int projectIndex, int taskIndex) const;
    void AddProjectNodes();
    void MakeWholeTree();
    void MakeChildren(Node& node) const;
    const TaskNesting& NestingOf(const Node& projectNode) const;
    std::span<const int> ChildPlaces(const Node& node) const;
    Node* MakePathTo(const std::string& taskId) const;
    Node* MakePathTo(Node& projectNode, int taskIndex) const;
    Node* ChildAt(const Node& node, int place) const;
    QModelIndex IndexOf(const Node& node) const;
    QString CellText(const Node& node, int column) const;
    QVariant OverdueLook(const Node& node, int role) const;
    void AddShownWithAncestors(const Node* node, QSet<const TreeNodeData*>& shown) const;
    bool HoldsTask(const Node& node) const;

    const TSFProjectManager& manager_;
    const Clock clock_;
    PlanCopy copy_;  // the plan at the last fill
    // What the view and the look-ups ask for makes nodes: the tree below the
    // projects is filled in by const members.
    mutable std::unique_ptr<Node> root_;
    mutable QHash<QString, Node*> nodesById_;
    mutable std::vector<std::unique_ptr<TaskNesting>> nestings_;  // by project row, made when first needed
    mutable int madeNodes_ = 0;
    bool wholeTreeMade_ = false;
    std::uint64_t fillCount_ = 0;
};

// The name of a priority 1..5, else empty.
QString PriorityName(int priority);

}  // namespace fq
