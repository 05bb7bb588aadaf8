/*
 * Sets up each handler test. It starts an apartment-threaded COM on the test thread and registers
 * the server's class, and TearDown undoes both in reverse order. Helpers create a handler through
 * CoCreateInstance, initialise it with a CF_HDROP list of paths, and make folders marked with a
 * task.
 */
#include "HandlerFixture_win.h"

#include <stdexcept>

#include "DropFilesData_win.h"
#include "Fennquill.h"
#include "ShellLibraryServer_win.h"
#include "widetext_win.h"

namespace fq::test {

std::wstring Wide(const std::string& utf8) { return platform::win::WideFromUtf8(utf8); }

void HandlerTest::SetUp() {
    ASSERT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)));
    comStarted_ = true;
    ASSERT_EQ(LinkedServer().RegisterServer(), S_OK);
}

void HandlerTest::TearDown() {
    EXPECT_EQ(LinkedServer().UnregisterServer(), S_OK);
    // comStarted_ guards CoUninitialize: TearDown also runs when SetUp stopped before COM started,
    // and must then leave COM alone.
    if (comStarted_) CoUninitialize();
}

void HandlerTest::CreateHandler(platform::win::ComRef<IContextMenu>& handler) {
    const HRESULT created =
        CoCreateInstance(kHandlerClassId, nullptr, CLSCTX_INPROC_SERVER, IID_IContextMenu, handler.PutVoid());
    if (FAILED(created) || !handler) throw std::runtime_error("COM made no handler: " + std::to_string(created));
}

HRESULT HandlerTest::InitializeWith(IContextMenu* handler, const std::vector<std::string>& paths) {
    platform::win::ComRef<IShellExtInit> init;
    if (FAILED(handler->QueryInterface(IID_IShellExtInit, init.PutVoid()))) throw std::runtime_error("no IShellExtInit");
    std::vector<std::wstring> widePaths;
    for (const std::string& path : paths) widePaths.push_back(Wide(path));
    auto* data = new DropFilesData(widePaths);
    // The handler may keep its own reference to the data. Ours is dropped at once, so the data
    // lives only as long as the handler holds it.
    const HRESULT result = init->Initialize(nullptr, data, nullptr);
    data->Release();
    return result;
}

std::string HandlerTest::MarkedFolder(const std::string& name, const std::string& taskId) const {
    const std::string folder = folders_.MakeFolder(name);
    // SetFolderIcon returns 0 on success; any other result throws, naming the folder.
    if (SetFolderIcon(folder.c_str(), taskId.c_str(), "C:\\Program Files\\FQ\\", 3, 0) != 0)
        throw std::runtime_error("cannot mark " + folder);
    return folder;
}

}  // namespace fq::test
