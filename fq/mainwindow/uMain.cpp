/*
 * Builds and runs the main window: a tree of projects and tasks seen through a search and sort
 * filter, above a list of the selected node's folders and files. The commands are offered in
 * menus, a toolbar, a side bar and a pop-up menu. The constructor builds the views, then the
 * places that offer commands, then calls FormCreate with the arguments. Selecting a node fills the
 * folder list from manager_, the plan the window owns. Manager() hands that plan out for change
 * only after telling the tree to keep its filled copy. A refill keeps the selection by identifier.
 */
#include "uMain.h"

#include <QGuiApplication>
#include <QHeaderView>
#include <QScreen>
#include <QItemSelectionModel>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolBar>
#include <QSplitter>
#include <QTreeView>
#include <QUndoStack>
#include <QVBoxLayout>

#include "Dialogs.h"
#include "ErrorLog.h"
#include "ExtShell.h"
#include "FolderListModel.h"
#include "MainSync.h"
#include "MovedFolderFinder.h"
#include "PlanFileWatcher.h"
#include "ProjectTreeModel.h"
#include "SaveFailureNotice.h"
#include "TaskHandoff.h"
#include "TaskTreeFilter.h"

namespace fq {
namespace {

// Starting widths in pixels of the tree's columns, read by column number.
const int kColumnWidths[] = {120, 125, 125, 50, 70, 100};
constexpr int kListHeight = 226;
constexpr int kSplitterHeight = 6;

}  // namespace

// ShowItemMenu starts as the shell's context menu, and store_ sends load and save errors to the
// error log.
TfrmMain::TfrmMain(const QStringList& arguments, WindowServices services, QWidget* parent, Clock clock)
    : QMainWindow(parent),
      ShowItemMenu(ShowShellContextMenu),
      services_(services),
      store_(manager_, [](const std::string& message) { ReportError(message); }),
      clock_(std::move(clock)) {
    setWindowTitle(QStringLiteral("Fennquill"));
    resize(808, 586);
    // Centres the window on the free area of the primary screen; without a screen it stays where
    // Qt places it.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    movedFolders_ = MakeMovedFolderFinder();
    BuildViews();
    BuildCommandPlaces();
    FormCreate(arguments);
}

// The views and their models read the plan, a member: they go first, before
// the members, and no close event may save on the way out.
TfrmMain::~TfrmMain() {
    destroying_ = true;
    // Panel2 holds both views, so deleting it removes them before their models. The filter and the
    // models go next, all while manager_ still exists.
    delete Panel2;
    delete TreeFilter;
    delete TreeModel;
    delete ListModel;
}

void TfrmMain::BuildViews() {
    Panel2 = new QWidget(this);
    auto* layout = new QVBoxLayout(Panel2);
    layout->setContentsMargins(0, 0, 0, 0);

    // The model reads manager_ directly. The filter wraps the model and is what the view sees, so
    // every index from vtTree is a filter index and must be mapped.
    TreeModel = new ProjectTreeModel(manager_, clock_, this);
    TreeFilter = new TaskTreeFilter(*TreeModel, this);
    vtTree = new QTreeView;
    vtTree->setObjectName(QStringLiteral("vtTree"));
    vtTree->setModel(TreeFilter);
    vtTree->setSelectionMode(QAbstractItemView::SingleSelection);
    vtTree->setSelectionBehavior(QAbstractItemView::SelectRows);
    vtTree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    vtTree->setRootIsDecorated(true);
    vtTree->setUniformRowHeights(true);  // rows are laid out lazily however large the plan
    vtTree->setAlternatingRowColors(true);
    vtTree->header()->setSectionsMovable(true);
    vtTree->header()->setStretchLastSection(true);
    for (int column = 0; column < ProjectTreeModel::ColumnCount; ++column)
        vtTree->header()->resizeSection(column, kColumnWidths[column]);
    connect(vtTree, &QTreeView::clicked, this, &TfrmMain::vtTreeClick);
    connect(vtTree, &QTreeView::doubleClicked, this, &TfrmMain::vtTreeDblClick);

    ListModel = new FolderListModel(this);
    lvFolders = new QListView;
    lvFolders->setObjectName(QStringLiteral("lvFolders"));
    lvFolders->setModel(ListModel);
    lvFolders->setViewMode(QListView::IconMode);
    lvFolders->setIconSize(QSize(32, 32));
    lvFolders->setGridSize(QSize(96, 64));
    lvFolders->setMovement(QListView::Static);
    lvFolders->setResizeMode(QListView::Adjust);
    lvFolders->setWordWrap(true);
    lvFolders->setSelectionMode(QAbstractItemView::ExtendedSelection);
    lvFolders->setEditTriggers(QAbstractItemView::NoEditTriggers);
    connect(lvFolders, &QListView::doubleClicked, this, &TfrmMain::lvFoldersDblClick);
    lvFolders->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(lvFolders, &QListView::customContextMenuRequested, this, &TfrmMain::lvFoldersContextPopup);

    // All extra height goes to the tree (stretch 1), while the list keeps its height (stretch 0).
    // Neither pane can be collapsed to nothing.
    glSplitter1 = new QSplitter(Qt::Vertical);
    glSplitter1->setObjectName(QStringLiteral("glSplitter1"));
    glSplitter1->setHandleWidth(kSplitterHeight);
    glSplitter1->setChildrenCollapsible(false);
    glSplitter1->addWidget(vtTree);
    glSplitter1->addWidget(lvFolders);
    glSplitter1->setStretchFactor(0, 1);
    glSplitter1->setStretchFactor(1, 0);
    // Here height() is 586 from the resize above, so the splitter is asked for 360 and 226 and
    // scales them to the room it gets.
    glSplitter1->setSizes({height() - kListHeight, kListHeight});
    BuildSearchAndSort();
    // edtFind exists only after BuildSearchAndSort, so the box is added above the splitter after
    // that call.
    layout->addWidget(edtFind);
    layout->addWidget(glSplitter1);
}

// The commands and every place that offers them: menus, toolbar, side bar,
// the tree's pop-up menu and its double click.
void TfrmMain::BuildCommandPlaces() {
    History = new QUndoStack(this);
    Actions = CreateMainActions(this, *History);
    // Pairs each action with its slot so that one loop makes all the connections.
    const std::pair<QAction*, void (TfrmMain::*)()> handlers[] = {
        {Actions.actNewProject, &TfrmMain::actNewProjectExecute},
        {Actions.actAddTask, &TfrmMain::actAddTaskExecute},
        {Actions.actAddFolder, &TfrmMain::actAddFolderExecute},
        {Actions.actAddFile, &TfrmMain::actAddFileExecute},
        {Actions.actRemove, &TfrmMain::actRemoveExecute},
        {Actions.actRemoveTask, &TfrmMain::actRemoveTaskExecute},
        {Actions.actRemoveProject, &TfrmMain::actRemoveProjectExecute},
        {Actions.actEdit, &TfrmMain::actEditExecute},
        {Actions.actSync, &TfrmMain::actSyncExecute},
        {Actions.Exit1, &TfrmMain::Exit1Click},
        {Actions.About1, &TfrmMain::About1Click},
    };
    for (const auto& [action, handler] : handlers) connect(action, &QAction::triggered, this, handler);

    QMenu* file = menuBar()->addMenu(QStringLiteral("File"));
    file->addActions({Actions.actAddFile, Actions.actAddFolder, Actions.actRemove});
    file->addSeparator();
    file->addAction(Actions.actSync);
    file->addSeparator();
    file->addAction(Actions.Exit1);
    menuBar()->addMenu(QStringLiteral("Edit"))->addActions({Actions.actUndo, Actions.actRedo});
    menuBar()->addMenu(QStringLiteral("Project"))->addActions({Actions.actNewProject, Actions.actRemoveProject});
    menuBar()->addMenu(QStringLiteral("Task"))->addActions({Actions.actAddTask, Actions.actRemoveTask});
    menuBar()->addMenu(QStringLiteral("Help"))->addAction(Actions.About1);

    ToolBar1 = CreateToolBar(Actions, this);
    addToolBar(Qt::TopToolBarArea, ToolBar1);

    PopupMenu1 = CreateTreePopupMenu(Actions, this);
    vtTree->setContextMenuPolicy(Qt::CustomContextMenu);
    // The menu opens at the click, mapped from viewport coordinates to the screen.
    connect(vtTree, &QTreeView::customContextMenuRequested, this,
            [this](const QPoint& point) { PopupMenu1->popup(vtTree->viewport()->mapToGlobal(point)); });

    auto* client = new QWidget(this);
    auto* row = new QHBoxLayout(client);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    ExplorerBar1 = CreateSideBar(Actions, client);
    row->addWidget(ExplorerBar1);
    // The side bar keeps its own width, and Panel2 with stretch 1 takes the rest.
    row->addWidget(Panel2, 1);
    setCentralWidget(client);

    statusBar()->setFixedHeight(19);
    statusBar()->setSizeGripEnabled(false);
    saveFailureNotice_ = std::make_unique<SaveFailureNotice>(*this);
    lblSaveFailure = saveFailureNotice_->Label();
    BuildSync();
}

TSFProjectManager& TfrmMain::Manager() {
    // Called before the plan is handed out for change, so that the tree holds on to the plan as it
    // was filled.
    PlanMayChange();
    return manager_;
}

void TfrmMain::PlanMayChange() { TreeModel->KeepFilledPlan(); }

void TfrmMain::FillTree() { TreeModel->FillTree(); }

// The ancestors of the node are expanded (not the node itself), and it
// becomes the selection; the keyboard focus and the list stay as they are.
void TfrmMain::SelectInTree(const QString& id) {
    // An identifier the tree does not hold leaves the search and the selection as they are.
    if (!TreeModel->IsInTree(id)) return;
    // When the search hides the node, the search box is cleared so the node can be found again. If
    // it is still hidden after that, nothing is selected.
    if (!TreeFilter->IndexOfId(id).isValid()) edtFind->clear();
    const QModelIndex index = TreeFilter->IndexOfId(id);
    if (!index.isValid()) return;
    for (QModelIndex ancestor = index.parent(); ancestor.isValid(); ancestor = ancestor.parent()) vtTree->expand(ancestor);
    vtTree->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    vtTree->scrollTo(index);
}

void TfrmMain::RefillViews() {
    // The identifier is copied out before FillTree, because the selection is found again by
    // identifier after the refill.
    const TreeNodeData* node = SelectedNode();
    const QString selectedId = node != nullptr ? node->ID : QString();
    FillTree();
    SelectInTree(selectedId);
    // Fills the folder list again for the selection that was found again.
    vtTreeClick();
}

void TfrmMain::vtTreeClick() {
    const QModelIndexList selected = vtTree->selectionModel()->selectedRows();
    if (selected.isEmpty()) return;
    const TreeNodeData* node = TreeFilter->NodeData(selected.first());
    if (node == nullptr) return;
    const std::string id = node->ID.toStdString();
    // The identifier is looked up in the plan itself, not in the tree's record, which gives the
    // project holding it, whether it is the project's own identifier or one of its tasks'.
    const int project = manager_.Projects.IndexOfProjectOrTask(id);
    if (project < 0 || project >= manager_.Projects.Count()) return;
    const TSFProject& holder = manager_.Projects.Items(project);
    const int task = holder.Tasks.IndexOfTask(id);
    // No task with the identifier means the node is the project. The list then shows the project's
    // folders, and no search for moved folders runs.
    if (task < 0) {
        ListModel->FillList(holder);
        return;
    }
    ListModel->FillList(holder.Tasks.Items(task));
    // Only for a task are the folders the list found missing searched for, under the task's
    // identifier.
    LookForMovedFolders(id, ListModel->MissingFolderPaths());
}

void TfrmMain::lvFoldersDblClick() {
    QModelIndexList selected = lvFolders->selectionModel()->selectedIndexes();
    if (selected.isEmpty()) return;
    // selectedIndexes comes in selection order; sorting by row makes a double click act on the
    // topmost selected item.
    std::sort(selected.begin(), selected.end(), [](const QModelIndex& a, const QModelIndex& b) { return a.row() < b.row(); });
    const TFolderRecord* record = ListModel->Record(selected.first().row());
    if (record == nullptr) return;
    // Folders and files open on the desktop. A task entry instead selects that task in the tree,
    // gives the tree the focus and fills the list for it.
    if (record->IsFolder || record->IsFile) {
        services_.dialogs.OpenInShell(QString::fromStdString(record->Path));
    } else if (record->IsTask) {
        SelectInTree(QString::fromStdString(record->ID));
        vtTree->setFocus();
        vtTreeClick();
    }
}

}  // namespace fq
