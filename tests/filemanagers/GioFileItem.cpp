/*
 * Builds GObjects that carry a file path as object data and answer file-info queries from it.
 * RegisterTestFileItem makes a plain GObject subtype that implements a given interface.
 * NewTestFileItem stores a copy of the path on an instance, and the Location, Uri and IsDirectory
 * functions read that copy back, so they need items made by NewTestFileItem. FileItemList owns one
 * reference per item, in path order.
 */
#include "GioFileItem.h"

namespace fq::test {
namespace {

const char kPathKey[] = "fq-test-path";

// Building the string from a null pointer is undefined, so the item must carry the key.
std::string PathOf(gpointer item) { return static_cast<const char*>(g_object_get_data(G_OBJECT(item), kPathKey)); }

}  // namespace

FileItemList::FileItemList(const std::vector<std::string>& paths, MakeFileItem makeItem) {
    for (const std::string& path : paths) list = g_list_append(list, makeItem(path));
}

FileItemList::~FileItemList() { g_list_free_full(list, g_object_unref); }

std::vector<std::string> GioShownMenu::Labels() const {
    std::vector<std::string> labels;
    for (GList* item = items_; item != nullptr; item = item->next) {
        char* label = nullptr;
        // The property comes back as a copy, which is freed after copying; a null label becomes an
        // empty string.
        g_object_get(item->data, "label", &label, nullptr);
        labels.emplace_back(label != nullptr ? label : "");
        g_free(label);
    }
    return labels;
}

GFile* LocationOfTestItem(gpointer item) { return g_file_new_for_path(PathOf(item).c_str()); }

char* UriOfTestItem(gpointer item) { return g_filename_to_uri(PathOf(item).c_str(), nullptr, nullptr); }

gboolean IsDirectoryTestItem(gpointer item) { return g_file_test(PathOf(item).c_str(), G_FILE_TEST_IS_DIR); }

gpointer NewTestFileItem(GType type, const std::string& path) {
    GObject* item = G_OBJECT(g_object_new(type, nullptr));
    g_object_set_data_full(item, kPathKey, g_strdup(path.c_str()), g_free);
    return item;
}

GType RegisterTestFileItem(const char* name, GType fileInfoInterface, GInterfaceInitFunc initInterface) {
    const GTypeInfo info = {sizeof(GObjectClass), nullptr, nullptr, nullptr, nullptr, nullptr,
                            sizeof(GObject),      0,       nullptr, nullptr};
    const GType type = g_type_register_static(G_TYPE_OBJECT, name, &info, GTypeFlags{});
    const GInterfaceInfo implementation = {initInterface, nullptr, nullptr};
    g_type_add_interface_static(type, fileInfoInterface, &implementation);
    return type;
}

}  // namespace fq::test
