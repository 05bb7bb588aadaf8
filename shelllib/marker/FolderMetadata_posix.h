#pragma once
// The folder's picture in the GIO metadata that the session's metadata
// store (gvfsd-metadata) keeps for each file: among metadata::emblems, a
// list of icon names (or picture files), which GNOME Files, Nemo and Thunar
// draw on the folder's icon. An emblem whose name the theme lacks is left
// out, and the folder looks plain; GNOME Files notes each one it cannot find
// in its log, so a file is named only where the name cannot be (StatusPictures.h).
// (The custom icon, metadata::custom-icon, would draw the whole picture in
// GNOME Files and Nemo, but a picture gone from there shows as a blank file,
// and a name as a broken picture or, with GNOME Files' fallbacks, never.)
// Everything goes through GIO, and only while a session bus is known
// (DBUS_SESSION_BUS_ADDRESS, or the bus socket in XDG_RUNTIME_DIR) and has
// the store, running or to be started on demand. Otherwise nothing is
// written or read: GIO would start a bus of its own where there is a display
// and none is known, and would report a missing store on standard error.
#include <memory>
#include <string>
#include <vector>

namespace fennquill {

// Puts picture (a name or a file) among the emblems in place of any other
// status picture; the user's own emblems and custom icon stay (a custom icon
// that an earlier version set is given back as ClearMetadataPicture does).
// Does nothing where no store is reachable, also when GIO itself finds none.
// A store that refuses the change raises MarkerError "Unable to write the
// metadata of <folder>: <cause>".
void SetMetadataPicture(const std::string& folder, const std::string& picture);

// Removes the status pictures among the emblems, the key with them when no
// emblem of the user's is left; a custom icon naming a status picture (set by
// an earlier version) goes, giving back the user's own kept aside as
// metadata::fennquill-user-custom-icon.
void ClearMetadataPicture(const std::string& folder);

// SetMetadataPicture and ClearMetadataPicture for the folders of a pass:
// each folder's metadata is read as the pass comes to it, and its change
// goes to the store on a thread of the pass's own while the pass goes on;
// the answers are awaited together at the end. Used from one thread; waits
// for what is still out when it goes.
class MetadataPass {
public:
    MetadataPass();
    ~MetadataPass();
    MetadataPass(const MetadataPass&) = delete;
    MetadataPass& operator=(const MetadataPass&) = delete;

    void ShowPicture(const std::string& folder, const std::string& picture);
    void RemovePicture(const std::string& folder);
    // The causes of each folder, in the order of the calls: none where the
    // change was written, where nothing needed writing or where no store is
    // reachable; "Unable to write the metadata of <folder>: <cause>" where
    // the store refused it.
    std::vector<std::vector<std::string>> Answers();

private:
    struct Writes;
    std::unique_ptr<Writes> writes_;
};

}  // namespace fennquill
