#pragma once
// The application icon on the program's windows.
#include <QIcon>

namespace fq {

// The icon at each size of the desktop's icon theme, from the pictures the
// build drew (ApplicationIconFiles.h). They are read when the icon is first
// asked for a picture or its sizes, not when it is made: a start that shows
// no icon reads none. Needs a QGuiApplication.
QIcon ApplicationWindowIcon();

}  // namespace fq
