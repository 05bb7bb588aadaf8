// The Nemo extension, loaded as the host loads it and asked for its menu items through
// libnemo-extension with file-info objects of the test's own.
#include "GioExtensionHost.h"
#include "MenuChecks.h"

extern "C" {
#include <libnemo-extension/nemo-file-info.h>
#include <libnemo-extension/nemo-menu-item.h>
#include <libnemo-extension/nemo-menu-provider.h>
}

namespace fq::test {
namespace {

// Fills in the test file-info type's NemoFileInfo interface with the shared test-item functions,
// so the extension reads the location, URI and folder flag of each path the test gives it. Each
// function is cast to take a NemoFileInfo pointer in place of the test item's own type.
void InitFileInfo(gpointer iface, gpointer) {
    auto* fileInfo = static_cast<NemoFileInfoInterface*>(iface);
    fileInfo->get_location = reinterpret_cast<GFile* (*)(NemoFileInfo*)>(LocationOfTestItem);
    fileInfo->get_uri = reinterpret_cast<char* (*)(NemoFileInfo*)>(UriOfTestItem);
    fileInfo->is_directory = reinterpret_cast<gboolean (*)(NemoFileInfo*)>(IsDirectoryTestItem);
}

// The type is registered on the first call only, since the function-local static keeps it, and
// each later path reuses it.
gpointer NewFileInfo(const std::string& path) {
    static const GType type = RegisterTestFileItem("FqTestNemoFileInfo", NEMO_TYPE_FILE_INFO, InitFileInfo);
    return NewTestFileItem(type, path);
}

void Activate(gpointer item) { nemo_menu_item_activate(NEMO_MENU_ITEM(item)); }

class NemoExtension : public MenuChecks {
protected:
    void SetUp() override {
        MenuChecks::SetUp();
        // The host loads a module once for the whole run.
        static const std::vector<GObject*> providers = LoadMenuProviders(FQ_NEMO_EXTENSION, "nemo", NEMO_TYPE_MENU_PROVIDER);
        // ASSERT_EQ returns from SetUp on failure, so providers.front() below is never reached on
        // an empty list.
        ASSERT_EQ(providers.size(), 1u) << "one menu provider";
        // show_ turns the paths into file infos, asks the one provider for its menu items and
        // wraps them in a menu the shared checks can read and choose from.
        show_ = [provider = providers.front()](const std::vector<std::string>& paths) -> std::unique_ptr<ShownMenu> {
            const FileItemList files(paths, NewFileInfo);
            // The window argument is null because the test has no Nemo window.
            GList* items = nemo_menu_provider_get_file_items(NEMO_MENU_PROVIDER(provider), nullptr, files.list);
            // The shown menu calls Activate on an item when a check chooses it.
            return std::make_unique<GioShownMenu>(items, Activate);
        };
    }

    ShowMenu show_;
};

// Each test runs the shared check from MenuChecks against this file manager's show_.
TEST_F(NemoExtension, OffersOnlyOneMarkedFolder) { OffersOnlyOneMarkedFolder(show_); }

TEST_F(NemoExtension, ChoosingStartsTheTask) { ChoosingStartsTheTask(show_); }

TEST_F(NemoExtension, FailuresAreNotified) { FailuresAreNotified(show_); }

}  // namespace
}  // namespace fq::test
