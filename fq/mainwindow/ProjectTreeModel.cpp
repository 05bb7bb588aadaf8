#include "ProjectTreeModel.h"

#include <algorithm>
#include <optional>

#include "DateTime.h"
#include "ImageList2.h"
#include "OverdueLook.h"

namespace fq {

struct ProjectTreeModel::Node {
    TreeNodeData data;
    Node* parent = nullptr;
    int row = 0;
    // Where the plan held the project or task when the tree was filled, so that
    // a cell can tell at once whether the plan still holds it there.
    int projectIndex = -1;
    int taskIndex = -1;
    bool childrenMade = false;
    std::vector<std::unique_ptr<Node>> children;
};

namespace {

const char* const kHeaders[] = {"Name", "Start Date", "End Date", "Priority", "Progress", "Description"};
const char* const kPriorityNames[] = {"Lowest", "Low", "Normal", "High", "Critical"};
// After the name of a task that repeats.
const QString kRepeatsMark = QStringLiteral(" \u21BB");

QString DateText(TDateTime value) { return QString::fromStdString(DateTimeToText(value)); }

QString Text(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

bool Holds(const QString& name, const QString& description, const QString& text) {
    return name.contains(text, Qt::CaseInsensitive) || description.contains(text, Qt::CaseInsensitive);
}

}  // namespace

QString PriorityName(int priority) {
    return priority >= 1 && priority <= 5 ? QString::fromLatin1(kPriorityNames[priority - 1]) : QString();
}

ProjectTreeModel::ProjectTreeModel(const TSFProjectManager& manager, Clock clock, QObject* parent)
    : QAbstractItemModel(parent), manager_(manager), clock_(std::move(clock)) {
    ResetNodes();
}

ProjectTreeModel::~ProjectTreeModel() = default;

void ProjectTreeModel::ResetNodes() {
    root_ = std::make_unique<Node>();
    root_->childrenMade = true;
    nodesById_.clear();
    copy_ = PlanCopy();
    nestings_.clear();
    madeNodes_ = 0;
    wholeTreeMade_ = false;
    ++fillCount_;
}

void ProjectTreeModel::Clear() {
    beginResetModel();
    ResetNodes();
    endResetModel();
}

void ProjectTreeModel::FillTree() {
    beginResetModel();
    ResetNodes();
    copy_ = PlanCopy(manager_.Projects);
    if (copy_.IdentifiersMayRepeat())
        MakeWholeTree();
    else
        AddProjectNodes();
    endResetModel();
}

// With every identifier distinct, no task is ever left out for carrying an
// identifier that is in the tree already, so each node's children can be
// made on their own, in any order.
void ProjectTreeModel::AddProjectNodes() {
    nestings_.resize(static_cast<std::size_t>(copy_.ProjectCount()));
    for (int p = 0; p < copy_.ProjectCount(); ++p) AddNode(*root_, ProjectNodeData(copy_.Project(p)), p, -1);
}

// Each project's node, then its tasks depth first: each node's children are
// the tasks naming it as parent, in list order, and a task whose identifier
// is in the tree already is passed over.
void ProjectTreeModel::MakeWholeTree() {
    wholeTreeMade_ = true;
    for (int p = 0; p < copy_.ProjectCount(); ++p) {
        const std::span<const TaskCopy> tasks = copy_.TasksOf(p);
        const TaskNesting nesting(copy_.Project(p), tasks);
        struct Visit {
            Node* node;
            std::span<const int> children;
            std::size_t next;
        };
        std::vector<Visit> path{{&AddNode(*root_, ProjectNodeData(copy_.Project(p)), p, -1), nesting.ChildrenOfProject(), 0}};
        while (!path.empty()) {
            Visit& visit = path.back();
            visit.node->childrenMade = true;
            if (visit.next >= visit.children.size()) {
                path.pop_back();
                continue;
            }
            const int taskIndex = visit.children[visit.next++];
            TreeNodeData data = TaskNodeData(tasks[static_cast<std::size_t>(taskIndex)], visit.node->data.ID);
            if (nodesById_.contains(data.ID)) continue;
            Node& child = AddNode(*visit.node, std::move(data), p, taskIndex);
            path.push_back({&child, nesting.ChildrenOf(taskIndex), 0});
        }
    }
}

void ProjectTreeModel::MakeChildren(Node& node) const {
    if (node.childrenMade) return;
    node.childrenMade = true;
    const std::span<const TaskCopy> tasks = copy_.TasksOf(node.projectIndex);
    for (const int taskIndex : ChildPlaces(node)) {
        TreeNodeData data = TaskNodeData(tasks[static_cast<std::size_t>(taskIndex)], node.data.ID);
        if (nodesById_.contains(data.ID)) continue;
        AddNode(node, std::move(data), node.projectIndex, taskIndex);
    }
}

ProjectTreeModel::Node& ProjectTreeModel::AddNode(Node& parent, TreeNodeData data, int projectIndex, int taskIndex) const {
    auto node = std::make_unique<Node>();
    node->data = std::move(data);
    node->parent = &parent;
    node->row = static_cast<int>(parent.children.size());
    node->projectIndex = projectIndex;
    node->taskIndex = taskIndex;
    Node& added = *parent.children.emplace_back(std::move(node));
    if (!nodesById_.contains(added.data.ID)) nodesById_.insert(added.data.ID, &added);
    ++madeNodes_;
    return added;
}

const TaskNesting& ProjectTreeModel::NestingOf(const Node& node) const {
    std::unique_ptr<TaskNesting>& nesting = nestings_[static_cast<std::size_t>(node.projectIndex)];
    if (!nesting) nesting = std::make_unique<TaskNesting>(copy_.Project(node.projectIndex), copy_.TasksOf(node.projectIndex));
    return *nesting;
}

// The places of the tasks naming the node as parent, in list order.
std::span<const int> ProjectTreeModel::ChildPlaces(const Node& node) const {
    const TaskNesting& nesting = NestingOf(node);
    return node.taskIndex < 0 ? nesting.ChildrenOfProject() : nesting.ChildrenOf(node.taskIndex);
}

// The task's node with the children of every node above it; none when its
// chain of parents does not lead to its project.
ProjectTreeModel::Node* ProjectTreeModel::MakePathTo(const std::string& taskId) const {
    for (const std::unique_ptr<Node>& projectNode : root_->children) {
        std::optional<int> found;
        copy_.ForEachTaskTexts(projectNode->projectIndex, [&](std::size_t task, const TaskCopy& texts) {
            if (texts.ID == taskId) found = static_cast<int>(task);
            return !found;
        });
        if (found) return MakePathTo(*projectNode, *found);
    }
    return nullptr;
}

ProjectTreeModel::Node* ProjectTreeModel::MakePathTo(Node& projectNode, int taskIndex) const {
    const TaskNesting& nesting = NestingOf(projectNode);
    Node* node = &projectNode;
    for (const int place : nesting.PathFromProject(taskIndex)) {
        MakeChildren(*node);
        node = ChildAt(*node, place);
        if (node == nullptr) return nullptr;
    }
    return node == &projectNode ? nullptr : node;
}

// The children are made in the order of the places naming the node as
// parent, so the child's row is found by halving; a child passed over while
// made (a repeated identifier) makes a search along the row necessary.
ProjectTreeModel::Node* ProjectTreeModel::ChildAt(const Node& node, int place) const {
    const std::span<const int> places = ChildPlaces(node);
    const auto row = static_cast<std::size_t>(std::lower_bound(places.begin(), places.end(), place) - places.begin());
    if (row < node.children.size() && node.children[row]->taskIndex == place) return node.children[row].get();
    const auto child = std::find_if(node.children.begin(), node.children.end(),
                                    [place](const std::unique_ptr<Node>& made) { return made->taskIndex == place; });
    return child == node.children.end() ? nullptr : child->get();
}

QModelIndex ProjectTreeModel::IndexOf(const Node& node) const { return createIndex(node.row, 0, &node); }

QModelIndex ProjectTreeModel::IndexOfId(const QString& id) const {
    if (const Node* node = nodesById_.value(id, nullptr)) return IndexOf(*node);
    if (wholeTreeMade_) return {};
    const Node* node = MakePathTo(id.toStdString());
    return node == nullptr ? QModelIndex() : IndexOf(*node);
}

bool ProjectTreeModel::IsInTree(const QString& id) const { return IndexOfId(id).isValid(); }

const TreeNodeData* ProjectTreeModel::NodeData(const QModelIndex& index) const {
    if (index.isValid() && index.model() != this) return nullptr;
    const Node* node = NodeOf(index);
    return node == root_.get() ? nullptr : &node->data;
}

// With every identifier distinct the copy is searched (the plan itself for
// projects not copied yet, which are as they were at the fill) and only the
// paths to the tasks found are made; otherwise every node is made already.
QSet<const TreeNodeData*> ProjectTreeModel::NodesShownFor(const QString& text) const {
    QSet<const TreeNodeData*> shown;
    if (wholeTreeMade_) {
        std::vector<const Node*> pending{root_.get()};
        while (!pending.empty()) {
            const Node* node = pending.back();
            pending.pop_back();
            if (node->data.IsTask && Holds(node->data.Name, node->data.Description, text)) AddShownWithAncestors(node, shown);
            for (const std::unique_ptr<Node>& child : node->children) pending.push_back(child.get());
        }
        return shown;
    }
    for (const std::unique_ptr<Node>& projectNode : root_->children)
        copy_.ForEachTaskTexts(projectNode->projectIndex, [&](std::size_t task, const TaskCopy& texts) {
            if (Holds(Text(texts.Name), Text(texts.Description), text))
                AddShownWithAncestors(MakePathTo(*projectNode, static_cast<int>(task)), shown);
            return true;
        });
    return shown;
}

void ProjectTreeModel::AddShownWithAncestors(const Node* node, QSet<const TreeNodeData*>& shown) const {
    for (; node != nullptr && node != root_.get(); node = node->parent) {
        if (shown.contains(&node->data)) return;  // its ancestors are in already
        shown.insert(&node->data);
    }
}

ProjectTreeModel::Node* ProjectTreeModel::NodeOf(const QModelIndex& index) const {
    return index.isValid() ? static_cast<Node*>(index.internalPointer()) : root_.get();
}

QModelIndex ProjectTreeModel::index(int row, int column, const QModelIndex& parent) const {
    Node* node = NodeOf(parent);
    MakeChildren(*node);
    if (row < 0 || column < 0 || column >= ColumnCount || row >= static_cast<int>(node->children.size())) return {};
    return createIndex(row, column, node->children[static_cast<std::size_t>(row)].get());
}

QModelIndex ProjectTreeModel::parent(const QModelIndex& child) const {
    if (!child.isValid()) return {};
    const Node* parentNode = NodeOf(child)->parent;
    if (parentNode == nullptr || parentNode == root_.get()) return {};
    return IndexOf(*parentNode);
}

// Answered without making the children: a project has some when one of its
// tasks names it as parent, a task when its project's nesting gives it some.
bool ProjectTreeModel::hasChildren(const QModelIndex& parent) const {
    if (parent.isValid() && parent.column() != 0) return false;
    const Node& node = *NodeOf(parent);
    if (node.childrenMade) return !node.children.empty();
    if (node.taskIndex >= 0) return !NestingOf(node).ChildrenOf(node.taskIndex).empty();
    return copy_.Project(node.projectIndex).HasTopTasks;
}

bool ProjectTreeModel::canFetchMore(const QModelIndex& parent) const {
    return !NodeOf(parent)->childrenMade && hasChildren(parent);
}

void ProjectTreeModel::fetchMore(const QModelIndex& parent) { MakeChildren(*NodeOf(parent)); }

int ProjectTreeModel::rowCount(const QModelIndex& parent) const {
    if (parent.isValid() && parent.column() != 0) return 0;
    Node* node = NodeOf(parent);
    MakeChildren(*node);
    return static_cast<int>(node->children.size());
}

int ProjectTreeModel::columnCount(const QModelIndex&) const { return ColumnCount; }

// Whether the plan holds a task with the node's identifier, asked anew each
// time. The place recorded at fill time answers at once while it still holds
// that identifier; otherwise the plan is searched.
bool ProjectTreeModel::HoldsTask(const Node& node) const {
    const std::string id = node.data.ID.toStdString();
    const TSFProjectCollection& projects = manager_.Projects;
    if (node.projectIndex >= 0 && node.projectIndex < projects.Count()) {
        const TSFProject& project = projects.Items(node.projectIndex);
        if (node.taskIndex < 0 && project.ID == id) return false;
        if (node.taskIndex >= 0 && node.taskIndex < project.Tasks.Count() && project.Tasks.Items(node.taskIndex).ID == id) {
            const int sameIdProject = projects.IndexOfProject(id);
            return sameIdProject < 0 || sameIdProject >= node.projectIndex;  // else a project of that identifier comes first
        }
    }
    std::string projectId;
    return manager_.FindTaskProject(id, projectId);
}

QString ProjectTreeModel::CellText(const Node& node, int column) const {
    const TreeNodeData& data = node.data;
    switch (column) {
        case NameColumn: return data.Repeats ? data.Name + kRepeatsMark : data.Name;
        case StartColumn: return DateText(data.StartDate);
        case EndColumn: return DateText(data.EndDate);
        case PriorityColumn: return HoldsTask(node) ? PriorityName(data.Priority) : QString();
        case ProgressColumn: {
            if (!HoldsTask(node)) return {};
            const QString text = QString::number(data.Progress * 10) + QLatin1Char('%');
            return text == QLatin1String("-10%") ? QString() : text;
        }
        case DescriptionColumn: return HoldsTask(node) ? data.Description : QString();
        default: return {};
    }
}

QVariant ProjectTreeModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    const Node& node = *NodeOf(index);
    if (role == Qt::DisplayRole) return CellText(node, index.column());
    if (role == Qt::DecorationRole && index.column() == NameColumn)
        return ImageList2(node.data.IsProject ? kProjectImage : kTaskImage);
    if (role == Qt::ForegroundRole || role == Qt::ToolTipRole) return OverdueLook(node, role);
    return {};
}

// An overdue task's row in dark red, every cell with the tooltip. The clock
// is asked on each request, so that a task falls due while the tree is
// shown.
QVariant ProjectTreeModel::OverdueLook(const Node& node, int role) const {
    const TreeNodeData& data = node.data;
    if (!data.IsTask || !IsOverdue(data.EndDate, data.Progress, clock_())) return {};
    if (role == Qt::ForegroundRole) return OverdueColour();
    return OverdueTip(data.EndDate);
}

QVariant ProjectTreeModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= ColumnCount) return {};
    return QString::fromLatin1(kHeaders[section]);
}

// Cells are never edited in place.
Qt::ItemFlags ProjectTreeModel::flags(const QModelIndex& index) const {
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

}  // namespace fq
