// The GNOME Files (Nautilus 43) extension: "Task Properties" in the context
// menu of exactly one folder marked with a task.
#include "FileManagerItems_gio.h"

// The extension header declares the module's entry points without C linkage.
extern "C" {
#include <nautilus-extension.h>
}

namespace {

// The instance and class structs add nothing to GObject's; the type exists only to carry the
// menu-provider interface.
struct FqTaskProperties {
    GObject parent;
};
struct FqTaskPropertiesClass {
    GObjectClass parent;
};

// Stays 0 until nautilus_module_initialize registers the type; nautilus_module_list_types hands
// out this variable's address.
GType fq_task_properties_type = 0;

GFile* LocationOf(gpointer fileItem) { return nautilus_file_info_get_location(NAUTILUS_FILE_INFO(fileItem)); }

// Returns no list (nullptr) unless OffersTaskProperties accepts the local paths of the selection;
// otherwise it returns a one-item list whose activation opens the task for those paths.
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

// Every init and finalize hook is null, so instances are plain GObjects; registering through the
// module ties the type to the loaded extension.
void RegisterType(GTypeModule* module) {
    static const GTypeInfo info = {sizeof(FqTaskPropertiesClass), nullptr, nullptr, nullptr, nullptr, nullptr,
                                   sizeof(FqTaskProperties),       0,       nullptr, nullptr};
    fq_task_properties_type = g_type_module_register_type(module, G_TYPE_OBJECT, "FqTaskPropertiesNautilus", &info, GTypeFlags{});
    static const GInterfaceInfo menuProvider = {InitMenuProvider, nullptr, nullptr};
    g_type_module_add_interface(module, fq_task_properties_type, NAUTILUS_TYPE_MENU_PROVIDER, &menuProvider);
}

}  // namespace

extern "C" {

__attribute__((visibility("default"))) void nautilus_module_initialize(GTypeModule* module) { RegisterType(module); }

// Nothing to release: the type belongs to the GTypeModule.
__attribute__((visibility("default"))) void nautilus_module_shutdown() {}

__attribute__((visibility("default"))) void nautilus_module_list_types(const GType** types, int* num_types) {
    *types = &fq_task_properties_type;
    *num_types = 1;
}

}
