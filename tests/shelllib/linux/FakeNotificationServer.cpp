// Stands in for the desktop's notification server on the session bus: owns
// org.freedesktop.Notifications, answers Notify, and appends each
// notification to the file named by its argument as one line,
// "application|icon|summary|body". Prints "ready" once it owns the name.
#include <gio/gio.h>

#include <cstdio>

namespace {

// Introspection data for the only two methods answered. Notify takes the eight arguments of the
// desktop notification spec (application, replaced id, icon, summary, body, actions, hints,
// timeout) and returns an id.
const char kInterface[] =
    "<node><interface name='org.freedesktop.Notifications'>"
    "<method name='Notify'><arg type='s' direction='in'/><arg type='u' direction='in'/><arg type='s' direction='in'/>"
    "<arg type='s' direction='in'/><arg type='s' direction='in'/><arg type='as' direction='in'/>"
    "<arg type='a{sv}' direction='in'/><arg type='i' direction='in'/><arg type='u' direction='out'/></method>"
    "<method name='GetCapabilities'><arg type='as' direction='out'/></method>"
    "</interface></node>";

// The record file from argv[1]. main sets it before the object is registered, so it is set before
// any call can arrive.
const char* record = nullptr;
guint32 shown = 0;

// The "&s" formats borrow the strings from parameters, so they are only valid while parameters
// lives. The nullptr targets skip the id, actions, hints and timeout. The file is opened in append
// mode for each call, so lines pile up and each is complete once the file is closed. If the file
// cannot be opened, the line is lost but Notify is still answered.
void Record(GVariant* parameters) {
    const char *application = nullptr, *icon = nullptr, *summary = nullptr, *body = nullptr;
    g_variant_get(parameters, "(&su&s&s&s@as@a{sv}i)", &application, nullptr, &icon, &summary, &body, nullptr, nullptr,
                  nullptr);
    std::FILE* file = std::fopen(record, "a");
    if (file == nullptr) return;
    std::fprintf(file, "%s|%s|%s|%s\n", application, icon, summary, body);
    std::fclose(file);
}

// Any method other than Notify gets GetCapabilities' answer, an empty list. The pre-increment
// makes the first notification's id 1.
void Call(GDBusConnection*, const char*, const char*, const char*, const char* method, GVariant* parameters,
          GDBusMethodInvocation* invocation, gpointer) {
    if (g_strcmp0(method, "Notify") == 0) {
        Record(parameters);
        g_dbus_method_invocation_return_value(invocation, g_variant_new("(u)", ++shown));
    } else {
        g_dbus_method_invocation_return_value(invocation, g_variant_new("(@as)", g_variant_new_strv(nullptr, 0)));
    }
}

}  // namespace

int main(int argc, char** argv) {
    // Exactly one argument, the record file, is allowed; otherwise the exit code is 2. A missing
    // bus or a failed name request gives 1.
    if (argc != 2) return 2;
    record = argv[1];
    GDBusConnection* bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, nullptr);
    if (bus == nullptr) return 1;
    GDBusNodeInfo* node = g_dbus_node_info_new_for_xml(kInterface, nullptr);
    // Only method calls are handled; there are no property getters or setters.
    static const GDBusInterfaceVTable vtable = {Call, nullptr, nullptr, {}};
    g_dbus_connection_register_object(bus, "/org/freedesktop/Notifications", node->interfaces[0], &vtable, nullptr,
                                      nullptr, nullptr);
    // The name is requested synchronously, so "ready" is printed only after the bus has replied,
    // and a failed call exits before printing.
    GVariant* owned = g_dbus_connection_call_sync(bus, "org.freedesktop.DBus", "/org/freedesktop/DBus",
                                                  "org.freedesktop.DBus", "RequestName",
                                                  g_variant_new("(su)", "org.freedesktop.Notifications", 4u),
                                                  G_VARIANT_TYPE("(u)"), G_DBUS_CALL_FLAGS_NONE, -1, nullptr, nullptr);
    if (owned == nullptr) return 1;
    g_variant_unref(owned);
    std::puts("ready");
    std::fflush(stdout);
    // The loop runs until the process is killed.
    g_main_loop_run(g_main_loop_new(nullptr, FALSE));
}
