#include <gio/gio.h>

#include <cstdio>

#include "DesktopNotification.h"
#include "OpenTask.h"

namespace fennquill {
namespace {

constexpr int kAnswerTimeoutMs = 5000;

// The Notify call: application name, replaced id, icon, summary, body,
// actions, hints, expiry (-1: the server's default).
GVariant* NotifyArguments(const std::string& summary, const std::string& body) {
    return g_variant_new("(susssasa{sv}i)", "Fennquill", 0u, "fennquill", summary.c_str(), body.c_str(), nullptr,
                         nullptr, -1);
}

}  // namespace

bool ShowDesktopNotification(const std::string& summary, const std::string& body) {
    GError* error = nullptr;
    GDBusConnection* bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, &error);
    if (bus == nullptr) {
        g_clear_error(&error);
        return false;
    }
    GVariant* answer = g_dbus_connection_call_sync(
        bus, "org.freedesktop.Notifications", "/org/freedesktop/Notifications", "org.freedesktop.Notifications",
        "Notify", NotifyArguments(summary, body), G_VARIANT_TYPE("(u)"), G_DBUS_CALL_FLAGS_NONE, kAnswerTimeoutMs,
        nullptr, &error);
    g_object_unref(bus);
    if (answer == nullptr) {
        g_clear_error(&error);
        return false;
    }
    g_variant_unref(answer);
    return true;
}

bool NotifyTaskProperties(const std::string& message) {
    if (ShowDesktopNotification(kTaskPropertiesLabel, message)) return true;
    std::fprintf(stderr, "Fennquill: Task Properties: %s\n", message.c_str());
    return false;
}

}  // namespace fennquill
