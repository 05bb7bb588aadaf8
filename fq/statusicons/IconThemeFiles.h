#pragma once
// The pictures in the layout of a freedesktop.org icon theme, for the file
// managers and the desktop.
#include <QString>

namespace fq {

// In `themeFolder`, the root of an icon theme such as share/icons/hicolor:
// scalable/apps/NAME.svg and <S>x<S>/apps/NAME.png at every size of
// kIconThemeSizes, for the status pictures (NAME fennquill-status-00 ..
// fennquill-status-54, by index) and the application icon (fennquill).
void WriteIconTheme(const QString& themeFolder);

}  // namespace fq
