#include <glib.h>
#include <unistd.h>

#include "OpenTask.h"

namespace fennquill {
namespace {

// In the started program, before it runs: a session of its own, so that it
// outlives the file manager's helper and the terminal it may run in.
void NewSession(gpointer) { setsid(); }

}  // namespace

// GLib starts the program through a child that ends at once, after waiting
// for which the program is nobody's child here: the file manager is left
// with no zombie to reap, whether or not its main loop watches children.
// A program that cannot be run is told by the call itself.
bool StartDetached(const std::string& program, const std::string& argument) {
    std::string programText = program;
    std::string argumentText = argument;
    char* arguments[] = {programText.data(), argumentText.data(), nullptr};
    GError* error = nullptr;
    const gboolean started = g_spawn_async(nullptr, arguments, nullptr, G_SPAWN_DEFAULT, NewSession, nullptr, nullptr, &error);
    if (error != nullptr) g_error_free(error);
    return started != FALSE;
}

}  // namespace fennquill
