#include "FirstPaint.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <utility>

namespace fq {
namespace {

// Watches the widget's events until its first paint, then goes.
class FirstPaintWatch : public QObject {
public:
    FirstPaintWatch(QWidget& widget, std::function<void()> then) : QObject(&widget), widget_(widget), then_(std::move(then)) {
        widget.installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == &widget_ && event->type() == QEvent::Paint) {
            widget_.removeEventFilter(this);
            // Queued: the paint under way, and the rest of the window's,
            // end first.
            QTimer::singleShot(0, &widget_, std::move(then_));
            deleteLater();
        }
        return false;
    }

private:
    QWidget& widget_;
    std::function<void()> then_;
};

}  // namespace

void AfterFirstPaint(QWidget& widget, std::function<void()> then) { new FirstPaintWatch(widget, std::move(then)); }

}  // namespace fq
