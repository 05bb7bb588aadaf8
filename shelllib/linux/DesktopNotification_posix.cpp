/*
 * Sends Notify calls to the desktop notification service over GIO D-Bus, either once on the shared
 * session connection or through DesktopNotifications, which keeps a private connection subscribed
 * to ActionInvoked. Each Notify waits at most kAnswerTimeoutMs for the server's reply, whose id is
 * what Show returns. A chosen button reaches the stored callback through a pointer to the object's
 * answer_ member. The subscription therefore lives exactly as long as the object, which the
 * destructor ends before closing the connection.
 */
#include <gio/gio.h>

#include <cstdio>

#include "DesktopNotification.h"
#include "OpenTask.h"

namespace fennquill {
namespace {

constexpr int kAnswerTimeoutMs = 5000;
constexpr char kService[] = "org.freedesktop.Notifications";
constexpr char kPath[] = "/org/freedesktop/Notifications";

// The Notify call: application name, replaced id, icon, summary, body,
// actions (key and label after each other), hints, expiry (-1: the
// server's default).
GVariant* NotifyArguments(const std::string& summary, const std::string& body,
                          const std::vector<NotificationAction>& actions) {
    GVariantBuilder keysAndLabels;
    g_variant_builder_init(&keysAndLabels, G_VARIANT_TYPE("as"));
    for (const NotificationAction& action : actions) {
        g_variant_builder_add(&keysAndLabels, "s", action.key.c_str());
        g_variant_builder_add(&keysAndLabels, "s", action.label.c_str());
    }
    // Actions are flattened into one string array, key then label, as the Notify signature
    // requires. A replaced id of 0 asks for a new notification rather than replacing one.
    return g_variant_new("(susssasa{sv}i)", "Fennquill", 0u, "fennquill", summary.c_str(), body.c_str(), &keysAndLabels,
                         nullptr, -1);
}

std::optional<unsigned> Notify(GDBusConnection* bus, const std::string& summary, const std::string& body,
                               const std::vector<NotificationAction>& actions) {
    GError* error = nullptr;
    // The floating argument tuple is consumed by the call. The expected reply type "(u)" turns a
    // reply of any other shape into an error, so a non-null answer always holds an id.
    GVariant* answer = g_dbus_connection_call_sync(bus, kService, kPath, kService, "Notify",
                                                   NotifyArguments(summary, body, actions), G_VARIANT_TYPE("(u)"),
                                                   G_DBUS_CALL_FLAGS_NONE, kAnswerTimeoutMs, nullptr, &error);
    // A missing service, a refusal and the timeout all end here. The error text is dropped.
    if (answer == nullptr) {
        g_clear_error(&error);
        return std::nullopt;
    }
    guint32 id = 0;
    g_variant_get(answer, "(u)", &id);
    g_variant_unref(answer);
    return id;
}

// A connection of the program's own: the shared one would end the program
// when the bus goes away.
GDBusConnection* OwnSessionConnection() {
    // Only the address is looked up first; a fresh connection is then opened to it as a
    // message-bus client. A failure in either step gives null.
    gchar* address = g_dbus_address_get_for_bus_sync(G_BUS_TYPE_SESSION, nullptr, nullptr);
    if (address == nullptr) return nullptr;
    GDBusConnection* bus = g_dbus_connection_new_for_address_sync(
        address,
        static_cast<GDBusConnectionFlags>(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                          G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
        nullptr, nullptr, nullptr);
    g_free(address);
    return bus;
}

void ActionInvoked(GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar*, GVariant* parameters,
                   gpointer answer) {
    // A signal of another signature is ignored. "&s" borrows the key from parameters, which stay
    // alive for the callback.
    if (!g_variant_is_of_type(parameters, G_VARIANT_TYPE("(us)"))) return;
    guint32 id = 0;
    const gchar* key = nullptr;
    g_variant_get(parameters, "(u&s)", &id, &key);
    (*static_cast<DesktopNotifications::Answer*>(answer))(id, key);
}

}  // namespace

bool ShowDesktopNotification(const std::string& summary, const std::string& body) {
    // The shared session connection comes with a reference, which is given back once the one
    // Notify is answered.
    GDBusConnection* bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, nullptr);
    if (bus == nullptr) return false;
    const bool shown = Notify(bus, summary, body, {}).has_value();
    g_object_unref(bus);
    return shown;
}

bool NotifyTaskProperties(const std::string& message) {
    if (ShowDesktopNotification(kTaskPropertiesLabel, message)) return true;
    std::fprintf(stderr, "Fennquill: Task Properties: %s\n", message.c_str());
    return false;
}

DesktopNotifications::DesktopNotifications(Answer answer) : answer_(std::move(answer)), bus_(OwnSessionConnection()) {
    if (bus_ == nullptr) return;
    // &answer_ is registered as user data. The class can be neither copied nor moved, so that
    // pointer stays valid for the object's life.
    subscription_ = g_dbus_connection_signal_subscribe(bus_, kService, kService, "ActionInvoked", kPath, nullptr,
                                                       G_DBUS_SIGNAL_FLAGS_NONE, ActionInvoked, &answer_, nullptr);
}

DesktopNotifications::~DesktopNotifications() {
    if (bus_ == nullptr) return;
    // The subscription is removed while the connection is still open; only then is the connection
    // closed and released.
    g_dbus_connection_signal_unsubscribe(bus_, subscription_);
    g_dbus_connection_close_sync(bus_, nullptr, nullptr);
    g_object_unref(bus_);
}

std::optional<unsigned> DesktopNotifications::Show(const std::string& summary, const std::string& body,
                                                   const std::vector<NotificationAction>& actions) {
    // When the constructor got no connection, no answers can arrive, and Show gives nothing.
    if (bus_ == nullptr) return std::nullopt;
    return Notify(bus_, summary, body, actions);
}

}  // namespace fennquill
