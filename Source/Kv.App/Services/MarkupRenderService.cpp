/*
 * Draws the appearances of markup records into a picture and encodes it as PNG. The picture's size
 * comes from the page bounds times the scale, and one transform turns page coordinates into
 * pixels, below which each record adds its own matrix. RenderElementsAsImage can first have the
 * PDF service redraw the snapshots, which changes those records; RenderElementsToPng draws the
 * records as they are and returns empty bytes on failure. The PNG encoders also serve the library
 * service when it stores images and snapshots.
 */
#include "Kv.App/Services/MarkupRenderService.h"

#include "Kv.Shared.Canvas.Model/Services/IPdfFileService.h"
#include "Kv.Shared.Canvas/Extensions/UIExtensions.h"
#include "Kv.Shared.Canvas/Services/Geometry/Win2dGeometryService.h"

#include "Kv.Shared.Document/Data/DataAppearance.h"
#include "Kv.Shared.Document/Data/DataMarkupBase.h"
#include "Kv.Shared.Document/Data/DataSnapshot.h"
#include "Kv.Shared.Document/Geometry/Elements/Path2D.h"
#include "Kv.Shared.Document/Geometry/Elements/Text2D.h"
#include "Kv.Shared.Document/ImageContent.h"
#include "Kv.Shared.Document/TextStyle.h"

#include "Kv.Shared.Diagnostics/ArgumentException.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"

#include <QBuffer>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace Kestrova::Services {

using Shared::Canvas::Extensions::UIExtensions;
using Shared::Document::Data::DataAppearance;
using Shared::Document::Data::DataSnapshot;
using Shared::Document::Geometry::Elements::Path2D;
using Shared::Document::Geometry::Elements::Text2D;
using Shared::Types::Async::SharedTask;
using Shared::Types::Color::ColorComponents;
using Shared::Types::Geometry::Matrix2D;
using Shared::Types::Geometry::TransformationMode;

namespace {

// Keeps a side between 1 and MaximumPixelSide, so the cast to int can't overflow: 0.4 gives 1 and
// 250.6 gives 251. The test is written with a negation so that NaN also ends up as 1.
int PixelSide(double size)
{
    if (!(size >= 1))
        return 1;
    if (size >= MarkupRenderService::MaximumPixelSide)
        return MarkupRenderService::MaximumPixelSide;
    return static_cast<int>(std::lround(static_cast<float>(size)));
}

QImage CreateTarget(const MarkupRenderService::Rectangle2D& bounds, double scale)
{
    const double width = static_cast<double>(bounds.Width()) * scale;
    const double height = static_cast<double>(bounds.Height()) * scale;
    QImage target(PixelSide(width), PixelSide(height), QImage::Format_ARGB32_Premultiplied);
    // QImage reports a failed allocation as a null image, on which a painter couldn't start.
    if (target.isNull())
        throw Shared::Diagnostics::ArgumentException(QStringLiteral("The picture is too large."), QStringLiteral("bounds"));
    // The pixels of a new QImage are uninitialised, so without this the gaps between markups would
    // show garbage.
    target.fill(Qt::transparent);
    return target;
}

} // namespace

// Page y grows upwards and image y downwards, so the page is mirrored about the centre of the
// bounds before its corner moves to the origin. With x from 10 to 110, y from 20 to 70 and a scale
// of 2, the top left corner (10, 70) goes to (10, 20) and then (0, 0), while (110, 20) ends at
// (200, 100).
Matrix2D MarkupRenderService::PageToImageTransform(const Rectangle2D& bounds, double scale)
{
    const Matrix2D mirror = Matrix2D::CreateFlipY(bounds.Center());
    return mirror.Multiply(Matrix2D::CreateTranslation(-bounds.MinX(), -bounds.MinY()))
        .Multiply(Matrix2D::CreateScale(scale));
}

SharedTask<QByteArray> MarkupRenderService::RenderElementsAsImage(QList<MarkupPtr> elements, Rectangle2D bounds,
                                                                  double scale,
                                                                  std::shared_ptr<IPdfFileService> pdfFileService) const
{
    // Without a service the snapshots are drawn with whatever appearance they already have.
    if (pdfFileService) {
        QList<SnapshotPtr> snapshots;
        for (const auto& element : elements) {
            if (auto snapshot = std::dynamic_pointer_cast<DataSnapshot>(element))
                snapshots.append(std::move(snapshot));
        }
        if (!snapshots.isEmpty()) {
            auto updating = UpdateSnapshotsDataAppearanceImage(snapshots, pdfFileService, scale);
            // Must finish before the drawing starts, because DrawLayer takes the pictures from the
            // appearances replaced here.
            co_await std::move(updating);
        }
    }
    QImage target = CreateTarget(bounds, scale);
    {
        // The inner block ends the painter before the image is encoded, so all drawing has reached
        // the target by then.
        QPainter painter(&target);
        RenderElements(painter, elements, bounds, scale);
    }
    co_return EncodePng(target);
}

QByteArray MarkupRenderService::RenderElementsToPng(const QList<MarkupPtr>& elements, const Rectangle2D& bounds,
                                                    double scale)
{
    try {
        QImage target = CreateTarget(bounds, scale);
        {
            QPainter painter(&target);
            RenderElements(painter, elements, bounds, scale);
        }
        return EncodePng(target);
    } catch (...) {
        Shared::Diagnostics::Logging::Logger::Write(std::current_exception(), true,
                                                    QStringLiteral("Failed to render the markups"));
        return {};
    }
}

// Replaces the appearance on the records themselves, so the new picture outlasts this rendering.
// The service must not be null. A snapshot that yields no pixels keeps its old picture, and the
// others are still updated.
SharedTask<void> MarkupRenderService::UpdateSnapshotsDataAppearanceImage(QList<SnapshotPtr> snapshotElements,
                                                                         std::shared_ptr<IPdfFileService> pdfFileService,
                                                                         double scale) const
{
    for (const auto& snapshot : snapshotElements) {
        if (!snapshot)
            continue;
        auto rendering = pdfFileService->CreateSnapshotImage(snapshot, scale);
        const auto pixels = co_await std::move(rendering);
        if (!pixels)
            continue;
        const QByteArray png = EncodePng(*pixels);
        const auto& old = snapshot->Appearance();
        // The old bounds carry over, so the scale changes the picture's resolution but not its
        // size on the page.
        auto appearance = std::make_shared<DataAppearance>(old ? old->Bounds() : snapshot->Bounds(),
                                                           old ? old->PdfReferenceContent() : nullptr, png,
                                                           Shared::Types::Numerics::Proportion(1.0));
        appearance->SetPage(snapshot->Page());
        snapshot->SetAppearance(std::move(appearance));
    }
}

void MarkupRenderService::RenderElements(QPainter& ds, const QList<MarkupPtr>& elements, const Rectangle2D& bounds,
                                         double scale)
{
    const QTransform saved = ds.transform();
    // Combined with the painter's present transform instead of replacing it, so a caller may have
    // set its own. That one is put back at the end; the render hints stay on.
    ds.setTransform(UIExtensions::ToWin2D(PageToImageTransform(bounds, scale)), true);
    ds.setRenderHint(QPainter::Antialiasing);
    ds.setRenderHint(QPainter::TextAntialiasing);
    DrawLayer(ds, elements);
    ds.setTransform(saved);
}

// Draws in list order, so later records cover earlier ones. Within a record, paths come first,
// then text, then images.
void MarkupRenderService::DrawLayer(QPainter& ds, const QList<MarkupPtr>& annotations)
{
    for (const auto& annotation : annotations) {
        if (!annotation || !annotation->Appearance())
            continue;
        const DataAppearance& appearance = *annotation->Appearance();
        const QTransform saved = ds.transform();
        // QTransform applies the left factor first: the appearance's matrix works in page
        // coordinates, and the page to image transform follows.
        ds.setTransform(UIExtensions::ToWin2D(appearance.Matrix()) * saved);
        const auto blend = ds.compositionMode();
        ds.setCompositionMode(QPainter::CompositionMode_SourceOver);
        for (const auto& path : appearance.Paths()) {
            if (path)
                DrawPath(ds, *path);
        }
        for (const auto& text : appearance.Text()) {
            if (text)
                DrawText(ds, *text);
        }
        // Images are drawn in the mode the painter arrived with; SourceOver was meant for the
        // paths and text alone.
        ds.setCompositionMode(blend);
        for (const auto& image : appearance.Images()) {
            if (!image)
                continue;
            const QImage bitmap = DecodeImage(image->Stream());
            DrawBitmap(ds, bitmap.isNull() ? nullptr : &bitmap, appearance.Bounds(), image->Opacity());
        }
        ds.setTransform(saved);
    }
}

void MarkupRenderService::DrawPath(QPainter& ds, const Path2D& element)
{
    // The stroke needs a thickness above 0, because Qt draws a pen of width 0 as a line one pixel
    // wide instead of nothing.
    const double thickness = static_cast<float>(element.StrokeThickness());
    const bool stroke = thickness > 0 && !element.Stroke().IsTransparent();
    const bool fill = !element.Fill().IsTransparent();
    if ((!stroke && !fill) || !element.Data())
        return;
    const QPainterPath geometry = UIExtensions::ToWin2D(*element.Data(), element.Transform());
    if (stroke) {
        QPen pen = UIExtensions::GetCanvasStrokeStyle(element);
        pen.setWidthF(thickness);
        pen.setColor(UIExtensions::ToColor(element.Stroke()));
        ds.strokePath(geometry, pen);
    }
    if (fill)
        ds.fillPath(geometry, UIExtensions::ToColor(element.Fill()));
}

void MarkupRenderService::DrawText(QPainter& ds, const Text2D& element)
{
    const bool fill = !element.Fill().IsTransparent();
    const bool stroke = static_cast<float>(element.StrokeThickness()) > 0 && !element.Stroke().IsTransparent();
    if (!fill && !stroke)
        return;
    // A copy, since the font family and line height are changed for drawing and the record must
    // keep its own.
    Text2D drawn = element;
    if (!stroke) {
        drawn.SetFontFamily(Shared::Document::TextStyle::DefaultFontFamily());
        // Text without a stroke is laid out with 2 less line height, so 14 becomes 12. Clamp takes
        // care of heights under 2, where the subtraction turns negative.
        drawn.SetLineHeight(Shared::Types::Numerics::UFloat::Clamp(static_cast<float>(element.LineHeight()) - 2.0F));
    }
    // The family as the geometry service lays text out.
    drawn.SetFontFamily(Shared::Canvas::Services::Geometry::Win2dGeometryService::ResolveFontFamily(drawn.FontFamily()));
    UIExtensions::Draw(ds, drawn);
}

void MarkupRenderService::DrawBitmap(QPainter& ds, const QImage* bitmap, const Rectangle2D& bounds,
                                     Shared::Types::Numerics::Proportion opacity)
{
    const QTransform saved = ds.transform();
    // Picture rows run downwards while page y runs upwards, so the picture is mirrored within its
    // bounds to cancel the page's own mirroring. With bounds from (10, 20) to (110, 70), the
    // picture's origin moves to (10, 20) and then to (10, 70), the top left on the page.
    const Matrix2D place = Matrix2D::CreateTranslation(bounds.MinX(), bounds.MinY())
                               .Multiply(Matrix2D::CreateFlipY(bounds.Center()));
    ds.setTransform(UIExtensions::ToWin2D(place) * saved);
    const double w = static_cast<double>(bounds.Width());
    const double h = static_cast<double>(bounds.Height());
    const QRectF target(0, 0, w, h);
    if (bitmap) {
        const double previous = ds.opacity();
        // Multiplied with the painter's opacity: 0.5 on a painter already at 0.5 draws at 0.25.
        ds.setOpacity(previous * static_cast<float>(opacity.Value()));
        ds.setRenderHint(QPainter::SmoothPixmapTransform);
        ds.drawImage(target, *bitmap);
        ds.setOpacity(previous);
    } else {
        // A picture that is missing or can't be decoded still shows as a plain box at its place.
        // Its opacity isn't applied here.
        ds.fillRect(target, UIExtensions::ToColor(ColorComponents(51, 51, 51, 51)));
    }
    ds.setTransform(saved);
}

// Gives a null image for empty, unreadable or oversized data and doesn't throw; DrawLayer turns
// that into the plain box.
QImage MarkupRenderService::DecodeImage(const QByteArray& bytes)
{
    if (bytes.isEmpty())
        return {};
    QBuffer buffer;
    buffer.setData(bytes);
    if (!buffer.open(QIODevice::ReadOnly))
        return {};
    QImageReader reader(&buffer);
    // This limit is static in QImageReader, so it applies to every reader in the process from here
    // on, not just this one.
    reader.setAllocationLimit(ImageAllocationLimitMb);
    return reader.read();
}

QByteArray MarkupRenderService::EncodePng(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    if (!writer.write(image))
        throw Shared::Diagnostics::ArgumentException(QStringLiteral("The picture could not be encoded: ") +
                                                         writer.errorString(),
                                                     QStringLiteral("image"));
    buffer.close();
    return bytes;
}

QByteArray MarkupRenderService::EncodePng(const Shared::Document::ImageContent& pixels)
{
    const qint64 width = pixels.Width();
    const qint64 height = pixels.Height();
    const qint64 stride = pixels.Stride();
    // Guards the raw view below, which would otherwise read past the data. An image of 100 by 50
    // needs a stride of at least 400 and, with that stride, 20000 bytes. The sums use 64 bits, so
    // large sizes don't wrap round.
    if (width <= 0 || height <= 0 || pixels.Components() != 4 || stride < width * 4
        || stride > std::numeric_limits<int>::max() || width > MaximumPixelSide || height > MaximumPixelSide
        || static_cast<qint64>(pixels.Data().size()) < stride * height)
        throw Shared::Diagnostics::ArgumentException(QStringLiteral("The pixels do not fill their size."),
                                                     QStringLiteral("pixels"));
    // This QImage borrows the pixels without copying them, so it's only valid while pixels lives;
    // it is encoded before the method returns.
    const QImage view(reinterpret_cast<const uchar*>(pixels.Data().constData()), static_cast<int>(width),
                      static_cast<int>(height), static_cast<qsizetype>(stride), QImage::Format_ARGB32_Premultiplied);
    return EncodePng(view);
}

} // namespace Kestrova::Services
