// The GNOME Files (Nautilus 43) extension: "Task Properties" in the context
// menu of exactly one folder marked with a task.
#include "FileManagerItems_gio.h"

// The extension header declares the module's entry points without C linkage.
extern "C" {
#include <nautilus-extension.h>
}

namespace {

GType providerType = 0;

GFile* LocationOf(gpointer fileItem) { return nautilus_file_info_get_location(NAUTILUS_FILE_INFO(fileItem)); }

GList* FileItems(NautilusMenuProvider*, GList* files) {
    const std::vector<std::string> items = fennquill::LocalPathsOf(files, LocationOf);
    if (!fennquill::OffersTaskProperties(items)) return nullptr;
    NautilusMenuItem* item = nautilus_menu_item_new("Fennquill::TaskProperties", fennquill::kTaskPropertiesLabel,
                                                    fennquill::kTaskPropertiesTip, fennquill::kTaskPropertiesIcon);
    fennquill::OpenTaskOnActivate(item, items);
    return g_list_append(nullptr, item);
}

void InitMenuProvider(gpointer iface, gpointer) {
    static_cast<NautilusMenuProviderInterface*>(iface)->get_file_items = FileItems;
}

}  // namespace

extern "C" {

__attribute__((visibility("default"))) void nautilus_module_initialize(GTypeModule* module) {
    providerType = fennquill::RegisterMenuProvider(module, "FqTaskPropertiesNautilus", NAUTILUS_TYPE_MENU_PROVIDER,
                                                   InitMenuProvider);
}

__attribute__((visibility("default"))) void nautilus_module_shutdown() {}

__attribute__((visibility("default"))) void nautilus_module_list_types(const GType** types, int* num_types) {
    *types = &providerType;
    *num_types = 1;
}

}
