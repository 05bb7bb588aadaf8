// The GNOME Files extension, loaded as the host loads it (GModule, its three
// entry points, a type module) and asked for its menu items through
// libnautilus-extension with file-info objects of the test's own.
#include <gmodule.h>

#include "GioFileItem.h"
#include "MenuChecks.h"

extern "C" {
#include <nautilus-extension.h>
}

namespace fq::test {
namespace {

// The host's type module: registers the extension's types; nothing to load.
struct HostModule {
    // Kept first so that a pointer to the struct can be used as a GTypeModule.
    GTypeModule parent;
};
struct HostModuleClass {
    GTypeModuleClass parent;
};
// Returning TRUE lets g_type_module_use succeed; the library itself is opened by LoadProviders.
gboolean LoadNothing(GTypeModule*) { return TRUE; }
void UnloadNothing(GTypeModule*) {}
void InitHostModuleClass(gpointer klass, gpointer) {
    G_TYPE_MODULE_CLASS(klass)->load = LoadNothing;
    G_TYPE_MODULE_CLASS(klass)->unload = UnloadNothing;
}
GType HostModuleType() {
    // Registered once per process, because registering the same name again would fail.
    static const GType type = [] {
        const GTypeInfo info = {sizeof(HostModuleClass), nullptr, nullptr, InitHostModuleClass, nullptr, nullptr,
                                sizeof(HostModule),      0,       nullptr, nullptr};
        return g_type_register_static(G_TYPE_TYPE_MODULE, "FqTestNautilusModule", &info, GTypeFlags{});
    }();
    return type;
}

// The menu providers of the module at path, as the host makes them.
std::vector<GObject*> LoadProviders(const char* path) {
    // Lazy binding resolves symbols on first use; local binding keeps the module's symbols from
    // serving libraries loaded later.
    GModule* library = g_module_open(path, GModuleFlags(G_MODULE_BIND_LAZY | G_MODULE_BIND_LOCAL));
    if (library == nullptr) throw std::runtime_error(g_module_error());
    gpointer initialize = nullptr, listTypes = nullptr;
    if (!g_module_symbol(library, "nautilus_module_initialize", &initialize) ||
        !g_module_symbol(library, "nautilus_module_list_types", &listTypes))
        throw std::runtime_error("the module lacks its entry points");
    GTypeModule* module = G_TYPE_MODULE(g_object_new(HostModuleType(), nullptr));
    // Using the module runs LoadNothing and keeps the module in use. It is never released and the
    // library is never closed, so the types and providers stay valid for the whole run.
    g_type_module_use(module);
    // The extension registers its types on the module here, before list_types can report them.
    reinterpret_cast<void (*)(GTypeModule*)>(initialize)(module);
    const GType* types = nullptr;
    int count = 0;
    reinterpret_cast<void (*)(const GType**, int*)>(listTypes)(&types, &count);
    std::vector<GObject*> providers;
    // Only types that implement the menu provider interface are made; the test then expects
    // exactly one of them.
    for (int i = 0; i < count; ++i)
        if (g_type_is_a(types[i], NAUTILUS_TYPE_MENU_PROVIDER)) providers.push_back(G_OBJECT(g_object_new(types[i], nullptr)));
    return providers;
}

void InitFileInfo(gpointer iface, gpointer) {
    auto* fileInfo = static_cast<NautilusFileInfoInterface*>(iface);
    // The casts hold because each function takes the instance as its only argument, as a gpointer.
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
        static const std::vector<GObject*> providers = LoadProviders(FQ_NAUTILUS_EXTENSION);
        ASSERT_EQ(providers.size(), 1u) << "one menu provider";
        // The file infos live only for the call: they are made from the paths, handed to the
        // provider, and released when files goes out of scope. The returned items go to
        // GioShownMenu, with Activate as the way to choose one.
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
