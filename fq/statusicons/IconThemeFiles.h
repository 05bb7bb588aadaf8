#pragma once
// The pictures in the layout of a freedesktop.org icon theme, for the file
// managers and the desktop.
#include <QString>

namespace fq {

// In `themeFolder`, the root of an icon theme such as share/icons/hicolor:
// scalable/CONTEXT/NAME.svg and <S>x<S>/CONTEXT/NAME.png at every size of
// kIconThemeSizes, for the status pictures as pictures of folders (CONTEXT
// places, NAME fennquill-status-00 .. fennquill-status-54, by
// index) and the application icon (CONTEXT apps, NAME fennquill).
void WriteIconTheme(const QString& themeFolder);

}  // namespace fq
