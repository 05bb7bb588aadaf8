// The Nemo 5.6 extension: "Task Properties" in the context
// menu of exactly one folder marked with a task.
#include "FileManagerItems_gio.h"

// The extension header declares the module's entry points without C linkage.
extern "C" {
#include <libnemo-extension/nemo-extension-types.h>
#include <libnemo-extension/nemo-file-info.h>
#include <libnemo-extension/nemo-menu-provider.h>
}

namespace {

// Set by nemo_module_initialize, and its address is what nemo_module_list_types hands Nemo. It
// stays 0 until initialize has run.
GType providerType = 0;

GFile* LocationOf(gpointer fileItem) { return nemo_file_info_get_location(NEMO_FILE_INFO(fileItem)); }

// Returning null adds nothing to the menu, so Nemo shows "Task Properties" only when the offer
// checks pass for this selection.
GList* FileItems(NemoMenuProvider*, GtkWidget*, GList* files) {
    const std::vector<std::string> items = fennquill::LocalPathsOf(files, LocationOf);
    if (!fennquill::OffersTaskProperties(items)) return nullptr;
    NemoMenuItem* item = nemo_menu_item_new("Fennquill::TaskProperties", fennquill::kTaskPropertiesLabel,
                                                    fennquill::kTaskPropertiesTip, fennquill::kTaskPropertiesIcon);
    // The paths worked out here are bound to the item's activation, so it acts on this selection
    // as it was when the menu was built.
    fennquill::OpenTaskOnActivate(item, items);
    // A one-element list holding the new item is what Nemo receives.
    return g_list_append(nullptr, item);
}

void InitMenuProvider(gpointer iface, gpointer) {
    // Only get_file_items is filled in; it is the one entry this provider answers.
    static_cast<NemoMenuProviderInterface*>(iface)->get_file_items = FileItems;
}

}  // namespace

extern "C" {

__attribute__((visibility("default"))) void nemo_module_initialize(GTypeModule* module) {
    providerType = fennquill::RegisterMenuProvider(module, "FqTaskPropertiesNemo", NEMO_TYPE_MENU_PROVIDER,
                                                   InitMenuProvider);
}

__attribute__((visibility("default"))) void nemo_module_shutdown() {}

__attribute__((visibility("default"))) void nemo_module_list_types(const GType** types, int* num_types) {
    *types = &providerType;
    *num_types = 1;
}

}
