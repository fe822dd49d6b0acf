/*
 * Scales a picture's size by one side of the box, chosen by its orientation, and truncates the
 * result to whole numbers.
 */
#include "Kv.App/Views/Dashboard/v2/BlankDocument/BitmapImageExtensions.h"

#include <algorithm>

namespace Kestrova::Views::Dashboard::v2::BlankDocument {

QSize BitmapImageExtensions::GetFitDimensions(QSize pixels, double maxWidth, double maxHeight)
{
    const double w = pixels.width();
    const double h = pixels.height();
    if (w <= 0 || h <= 0)
        return QSize(1, 1);
    double width = 0;
    double height = 0;
    if (w > h) {
        // 400 x 200 with a maximum width of 100 gives scale 0.25 and 100 x 50.
        const double scale = maxWidth / w;
        width = w * scale;
        height = h * scale;
    } else {
        // Squares come here too. 200 x 400 with a maximum height of 100 gives scale 0.25, then 50
        // x 90 after the ten units.
        const double scale = maxHeight / h;
        width = w * scale;
        height = h * scale - 10;
    }
    // A portrait picture with a maximum height of 8 arrives with height -2, which is raised to 1.
    return QSize(std::max(1, static_cast<int>(width)), std::max(1, static_cast<int>(height)));
}

} // namespace Kestrova::Views::Dashboard::v2::BlankDocument
