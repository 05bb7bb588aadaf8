#pragma once
// What the extensions for the GLib file managers (GNOME Files, Nemo, Thunar)
// share: the paths of the items a menu is asked for, and what choosing
// "Task Properties" does. Each extension adds only its host's types.
#include <gio/gio.h>

#include <string>
#include <vector>

#include "OpenTask.h"

namespace fennquill {

// Registers, in the host's type module, a GObject type implementing the
// host's menu-provider interface through initInterface.
GType RegisterMenuProvider(GTypeModule* module, const char* typeName, GType menuProviderInterface,
                           GInterfaceInitFunc initInterface);

// The local paths of the host's file items; an item that is no local file
// gets "", which no check accepts. locationOf returns a new reference.
using LocationOf = GFile* (*)(gpointer fileItem);
std::vector<std::string> LocalPathsOf(GList* fileItems, LocationOf locationOf);

// True when "Task Properties" is offered for the items.
bool OffersTaskProperties(const std::vector<std::string>& items);

// Connects the menu item's "activate" signal to "Task Properties" on the
// items: the main program starts, or the user is told why not.
void OpenTaskOnActivate(gpointer menuItem, const std::vector<std::string>& items);

}  // namespace fennquill
