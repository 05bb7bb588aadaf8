/*
 * Lists the desktop applications GIO associates with an item's content type, and launches one of
 * them by its identifier on the item's path. ApplicationsForItem reads the type from the file
 * system, puts the default application first and then every other registered one, skipping hidden
 * ones and repeated identifiers. The small deleters hand each GObject and each GLib string back to
 * GLib when it leaves scope.
 */
#include "DesktopApplications.h"

#include <gio/gdesktopappinfo.h>
#include <gio/gio.h>

#include <QFile>
#include <memory>

namespace fq {
namespace {

struct GObjectRelease {
    void operator()(gpointer object) const { g_object_unref(object); }
};
template <typename T>
using GObjectPointer = std::unique_ptr<T, GObjectRelease>;

struct GFreeRelease {
    void operator()(gpointer memory) const { g_free(memory); }
};
using GText = std::unique_ptr<char, GFreeRelease>;

// GLib returns null for an absent name or identifier; that becomes an empty string here.
QString FromUtf8(const char* text) { return QString::fromUtf8(text != nullptr ? text : ""); }

// The type GIO gives the item: read from the file system, so that a folder
// is inode/directory and a file's contents count where its name says nothing.
GText ContentTypeOf(const QString& path) {
    const GObjectPointer<GFile> file(g_file_new_for_path(QFile::encodeName(path).constData()));
    const GObjectPointer<GFileInfo> info(g_file_query_info(file.get(), G_FILE_ATTRIBUTE_STANDARD_CONTENT_TYPE,
                                                           G_FILE_QUERY_INFO_NONE, nullptr, nullptr));
    // When the query fails, for instance on a missing path, info is null and the type falls back
    // to application/octet-stream.
    const char* type = info ? g_file_info_get_content_type(info.get()) : nullptr;
    return GText(g_strdup(type != nullptr ? type : "application/octet-stream"));
}

DesktopApplication Described(GAppInfo* application) {
    GIcon* icon = g_app_info_get_icon(application);  // owned by the application
    // An application without an icon gets an empty icon text.
    const GText iconText(icon != nullptr ? g_icon_to_string(icon) : nullptr);
    return {FromUtf8(g_app_info_get_id(application)), FromUtf8(g_app_info_get_name(application)),
            FromUtf8(iconText.get())};
}

void AddIfShown(GAppInfo* application, QList<DesktopApplication>& applications) {
    if (application == nullptr || !g_app_info_should_show(application)) return;
    DesktopApplication described = Described(application);
    // The default application usually appears again in the full list; matching identifiers keeps
    // only its first, leading entry.
    for (const DesktopApplication& known : applications)
        if (known.id == described.id) return;
    applications.append(std::move(described));
}

}  // namespace

QList<DesktopApplication> ApplicationsForItem(const QString& path) {
    const GText type = ContentTypeOf(path);
    QList<DesktopApplication> applications;
    const GObjectPointer<GAppInfo> defaultApplication(g_app_info_get_default_for_type(type.get(), FALSE));
    AddIfShown(defaultApplication.get(), applications);
    GList* all = g_app_info_get_all_for_type(type.get());
    for (GList* entry = all; entry != nullptr; entry = entry->next) AddIfShown(G_APP_INFO(entry->data), applications);
    // The list holds a reference to each application; Described has already copied their texts, so
    // unreferencing them here is enough.
    g_list_free_full(all, g_object_unref);
    return applications;
}

bool LaunchApplication(const QString& applicationId, const QString& path) {
    const GObjectPointer<GDesktopAppInfo> application(g_desktop_app_info_new(applicationId.toUtf8().constData()));
    if (!application) return false;
    const GObjectPointer<GFile> file(g_file_new_for_path(QFile::encodeName(path).constData()));
    // A one-node list on the stack, so nothing needs freeing after the launch.
    GList files{file.get(), nullptr, nullptr};
    GError* error = nullptr;
    const bool started = g_app_info_launch(G_APP_INFO(application.get()), &files, nullptr, &error) != FALSE;
    // Only whether the launch started is returned; the error's message is dropped.
    g_clear_error(&error);
    return started;
}

}  // namespace fq
