/* The shell library Fennquill: the folder marker, as the main program calls it.
 *
 * A marked folder holds a desktop.ini whose section ".ShellCLassInfo" names
 * the status icon of its task (icon IconIndex of IconFile) and the task
 * (TaskId), and the folder carries the system attribute so that the file
 * manager reads it.
 *
 * Encoding: every string is zero-terminated UTF-8. A null pointer is taken as
 * an empty string.
 * Ownership: strings belong to the caller; the library copies what it needs
 * and keeps no pointer after a call returns.
 * Errors: no C++ exception ever leaves the library. A call that fails says so
 * in its result, and GetLastMarkerError gives the message of the last failure
 * on the calling thread ("Unable to write to ...", "'...' is not a valid
 * integer value", ...); SetFolderIcons keeps a message for each folder
 * instead, which GetFolderMarkerError gives.
 * Threads: the calls keep no shared state and may run on any thread.
 */
#ifndef FENNQUILL_H
#define FENNQUILL_H

#if defined(_WIN32)
#define FENNQUILL_API
#else
#define FENNQUILL_API __attribute__((visibility("default")))
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* Marks folder (given without a trailing separator) with the status icon of
 * priority (1..5) and progress (0..10) and records taskId. The icon file is
 * programDir (ending with a separator) followed by "res.icl". A priority
 * outside 1..5 shows Normal at 0 %; a progress outside 0..10 counts as the
 * nearer end. A path that is not an existing folder is left alone.
 * Returns 0 when done (or left alone), non-zero when desktop.ini could not be
 * written; keys written before the failure stay. desktop.ini is never written
 * through a symbolic link: a link, a FIFO or a device in its place, or a file
 * over 64 KiB, is left as it is and fails the call, its cause in the message.
 * On Linux the status picture of the same icon (fennquill-status-NN.svg in
 * programDir's ../share/icons/hicolor/scalable/places) is then named in the
 * folder's .directory and in the session's GIO metadata store, and the
 * folder's times are set to now so that open file-manager windows redraw
 * it. A .directory refused as desktop.ini would be (or not UTF-8 text), or a
 * store that refuses the change, fails the call too, one line of the message
 * each, after desktop.ini is written. Without a session bus or a store the
 * metadata is left out; without the picture the forms are left out and an
 * earlier marking's are removed. */
FENNQUILL_API int SetFolderIcon(const char* folder, const char* taskId, const char* programDir, int priority,
                                int progress);

/* Marks count folders of one task, each as SetFolderIcon marks it, in order:
 * a folder that fails does not stop the others. On Linux the pass does not
 * wait for the session's metadata store folder by folder: several folders'
 * changes are with the store at once while the next folders are written,
 * and each folder's times are set once every change was answered. Elsewhere
 * it is the same as calling SetFolderIcon for each.
 * folders holds count paths (null when count is 0); results, when not null,
 * holds count ints and receives each folder's result as SetFolderIcon would
 * return it. Returns the number of folders that failed; GetFolderMarkerError
 * gives each one's message, as GetLastMarkerError would after its
 * SetFolderIcon. A pass that cannot be made at all (a lack of memory) fails
 * every folder with the one message, which GetLastMarkerError gives as well;
 * otherwise GetLastMarkerError is left as it was. */
FENNQUILL_API int SetFolderIcons(const char* const* folders, int count, const char* taskId, const char* programDir,
                                 int priority, int progress, int* results);

/* Copies the message of folder index (0 for the first) of the calling
 * thread's last SetFolderIcons into buffer, as GetLastMarkerError copies, and
 * returns its full length without the zero; empty for a folder that was
 * marked. Returns -1, with buffer made empty, when that call had no such
 * folder or there was none. */
FENNQUILL_API int GetFolderMarkerError(int index, char* buffer, int capacity);

/* Removes the marker from folder: the keys SetFolderIcon writes, then
 * desktop.ini itself and the folder's attributes when nothing of the user's
 * own is left in it; on Linux then the status picture from .directory and
 * the metadata store, where it is one of ours, giving back an icon of the
 * user's own. Reports nothing; a missing folder or file is passed over.
 * A desktop.ini that cannot be changed (read-only, or refused as SetFolderIcon
 * refuses it) stays as it is with the folder's attributes and the rest, and
 * GetLastMarkerError says why; so does a .directory or store that refuses. */
FENNQUILL_API void ClearFolder(const char* folder);

/* Makes the file manager rebuild its icons by changing the user's shell icon
 * size by one and back, telling every window each time.
 * Returns 1 when the whole cycle ran, 0 when the setting is missing or empty
 * (nothing changed), -1 when it failed with an error.
 * On Linux no file manager has such a setting: the call looks for it in the
 * program's own registry file (Fennquill/registry.ini in XDG_CONFIG_HOME),
 * which holds it only if someone wrote it there by hand, and so returns 0
 * and changes nothing. Open file-manager windows have redrawn the folder
 * already: SetFolderIcon and ClearFolder set its times. */
FENNQUILL_API int RefreshScreenIcons(void);

/* Copies the message of the calling thread's last failure into buffer (at
 * most capacity bytes, the terminating zero included) and returns its full
 * length without the zero. Empty when nothing failed yet. */
FENNQUILL_API int GetLastMarkerError(char* buffer, int capacity);

#ifdef __cplusplus
}
#endif

#endif /* FENNQUILL_H */
