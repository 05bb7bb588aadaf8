// Which selections the handler accepts: exactly one folder marked with a
// task, given as the file manager gives it, and the selection's memory is
// released whatever the answer.
#include <gtest/gtest.h>
#include <windows.h>
#include <shlobj.h>

#include <string>
#include <vector>

#include "comref_win.h"
#include "DropFilesData_win.h"
#include "Fennquill.h"
#include "HandlerFixture_win.h"
#include "utf8path.h"
#include "profile.h"

namespace fq::test {

using platform::PathFromUtf8;
using platform::Utf8FromPath;
namespace {

// Distinct task texts, so the two marked folders carry different markers.
const char kTask[] = "0123456789ABCDEF0123456789ABCDEF";
const char kOtherTask[] = "FEDCBA9876543210FEDCBA9876543210";

// Each test gets the same tree: two marked folders, an unmarked folder, a file inside the first
// marked folder, a marker with an empty task, and a desktop.ini with a value but no TaskId. Every
// case picks its entries from this tree by name.
class Selection : public HandlerTest {
protected:
    void SetUp() override {
        HandlerTest::SetUp();
        MarkedFolder("marked", kTask);
        MarkedFolder("other marked", kOtherTask);
        folders_.MakeFolder("unmarked");
        // This is the tree's one file, and cases name it relative to the root as
        // marked\\notes.txt.
        folders_.WriteFile("marked\\notes.txt", "notes");
        MarkedFolder("empty task", "");
        // MakeFolder returns the new folder's path, so desktop.ini lands inside "no task". It
        // holds only IconIndex, so a marker file exists but names no task.
        platform::WriteProfileValue(folders_.MakeFolder("no task") + "\\desktop.ini", ".ShellCLassInfo", "IconIndex",
                                    "2");
    }

    // Turns names relative to the fixture root into full UTF-8 paths. An empty list stays empty,
    // and the "an empty list" case relies on that.
    std::vector<std::string> Paths(const std::vector<std::string>& names) const {
        std::vector<std::string> paths;
        for (const std::string& name : names) paths.push_back(folders_ / name);
        return paths;
    }
};

// One selection case: a label for the trace, the names handed to Paths, and the HRESULT that
// Initialize must return.
struct SelectionCase {
    const char* what;
    std::vector<std::string> names;
    HRESULT expected;
};

// Only the single marked folder succeeds. More than one item, a file, a marker without a task, a
// missing path or no item at all each give E_FAIL.
const SelectionCase kSelections[] = {
    {"one marked folder", {"marked"}, S_OK},
    {"two marked folders", {"marked", "other marked"}, E_FAIL},
    {"a marked folder and a file", {"marked", "marked\\notes.txt"}, E_FAIL},
    {"a file", {"marked\\notes.txt"}, E_FAIL},
    {"an unmarked folder", {"unmarked"}, E_FAIL},
    {"a marker with an empty TaskId", {"empty task"}, E_FAIL},
    {"a desktop.ini without TaskId", {"no task"}, E_FAIL},
    {"a path that names nothing", {"missing"}, E_FAIL},
    {"an empty list", {}, E_FAIL},
};

TEST_F(Selection, OnlyOneMarkedFolderIsAcceptedAndTheMediumIsAlwaysReleased) {
    for (const SelectionCase& c : kSelections) {
        SCOPED_TRACE(c.what);
        // A fresh handler per case, so no folder accepted in an earlier case carries over.
        platform::win::ComRef<IContextMenu> handler;
        CreateHandler(handler);
        platform::win::ComRef<IShellExtInit> init;
        ASSERT_EQ(handler->QueryInterface(IID_IShellExtInit, init.PutVoid()), S_OK);
        std::vector<std::wstring> paths;
        for (const std::string& path : Paths(c.names)) paths.push_back(Wide(path));
        // A raw pointer keeps the counters readable after Initialize. The Release at the end of
        // the loop gives up this test's reference.
        auto* data = new DropFilesData(paths);
        EXPECT_EQ(init->Initialize(nullptr, data, nullptr), c.expected);
        // Exactly one GetData and one release per case. A handler that asked twice, or returned
        // early on a refusal without releasing, would break one of the two counts.
        EXPECT_EQ(data->MediaHandedOut(), 1);
        EXPECT_EQ(data->MediaReleased(), 1);
        data->Release();
    }
}

// Initialize with no data object at all must give E_FAIL.
TEST_F(Selection, WithoutADataObjectItFails) {
    platform::win::ComRef<IContextMenu> handler;
    CreateHandler(handler);
    platform::win::ComRef<IShellExtInit> init;
    ASSERT_EQ(handler->QueryInterface(IID_IShellExtInit, init.PutVoid()), S_OK);
    EXPECT_EQ(init->Initialize(nullptr, nullptr, nullptr), E_FAIL);
}

TEST_F(Selection, TheDataObjectsOwnFailureIsPassedOn) {
    // Two different failure codes, so a handler that maps every failure to one fixed code fails at
    // least one case.
    for (const HRESULT failure : {DV_E_FORMATETC, E_OUTOFMEMORY}) {
        SCOPED_TRACE(failure);
        platform::win::ComRef<IContextMenu> handler;
        CreateHandler(handler);
        platform::win::ComRef<IShellExtInit> init;
        ASSERT_EQ(handler->QueryInterface(IID_IShellExtInit, init.PutVoid()), S_OK);
        auto* data = new DropFilesData({Wide(folders_ / "marked")});
        data->FailWith(failure);
        EXPECT_EQ(init->Initialize(nullptr, data, nullptr), failure);
        // GetData failed, so no medium exists. MediaReleased is left unchecked because there is
        // nothing to release.
        EXPECT_EQ(data->MediaHandedOut(), 0);
        data->Release();
    }
}

// The shell's own data object for items of one folder, as the file manager
// makes it for a selection.
void ShellDataObject(const std::string& parent, const std::vector<std::string>& names, platform::win::ComRef<IDataObject>& data) {
    // The parent is parsed from the desktop folder into an absolute item ID list, then bound to
    // get the folder whose items are selected.
    platform::win::ComRef<IShellFolder> desktop, folder;
    ASSERT_EQ(SHGetDesktopFolder(desktop.Put()), S_OK);
    PIDLIST_RELATIVE parentItem = nullptr;
    std::wstring parentName = Wide(parent);
    // ParseDisplayName takes a writable wide string, hence the data() of a local copy.
    ASSERT_EQ(desktop->ParseDisplayName(nullptr, nullptr, parentName.data(), nullptr, &parentItem, nullptr), S_OK);
    const HRESULT bound = desktop->BindToObject(parentItem, nullptr, IID_IShellFolder, folder.PutVoid());
    // The parent's ID list is freed before the bound check, so the ASSERT's early return does not
    // leak it.
    CoTaskMemFree(parentItem);
    ASSERT_EQ(bound, S_OK);
    std::vector<PIDLIST_RELATIVE> children;
    for (const std::string& name : names) {
        std::wstring childName = Wide(name);
        PIDLIST_RELATIVE child = nullptr;
        // Each name is parsed relative to the parent folder, giving the single-level IDs that
        // GetUIObjectOf takes.
        ASSERT_EQ(folder->ParseDisplayName(nullptr, nullptr, childName.data(), nullptr, &child, nullptr), S_OK);
        children.push_back(child);
    }
    // GetUIObjectOf takes an array of const item IDs, so the list is copied into that type.
    std::vector<LPCITEMIDLIST> items(children.begin(), children.end());
    // The folder builds the data object itself, the same kind the shell hands to handlers for a
    // real selection.
    const HRESULT made = folder->GetUIObjectOf(nullptr, static_cast<UINT>(items.size()), items.data(), IID_IDataObject,
                                               nullptr, data.PutVoid());
    // The children are freed before the result is checked, as with the parent above.
    for (PIDLIST_RELATIVE child : children) CoTaskMemFree(child);
    ASSERT_EQ(made, S_OK);
}

// These are the same acceptance rules, fed through the shell's own data object instead of
// DropFilesData. Medium counts cannot be read from that object, so only the HRESULT is checked.
TEST_F(Selection, TheShellsOwnDataObjectIsReadAsWell) {
    const SelectionCase cases[] = {
        {"one marked folder", {"marked"}, S_OK},
        {"two marked folders", {"marked", "other marked"}, E_FAIL},
        {"an unmarked folder", {"unmarked"}, E_FAIL},
        {"a file", {"notes.txt"}, E_FAIL},
    };
    // The file lies directly in the root, since every item given to ShellDataObject must be a
    // child of the one parent.
    folders_.WriteFile("notes.txt", "notes");
    for (const SelectionCase& c : cases) {
        SCOPED_TRACE(c.what);
        platform::win::ComRef<IDataObject> data;
        ShellDataObject(Utf8FromPath(folders_.Path()), c.names, data);
        // An ASSERT inside ShellDataObject only returns from that function. The caller therefore
        // checks for an object again before using it.
        ASSERT_TRUE(data);
        platform::win::ComRef<IContextMenu> handler;
        CreateHandler(handler);
        platform::win::ComRef<IShellExtInit> init;
        ASSERT_EQ(handler->QueryInterface(IID_IShellExtInit, init.PutVoid()), S_OK);
        EXPECT_EQ(init->Initialize(nullptr, data.Get(), nullptr), c.expected);
    }
}

}  // namespace
}  // namespace fq::test
