#pragma once

#include <QSize>

namespace Kestrova::Views::Dashboard::v2::BlankDocument {

// Sizes a picture to show inside a box.
class BitmapImageExtensions
{
public:
    // A landscape picture fills the width; any other the height, less ten
    // units. Whole numbers, never below 1 each way (tiny or empty pictures).
    static QSize GetFitDimensions(QSize pixels, double maxWidth, double maxHeight);
};

} // namespace Kestrova::Views::Dashboard::v2::BlankDocument
