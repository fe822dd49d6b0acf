/*
 * Paints a brush's image blended over the item's own background colour. Setting a brush loads its
 * image and connects its signals: a new source loads again, while a new mode or stretch only
 * repaints with the image already held. On each paint the image is placed in a transparent buffer
 * of the item's pixel size, and Blend combines that with a buffer of the background colour. Blend
 * uses Qt's composition modes where there is one and otherwise works pixel by pixel.
 */
#include "Kv.Shared.Canvas/KestrovaCanvas/VisualLayerSystem/ImageBlendBrushVisual.h"

#include "Kv.Shared.Diagnostics/Logging/Logger.h"

#include <QFile>
#include <QImageReader>
#include <QPainter>
#include <QQmlEngine>

#include <algorithm>
#include <cmath>
#include <mutex>
#include <optional>

namespace Kestrova {

using Shared::Diagnostics::Logging::Logger;

namespace {

// An empty result tells Blend to compute the mode itself. The four hue-type modes don't take that
// path: they are drawn as a plain overlay, with a warning logged at each blend.
std::optional<QPainter::CompositionMode> ImageBlendPainterMode(ImageBlendMode mode)
{
    using M = ImageBlendMode;
    switch (mode) {
    case M::Multiply: return QPainter::CompositionMode_Multiply;
    case M::Screen: return QPainter::CompositionMode_Screen;
    case M::Darken: return QPainter::CompositionMode_Darken;
    case M::Lighten: return QPainter::CompositionMode_Lighten;
    case M::ColorBurn: return QPainter::CompositionMode_ColorBurn;
    case M::ColorDodge: return QPainter::CompositionMode_ColorDodge;
    case M::LinearDodge: return QPainter::CompositionMode_Plus;
    case M::Overlay: return QPainter::CompositionMode_Overlay;
    case M::SoftLight: return QPainter::CompositionMode_SoftLight;
    case M::HardLight: return QPainter::CompositionMode_HardLight;
    case M::Difference: return QPainter::CompositionMode_Difference;
    case M::Exclusion: return QPainter::CompositionMode_Exclusion;
    case M::Hue:
    case M::Saturation:
    case M::Color:
    case M::Luminosity:
        Logger::AsWarning(QStringLiteral("Blend mode has no composition mode; drawn normally"))
            .WithProperty(QStringLiteral("BlendMode"), static_cast<int>(mode))
            .Write();
        return QPainter::CompositionMode_SourceOver;
    default:
        return std::nullopt;
    }
}

// Darkens b by dividing its distance from white by s: b 0.8 with s 0.5 gives 1 - 0.2 / 0.5 = 0.6.
// The order of the tests decides the corner case, so a white backdrop stays white even under a
// black source, and s is never zero in the division.
double ImageBlendBurn(double b, double s)
{
    if (b >= 1)
        return 1;
    if (s <= 0)
        return 0;
    return 1 - std::min(1.0, (1 - b) / s);
}

// The mirror of the burn: b 0.2 with s 0.5 gives 0.2 / 0.5 = 0.4. A black backdrop is tested first
// and stays black even under a white source.
double ImageBlendDodge(double b, double s)
{
    if (b <= 0)
        return 0;
    if (s >= 1)
        return 1;
    return std::min(1.0, b / (1 - s));
}

// One channel of the separable modes Qt's painter lacks; b is the
// backdrop, s the source, both straight 0 to 1.
double ImageBlendChannel(ImageBlendMode mode, double b, double s)
{
    switch (mode) {
    case ImageBlendMode::LinearBurn: return std::max(0.0, b + s - 1);
    // Each half of the source range is stretched to 0 to 1 before use: s 0.25 burns with 0.5, and
    // s 0.75 dodges with 0.5.
    case ImageBlendMode::VividLight: return s <= 0.5 ? ImageBlendBurn(b, 2 * s) : ImageBlendDodge(b, 2 * (s - 0.5));
    case ImageBlendMode::LinearLight: return std::clamp(b + 2 * s - 1, 0.0, 1.0);
    case ImageBlendMode::PinLight: return s <= 0.5 ? std::min(b, 2 * s) : std::max(b, 2 * s - 1);
    case ImageBlendMode::HardMix: return b + s >= 1 ? 1.0 : 0.0;
    case ImageBlendMode::Subtract: return std::max(0.0, b - s);
    // A zero source can't divide: black over black stays 0, and any brighter backdrop goes to 1.
    case ImageBlendMode::Division: return s <= 0 ? (b <= 0 ? 0.0 : 1.0) : std::min(1.0, b / s);
    default: return s;
    }
}

double ImageBlendLuminance(double r, double g, double b)
{
    // The weights add up to 1, so white has luminance 1 and the result stays in the range of the
    // channels.
    return 0.3 * r + 0.59 * g + 0.11 * b;
}

} // namespace

ImageBlendBrushVisual::ImageBlendBrushVisual(QQuickItem* parent) : QQuickPaintedItem(parent) {}

void ImageBlendBrushVisual::Register()
{
    static std::once_flag once;
    std::call_once(once, [] {
        qmlRegisterType<ImageBlendBrushEx>("Kestrova.Controls", 1, 0, "ImageBlendBrushEx");
        qmlRegisterType<ImageBlendBrushVisual>("Kestrova.Controls", 1, 0, "ImageBlendBrushVisual");
    });
}

void ImageBlendBrushVisual::SetBrush(ImageBlendBrushEx* value)
{
    if (_brush == value)
        return;
    // The old brush is let go first; otherwise its later changes would still reload and repaint
    // this item.
    disconnect(_sourceConnection);
    disconnect(_modeConnection);
    disconnect(_stretchConnection);
    _brush = value;
    if (_brush) {
        _sourceConnection = connect(_brush, &ImageBlendBrushEx::SourceChanged, this, [this] {
            LoadSource();
            update();
        });
        _modeConnection = connect(_brush, &ImageBlendBrushEx::ModeChanged, this, [this] { update(); });
        _stretchConnection = connect(_brush, &ImageBlendBrushEx::StretchChanged, this, [this] { update(); });
    }
    LoadSource();
    update();
    Q_EMIT brushChanged();
}

void ImageBlendBrushVisual::SetBackground(QColor value)
{
    if (_background == value)
        return;
    _background = value;
    update();
    Q_EMIT backgroundChanged();
}

void ImageBlendBrushVisual::LoadSource()
{
    // Cleared before any test, so each early return below leaves a null image and paint shows the
    // background alone.
    _source = QImage();
    if (!_brush || _brush->Source().isEmpty())
        return;
    const QUrl& url = _brush->Source();
    // A resource URL such as qrc:/a/b.png becomes the path :/a/b.png. Other schemes give an empty
    // path and load nothing.
    const QString path = url.isLocalFile() ? url.toLocalFile()
                         : url.scheme() == u"qrc" ? QStringLiteral(":") + url.path()
                                                  : QString();
    if (path.isEmpty())
        return;
    QImageReader reader(path);
    // An image larger than any page preview is refused, not decoded.
    const QSize size = reader.size();
    // Width is widened to 64 bits before multiplying, so a huge size can't overflow int and slip
    // under the limit. An image of 8192 by 8192 is exactly at the limit and is still read.
    if (size.isValid() && static_cast<qint64>(size.width()) * size.height() > 64LL * 1024 * 1024)
        return;
    _source = reader.read().convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

// Centres the scaled image, which may give negative offsets. A 200 by 100 image in a 100 by 100
// area becomes 100 by 50 at (0, 25) with Uniform, and 200 by 100 at (-50, 0) with UniformToFill;
// paint clips the overhang.
QRectF ImageBlendBrushVisual::Place(QSizeF imageSize, QSizeF area, ImageStretch stretch)
{
    if (imageSize.isEmpty() || area.isEmpty())
        return {};
    QSizeF size = imageSize;
    switch (stretch) {
    case ImageStretch::Fill: size = area; break;
    case ImageStretch::Uniform: size.scale(area, Qt::KeepAspectRatio); break;
    case ImageStretch::UniformToFill: size.scale(area, Qt::KeepAspectRatioByExpanding); break;
    case ImageStretch::None: break;
    }
    return {QPointF((area.width() - size.width()) / 2, (area.height() - size.height()) / 2), size};
}

QImage ImageBlendBrushVisual::Blend(const QImage& backdrop, const QImage& source, ImageBlendMode mode)
{
    QImage result = backdrop.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const QImage top = source.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (const auto painterMode = ImageBlendPainterMode(mode)) {
        QPainter painter(&result);
        painter.setCompositionMode(*painterMode);
        painter.drawImage(0, 0, top);
        return result;
    }
    // Only the overlap is blended; backdrop pixels beyond the source keep their colour.
    const int width = std::min(result.width(), top.width());
    const int height = std::min(result.height(), top.height());
    for (int y = 0; y < height; ++y) {
        auto* out = reinterpret_cast<QRgb*>(result.scanLine(y));
        const auto* in = reinterpret_cast<const QRgb*>(top.constScanLine(y));
        for (int x = 0; x < width; ++x) {
            // The blend formulas need straight colours, so both pixels are unpremultiplied first.
            // The backdrop is read from out before that pixel is overwritten.
            const QColor s = QColor::fromRgba(qUnpremultiply(in[x]));
            const QColor b = QColor::fromRgba(qUnpremultiply(out[x]));
            const double as = s.alphaF();
            if (as <= 0)
                continue;
            double blended[3];
            const double sr = s.redF(), sg = s.greenF(), sb = s.blueF();
            const double br = b.redF(), bg = b.greenF(), bb = b.blueF();
            if (mode == ImageBlendMode::DarkerColor || mode == ImageBlendMode::LighterColor) {
                const bool sourceDarker = ImageBlendLuminance(sr, sg, sb) < ImageBlendLuminance(br, bg, bb);
                // The whole colour comes from one side, not channel by channel. At equal luminance
                // DarkerColor keeps the backdrop and LighterColor takes the source.
                const bool takeSource = (mode == ImageBlendMode::DarkerColor) == sourceDarker;
                blended[0] = takeSource ? sr : br;
                blended[1] = takeSource ? sg : bg;
                blended[2] = takeSource ? sb : bb;
            } else {
                blended[0] = ImageBlendChannel(mode, br, sr);
                blended[1] = ImageBlendChannel(mode, bg, sg);
                blended[2] = ImageBlendChannel(mode, bb, sb);
            }
            // Source over the backdrop, with the blended colour where both are.
            const double ab = b.alphaF();
            const double ao = as + ab * (1 - as);
            auto channel = [&](double bc, double sc, double mixed) {
                // Three parts add up: source where there is no backdrop, backdrop where there is
                // no source, and the mixed colour where both lie. With as 0.5, ab 1, bc 0.8 and
                // mixed 0.6 this gives 0 + 0.4 + 0.3 = 0.7. The sum is already premultiplied, as
                // the result's format expects.
                const double premultiplied = sc * as * (1 - ab) + bc * ab * (1 - as) + as * ab * mixed;
                return static_cast<int>(std::lround(std::clamp(premultiplied, 0.0, 1.0) * 255));
            };
            out[x] = qRgba(channel(br, sr, blended[0]), channel(bg, sg, blended[1]), channel(bb, sb, blended[2]),
                           static_cast<int>(std::lround(ao * 255)));
        }
    }
    return result;
}

void ImageBlendBrushVisual::paint(QPainter* painter)
{
    const QSizeF area = size();
    if (area.isEmpty())
        return;
    // Filled before any return below, so the background shows even when there is no image to
    // blend.
    painter->fillRect(QRectF(QPointF(), area), _background);
    if (!_brush || _source.isNull())
        return;
    const QRectF target = Place(_source.size(), area, _brush->Stretch());
    if (target.isEmpty())
        return;
    // The backdrop is the element's own background; the blend is made at
    // the item's pixel size and drawn once.
    const qreal ratio = window() ? window()->effectiveDevicePixelRatio() : 1.0;
    const QSize pixels = (area * ratio).toSize();
    if (pixels.isEmpty() || static_cast<qint64>(pixels.width()) * pixels.height() > 64LL * 1024 * 1024)
        return;
    QImage backdrop(pixels, QImage::Format_ARGB32_Premultiplied);
    backdrop.fill(_background);
    QImage placed(pixels, QImage::Format_ARGB32_Premultiplied);
    placed.fill(Qt::transparent);
    {
        // The inner scope ends this painter before Blend reads placed.
        QPainter place(&placed);
        place.setRenderHint(QPainter::SmoothPixmapTransform);
        // Place works in item units; at a ratio of 2, a target starting at y 25 lands on pixel row
        // 50.
        place.scale(ratio, ratio);
        place.setClipRect(QRectF(QPointF(), area));
        place.drawImage(target, _source);
    }
    QImage blended = Blend(backdrop, placed, _brush->Mode());
    blended.setDevicePixelRatio(ratio);
    painter->drawImage(QRectF(QPointF(), area), blended);
}

} // namespace Kestrova
