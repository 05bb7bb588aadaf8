#pragma once
// What a GLib file manager does with its extensions, done by the tests: it
// loads a module as the host does (GModule, the module's three entry points,
// a type module) and hands the menu provider file-info objects, made here
// from paths as small GObjects implementing the host's file-info interface.
#include <gio/gio.h>

#include <memory>
#include <string>
#include <vector>

#include "MenuChecks.h"

namespace fq::test {

// The menu providers of the module at path whose entry points are
// <prefix>_module_initialize and <prefix>_module_list_types. A host loads a
// module once per run.
std::vector<GObject*> LoadMenuProviders(const char* path, const std::string& prefix, GType menuProviderInterface);

// A GList of new file items for the paths, made by makeItem; freed with its items.
using MakeFileItem = gpointer (*)(const std::string& path);
struct FileItemList {
    GList* list = nullptr;
    FileItemList(const std::vector<std::string>& paths, MakeFileItem makeItem);
    ~FileItemList();
    FileItemList(const FileItemList&) = delete;
    FileItemList& operator=(const FileItemList&) = delete;
};

// The menu items a GLib host's provider returned (a list it owns), read
// through their "label" property and chosen through the host's activate call.
class GioShownMenu : public ShownMenu {
public:
    using Activate = void (*)(gpointer menuItem);
    GioShownMenu(GList* menuItems, Activate activate) : items_(menuItems), activate_(activate) {}
    ~GioShownMenu() override { g_list_free_full(items_, g_object_unref); }
    std::vector<std::string> Labels() const override;
    void Choose(std::size_t index) override { activate_(g_list_nth_data(items_, static_cast<guint>(index))); }

private:
    GList* items_;
    Activate activate_;
};

// The path given to a test file item, and what it answers for the interface.
GFile* LocationOfTestItem(gpointer item);
char* UriOfTestItem(gpointer item);
gboolean IsDirectoryTestItem(gpointer item);
// Makes an instance of a test file-item type registered with RegisterTestFileItem.
gpointer NewTestFileItem(GType type, const std::string& path);
// A GObject type holding a path, implementing the host's file-info interface
// through initInterface.
GType RegisterTestFileItem(const char* name, GType fileInfoInterface, GInterfaceInitFunc initInterface);

}  // namespace fq::test
