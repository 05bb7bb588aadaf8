/*
 * Loads a GLib file manager's extension module as a host does and builds the file-info objects it
 * is given. LoadMenuProviders opens the library and finds the two entry points named from the
 * prefix. It then creates a type module that has nothing to load, lets the module register its
 * types into it, and instantiates each listed type that implements the menu-provider interface.
 * Test file items are plain GObjects of a type made by RegisterTestFileItem. NewTestFileItem
 * stores a path on each one under kPathKey, and the three TestItem functions read it back to
 * answer the interface. FileItemList and GioShownMenu own their GLists and free them together with
 * their elements.
 */
#include "GioExtensionHost.h"

#include <gmodule.h>

#include <stdexcept>

namespace fq::test {
namespace {

// NewTestFileItem stores a copy of the path on the object under this key, and PathOf reads it
// back.
const char kPathKey[] = "fq-test-path";

// The host's type module: registers the extension's types; nothing to load.
struct HostModule {
    // These structs only embed their GTypeModule parents, since the host module adds no state.
    GTypeModule parent;
};
struct HostModuleClass {
    GTypeModuleClass parent;
};
// load returns TRUE, so g_type_module_use succeeds without any file to open; LoadMenuProviders
// opens the library itself.
gboolean LoadNothing(GTypeModule*) { return TRUE; }
void UnloadNothing(GTypeModule*) {}
void InitHostModuleClass(gpointer klass, gpointer) {
    G_TYPE_MODULE_CLASS(klass)->load = LoadNothing;
    G_TYPE_MODULE_CLASS(klass)->unload = UnloadNothing;
}
// The static local's initializer runs on the first call only, so the type is registered once and
// later calls return the same GType.
GType HostModuleType() {
    static const GType type = [] {
        const GTypeInfo info = {sizeof(HostModuleClass), nullptr, nullptr, InitHostModuleClass, nullptr, nullptr,
                                sizeof(HostModule),      0,       nullptr, nullptr};
        return g_type_register_static(G_TYPE_TYPE_MODULE, "FqTestHostModule", &info, GTypeFlags{});
    }();
    return type;
}

// Throws runtime_error naming the symbol when the library does not export it.
gpointer EntryPoint(GModule* library, const std::string& name) {
    gpointer symbol = nullptr;
    if (!g_module_symbol(library, name.c_str(), &symbol)) throw std::runtime_error("the module lacks " + name);
    return symbol;
}

// The item must have been made by NewTestFileItem, which is the only place the key is set.
std::string PathOf(gpointer item) { return static_cast<const char*>(g_object_get_data(G_OBJECT(item), kPathKey)); }

}  // namespace

std::vector<GObject*> LoadMenuProviders(const char* path, const std::string& prefix, GType menuProviderInterface) {
    // Lazy binding resolves symbols on first use, and local binding keeps the module's symbols out
    // of the global namespace. The library stays open, since the code of the types it registers
    // lives in it.
    GModule* library = g_module_open(path, GModuleFlags(G_MODULE_BIND_LAZY | G_MODULE_BIND_LOCAL));
    if (library == nullptr) throw std::runtime_error(g_module_error());
    const auto initialize = reinterpret_cast<void (*)(GTypeModule*)>(EntryPoint(library, prefix + "_module_initialize"));
    const auto listTypes =
        reinterpret_cast<void (*)(const GType**, int*)>(EntryPoint(library, prefix + "_module_list_types"));
    // g_type_module_use must come before initialize: it calls load and marks the module in use
    // before the module registers its types through it.
    GTypeModule* module = G_TYPE_MODULE(g_object_new(HostModuleType(), nullptr));
    g_type_module_use(module);
    initialize(module);
    const GType* types = nullptr;
    int count = 0;
    // The module fills in a pointer to its own array and its count. Types that do not implement
    // menuProviderInterface are skipped, and the caller holds one reference to each provider.
    listTypes(&types, &count);
    std::vector<GObject*> providers;
    for (int i = 0; i < count; ++i)
        if (g_type_is_a(types[i], menuProviderInterface)) providers.push_back(G_OBJECT(g_object_new(types[i], nullptr)));
    return providers;
}

FileItemList::FileItemList(const std::vector<std::string>& paths, MakeFileItem makeItem) {
    // Items keep the order of the paths. g_list_append walks the whole list on each call, which is
    // fine for a few paths.
    for (const std::string& path : paths) list = g_list_append(list, makeItem(path));
}

// Each item gets g_object_unref, then the list cells are freed.
FileItemList::~FileItemList() { g_list_free_full(list, g_object_unref); }

// g_object_get returns a copy of the string property, so each copy is freed after it is copied. A
// null label is read as "".
std::vector<std::string> GioShownMenu::Labels() const {
    std::vector<std::string> labels;
    for (GList* item = items_; item != nullptr; item = item->next) {
        char* label = nullptr;
        g_object_get(item->data, "label", &label, nullptr);
        labels.emplace_back(label != nullptr ? label : "");
        g_free(label);
    }
    return labels;
}

// Each call returns a new GFile owned by the caller, as UriOfTestItem returns a new string.
// IsDirectoryTestItem checks the disk at call time, so a missing path answers FALSE.
GFile* LocationOfTestItem(gpointer item) { return g_file_new_for_path(PathOf(item).c_str()); }

char* UriOfTestItem(gpointer item) { return g_filename_to_uri(PathOf(item).c_str(), nullptr, nullptr); }

gboolean IsDirectoryTestItem(gpointer item) { return g_file_test(PathOf(item).c_str(), G_FILE_TEST_IS_DIR); }

// The copied path is freed with g_free when the object is finalized.
gpointer NewTestFileItem(GType type, const std::string& path) {
    GObject* item = G_OBJECT(g_object_new(type, nullptr));
    g_object_set_data_full(item, kPathKey, g_strdup(path.c_str()), g_free);
    return item;
}

// A GObject subclass with no fields and no class init of its own. The path lives as object data,
// and initInterface fills in the interface table when the class is first initialized.
GType RegisterTestFileItem(const char* name, GType fileInfoInterface, GInterfaceInitFunc initInterface) {
    const GTypeInfo info = {sizeof(GObjectClass), nullptr, nullptr, nullptr, nullptr, nullptr,
                            sizeof(GObject),      0,       nullptr, nullptr};
    const GType type = g_type_register_static(G_TYPE_OBJECT, name, &info, GTypeFlags{});
    const GInterfaceInfo implementation = {initInterface, nullptr, nullptr};
    g_type_add_interface_static(type, fileInfoInterface, &implementation);
    return type;
}

}  // namespace fq::test
