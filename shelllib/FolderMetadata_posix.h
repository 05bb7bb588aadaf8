#pragma once
// The folder's picture in the GIO metadata that the session's metadata
// store (gvfsd-metadata) keeps for each file:
//   metadata::custom-icon  a file URI, drawn by GNOME Files and Nemo in place
//                          of the folder icon;
//   metadata::emblems      a list of icon names, which Thunar also takes as
//                          picture files and draws on the folder icon (GNOME
//                          Files and Nemo draw only names of the icon theme).
// Everything goes through GIO, and only while a session bus is known
// (DBUS_SESSION_BUS_ADDRESS, or the bus socket in XDG_RUNTIME_DIR) and has
// the store, running or to be started on demand. Otherwise nothing is
// written or read: GIO would start a bus of its own where there is a display
// and none is known, and would report a missing store on standard error.
#include <string>

namespace fennquill {

// Sets custom-icon to picture, keeping a custom icon of the user's own aside
// as metadata::fennquill-user-custom-icon, and puts picture among the
// emblems in place of any other status picture; the user's own emblems stay.
// Does nothing
// where no store is reachable, also when GIO itself finds none. A store that
// refuses the change raises MarkerError "Unable to write the metadata of
// <folder>: <cause>".
void SetMetadataPicture(const std::string& folder, const std::string& picture);

// Gives custom-icon back to the user's own, or removes it, only when it
// names a status picture (StatusPictures.h); removes the status pictures
// among the emblems, the key with them when no emblem of the user's is left.
void ClearMetadataPicture(const std::string& folder);

}  // namespace fennquill
