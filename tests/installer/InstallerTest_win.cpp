// The installer from end to end, in a fresh wine prefix of its own, as a user
// without administrator rights meets it: installed silently, the file
// manager's handler registered for the user, the installed program started
// with its main window, "Task Properties" on a marked folder through the
// installed handler (called as the file manager calls it), which starts the
// installed program with only the task's dialog, whose OK marks the folder
// anew; the reminder program as a login starts it; then the silent
// uninstall, which ends the reminder program, leaves nothing of its own and
// the user's plan and markers as they were.
//
// FQ_INSTALLER names the installer. Each wait is only a guard against a
// program that hangs.
#include <gtest/gtest.h>
#include <windows.h>
#include <shlobj.h>
#include <shobjidl.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "DropFilesData_win.h"

namespace {

namespace fs = std::filesystem;

constexpr auto kPatience = std::chrono::seconds(90);
const wchar_t kTask[] = L"0123456789ABCDEF0123456789ABCDEF";
const wchar_t kClassId[] = L"{5C1E0A7B-93D4-4F2E-B8A6-2D7F41C9E053}";
const wchar_t kClasses[] = L"Software\\Classes\\";
const wchar_t kUninstallKey[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Fennquill";
const wchar_t kProgramKey[] = L"Software\\Fennquill\\OS Data";
const wchar_t kLoginRunKey[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\Run";
const wchar_t kRemindersEntry[] = L"Fennquill Reminders";
const wchar_t kApprovedList[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\Shell Extensions\\Approved";
const wchar_t kFolderHandlerKey[] = L"Folder\\shellex\\ContextMenuHandlers\\ContextMenuDemo";
const wchar_t kFileHandlerKey[] = L"*\\shellex\\ContextMenuHandlers\\ContextMenuDemo";
// Priority 4 and progress 3 in the plan: status picture (4 - 1) * 11 + 3.
const char kPlanIconIndex[] = "36";

fs::path ShellFolder(int csidl) {
    wchar_t folder[MAX_PATH] = {};
    SHGetFolderPathW(nullptr, csidl, nullptr, SHGFP_TYPE_CURRENT, folder);
    return folder;
}

fs::path InstallFolder() { return ShellFolder(CSIDL_LOCAL_APPDATA) / L"Programs" / L"Fennquill"; }
fs::path InstalledProgram() { return InstallFolder() / L"FQ.exe"; }
fs::path PlanFile() { return ShellFolder(CSIDL_APPDATA) / L"Fennquill.xml"; }
// In the profile itself: Wine links the user's documents to the machine's home.
fs::path MarkedFolder() { return ShellFolder(CSIDL_PROFILE) / L"Work" / L"Layout"; }

bool Eventually(const std::function<bool()>& condition) {
    const auto deadline = std::chrono::steady_clock::now() + kPatience;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return true;
}

// A process of the test's, ended when the test is done with it.
class Process {
public:
    explicit Process(const std::wstring& commandLine) {
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        std::wstring line = commandLine;
        if (CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &info_)) {
            CloseHandle(info_.hThread);
        }
    }
    ~Process() {
        if (info_.hProcess == nullptr) return;
        if (WaitForSingleObject(info_.hProcess, 0) == WAIT_TIMEOUT) TerminateProcess(info_.hProcess, 99);
        CloseHandle(info_.hProcess);
    }
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;

    bool Started() const { return info_.hProcess != nullptr; }
    bool Running() const { return Started() && WaitForSingleObject(info_.hProcess, 0) == WAIT_TIMEOUT; }
    // Its event loop waits for input: it is up.
    bool BecomesIdle() const {
        return Started() && WaitForInputIdle(info_.hProcess, static_cast<DWORD>(std::chrono::milliseconds(kPatience).count())) == 0;
    }
    DWORD Id() const { return info_.dwProcessId; }
    // The exit code, or STILL_ACTIVE when it did not end in time.
    DWORD EndCode() const {
        WaitForSingleObject(info_.hProcess, static_cast<DWORD>(std::chrono::milliseconds(kPatience).count()));
        DWORD code = STILL_ACTIVE;
        GetExitCodeProcess(info_.hProcess, &code);
        return code;
    }

private:
    PROCESS_INFORMATION info_{};
};

DWORD RunToTheEnd(const std::wstring& commandLine) {
    const Process process(commandLine);
    return process.Started() ? process.EndCode() : GetLastError();
}

std::wstring Quoted(const fs::path& path) { return L"\"" + path.wstring() + L"\""; }

bool KeyExists(HKEY root, const std::wstring& key) {
    HKEY opened = nullptr;
    if (RegOpenKeyExW(root, key.c_str(), 0, KEY_READ, &opened) != ERROR_SUCCESS) return false;
    RegCloseKey(opened);
    return true;
}

std::wstring RegistryText(HKEY root, const std::wstring& key, const wchar_t* name) {
    wchar_t text[1024] = {};
    DWORD size = sizeof text;
    if (RegGetValueW(root, key.c_str(), name, RRF_RT_REG_SZ, nullptr, text, &size) != ERROR_SUCCESS)
        return L"<missing>";
    return text;
}

std::string IniValue(const fs::path& ini, const wchar_t* key) {
    wchar_t value[MAX_PATH] = {};
    GetPrivateProfileStringW(L".ShellClassInfo", key, L"<missing>", value, MAX_PATH, ini.c_str());
    return fs::path(value).string();
}

struct ShownWindow {
    HWND handle;
    DWORD process;
    std::wstring title;
};

std::vector<ShownWindow> ShownWindows() {
    std::vector<ShownWindow> windows;
    EnumWindows(
        [](HWND window, LPARAM found) {
            if (!IsWindowVisible(window)) return TRUE;
            wchar_t title[256] = {};
            GetWindowTextW(window, title, 256);
            DWORD process = 0;
            GetWindowThreadProcessId(window, &process);
            reinterpret_cast<std::vector<ShownWindow>*>(found)->push_back({window, process, title});
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&windows));
    return windows;
}

fs::path ImageOf(DWORD processId) {
    const HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, processId);
    if (process == nullptr) return {};
    wchar_t path[MAX_PATH * 2] = {};
    DWORD size = MAX_PATH * 2;
    const BOOL known = QueryFullProcessImageNameW(process, 0, path, &size);
    CloseHandle(process);
    return known ? fs::path(path) : fs::path();
}

// A shown window of the installed program with this title.
std::optional<ShownWindow> ProgramWindow(const std::wstring& title) {
    for (const ShownWindow& window : ShownWindows()) {
        std::error_code unknown;
        if (window.title == title && fs::equivalent(ImageOf(window.process), InstalledProgram(), unknown)) return window;
    }
    return std::nullopt;
}

bool ProcessEnds(DWORD processId) {
    const HANDLE process = OpenProcess(SYNCHRONIZE, FALSE, processId);
    if (process == nullptr) return true;
    const DWORD waited = WaitForSingleObject(process, static_cast<DWORD>(std::chrono::milliseconds(kPatience).count()));
    CloseHandle(process);
    return waited == WAIT_OBJECT_0;
}

void Press(HWND window, WORD key) {
    PostMessageW(window, WM_KEYDOWN, key, 1);
    PostMessageW(window, WM_KEYUP, key, 0xC0000001);
}

// A plan with one task of priority 4 and progress 3 holding the folder,
// whose marker still shows another picture from another program folder.
void PlantPlanAndMarker() {
    fs::create_directories(MarkedFolder());
    const fs::path ini = MarkedFolder() / L"desktop.ini";
    WritePrivateProfileStringW(L".ShellClassInfo", L"IconFile", L"C:\\Old\\res.icl", ini.c_str());
    WritePrivateProfileStringW(L".ShellClassInfo", L"IconIndex", L"0", ini.c_str());
    WritePrivateProfileStringW(L".ShellClassInfo", L"TaskId", kTask, ini.c_str());
    std::ofstream(PlanFile(), std::ios::binary)
        << "<Projects><Project ID=\"P\" ProjectName=\"Website\" Priority=\"3\" StartDate=\"2026-03-01\"><Tasks>"
        << "<Task ID=\"" << fs::path(kTask).string() << "\" TaskName=\"Layout\" Priority=\"4\" Progress=\"3\" "
        << "StartDate=\"2026-03-02\" EndDate=\"2026-03-05\" Description=\"\" ParentID=\"P\"><Folders>"
        << "<Folder ID=\"F\" Name=\"Layout\" Path=\"" << MarkedFolder().string() << "\" TaskID=\""
        << fs::path(kTask).string() << "\" ParentID=\"\"><Files/></Folder></Folders><Files/></Task>"
        << "</Tasks></Project></Projects>";
}

// The handler as the file manager reaches it for a folder: the class its
// folder key names, made from the server the user's classes name for it.
// (COM itself does this in-process activation on Windows; Wine's COM reads
// only the machine's classes, so the test follows the user's keys itself.)
template <class Interface>
struct Releasing {
    Interface* object = nullptr;
    ~Releasing() {
        if (object != nullptr) object->Release();
    }
};

HRESULT InvokeTaskPropertiesOn(const fs::path& folder) {
    const std::wstring classId = RegistryText(HKEY_CURRENT_USER, std::wstring(kClasses) + kFolderHandlerKey, nullptr);
    const std::wstring server =
        RegistryText(HKEY_CURRENT_USER, std::wstring(kClasses) + L"CLSID\\" + classId + L"\\InprocServer32", nullptr);
    // Let go of, as COM does with a server no object of which lives: the
    // uninstaller cannot remove a library in use.
    struct Library {
        HMODULE module;
        ~Library() {
            if (module != nullptr) FreeLibrary(module);
        }
    } const loaded{LoadLibraryW(server.c_str())};
    const HMODULE library = loaded.module;
    if (library == nullptr) return HRESULT_FROM_WIN32(GetLastError());
    using GetClassObject = HRESULT(STDAPICALLTYPE*)(REFCLSID, REFIID, void**);
    const auto getClassObject = reinterpret_cast<GetClassObject>(reinterpret_cast<void*>(GetProcAddress(library, "DllGetClassObject")));
    CLSID clsid{};
    if (getClassObject == nullptr || FAILED(CLSIDFromString(classId.c_str(), &clsid))) return E_FAIL;
    Releasing<IClassFactory> factory;
    HRESULT result = getClassObject(clsid, IID_IClassFactory, reinterpret_cast<void**>(&factory.object));
    if (FAILED(result)) return result;
    Releasing<IShellExtInit> init;
    result = factory.object->CreateInstance(nullptr, IID_IShellExtInit, reinterpret_cast<void**>(&init.object));
    if (FAILED(result)) return result;
    Releasing<fq::test::DropFilesData> selection{new fq::test::DropFilesData({folder.wstring()})};
    if (FAILED(result = init.object->Initialize(nullptr, selection.object, nullptr))) return result;
    Releasing<IContextMenu> menu;
    if (FAILED(result = init.object->QueryInterface(IID_IContextMenu, reinterpret_cast<void**>(&menu.object))))
        return result;
    const HMENU popup = CreatePopupMenu();
    result = menu.object->QueryContextMenu(popup, 0, 1, 0x7FFF, CMF_NORMAL);
    DestroyMenu(popup);
    if (FAILED(result)) return result;
    CMINVOKECOMMANDINFO invocation{};
    invocation.cbSize = sizeof invocation;
    invocation.lpVerb = MAKEINTRESOURCEA(0);
    invocation.nShow = SW_SHOWNORMAL;
    return menu.object->InvokeCommand(&invocation);
}

class Installer : public testing::Test {
protected:
    static void SetUpTestSuite() { CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED); }
    static void TearDownTestSuite() { CoUninitialize(); }

    static fs::path InstallerFile() {
        const wchar_t* named = _wgetenv(L"FQ_INSTALLER");
        return named != nullptr ? fs::path(named) : fs::path();
    }

    void Install() {
        ASSERT_TRUE(fs::is_regular_file(InstallerFile())) << "FQ_INSTALLER names no installer";
        ASSERT_EQ(RunToTheEnd(Quoted(InstallerFile()) + L" /S"), 0u);
        for (const wchar_t* file : {L"FQ.exe", L"Fennquill.dll", L"res.icl", L"Qt6Core.dll", L"Qt6Gui.dll",
                                    L"Qt6Widgets.dll", L"Qt6Network.dll", L"libstdc++-6.dll", L"libgcc_s_seh-1.dll",
                                    L"libwinpthread-1.dll", L"platforms\\qwindows.dll",
                                    L"styles\\qwindowsvistastyle.dll", L"tls\\qschannelbackend.dll", L"Uninstall.exe"})
            EXPECT_TRUE(fs::is_regular_file(InstallFolder() / file)) << fs::path(file).string();
    }

    void ExpectTheHandlerRegisteredForTheUser() {
        const std::wstring classKey = std::wstring(kClasses) + L"CLSID\\" + kClassId;
        EXPECT_EQ(RegistryText(HKEY_CURRENT_USER, classKey + L"\\InprocServer32", nullptr),
                  (InstallFolder() / L"Fennquill.dll").wstring());
        EXPECT_EQ(RegistryText(HKEY_CURRENT_USER, std::wstring(kClasses) + kFolderHandlerKey, nullptr), kClassId);
        EXPECT_EQ(RegistryText(HKEY_CURRENT_USER, std::wstring(kClasses) + kFileHandlerKey, nullptr), kClassId);
        EXPECT_FALSE(KeyExists(HKEY_LOCAL_MACHINE, L"Software\\Classes\\CLSID\\" + std::wstring(kClassId)))
            << "nothing for the whole machine";
    }

    void ExpectStartMenuAndAppsEntries() {
        EXPECT_TRUE(fs::is_regular_file(ShellFolder(CSIDL_PROGRAMS) / L"Fennquill.lnk"));
        EXPECT_EQ(RegistryText(HKEY_CURRENT_USER, kUninstallKey, L"DisplayName"), L"Fennquill");
        EXPECT_EQ(RegistryText(HKEY_CURRENT_USER, kUninstallKey, L"QuietUninstallString"),
                  Quoted(InstallFolder() / L"Uninstall.exe") + L" /S");
    }

    // Started from the Start menu's target: the main window, and the
    // program's path for the handler.
    void StartTheProgramAndCloseIt() {
        const Process program(Quoted(InstalledProgram()));
        ASSERT_TRUE(program.Started());
        std::optional<ShownWindow> main;
        ASSERT_TRUE(Eventually([&] { return (main = ProgramWindow(L"Fennquill")).has_value(); }))
            << "the main window never appeared";
        EXPECT_EQ(main->process, program.Id());
        EXPECT_EQ(RegistryText(HKEY_CURRENT_USER, kProgramKey, L"AppPath"), InstalledProgram().wstring());
        PostMessageW(main->handle, WM_CLOSE, 0, 0);
        EXPECT_EQ(program.EndCode(), 0u);
        EXPECT_TRUE(fs::is_regular_file(PlanFile())) << "closing saves the plan";
    }

    // What a login starts: the installed reminder program.
    static std::wstring TheRemindersLoginStarts() {
        EXPECT_TRUE(fs::is_regular_file(InstallFolder() / L"fennquill-reminders.exe"));
        const std::wstring command = RegistryText(HKEY_CURRENT_USER, kLoginRunKey, kRemindersEntry);
        EXPECT_EQ(command, Quoted(InstallFolder() / L"fennquill-reminders.exe"));
        return command;
    }

    // Only the task's dialog; its OK marks the folder with the task's
    // picture from the installed icon library.
    void TaskPropertiesFromTheFileManager() {
        PlantPlanAndMarker();
        ASSERT_EQ(InvokeTaskPropertiesOn(MarkedFolder()), S_OK);
        std::optional<ShownWindow> dialog;
        ASSERT_TRUE(Eventually([&] { return (dialog = ProgramWindow(L"Task Properties")).has_value(); }))
            << "the task's dialog never appeared";
        for (const ShownWindow& window : ShownWindows())
            EXPECT_FALSE(window.process == dialog->process && window.title == L"Fennquill") << "the main window shows";
        Press(dialog->handle, VK_RETURN);
        ASSERT_TRUE(ProcessEnds(dialog->process)) << "the program did not end after OK";
        const fs::path ini = MarkedFolder() / L"desktop.ini";
        EXPECT_EQ(IniValue(ini, L"IconIndex"), kPlanIconIndex);
        EXPECT_EQ(IniValue(ini, L"IconFile"), (InstallFolder() / L"res.icl").string());
        EXPECT_EQ(IniValue(ini, L"TaskId"), fs::path(kTask).string());
    }

    void UninstallLeavingTheUsersFiles() {
        const std::string plan = ReadAll(PlanFile());
        const std::string marker = ReadAll(MarkedFolder() / L"desktop.ini");
        ASSERT_EQ(RunToTheEnd(Quoted(InstallFolder() / L"Uninstall.exe") + L" /S"), 0u);
        // The uninstaller goes on from a copy of itself, which can remove it.
        EXPECT_TRUE(Eventually([] { return !fs::exists(InstallFolder()); })) << "the program folder stays";
        const std::wstring classKey = std::wstring(kClasses) + L"CLSID\\" + kClassId;
        for (const std::wstring& key : {classKey, std::wstring(kClasses) + L"Fennquill.ContextMenuDemo",
                                        std::wstring(kClasses) + kFolderHandlerKey,
                                        std::wstring(kClasses) + kFileHandlerKey, std::wstring(kUninstallKey),
                                        std::wstring(kProgramKey)})
            EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, key)) << fs::path(key).string();
        EXPECT_EQ(RegistryText(HKEY_CURRENT_USER, kApprovedList, kClassId), L"<missing>");
        EXPECT_FALSE(fs::exists(ShellFolder(CSIDL_PROGRAMS) / L"Fennquill.lnk"));
        EXPECT_EQ(RegistryText(HKEY_CURRENT_USER, kLoginRunKey, kRemindersEntry), L"<missing>");
        EXPECT_EQ(ReadAll(PlanFile()), plan);
        EXPECT_EQ(ReadAll(MarkedFolder() / L"desktop.ini"), marker);
    }

    static std::string ReadAll(const fs::path& file) {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
};

TEST_F(Installer, InstallsRunsMarksThroughTheHandlerAndUninstalls) {
    ASSERT_NO_FATAL_FAILURE(Install());
    ExpectTheHandlerRegisteredForTheUser();
    ExpectStartMenuAndAppsEntries();
    ASSERT_NO_FATAL_FAILURE(StartTheProgramAndCloseIt());
    ASSERT_NO_FATAL_FAILURE(TaskPropertiesFromTheFileManager());
    // Left running for the uninstaller, which ends it to take its folder.
    const Process reminders(TheRemindersLoginStarts());
    ASSERT_TRUE(reminders.BecomesIdle()) << "the reminder program never came up";
    ASSERT_TRUE(reminders.Running());
    UninstallLeavingTheUsersFiles();
    EXPECT_NE(reminders.EndCode(), static_cast<DWORD>(STILL_ACTIVE));
}

}  // namespace
