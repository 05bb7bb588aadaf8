#pragma once
// The project tree as a virtual item model: projects at the top, each with
// its tasks nested by their parents, six columns. The nodes are copies of
// the plan; cells are made when the view asks for them.
//
// Filling copies what the tree shows of the plan and makes the project
// nodes only. A node's children are made from that copy the first time
// anything needs them (the view expanding it, a look-up of a task's node, a
// command), so that the tree is the one the plan gave at the fill, and the
// cost of the rest grows with what is shown. A plan in which an identifier
// is carried twice (only a hand-edited file has that) has every node made at
// the fill, since which of the two is left out depends on the order in which
// the whole tree is made.
#include <QAbstractItemModel>
#include <QHash>

#include <memory>
#include <vector>

#include "PlanCopy.h"
#include "TaskNesting.h"
#include "TreeNodeData.h"

namespace fq {

class ProjectTreeModel : public QAbstractItemModel {
    Q_OBJECT
public:
    enum Column { NameColumn, StartColumn, EndColumn, PriorityColumn, ProgressColumn, DescriptionColumn, ColumnCount };

    explicit ProjectTreeModel(const TSFProjectManager& manager, QObject* parent = nullptr);
    ~ProjectTreeModel() override;

    // Rebuilds the tree from the plan: projects in order; under a project
    // its tasks whose parent is the project, under each task the tasks whose
    // parent is that task, siblings in list order, each followed by its
    // subtree. A task whose parent is missing, in another project or in a
    // cycle is left out, and so is a task whose identifier a node before it
    // carries already.
    void FillTree();
    void Clear();

    // The first node carrying id in pre-order, made with its ancestors'
    // children if need be; or an invalid index.
    QModelIndex IndexOfId(const QString& id) const;
    bool IsInTree(const QString& id) const;
    const TreeNodeData* NodeData(const QModelIndex& index) const;
    // How many nodes have been made since the last fill, projects included.
    int MadeNodeCount() const { return madeNodes_; }

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    bool hasChildren(const QModelIndex& parent = {}) const override;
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
    Node* MakePathTo(const std::string& taskId) const;
    QModelIndex IndexOf(const Node& node) const;
    QString CellText(const Node& node, int column) const;
    bool HoldsTask(const Node& node) const;

    const TSFProjectManager& manager_;
    PlanCopy copy_;  // the plan at the last fill
    // What the view and the look-ups ask for makes nodes: the tree below the
    // projects is filled in by const members.
    mutable std::unique_ptr<Node> root_;
    mutable QHash<QString, Node*> nodesById_;
    mutable std::vector<std::unique_ptr<TaskNesting>> nestings_;  // by project row, made when first needed
    mutable int madeNodes_ = 0;
    bool wholeTreeMade_ = false;
};

// The name of a priority 1..5, else empty.
QString PriorityName(int priority);

}  // namespace fq
