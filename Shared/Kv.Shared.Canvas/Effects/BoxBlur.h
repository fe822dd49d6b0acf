#pragma once

#include <QColor>
#include <QImage>

namespace Kestrova::Shared::Canvas::Effects {

// CPU blurs: three box passes approximate a Gaussian, so nothing needs a
// shader (the software scene graph has none).
class BoxBlur
{
public:
    // How pixels outside the image count: Hard repeats the edge pixels (the
    // image keeps hard edges), Soft counts them transparent.
    enum class Border { Hard, Soft };

    // The image blurred with a Gaussian of standard deviation radius / 2,
    // as ARGB32 premultiplied; the same image for a radius <= 0.
    static QImage Blur(const QImage& source, double radius, Border border);

    // A shadow of the mask's alpha: `color` where the mask is opaque,
    // blurred by `blurRadius` onto a canvas grown by Padding() on each side.
    static QImage Shadow(const QImage& mask, QColor color, double blurRadius);

    // The room a blur of this radius spreads past the mask's edge.
    static int Padding(double blurRadius);
};

} // namespace Kestrova::Shared::Canvas::Effects
