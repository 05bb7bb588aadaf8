// Stands in for the desktop's notification server on the session bus: owns
// org.freedesktop.Notifications, answers Notify, and appends each
// notification to the file named by its argument as one line,
// "application|icon|summary|body", with "|key=label,key=label" after it for
// a notification with buttons (a line break in the body as "\n"). The n-th
// notification has the identifier n. Prints "ready" once it owns the name.
// A test chooses a button as the user would through the method
// InvokeAction(id, key), which the server answers with the signal
// ActionInvoked, as a server does when the user chose it.
#include <gio/gio.h>

#include <cstdio>
#include <string>

namespace {

const char kInterface[] =
    "<node><interface name='org.freedesktop.Notifications'>"
    "<method name='Notify'><arg type='s' direction='in'/><arg type='u' direction='in'/><arg type='s' direction='in'/>"
    "<arg type='s' direction='in'/><arg type='s' direction='in'/><arg type='as' direction='in'/>"
    "<arg type='a{sv}' direction='in'/><arg type='i' direction='in'/><arg type='u' direction='out'/></method>"
    "<method name='GetCapabilities'><arg type='as' direction='out'/></method>"
    "<method name='InvokeAction'><arg type='u' direction='in'/><arg type='s' direction='in'/></method>"
    "</interface></node>";

const char* record = nullptr;
guint32 shown = 0;

std::string OnOneLine(const char* text) {
    std::string line;
    for (; *text != '\0'; ++text) line += *text == '\n' ? std::string("\\n") : std::string(1, *text);
    return line;
}

// "|key=label,key=label", or nothing for a notification without buttons.
std::string Buttons(GVariant* actions) {
    std::string buttons;
    const gsize count = g_variant_n_children(actions);
    for (gsize i = 0; i + 1 < count; i += 2) {
        const char* key = nullptr;
        const char* label = nullptr;
        g_variant_get_child(actions, i, "&s", &key);
        g_variant_get_child(actions, i + 1, "&s", &label);
        buttons += std::string(i == 0 ? "|" : ",") + key + "=" + label;
    }
    return buttons;
}

void Record(GVariant* parameters) {
    const char *application = nullptr, *icon = nullptr, *summary = nullptr, *body = nullptr;
    GVariant* actions = nullptr;
    g_variant_get(parameters, "(&su&s&s&s@as@a{sv}i)", &application, nullptr, &icon, &summary, &body, &actions, nullptr,
                  nullptr);
    const std::string buttons = Buttons(actions);
    g_variant_unref(actions);
    std::FILE* file = std::fopen(record, "a");
    if (file == nullptr) return;
    std::fprintf(file, "%s|%s|%s|%s%s\n", application, icon, summary, OnOneLine(body).c_str(), buttons.c_str());
    std::fclose(file);
}

void Call(GDBusConnection* bus, const char*, const char*, const char*, const char* method, GVariant* parameters,
          GDBusMethodInvocation* invocation, gpointer) {
    if (g_strcmp0(method, "Notify") == 0) {
        Record(parameters);
        g_dbus_method_invocation_return_value(invocation, g_variant_new("(u)", ++shown));
    } else if (g_strcmp0(method, "InvokeAction") == 0) {
        g_dbus_connection_emit_signal(bus, nullptr, "/org/freedesktop/Notifications", "org.freedesktop.Notifications",
                                      "ActionInvoked", g_variant_ref(parameters), nullptr);
        g_dbus_method_invocation_return_value(invocation, nullptr);
    } else {
        g_dbus_method_invocation_return_value(invocation, g_variant_new("(@as)", g_variant_new_strv(nullptr, 0)));
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) return 2;
    record = argv[1];
    GDBusConnection* bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, nullptr);
    if (bus == nullptr) return 1;
    GDBusNodeInfo* node = g_dbus_node_info_new_for_xml(kInterface, nullptr);
    static const GDBusInterfaceVTable vtable = {Call, nullptr, nullptr, {}};
    g_dbus_connection_register_object(bus, "/org/freedesktop/Notifications", node->interfaces[0], &vtable, nullptr,
                                      nullptr, nullptr);
    GVariant* owned = g_dbus_connection_call_sync(bus, "org.freedesktop.DBus", "/org/freedesktop/DBus",
                                                  "org.freedesktop.DBus", "RequestName",
                                                  g_variant_new("(su)", "org.freedesktop.Notifications", 4u),
                                                  G_VARIANT_TYPE("(u)"), G_DBUS_CALL_FLAGS_NONE, -1, nullptr, nullptr);
    if (owned == nullptr) return 1;
    g_variant_unref(owned);
    std::puts("ready");
    std::fflush(stdout);
    g_main_loop_run(g_main_loop_new(nullptr, FALSE));
}
