#pragma once
// Work that should not hold up the window's first appearance: run once the
// widget has been painted for the first time, after that paint is done.
#include <functional>

class QWidget;

namespace fq {

// then runs on the widget's thread, once, when the event loop is next free
// after the widget's first paint; never if the widget goes first or is
// never painted.
void AfterFirstPaint(QWidget& widget, std::function<void()> then);

}  // namespace fq
