#pragma once
// Every picture of ours under its icon name: the status pictures
// fennquill-status-00 .. fennquill-status-54 by index, then the application
// icon fennquill.
#include <QString>
#include <vector>

#include "PaintedImage.h"

namespace fq::test {

struct NamedPicture {
    QString name;
    PictureRoutine draw;
};

std::vector<NamedPicture> NamedPictures();

}  // namespace fq::test
