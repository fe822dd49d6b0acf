/*
 * Copies a page's pixels into an image and paints the live cloud annotations over them, handing
 * back raw pixels in the caller's layout or BMP bytes. Both entry points go through Render, which
 * checks the pixels, works out the page-to-pixel transform and filters the annotations. For each
 * one left it draws paths, then text, then images, under one saved painter state. An image the
 * resource service does not hold yet is drawn as a box while it is fetched, so a later drawing can
 * show it.
 */
#include "Kv.Cloud/Model/OnlineAnnotationRenderer.h"

#include "Kv.Cloud/Model/Annotations/OnlineAnnotation.h"
#include "Kv.Cloud/Model/OnlineAppearance.h"
#include "Kv.Cloud/Services/IResourceService.h"

#include "Kv.Shared.Canvas/Extensions/UIExtensions.h"
#include "Kv.Shared.Diagnostics/ArgumentException.h"
#include "Kv.Shared.Diagnostics/ArgumentNullException.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"
#include "Kv.Shared.Document/Cloud/IOnlineDocumentImage.h"
#include "Kv.Shared.Document/Geometry/Elements/Path2D.h"
#include "Kv.Shared.Document/Geometry/Elements/Text2D.h"
#include "Kv.Shared.Document/Objects/IDocumentImage.h"
#include "Kv.Shared.Types/Async/FireAndForget.h"

#include <QBuffer>
#include <QPainter>
#include <QPainterPathStroker>

#include <cmath>
#include <cstring>

namespace Kestrova::Cloud::Model {

namespace {

namespace Geo = Shared::Types::Geometry;
namespace Elements = Shared::Document::Geometry::Elements;
using Shared::Canvas::Extensions::UIExtensions;
using Shared::Diagnostics::Logging::Logger;

// One NaN or infinite entry is enough to refuse a matrix. On the appearance's matrix that skips
// the whole annotation, on an element's transform just that element.
bool IsFiniteMatrix(const Geo::Matrix2D& m)
{
    return std::isfinite(m.M11()) && std::isfinite(m.M12()) && std::isfinite(m.M21()) && std::isfinite(m.M22())
           && std::isfinite(m.M31()) && std::isfinite(m.M32());
}

Shared::Types::Async::SharedTask<QByteArray> RendererReadyBytes(QByteArray bytes)
{
    co_return bytes;
}

} // namespace

OnlineAnnotationRenderer::OnlineAnnotationRenderer(std::shared_ptr<Services::IResourceService> resourceService)
    : _resourceService(std::move(resourceService))
{
    if (!_resourceService)
        throw Shared::Diagnostics::ArgumentNullException(QStringLiteral("resourceService"));
}

QImage OnlineAnnotationRenderer::Render(const QList<std::shared_ptr<Shared::Document::Annotations::IDocumentAnnotation>>& annotations,
                                        const Shared::Document::ImageContent& pdfContent, const Geo::Rectangle2D& targetBounds,
                                        double scale)
{
    const qint64 width = pdfContent.Width();
    const qint64 height = pdfContent.Height();
    const qint64 stride = pdfContent.Stride();
    // The row copy below reads width * 4 bytes at each multiple of stride, so a row must fit its
    // stride and all rows must fit the data. A page 3 pixels wide with a stride of 16 and 10 rows
    // needs 160 bytes; each copy takes 12 bytes and skips 4 of padding.
    if (pdfContent.Components() != 4 || width <= 0 || height <= 0 || width > 32768 || height > 32768 || stride < width * 4
        || stride * height > pdfContent.Data().size())
        throw Shared::Diagnostics::ArgumentException(QStringLiteral("The page's pixels do not match their size."),
                                                     QStringLiteral("pdfContent"));
    // The page is drawn once, as it is: the target starts as its copy.
    QImage target(static_cast<int>(width), static_cast<int>(height), QImage::Format_ARGB32_Premultiplied);
    if (target.isNull())
        throw Shared::Diagnostics::ArgumentException(QStringLiteral("The page's pixels are too many to draw on."),
                                                     QStringLiteral("pdfContent"));
    for (qint64 y = 0; y < height; ++y)
        std::memcpy(target.scanLine(static_cast<int>(y)), pdfContent.Data().constData() + y * stride,
                    static_cast<std::size_t>(width * 4));

    // Without a usable scale or target there is nowhere to put an annotation, and the caller gets
    // the bare page instead of a failure.
    if (!std::isfinite(scale) || !targetBounds.IsValid())
        return target;
    // Page y grows upwards and pixel y downwards, so the page is mirrored within the target, moved
    // to the origin and scaled, in that order. For a target from (10, 20) to (110, 220) at scale
    // 2, the bottom left corner (10, 20) flips to (10, 220), moves to (0, 200) and ends at (0,
    // 400).
    const auto flip = Geo::Matrix2D(1, 0, 0, -1, 0, targetBounds.MinY() + targetBounds.MaxY(), Geo::TransformationMode::Scale);
    const auto pageTransform = flip.Multiply(Geo::Matrix2D::CreateTranslation(-targetBounds.MinX(), -targetBounds.MinY()))
                                   .Multiply(Geo::Matrix2D::CreateScale(scale));

    QPainter painter(&target);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    for (const auto& candidate : annotations) {
        const auto annotation = std::dynamic_pointer_cast<Annotations::OnlineAnnotation>(candidate);
        if (!annotation)
            continue;
        const auto& record = annotation->Annotation();
        // Flattened records are part of the PDF, and references stand for annotations the PDF
        // holds itself, so painting them here would double them.
        if (record.IsFlattened || record.Type == Enumerations::CloudAnnotationType::DocumentReference)
            continue;
        const auto bounds = annotation->Bounds();
        if (!bounds.IsValid() || !bounds.Intersect(targetBounds).HasDimensions())
            continue;
        const auto& appearance = annotation->CloudAppearance();
        if (!appearance || !IsFiniteMatrix(appearance->Matrix()))
            continue;

        QList<std::shared_ptr<Elements::IVectorElement2D>> elements;
        for (const auto& path : appearance->GetPaths())
            elements.append(path);
        if (const auto& data = appearance->GetDataAppearance())
            for (const auto& text : data->Text())
                elements.append(text);
        QList<std::shared_ptr<Shared::Document::Objects::IDocumentImage>> images;
        // If the images cannot be listed, the list stays empty and the paths and text are still
        // drawn.
        try {
            images = appearance->GetImages();
        } catch (...) {
            Logger::WithException(std::current_exception())
                .AsError(QStringLiteral("Failed to draw image in cloud document."))
                .WithProperty(QStringLiteral("annotationId"), annotation->Id())
                .Write();
        }

        // The page transform is combined with the painter's current one, so without the matching
        // restore the next annotation would be transformed twice. The appearance's matrix is not
        // added: the elements' transforms already contain it.
        painter.save();
        painter.setTransform(UIExtensions::ToWin2D(pageTransform), true);
        for (const auto& element : elements) {
            if (!element || !IsFiniteMatrix(element->Transform()))
                continue;
            // Darken keeps the lower value of each colour channel, so an opaque yellow (255, 255,
            // 0) over black text (0, 0, 0) leaves the text black and over white paper shows
            // yellow.
            painter.setCompositionMode(element->BlendMode() == Geo::Enumerations::BlendMode2D::Multiply
                                           ? QPainter::CompositionMode_Darken
                                           : QPainter::CompositionMode_SourceOver);
            switch (element->Type()) {
            case Elements::VectorElementType::Path:
                DrawPath(painter, static_cast<const Elements::Path2D&>(*element));
                break;
            case Elements::VectorElementType::Text:
                UIExtensions::Draw(painter, static_cast<const Elements::Text2D&>(*element));
                break;
            case Elements::VectorElementType::Unknown:
                break;
            default:
                // One strange element does not end the page.
                Logger::AsError(QStringLiteral("Skipped a vector element of an unknown kind"))
                    .WithProperty(QStringLiteral("annotationId"), annotation->Id())
                    .WithProperty(QStringLiteral("type"), static_cast<int>(element->Type()))
                    .Write();
                break;
            }
        }
        // The last element may have left Darken set, and images are painted normally.
        painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
        for (const auto& image : images)
            if (image)
                DrawImage(painter, *annotation, *image);
        painter.restore();
    }
    painter.end();
    return target;
}

void OnlineAnnotationRenderer::DrawPath(QPainter& painter, const Elements::Path2D& path)
{
    const double thickness = static_cast<float>(path.StrokeThickness());
    const bool hasStroke = thickness > 0 && !path.Stroke().IsTransparent();
    const bool hasFill = !path.Fill().IsTransparent();
    if ((!hasStroke && !hasFill) || !path.Data())
        return;
    // The path's own transform goes into the geometry and not into the painter, so it does not
    // scale the stroke width.
    const QPainterPath geometry = UIExtensions::ToWin2D(*path.Data(), path.Transform());
    const QPen style = UIExtensions::GetCanvasStrokeStyle(path);
    // The border becomes an area of its own and is cut out of the fill, so translucent colours do
    // not mix where they meet. A square 10 wide with a thickness of 2 gets a border reaching 1
    // inwards and 1 outwards, and a fill of 8 by 8.
    if (path.SeparateBorder()) {
        QPainterPathStroker stroker(style);
        stroker.setWidth(thickness);
        const QPainterPath outline = stroker.createStroke(geometry).simplified();
        if (hasStroke)
            UIExtensions::FillGeometry(painter, outline, path.Stroke());
        if (hasFill)
            UIExtensions::FillGeometry(painter, hasStroke ? geometry.subtracted(outline) : geometry, path.Fill());
        return;
    }
    if (hasStroke)
        UIExtensions::DrawGeometry(painter, geometry, path.Stroke(), thickness, style);
    if (hasFill)
        UIExtensions::FillGeometry(painter, geometry, path.Fill());
}

// Needs an annotation whose appearance is set, which Render checks, and a painter that already
// carries the page transform.
void OnlineAnnotationRenderer::DrawImage(QPainter& painter, const Annotations::OnlineAnnotation& annotation,
                                         const Shared::Document::Objects::IDocumentImage& image)
{
    const auto* cloudImage = dynamic_cast<const Shared::Document::Cloud::IOnlineDocumentImage*>(&image);
    if (!cloudImage)
        return;
    // Put back on the last line, also after a failure, so the next image starts from the page
    // transform again.
    const QTransform saved = painter.transform();
    try {
        const auto& appearance = annotation.CloudAppearance();
        const auto b = appearance->Bounds();
        // Moves a box at the origin onto the appearance's bounds, mirrors it about their centre
        // and applies the matrix. The mirroring makes up for the page's flip: the bitmap's top
        // row, at local y 0, goes to MinY and then to MaxY, the top of the area on the page.
        const auto placement = Geo::Matrix2D::CreateTranslation(b.MinX(), b.MinY())
                                   .Multiply(Geo::Matrix2D::CreateFlipY(b.Center()))
                                   .Multiply(appearance->Matrix());
        painter.setTransform(UIExtensions::ToWin2D(placement) * saved);
        const QRectF area(0, 0, static_cast<double>(b.Width()), static_cast<double>(b.Height()));
        const QImage bitmap = _resourceService->GetImage(cloudImage->Id());
        if (!bitmap.isNull()) {
            painter.save();
            painter.setOpacity(static_cast<double>(image.Opacity()));
            painter.drawImage(area, bitmap);
            painter.restore();
        } else {
            // The fetch is not awaited: this drawing shows the box, and one made after the image
            // has arrived shows the bitmap.
            auto fetch = _resourceService->EnsureImageResource(cloudImage->Id(), annotation.Id());
            Shared::Types::Async::FireAndForget(std::move(fetch), QStringLiteral("Failed to fetch an image of a cloud document"));
            QPen outline(Qt::black);
            outline.setWidthF(2);
            painter.save();
            painter.setPen(outline);
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(area);
            painter.restore();
        }
    } catch (...) {
        Logger::WithException(std::current_exception()).AsError(QStringLiteral("Failed to draw image in cloud document.")).Write();
    }
    painter.setTransform(saved);
}

std::shared_ptr<Shared::Document::ImageContent>
OnlineAnnotationRenderer::RenderAnnotations(const QList<std::shared_ptr<Shared::Document::Annotations::IDocumentAnnotation>>& annotations,
                                            const Shared::Document::ImageContent& pdfContent, const Geo::Rectangle2D& targetBounds,
                                            double scale, const std::shared_ptr<Shared::Document::IPage>&)
{
    const QImage target = Render(annotations, pdfContent, targetBounds, scale);
    const auto stride = static_cast<qsizetype>(pdfContent.Stride());
    // The result keeps the input's stride, with zeros as padding. Render has already refused a
    // stride shorter than a row, so the copies stay inside the buffer.
    QByteArray bytes(stride * target.height(), '\0');
    for (int y = 0; y < target.height(); ++y)
        std::memcpy(bytes.data() + y * stride, target.constScanLine(y), static_cast<std::size_t>(target.width()) * 4);
    return std::make_shared<Shared::Document::ImageContent>(std::move(bytes), pdfContent.Width(), pdfContent.Height(),
                                                            pdfContent.Components(), pdfContent.Stride());
}

// Not a coroutine itself, so a failure of Render is thrown by the call and does not wait in the
// task.
Shared::Types::Async::SharedTask<QByteArray>
OnlineAnnotationRenderer::RenderThumbnail(const QList<std::shared_ptr<Shared::Document::Annotations::IDocumentAnnotation>>& annotations,
                                          const Shared::Document::ImageContent& pdfContent, const Geo::Rectangle2D& targetBounds,
                                          double scale, const std::shared_ptr<Shared::Document::IPage>&)
{
    // Drawn before the task is handed out: the arguments are the caller's.
    const QImage target = Render(annotations, pdfContent, targetBounds, scale);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    target.convertToFormat(QImage::Format_RGB32).save(&buffer, "BMP");
    return RendererReadyBytes(std::move(bytes));
}

} // namespace Kestrova::Cloud::Model
