/*
 * Approximates a Gaussian blur with three box passes, each running over the rows and then the
 * columns. Every line is first copied to a buffer and then averaged with a sliding window, so the
 * cost per pixel does not grow with the radius. Shadow builds on this by colouring a padded mask
 * and blurring it with soft borders.
 */
#include "Kv.Shared.Canvas/Effects/BoxBlur.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <vector>

namespace Kestrova::Shared::Canvas::Effects {

namespace {

constexpr int Passes = 3;
// Keeps a runaway radius from costing seconds per frame.
constexpr double MaxRadius = 250;

// Three boxes of width w have variance 3 (w^2 - 1) / 12 = sigma^2.
int BoxRadius(double radius)
{
    // A radius of 8 gives sigma 4, width sqrt(65) = 8.06 and a box radius of 4, so each box is 9
    // pixels wide. A radius of 0.5 rounds down to 0, which means no blur.
    const double sigma = std::min(radius, MaxRadius) / 2;
    const double width = std::sqrt(4 * sigma * sigma + 1);
    return std::max(0, static_cast<int>(std::lround((width - 1) / 2)));
}

// Rounded, so repeated passes do not drain the image.
int Mean(int64_t sum, int width)
{
    // For a sum of 14 over 5 pixels this gives (14 + 2) / 5 = 3, where plain division would give
    // 2.
    return static_cast<int>((sum + width / 2) / width);
}

// One box pass over a line of `count` pixels, written `stride` apart.
void BlurLine(const QRgb* in, QRgb* out, int count, int stride, int r, BoxBlur::Border border)
{
    const int width = 2 * r + 1;
    auto at = [&](int i) -> QRgb {
        if (i < 0 || i >= count) {
            if (border == BoxBlur::Border::Soft)
                return 0;
            // A hard border repeats the edge pixel, so no transparency bleeds in from outside.
            i = std::clamp(i, 0, count - 1);
        }
        return in[i];
    };
    // These sums always cover the pixels from i - r to i + r; they are filled for i = 0 and then
    // slid along.
    int64_t a = 0, red = 0, green = 0, blue = 0;
    for (int i = -r; i <= r; ++i) {
        const QRgb p = at(i);
        a += qAlpha(p), red += qRed(p), green += qGreen(p), blue += qBlue(p);
    }
    for (int i = 0; i < count; ++i) {
        out[static_cast<qsizetype>(i) * stride] =
            qRgba(Mean(red, width), Mean(green, width), Mean(blue, width), Mean(a, width));
        // Read from the input after output has been written, so the two must not overlap.
        const QRgb leaving = at(i - r);
        const QRgb entering = at(i + r + 1);
        a += qAlpha(entering) - qAlpha(leaving);
        red += qRed(entering) - qRed(leaving);
        green += qGreen(entering) - qGreen(leaving);
        blue += qBlue(entering) - qBlue(leaving);
    }
}

} // namespace

QImage BoxBlur::Blur(const QImage& source, double radius, Border border)
{
    // Averaging premultiplied channels stops transparent pixels from tinting their neighbours. The
    // source stays untouched, as the first write detaches the copy.
    QImage image = source.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const int r = radius > 0 ? BoxRadius(radius) : 0;
    if (r == 0 || image.isNull())
        return image;
    const int w = image.width();
    const int h = image.height();
    // Sized for the longer side, so one buffer serves both rows and columns.
    std::vector<QRgb> line(static_cast<size_t>(std::max(w, h)));
    for (int pass = 0; pass < Passes; ++pass) {
        for (int y = 0; y < h; ++y) {
            auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
            std::copy(row, row + w, line.begin());
            BlurLine(line.data(), row, w, 1, r, border);
        }
        auto* bits = reinterpret_cast<QRgb*>(image.bits());
        const int stride = static_cast<int>(image.bytesPerLine() / sizeof(QRgb));
        for (int x = 0; x < w; ++x) {
            for (int y = 0; y < h; ++y)
                line[static_cast<size_t>(y)] = bits[static_cast<qsizetype>(y) * stride + x];
            BlurLine(line.data(), bits + x, h, stride, r, border);
        }
    }
    return image;
}

int BoxBlur::Padding(double blurRadius)
{
    // Each pass spreads colour by one box radius, so a blur radius of 8 needs 3 * 4 = 12 pixels
    // per side.
    return blurRadius > 0 ? Passes * BoxRadius(blurRadius) : 0;
}

QImage BoxBlur::Shadow(const QImage& mask, QColor color, double blurRadius)
{
    // The result is larger than the mask by this much on every side, so a caller has to offset it
    // by Padding to line the two up.
    const int pad = Padding(blurRadius);
    QImage canvas(mask.width() + 2 * pad, mask.height() + 2 * pad, QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::transparent);
    if (!mask.isNull()) {
        QPainter painter(&canvas);
        painter.drawImage(pad, pad, mask);
        // Keeps the mask's alpha, takes the colour's.
        painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
        painter.fillRect(canvas.rect(), color);
    }
    return Blur(canvas, blurRadius, Border::Soft);
}

} // namespace Kestrova::Shared::Canvas::Effects
