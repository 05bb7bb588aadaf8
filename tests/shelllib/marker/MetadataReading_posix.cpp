/*
 * Reads and writes a folder's GIO metadata attributes, and turns paths into file URIs, for the
 * tests to check and prepare folders. Each function opens a GFile for the path, queries or sets
 * attributes, and drops its references before it hands the outcome to Require. Require frees any
 * GError and turns a failure into a std::runtime_error, so callers see either a result or an
 * exception.
 */
#include "MetadataReading_posix.h"

#include <gio/gio.h>

#include <stdexcept>

namespace fennquill::test {
namespace {

// Takes ownership of error when done is false: it copies the message before freeing it and throws
// "failed" when GIO gave no error.
void Require(gboolean done, GError* error) {
    if (done) return;
    const std::string message = error != nullptr ? error->message : "failed";
    if (error != nullptr) g_error_free(error);
    throw std::runtime_error(message);
}

}  // namespace

// A missing custom icon stays std::nullopt and missing emblems stay an empty vector, so a folder
// with no metadata equals FolderMetadata{}.
FolderMetadata MetadataOf(const std::string& folder) {
    GFile* file = g_file_new_for_path(folder.c_str());
    GError* error = nullptr;
    GFileInfo* info = g_file_query_info(file, "metadata::*", G_FILE_QUERY_INFO_NONE, nullptr, &error);
    // The file is released before Require so that a throw does not leak it.
    g_object_unref(file);
    Require(info != nullptr, error);
    FolderMetadata metadata;
    if (const char* icon = g_file_info_get_attribute_string(info, "metadata::custom-icon")) metadata.customIcon = icon;
    // The emblem array belongs to info and is not freed here; its strings are copied before info
    // is released below.
    if (char** emblems = g_file_info_get_attribute_stringv(info, "metadata::emblems"))
        for (; *emblems != nullptr; ++emblems) metadata.emblems.emplace_back(*emblems);
    g_object_unref(info);
    return metadata;
}

// Unlike MetadataOf, this returns every metadata attribute, including ones MetadataOf ignores,
// such as a saved user icon.
std::map<std::string, std::string> AllMetadataOf(const std::string& folder) {
    GFile* file = g_file_new_for_path(folder.c_str());
    GError* error = nullptr;
    GFileInfo* info = g_file_query_info(file, "metadata::*", G_FILE_QUERY_INFO_NONE, nullptr, &error);
    g_object_unref(file);
    Require(info != nullptr, error);
    std::map<std::string, std::string> metadata;
    char** names = g_file_info_list_attributes(info, "metadata");
    for (char** name = names; name != nullptr && *name != nullptr; ++name) {
        gchar* value = g_file_info_get_attribute_as_string(info, *name);
        // A value GIO cannot write as text becomes an empty string, and the GIO copy is freed
        // after it is copied into the map.
        metadata[*name] = value != nullptr ? value : "";
        g_free(value);
    }
    g_strfreev(names);
    g_object_unref(info);
    return metadata;
}

// G_FILE_QUERY_INFO_NONE follows symlinks, so a link's target gets the attribute.
void SetMetadataText(const std::string& folder, const char* attribute, const std::string& value) {
    GFile* file = g_file_new_for_path(folder.c_str());
    GError* error = nullptr;
    const gboolean done =
        g_file_set_attribute_string(file, attribute, value.c_str(), G_FILE_QUERY_INFO_NONE, nullptr, &error);
    g_object_unref(file);
    Require(done, error);
}

void SetCustomIcon(const std::string& folder, const std::string& uri) {
    SetMetadataText(folder, "metadata::custom-icon", uri);
}

void SetEmblems(const std::string& folder, const std::vector<std::string>& emblems) {
    // The pointers point into emblems, which must outlive the call. An empty vector gives just the
    // terminating nullptr, an empty string list.
    std::vector<const char*> list;
    for (const std::string& emblem : emblems) list.push_back(emblem.c_str());
    list.push_back(nullptr);
    GFile* file = g_file_new_for_path(folder.c_str());
    GError* error = nullptr;
    const gboolean done = g_file_set_attribute(file, "metadata::emblems", G_FILE_ATTRIBUTE_TYPE_STRINGV, list.data(),
                                               G_FILE_QUERY_INFO_NONE, nullptr, &error);
    g_object_unref(file);
    Require(done, error);
}

std::string FileUri(const std::string& path) {
    GError* error = nullptr;
    // GIO needs an absolute path here; a relative one fails and Require throws.
    gchar* uri = g_filename_to_uri(path.c_str(), nullptr, &error);
    Require(uri != nullptr, error);
    const std::string text = uri;
    g_free(uri);
    return text;
}

}  // namespace fennquill::test
