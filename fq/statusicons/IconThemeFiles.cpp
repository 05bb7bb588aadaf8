#include "IconThemeFiles.h"

#include "ApplicationIcon.h"
#include "IconThemeSizes.h"
#include "OutputFiles.h"
#include "PaintedImage.h"
#include "StatusIcons.h"
#include "SvgDocument.h"

namespace fq {
namespace {

// The vector picture is drawn at the largest fixed size: the shapes are the
// same at every multiple of 16 px, and its curves are then finely divided.
constexpr int kScalableSize = 256;

// A folder's picture whose name, taken apart at its dashes by the themes'
// fallbacks, ends in the plain folder's: what a file manager shows once the
// picture is gone.
QString StatusPictureName(int index) { return QString("fennquill-status-%1").arg(index, 2, 10, QChar('0')); }

QString ContextFolder(const QString& themeFolder, const QString& sizeFolder, const QString& context) {
    return themeFolder + "/" + sizeFolder + "/" + context;
}

QString SizeFolder(int size) { return QString("%1x%1").arg(size); }

void WriteIcon(const QString& themeFolder, const QString& context, const QString& name, const QString& description,
               const PictureRoutine& picture) {
    MakeFolder(ContextFolder(themeFolder, "scalable", context));
    WriteBytes(ContextFolder(themeFolder, "scalable", context) + "/" + name + ".svg",
               SvgDocument(picture, kScalableSize, name, description));
    for (int size : kIconThemeSizes) {
        MakeFolder(ContextFolder(themeFolder, SizeFolder(size), context));
        WritePng(ContextFolder(themeFolder, SizeFolder(size), context) + "/" + name + ".png", PaintedImage(picture, size));
    }
}

QString StatusDescription(int index) {
    return QString("Fennquill task status: priority %1 of 5, progress %2 of 10")
        .arg(StatusIconPriority(index))
        .arg(StatusIconProgress(index));
}

}  // namespace

void WriteIconTheme(const QString& themeFolder) {
    for (int index = 0; index < kStatusIconCount; ++index) {
        WriteIcon(themeFolder, "places", StatusPictureName(index), StatusDescription(index),
                  [index](QPainter& painter, int size) { PaintStatusIcon(painter, index, size); });
    }
    WriteIcon(themeFolder, "apps", "fennquill", "Fennquill", PaintApplicationIcon);
}

}  // namespace fq
