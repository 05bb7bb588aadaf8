// The Thunar extension, loaded by thunarx's own provider module (which loads
// only from Thunar's system folder: the built module is named relative to
// it), and asked for its menu items with file-info objects of the test's own.
#include "GioExtensionHost.h"
#include "MenuChecks.h"

#include <filesystem>

extern "C" {
#include <thunarx/thunarx.h>
// The host's module loader, which thunarx.h leaves out.
#define THUNARX_INSIDE_THUNARX_H
#include <thunarx/thunarx-provider-module.h>
}

namespace fq::test {
namespace {

void InitFileInfo(gpointer iface, gpointer) {
    auto* fileInfo = static_cast<ThunarxFileInfoIface*>(iface);
    fileInfo->get_location = reinterpret_cast<GFile* (*)(ThunarxFileInfo*)>(LocationOfTestItem);
    fileInfo->get_uri = reinterpret_cast<char* (*)(ThunarxFileInfo*)>(UriOfTestItem);
    fileInfo->is_directory = reinterpret_cast<gboolean (*)(ThunarxFileInfo*)>(IsDirectoryTestItem);
}

gpointer NewFileInfo(const std::string& path) {
    static const GType type = RegisterTestFileItem("FqTestThunarxFileInfo", THUNARX_TYPE_FILE_INFO, InitFileInfo);
    return NewTestFileItem(type, path);
}

void Activate(gpointer item) { thunarx_menu_item_activate(THUNARX_MENU_ITEM(item)); }

// The menu providers of the built module, as Thunar's provider factory makes them.
std::vector<GObject*> LoadProviders() {
    const std::string name = std::filesystem::relative(FQ_THUNAR_EXTENSION, FQ_THUNARX_DIR).string();
    ThunarxProviderModule* module = thunarx_provider_module_new(name.c_str());
    if (!g_type_module_use(G_TYPE_MODULE(module))) return {};
    const GType* types = nullptr;
    gint count = 0;
    thunarx_provider_module_list_types(module, &types, &count);
    std::vector<GObject*> providers;
    for (gint i = 0; i < count; ++i)
        if (g_type_is_a(types[i], THUNARX_TYPE_MENU_PROVIDER)) providers.push_back(G_OBJECT(g_object_new(types[i], nullptr)));
    return providers;
}

class ThunarExtension : public MenuChecks {
protected:
    void SetUp() override {
        MenuChecks::SetUp();
        // The host loads a module once for the whole run.
        static const std::vector<GObject*> providers = LoadProviders();
        ASSERT_EQ(providers.size(), 1u) << "one menu provider";
        show_ = [provider = providers.front()](const std::vector<std::string>& paths) -> std::unique_ptr<ShownMenu> {
            const FileItemList files(paths, NewFileInfo);
            // Straight through the interface: its wrapper wants a Thunar window, and so a display.
            GList* items = THUNARX_MENU_PROVIDER_GET_IFACE(provider)->get_file_menu_items(THUNARX_MENU_PROVIDER(provider),
                                                                                          nullptr, files.list);
            return std::make_unique<GioShownMenu>(items, Activate);
        };
    }

    ShowMenu show_;
};

TEST_F(ThunarExtension, OffersOnlyOneMarkedFolder) { OffersOnlyOneMarkedFolder(show_); }

TEST_F(ThunarExtension, ChoosingStartsTheTask) { ChoosingStartsTheTask(show_); }

TEST_F(ThunarExtension, FailuresAreNotified) { FailuresAreNotified(show_); }

}  // namespace
}  // namespace fq::test
