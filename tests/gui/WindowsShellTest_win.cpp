// What the main window does with Windows itself, in real windows of the
// system: the registry value the file manager's handler reads, the plan in
// the user's application-data folder, files dropped from the file manager
// (an OLE drag and drop of a file list, as Explorer makes it), and the shell's
// own menu for an item of the list.
#include <windows.h>
#include <ole2.h>
#include <shlobj.h>

#include <QListView>
#include <QTest>
#include <QTreeView>

#include <filesystem>
#include <memory>
#include <string>

#include "DropFilesData_win.h"
#include "FolderListModel.h"
#include "GuiTestMain.h"
#include "MenuDriver.h"
#include "PlanBuilder.h"
#include "RecordingDialogs.h"
#include "ShellLibraryMarker.h"
#include "TempFolder.h"
#include "utf8path.h"
#include "profile.h"
#include "uMain.h"

using namespace fq;

namespace {

const char kProject[] = "FEDCBA9876543210FEDCBA9876543210";
const char kTask[] = "0123456789ABCDEF0123456789ABCDEF";

void WritePlan() {
    TSFProjectManager plan;
    plan.FileName = ProjectFilePath();
    test::AddTask(test::AddProject(plan.Projects, kProject, "Website"), kTask, "Layout", kProject);
    plan.Save();
}

// Lets go of what it drags at once, over whatever window is under the mouse.
class DropAtOnce final : public IDropSource {
public:
    STDMETHODIMP QueryInterface(REFIID iid, void** object) override {
        if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IDropSource)) {
            *object = static_cast<IDropSource*>(this);
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    // Lives on the test's stack.
    STDMETHODIMP_(ULONG) AddRef() override { return 2; }
    STDMETHODIMP_(ULONG) Release() override { return 1; }
    STDMETHODIMP QueryContinueDrag(BOOL escapePressed, DWORD) override {
        return escapePressed ? DRAGDROP_S_CANCEL : DRAGDROP_S_DROP;
    }
    STDMETHODIMP GiveFeedback(DWORD) override { return DRAGDROP_S_USEDEFAULTCURSORS; }
};

std::wstring WideOf(const std::string& utf8) { return platform::PathFromUtf8(utf8).wstring(); }

std::wstring RegistryText(HKEY root, const wchar_t* key, const wchar_t* name) {
    wchar_t text[MAX_PATH * 2] = {};
    DWORD size = sizeof text;
    if (RegGetValueW(root, key, name, RRF_RT_REG_SZ, nullptr, text, &size) != ERROR_SUCCESS) return L"<missing>";
    return text;
}

std::wstring ModulePath() {
    wchar_t path[MAX_PATH * 2] = {};
    GetModuleFileNameW(nullptr, path, MAX_PATH * 2);
    return path;
}

}  // namespace

class WindowsShellTest : public QObject {
    Q_OBJECT

    ShellLibraryMarker marker;
    test::RecordingDialogs dialogs;
    std::unique_ptr<test::TempFolder> disk;
    std::unique_ptr<TfrmMain> window;

    void Open() {
        window = std::make_unique<TfrmMain>(QStringList(), WindowServices{marker, dialogs});
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    }

    void ShowTask() {
        window->SelectInTree(QString::fromLatin1(kTask));
        window->vtTreeClick();
    }

    const TSFTask& Task() {
        const TSFProject& project = window->Manager().Projects.Items(0);
        return project.Tasks.Items(project.Tasks.IndexOfTask(kTask));
    }

    // The file manager's drag of paths, let go over the middle of the window.
    void DropFromTheFileManager(const std::vector<std::string>& paths) {
        std::vector<std::wstring> widePaths;
        for (const std::string& path : paths) widePaths.push_back(WideOf(path));
        auto* data = new test::DropFilesData(widePaths);
        RECT place{};
        GetWindowRect(reinterpret_cast<HWND>(window->winId()), &place);
        SetCursorPos((place.left + place.right) / 2, (place.top + place.bottom) / 2);
        DropAtOnce source;
        DWORD effect = DROPEFFECT_NONE;
        const HRESULT dropped = DoDragDrop(data, &source, DROPEFFECT_COPY | DROPEFFECT_LINK, &effect);
        data->Release();
        QCOMPARE(dropped, DRAGDROP_S_DROP);
        QVERIFY(effect != DROPEFFECT_NONE);
    }

private slots:
    void init() {
        dialogs.calls.clear();
        disk = std::make_unique<test::TempFolder>();
        WritePlan();
        Open();
    }

    void cleanup() {
        window.reset();
        disk.reset();
        std::filesystem::remove(ProjectFilePath());
    }

    // In the registry itself, where the handler in the file manager reads it.
    void theProgramsPathIsInTheRegistry() {
        QCOMPARE(RegistryText(HKEY_CURRENT_USER, L"Software\\Fennquill\\OS Data", L"AppPath"), ModulePath());
    }

    // The user's roaming application-data folder, as the shell names it.
    void thePlanIsInTheUsersApplicationDataFolder() {
        wchar_t folder[MAX_PATH] = {};
        QVERIFY(SUCCEEDED(SHGetFolderPathW(nullptr, CSIDL_APPDATA, nullptr, SHGFP_TYPE_CURRENT, folder)));
        const std::filesystem::path plan = std::filesystem::path(folder) / L"Fennquill.xml";
        QCOMPARE(WideOf(ProjectFilePath()), plan.wstring());
        window->close();
        QVERIFY(std::filesystem::is_regular_file(plan));
    }

    // Dropped in the order the file manager lists them: the folder attached
    // and marked, the file attached, the plan saved.
    void filesDroppedFromTheFileManagerAreAttached() {
        const std::string reports = disk->MakeFolder("Reports");
        const std::string planTxt = disk->WriteFile("plan.txt", "x");
        ShowTask();
        DropFromTheFileManager({reports, planTxt});
        QCOMPARE(Task().Folders.Count(), 1);
        QCOMPARE(Task().Folders.Items(0).Path, reports);
        QCOMPARE(Task().Folders.Items(0).Name, std::string("Reports"));
        QCOMPARE(Task().Files, std::vector<std::string>{planTxt});
        QCOMPARE(platform::ReadProfileValue(*disk / "Reports\\desktop.ini", ".ShellCLassInfo", "TaskId", ""),
                 std::string(kTask));
        const TSFProjectManager saved = test::LoadedPlan(ProjectFilePath());
        QCOMPARE(saved.Projects.Items(0).Tasks.Items(0).Folders.Count(), 1);
    }

    // The drop goes to the task selected; with none, each path gets the message.
    void aDropWithoutATaskSelectedAttachesNothing() {
        const std::string planTxt = disk->WriteFile("plan.txt", "x");
        DropFromTheFileManager({planTxt});
        QCOMPARE(dialogs.calls, QStringList{"ShowMessage(You should select a task before adding a file.)"});
        QVERIFY(Task().Files.empty());
    }

    // A right click in the list opens the shell's menu of the item, owned by
    // the window; closing it runs nothing.
    void theListsMenuIsTheShellsOwn() {
        const std::string reports = disk->MakeFolder("Reports");
        ShowTask();
        DropFromTheFileManager({reports});
        window->lvFolders->selectionModel()->select(window->ListModel->index(0), QItemSelectionModel::ClearAndSelect);
        std::optional<test::OpenMenu> seen;
        {
            const test::MenuDriver driver(test::PressEscape);
            window->lvFoldersContextPopup();
            seen = driver.Seen();
        }
        QVERIFY2(seen.has_value(), "no menu opened");
        QVERIFY(seen->entryCount > 0);
        const HWND owner = seen->callbackWindow != nullptr ? seen->callbackWindow : reinterpret_cast<HWND>(window->winId());
        QCOMPARE(seen->owner, owner);
        QCOMPARE(Task().Folders.Count(), 1);
    }
};

FQ_NATIVE_GUI_TEST_MAIN(WindowsShellTest)
#include "WindowsShellTest_win.moc"
