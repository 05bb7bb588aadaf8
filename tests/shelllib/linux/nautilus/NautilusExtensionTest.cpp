// The GNOME Files extension, loaded as the host loads it and asked for its menu items through
// libnautilus-extension with file-info objects of the test's own.
#include "GioExtensionHost.h"
#include "MenuChecks.h"

extern "C" {
#include <nautilus-extension.h>
}

namespace fq::test {
namespace {

void InitFileInfo(gpointer iface, gpointer) {
    auto* fileInfo = static_cast<NautilusFileInfoInterface*>(iface);
    fileInfo->get_location = reinterpret_cast<GFile* (*)(NautilusFileInfo*)>(LocationOfTestItem);
    fileInfo->get_uri = reinterpret_cast<char* (*)(NautilusFileInfo*)>(UriOfTestItem);
    fileInfo->is_directory = reinterpret_cast<gboolean (*)(NautilusFileInfo*)>(IsDirectoryTestItem);
}

gpointer NewFileInfo(const std::string& path) {
    static const GType type = RegisterTestFileItem("FqTestNautilusFileInfo", NAUTILUS_TYPE_FILE_INFO, InitFileInfo);
    return NewTestFileItem(type, path);
}

void Activate(gpointer item) { nautilus_menu_item_activate(NAUTILUS_MENU_ITEM(item)); }

class NautilusExtension : public MenuChecks {
protected:
    void SetUp() override {
        MenuChecks::SetUp();
        // The host loads a module once for the whole run.
        static const std::vector<GObject*> providers = LoadMenuProviders(FQ_NAUTILUS_EXTENSION, "nautilus", NAUTILUS_TYPE_MENU_PROVIDER);
        ASSERT_EQ(providers.size(), 1u) << "one menu provider";
        show_ = [provider = providers.front()](const std::vector<std::string>& paths) -> std::unique_ptr<ShownMenu> {
            const FileItemList files(paths, NewFileInfo);
            GList* items = nautilus_menu_provider_get_file_items(NAUTILUS_MENU_PROVIDER(provider), files.list);
            return std::make_unique<GioShownMenu>(items, Activate);
        };
    }

    ShowMenu show_;
};

TEST_F(NautilusExtension, OffersOnlyOneMarkedFolder) { OffersOnlyOneMarkedFolder(show_); }

TEST_F(NautilusExtension, ChoosingStartsTheTask) { ChoosingStartsTheTask(show_); }

TEST_F(NautilusExtension, FailuresAreNotified) { FailuresAreNotified(show_); }

}  // namespace
}  // namespace fq::test
