/*
 * Gives the windows an icon whose engine loads its pictures lazily. Each QIconEngine call goes
 * through Pictures(), which on first use registers the resource and adds one file per theme size,
 * then forwards the call to that QIcon.
 */
#include "WindowIcon.h"

#include <QIconEngine>

#include <memory>
#include <optional>

#include "IconThemeSizes.h"

// Q_INIT_RESOURCE must be used outside any namespace, so it is wrapped in a global function that
// is called from inside fq.
static void RegisterApplicationIconResources() { Q_INIT_RESOURCE(applicationicon); }

namespace fq {
namespace {

// Hands every request to an icon of the pictures, made at the first one.
class PicturesOnDemand : public QIconEngine {
public:
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
        Pictures().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return Pictures().actualSize(size, mode, state);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return Pictures().pixmap(size, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
        return Pictures().availableSizes(mode, state);
    }
    QString key() const override { return QStringLiteral("PicturesOnDemand"); }
    // A clone copies pictures_ whether it is loaded or not, so a copy made before first use loads
    // its own set.
    QIconEngine* clone() const override { return new PicturesOnDemand(*this); }

private:
    QIcon& Pictures() {
        if (!pictures_) {
            RegisterApplicationIconResources();
            pictures_.emplace();
            for (int size : kIconThemeSizes)
                pictures_->addFile(QString(":/applicationicon/fennquill-%1.png").arg(size), QSize(size, size));
        }
        return *pictures_;
    }

    std::optional<QIcon> pictures_;
};

}  // namespace

QIcon ApplicationWindowIcon() { return QIcon(new PicturesOnDemand); }

}  // namespace fq
