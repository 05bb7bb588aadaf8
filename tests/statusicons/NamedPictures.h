#pragma once
// Every picture of ours under its icon name and the icon theme's context
// that holds it: the status pictures places/fennquill-status-00 ..
// fennquill-status-54 by index, then the application icon
// apps/fennquill.
#include <QString>
#include <vector>

#include "PaintedImage.h"

namespace fq::test {

struct NamedPicture {
    QString context;
    QString name;
    PictureRoutine draw;
};

std::vector<NamedPicture> NamedPictures();

}  // namespace fq::test
