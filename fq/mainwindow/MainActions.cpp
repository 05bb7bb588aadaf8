/*
 * Builds the main window's commands once and places the same QAction objects on a toolbar, a side
 * bar and the tree's pop-up menu. CreateMainActions has to run first: the other three builders
 * only read the pointers it returns and add them to new widgets. Because every place holds the
 * same action, a change to its enabled state, text or icon shows everywhere at once. Undo and redo
 * come from the QUndoStack, so their text and enabled state follow the history. The pop-up menu
 * adds one action of its own that forwards to actEdit.
 */
#include "MainActions.h"

#include <QLabel>
#include <QMenu>
#include <QToolBar>
#include <QToolButton>
#include <QUndoStack>
#include <QVBoxLayout>

#include "ImageList2.h"

namespace fq {
namespace {

// Width in pixels, fixed on the side bar in CreateSideBar.
constexpr int kSideBarWidth = 201;

// The window is the action's parent and so deletes it. Registering the action on the window with
// addAction is what lets its shortcut fire while the action sits on no visible widget.
QAction* MakeAction(QWidget* window, const char* caption, const char* toolTip, int image, Qt::Key key) {
    auto* action = new QAction(QString::fromLatin1(caption), window);
    if (toolTip != nullptr) action->setToolTip(QString::fromLatin1(toolTip));
    // An image of -1 leaves the action without a picture, as for Sync, Exit and About.
    if (image >= 0) action->setIcon(ImageList2(image));
    // Qt::Key_unknown means no key at all, not an empty shortcut.
    if (key != Qt::Key_unknown) action->setShortcut(QKeySequence(key));
    // The key works while any widget of this window has the focus.
    action->setShortcutContext(Qt::WindowShortcut);
    window->addAction(action);
    return action;
}

// The history's own action, which follows what it would undo or redo.
QAction* HistoryAction(QWidget* window, QAction* action, int image, const QList<QKeySequence>& keys) {
    // createUndoAction and createRedoAction already parent the action to the window and keep its
    // text and enabled state in step with the stack. Only the picture, the keys and the
    // registration are added here.
    action->setIcon(ImageList2(image));
    // The given list replaces any shortcuts the action had.
    action->setShortcuts(keys);
    action->setShortcutContext(Qt::WindowShortcut);
    window->addAction(action);
    return action;
}

// The label has no parent until the side bar's layout adds it, and the side bar then owns it.
QLabel* SectionHeader(const char* title) {
    auto* header = new QLabel(QString::fromLatin1(title));
    // Tahoma at 11 pixels, bold. Qt substitutes another font where Tahoma is not installed.
    QFont font(QStringLiteral("Tahoma"));
    font.setPixelSize(11);
    font.setBold(true);
    header->setFont(font);
    header->setStyleSheet(QStringLiteral("color: rgb(82, 82, 198); padding: 6px 4px 2px 4px;"));
    return header;
}

// The button takes its text, icon, tooltip and enabled state from the action and triggers the
// action when clicked.
QToolButton* SideBarItem(QAction* action) {
    auto* button = new QToolButton;
    button->setDefaultAction(action);
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    button->setAutoRaise(true);
    // Expanding horizontally lets every button fill the side bar's width, while Fixed keeps its
    // height.
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    return button;
}

}  // namespace

MainActions CreateMainActions(QWidget* window, QUndoStack& history) {
    // The braces set every pointer to null before each one is filled below.
    MainActions a{};
    a.actNewProject = MakeAction(window, "Add New Project", "Add Project", kProjectImage, Qt::Key_F7);
    a.actAddTask = MakeAction(window, "Add Task to Project", "Add Task", kTaskImage, Qt::Key_F8);
    a.actAddFolder = MakeAction(window, "Add Folder", "Add Folder", kAddItemImage, Qt::Key_F9);
    // Add Folder and Add File share one picture and differ only in caption and key.
    a.actAddFile = MakeAction(window, "Add File", "Add File", kAddItemImage, Qt::Key_F10);
    a.actRemove = MakeAction(window, "Remove Item(s)", "Remove Item", kRemoveItemImage, Qt::Key_Delete);
    a.actRemoveTask = MakeAction(window, "Remove Task", "Remove Task", kRemoveTaskImage, Qt::Key_F2);
    a.actRemoveProject = MakeAction(window, "Remove Project", "Remove Project", kRemoveProjectImage, Qt::Key_F4);
    a.actEdit = MakeAction(window, "Edit Task Properties", "Edit Task Properties", kEditImage, Qt::Key_F6);
    a.actUndo = HistoryAction(window, history.createUndoAction(window, QStringLiteral("Undo")), kUndoImage,
                              {QKeySequence(Qt::CTRL | Qt::Key_Z)});
    // Redo answers to two keys, Ctrl+Shift+Z and Ctrl+Y.
    a.actRedo = HistoryAction(window, history.createRedoAction(window, QStringLiteral("Redo")), kRedoImage,
                              {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});
    // A null tooltip leaves Qt's default, which is derived from the caption.
    a.actSync = MakeAction(window, "Sync...", nullptr, -1, Qt::Key_unknown);
    a.Exit1 = MakeAction(window, "Exit", nullptr, -1, Qt::Key_unknown);
    a.About1 = MakeAction(window, "About", nullptr, -1, Qt::Key_unknown);
    return a;
}

QToolBar* CreateToolBar(const MainActions& a, QWidget* parent) {
    auto* toolBar = new QToolBar(parent);
    // The object name distinguishes this toolbar among the window's children.
    toolBar->setObjectName(QStringLiteral("ToolBar1"));
    toolBar->setMovable(false);
    toolBar->setIconSize(QSize(16, 16));
    toolBar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    // The separators split the buttons into four groups: create and edit, add items, remove, and
    // history.
    toolBar->addActions({a.actNewProject, a.actAddTask, a.actEdit});
    toolBar->addSeparator();
    toolBar->addActions({a.actAddFolder, a.actAddFile});
    toolBar->addSeparator();
    toolBar->addActions({a.actRemoveProject, a.actRemoveTask, a.actRemove});
    toolBar->addSeparator();
    toolBar->addActions({a.actUndo, a.actRedo});
    return toolBar;
}

QWidget* CreateSideBar(const MainActions& a, QWidget* parent) {
    auto* sideBar = new QWidget(parent);
    sideBar->setObjectName(QStringLiteral("ExplorerBar1"));
    // The fixed width keeps the side bar from growing or shrinking with the window.
    sideBar->setFixedWidth(kSideBarWidth);
    sideBar->setAutoFillBackground(true);
    // The AlternateBase colour is painted only because autoFillBackground is set.
    sideBar->setBackgroundRole(QPalette::AlternateBase);
    auto* layout = new QVBoxLayout(sideBar);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(1);
    layout->addWidget(SectionHeader("Project Tasks"));
    for (QAction* action : {a.actNewProject, a.actAddTask, a.actEdit, a.actRemoveTask, a.actRemoveProject})
        layout->addWidget(SideBarItem(action));
    layout->addWidget(SectionHeader("Folder Actions"));
    for (QAction* action : {a.actAddFolder, a.actAddFile, a.actRemove}) layout->addWidget(SideBarItem(action));
    // The stretch keeps the buttons packed at the top of the side bar.
    layout->addStretch();
    return sideBar;
}

// "Edit Task Properties" is called "Properties" here: a stand-in with that
// caption, the same picture and key, runs the shared action.
QMenu* CreateTreePopupMenu(const MainActions& a, QWidget* parent) {
    auto* menu = new QMenu(parent);
    menu->setObjectName(QStringLiteral("PopupMenu1"));
    menu->addActions({a.actNewProject, a.actAddTask});
    menu->addSeparator();
    menu->addActions({a.actAddFile, a.actAddFolder});
    menu->addSeparator();
    menu->addAction(a.actRemoveTask);
    menu->addSeparator();
    // The menu is the parent, so this action is deleted with the menu.
    auto* properties = new QAction(a.actEdit->icon(), QStringLiteral("Properties"), menu);
    properties->setShortcut(a.actEdit->shortcut());
    // WidgetShortcut limits the copied key to the menu itself. Otherwise two actions in the same
    // window would hold F6, and the key would be ambiguous.
    properties->setShortcutContext(Qt::WidgetShortcut);
    // This copies the state once, and the connection below keeps it in step afterwards. Only the
    // enabled state follows actEdit, not its text or icon.
    properties->setEnabled(a.actEdit->isEnabled());
    // A trigger here runs actEdit, so the edit command has a single handler.
    QObject::connect(properties, &QAction::triggered, a.actEdit, &QAction::trigger);
    QObject::connect(a.actEdit, &QAction::enabledChanged, properties, &QAction::setEnabled);
    menu->addAction(properties);
    return menu;
}

}  // namespace fq
