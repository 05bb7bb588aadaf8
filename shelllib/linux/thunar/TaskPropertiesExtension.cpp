// The Thunar 4.18 extension: "Task Properties" in the context menu of
// exactly one folder marked with a task.
#include "FileManagerItems_gio.h"

// Some of the library's headers declare its functions without C linkage.
extern "C" {
#include <thunarx/thunarx.h>
}

namespace {

GType providerType = 0;

GFile* LocationOf(gpointer fileItem) { return thunarx_file_info_get_location(THUNARX_FILE_INFO(fileItem)); }

GList* FileMenuItems(ThunarxMenuProvider*, GtkWidget*, GList* files) {
    const std::vector<std::string> items = fennquill::LocalPathsOf(files, LocationOf);
    if (!fennquill::OffersTaskProperties(items)) return nullptr;
    ThunarxMenuItem* item = thunarx_menu_item_new("Fennquill::TaskProperties", fennquill::kTaskPropertiesLabel,
                                                  fennquill::kTaskPropertiesTip, fennquill::kTaskPropertiesIcon);
    fennquill::OpenTaskOnActivate(item, items);
    return g_list_append(nullptr, item);
}

void InitMenuProvider(gpointer iface, gpointer) {
    static_cast<ThunarxMenuProviderIface*>(iface)->get_file_menu_items = FileMenuItems;
}

}  // namespace

extern "C" {

__attribute__((visibility("default"))) void thunar_extension_initialize(ThunarxProviderPlugin* plugin) {
    // Menu items hold signal handlers in this library: it stays loaded.
    thunarx_provider_plugin_set_resident(plugin, TRUE);
    // Thunar's plugin is its provider module, a GTypeModule.
    providerType = fennquill::RegisterMenuProvider(G_TYPE_MODULE(plugin), "FqTaskPropertiesThunar",
                                                   THUNARX_TYPE_MENU_PROVIDER, InitMenuProvider);
}

__attribute__((visibility("default"))) void thunar_extension_shutdown() {}

__attribute__((visibility("default"))) void thunar_extension_list_types(const GType** types, gint* n_types) {
    *types = &providerType;
    *n_types = 1;
}

}
