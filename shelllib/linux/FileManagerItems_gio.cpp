/*
 * Connects a file manager's GObject extension interface to the task-properties logic. It registers
 * in a module a plain GObject type that implements the given menu-provider interface. It turns the
 * selected file items into local paths. It hooks a menu item's activate signal to
 * ChooseTaskProperties, passing a heap copy of those paths that the signal frees when it is
 * disconnected.
 */
#include "FileManagerItems_gio.h"

#include "DesktopNotification.h"
#include "OpenTask.h"

namespace fennquill {
namespace {

void ChooseOnActivate(gpointer, gpointer items) {
    ChooseTaskProperties(*static_cast<const std::vector<std::string>*>(items), StartDetached, NotifyTaskProperties);
}

// Runs as the handler's destroy notify, when the handler is disconnected or the menu item is
// finalized, and frees the copy made in OpenTaskOnActivate.
void ForgetItems(gpointer items, GClosure*) { delete static_cast<std::vector<std::string>*>(items); }

}  // namespace

GType RegisterMenuProvider(GTypeModule* module, const char* typeName, GType menuProviderInterface,
                           GInterfaceInitFunc initInterface) {
    // The class and instance sizes are GObject's own, since the type adds no fields and no class
    // methods, only the interface.
    const GTypeInfo info = {sizeof(GObjectClass), nullptr, nullptr, nullptr, nullptr, nullptr,
                            sizeof(GObject),      0,       nullptr, nullptr};
    const GType type = g_type_module_register_type(module, G_TYPE_OBJECT, typeName, &info, GTypeFlags{});
    const GInterfaceInfo menuProvider = {initInterface, nullptr, nullptr};
    g_type_module_add_interface(module, type, menuProviderInterface, &menuProvider);
    return type;
}

std::vector<std::string> LocalPathsOf(GList* fileItems, LocationOf locationOf) {
    std::vector<std::string> paths;
    for (GList* item = fileItems; item != nullptr; item = item->next) {
        GFile* location = locationOf(item->data);
        char* path = location != nullptr ? g_file_get_path(location) : nullptr;
        // An item with no location or no local path still gives an entry, an empty one, so the
        // paths stay aligned with the items by index.
        paths.emplace_back(path != nullptr ? path : "");
        g_free(path);
        if (location != nullptr) g_object_unref(location);
    }
    return paths;
}

bool OffersTaskProperties(const std::vector<std::string>& items) { return TaskOfferFor(items).Offered(); }

void OpenTaskOnActivate(gpointer menuItem, const std::vector<std::string>& items) {
    g_signal_connect_data(menuItem, "activate", G_CALLBACK(ChooseOnActivate), new std::vector<std::string>(items),
                          ForgetItems, GConnectFlags{});
}

}  // namespace fennquill
