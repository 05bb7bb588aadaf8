// The pictures the build put into the icon theme layout of the build tree
// (share/icons/hicolor beside bin/): every file the file managers and the
// desktop may ask for, each showing its picture, the SVG documents valid and
// rendered alike by Qt's renderer (Dolphin's) and by librsvg (the GTK file
// managers').
#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QSvgRenderer>
#include <QXmlStreamReader>
#include <vector>

#include "NamedPictures.h"
#include "PaintedImage.h"
#include "PictureDifference.h"
#include "StatusIcons.h"
#include "TempFolder.h"

namespace fq {
namespace {

const QString kTheme = QStringLiteral(FQ_ICON_THEME_DIR);
const int kFixedSizes[] = {16, 22, 24, 32, 48, 64, 96, 128, 256};
const int kComparedSizes[] = {16, 48, 256};

QString SvgPath(const test::NamedPicture& picture) {
    return kTheme + "/scalable/" + picture.context + "/" + picture.name + ".svg";
}

QString PngPath(const test::NamedPicture& picture, int size) {
    return kTheme + QString("/%1x%1/").arg(size) + picture.context + "/" + picture.name + ".png";
}

QImage QtRendering(const QString& svgPath, int size) {
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    QSvgRenderer(svgPath).render(&painter, QRectF(0, 0, size, size));
    return image;
}

QImage LibrsvgRendering(const QString& svgPath, int size, const test::TempFolder& folder) {
    const QString output = QString::fromStdString(folder / "rendered.png");
    const int exitCode = QProcess::execute(FQ_RSVG_CONVERT, {"--width", QString::number(size), "--height",
                                                              QString::number(size), "--output", output, svgPath});
    if (exitCode != 0) return {};
    return QImage(output);
}

struct SvgHead {
    QString root;
    QString viewBox;
    QString title;
};

// The root element and its title, having read the whole document.
SvgHead ReadSvg(const QString& path, QString& error) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        error = "cannot open";
        return {};
    }
    SvgHead head;
    QXmlStreamReader reader(&file);
    while (!reader.atEnd()) {
        if (reader.readNext() != QXmlStreamReader::StartElement) continue;
        if (head.root.isEmpty()) {
            head.root = reader.namespaceUri().toString() + " " + reader.name().toString();
            head.viewBox = reader.attributes().value("viewBox").toString();
        } else if (reader.name() == u"title") {
            head.title = reader.readElementText();
        }
    }
    if (reader.hasError()) error = reader.errorString();
    return head;
}

TEST(IconThemeFiles, EveryPictureIsThereAsSvgAndAsPngAtEverySize) {
    QStringList missing;
    for (const test::NamedPicture& picture : test::NamedPictures()) {
        if (!QFile::exists(SvgPath(picture))) missing << SvgPath(picture);
        for (int size : kFixedSizes) {
            if (!QFile::exists(PngPath(picture, size))) missing << PngPath(picture, size);
        }
    }
    EXPECT_TRUE(missing.isEmpty()) << missing.join("\n").toStdString();
}

TEST(IconThemeFiles, EachPngShowsItsPictureAtItsSize) {
    for (const test::NamedPicture& picture : test::NamedPictures()) {
        for (int size : kFixedSizes) {
            const QString path = PngPath(picture, size);
            EXPECT_EQ(QImage(path).convertToFormat(QImage::Format_ARGB32), PaintedImage(picture.draw, size))
                << path.toStdString();
        }
    }
}

TEST(IconThemeFiles, EachSvgIsAWellFormedSquareDocumentTitledWithItsName) {
    for (const test::NamedPicture& picture : test::NamedPictures()) {
        const QString path = SvgPath(picture);
        SCOPED_TRACE(path.toStdString());
        QString error;
        const SvgHead head = ReadSvg(path, error);
        EXPECT_EQ(error, QString());
        EXPECT_EQ(head.root, "http://www.w3.org/2000/svg svg");
        EXPECT_EQ(head.viewBox, "0 0 256 256");
        EXPECT_EQ(head.title, picture.name);
        EXPECT_TRUE(QSvgRenderer(path).isValid());
    }
}

// The SVG of a picture drawn at a size matches that size's PNG, and a status
// picture's differs from the PNG of one tenth more progress, so that the
// likeness is the picture's own and not the tolerance's. (At 22 and 24 px
// the PNGs are fitted to whole pixels of their own and differ more.)
class SvgRendering : public testing::TestWithParam<const char*> {
protected:
    QImage Render(const QString& svgPath, int size) {
        return std::string(GetParam()) == "Qt" ? QtRendering(svgPath, size) : LibrsvgRendering(svgPath, size, folder_);
    }

private:
    test::TempFolder folder_;
};

TEST_P(SvgRendering, LooksLikeThePngOfTheSameSize) {
    const std::vector<test::NamedPicture> pictures = test::NamedPictures();
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        for (int size : kComparedSizes) {
            SCOPED_TRACE(testing::Message() << pictures[i].name.toStdString() << " at " << size << " px");
            const QImage rendered = Render(SvgPath(pictures[i]), size);
            ASSERT_EQ(rendered.size(), QSize(size, size));
            EXPECT_LE(test::ShareOfDifferingPixels(rendered, QImage(PngPath(pictures[i], size))), test::kSameDrawing);
            const int index = static_cast<int>(i);
            if (index < kStatusIconCount && StatusIconProgress(index) < kFullProgress) {
                EXPECT_GT(test::ShareOfDifferingPixels(rendered, QImage(PngPath(pictures[i + 1], size))),
                          test::kSameDrawing);
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(ByRenderer, SvgRendering, testing::Values("Qt", "librsvg"));

}  // namespace
}  // namespace fq
