/*
 * Drives the canvas tools from tests: a window holds one item per page, stacked downwards, and the
 * pages hand out layers that paint with QPainter and record the calls made on them. Presses, moves
 * and releases become tool inputs, but once a tool has captured a pointer, its moves and release
 * go to the handlers attached to that gesture. Records given to the fake editor are kept and then
 * passed to a real editor over an in-memory document, unless the bench is set to fail. The pointer
 * calls run the event loop before they return.
 */
#include "KvTesting/Tools/ToolBench.h"

#include "KvTesting/Document/MemoryPage.h"

#include "Kv.App/Controls/DocumentViewer/Tools/OnVisualLayerSystem/QuickVertexHandle.h"

#include "Kv.Shared.Canvas.Tools/ToolBase.h"
#include "Kv.Shared.Canvas/Extensions/RegionPaths.h"
#include "Kv.Shared.Canvas/Extensions/UIExtensions.h"
#include "Kv.Shared.Canvas/Services/Geometry/PainterPathConversion.h"
#include "Kv.Shared.Canvas/Services/Geometry/Win2dGeometryService.h"
#include "Kv.Shared.Canvas/Services/Snapping/SnapResult.h"
#include "Kv.Shared.Diagnostics/UIThreadRegistry.h"
#include "Kv.Shared.Types/Async/ThreadPool.h"
#include "Kv.Shared.Document/Geometry/Elements/Path2D.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QPainter>
#include <QPen>

#include <cmath>
#include <stdexcept>

namespace Kestrova::Testing::Tools {

using Shared::Canvas::Services::Geometry::PainterPathConversion;
using Shared::Canvas::Services::Snapping::SnapPoint;
using Shared::Canvas::Services::Snapping::SnapResult;
using Shared::Document::Geometry::Elements::Path2D;
using Shared::Document::Geometry::Elements::VectorElementType;

namespace {

QColor ToQColor(Shared::Types::Color::ColorComponents c)
{
    return QColor(c.Red(), c.Green(), c.Blue(), c.Alpha());
}

QTransform ToQTransform(const Shared::Types::Geometry::Matrix2D& m)
{
    // Both sides take row vectors, so the six values go over in the same order, the translation
    // last.
    return QTransform(m.M11(), m.M12(), m.M21(), m.M22(), m.M31(), m.M32());
}

// The page item: white paper and what merges painted on it.
class PageItem final : public QQuickPaintedItem
{
public:
    // The image is borrowed and read anew at each paint, so what Merge draws into it shows after
    // an update.
    PageItem(QQuickItem* parent, const QImage* tiles) : QQuickPaintedItem(parent), _tiles(tiles) {}
    void paint(QPainter* painter) override
    {
        painter->fillRect(QRectF(0, 0, width(), height()), Qt::white);
        if (_tiles && !_tiles->isNull())
            painter->drawImage(QPointF(0, 0), *_tiles);
    }

private:
    const QImage* _tiles;
};

class LayerItem final : public QQuickPaintedItem
{
public:
    // Holds references, not copies: it paints whatever the layer contains at that moment. The
    // layer's destructor deletes the item, so they don't outlive their target.
    LayerItem(QQuickItem* parent, const BenchLayer& layer, const BenchPage& page)
        : QQuickPaintedItem(parent), _layer(layer), _page(page)
    {
    }
    void paint(QPainter* painter) override
    {
        // A hidden layer (a benchmark paints its own tiles) costs nothing.
        if (!isVisible())
            return;
        painter->setRenderHint(QPainter::Antialiasing);
        // Combined with the painter's own transform rather than replacing it, which would lose any
        // scale Qt Quick has set.
        painter->setTransform(_page.PageToItem(), true);
        PaintElements(*painter, _layer.elements, _layer.blendModeOverride);
    }

private:
    const BenchLayer& _layer;
    const BenchPage& _page;
};

} // namespace

// Converts the paths and paints them once. To paint the same elements repeatedly, keep an
// ElementPainter, which converts them only when it is made.
void PaintElements(QPainter& painter, const QList<ElementPtr>& elements, bool blendModeOverride)
{
    ElementPainter(elements).Paint(painter, blendModeOverride);
}

// _paths runs parallel to _elements. A null element, one that is not a path or one without data
// gets an empty entry, which keeps the indexes in step and lets Paint skip it before touching the
// element.
ElementPainter::ElementPainter(const QList<ElementPtr>& elements) : _elements(elements)
{
    _paths.reserve(static_cast<size_t>(elements.size()));
    for (const auto& element : elements) {
        const auto* path = element && element->Type() == VectorElementType::Path
                               ? static_cast<const Path2D*>(element.get())
                               : nullptr;
        if (!path || !path->Data()) {
            _paths.emplace_back();
            continue;
        }
        QPainterPath shape = PainterPathConversion::ToPainterPath(*path->Data());
        // The transform is applied to the outline here, so it does not scale the stroke: Paint
        // uses the thickness as given.
        if (!element->Transform().IsIdentity())
            shape = ToQTransform(element->Transform()).map(shape);
        _paths.emplace_back(Shared::Canvas::Extensions::RegionPath(std::move(shape)));
    }
}

void ElementPainter::Paint(QPainter& painter, bool blendModeOverride, bool cleared) const
{
    for (qsizetype i = 0; i < _elements.size(); ++i) {
        const auto& element = _elements[i];
        const auto& shape = _paths[static_cast<size_t>(i)];
        if (!shape)
            continue;
        // The composition the viewer's vector layer gives each blend mode.
        QPainter::CompositionMode mode = QPainter::CompositionMode_SourceOver;
        // Overlay replaces the pixels below, and Multiply keeps the darker value of each channel.
        // With the override set, both fall back to plain blending.
        if (!blendModeOverride && element->BlendMode() == Shared::Types::Geometry::Enumerations::BlendMode2D::Overlay)
            mode = QPainter::CompositionMode_Source;
        else if (!blendModeOverride
                 && element->BlendMode() == Shared::Types::Geometry::Enumerations::BlendMode2D::Multiply)
            mode = QPainter::CompositionMode_Darken;
        // The first fill over cleared pixels: replacing them is blending
        // onto nothing.
        const bool first = cleared && i == 0;
        // Only what reaches the painted area, as the viewer's layer does.
        if (element->Fill().Alpha() > 0) {
            painter.setCompositionMode(first ? QPainter::CompositionMode_Source : mode);
            Shared::Canvas::Extensions::RegionPaths::Fill(painter, *shape, ToQColor(element->Fill()));
        }
        // Set again because the first fill may have switched to replacing. The stroke overlaps
        // that fill and has to blend with it.
        painter.setCompositionMode(mode);
        const double thickness = element->StrokeThickness();
        if (thickness > 0 && element->Stroke().Alpha() > 0) {
            // The caps, joins and miter limit the viewer's layer gives it.
            QPen pen = Shared::Canvas::Extensions::UIExtensions::GetCanvasStrokeStyle(*element);
            pen.setColor(ToQColor(element->Stroke()));
            pen.setWidthF(thickness);
            if (element->DashedPattern() && !element->DashedPattern()->isEmpty()) {
                QList<qreal> dashes;
                // Qt measures dashes in pen widths: at thickness 2 a dash of 6 becomes 3. The
                // lower limit keeps a zero length from vanishing.
                for (double d : *element->DashedPattern())
                    dashes.append(std::max(d / thickness, 0.01));
                // Qt wants pairs of dash and gap, so an odd list repeats its last entry: 3 becomes
                // 3, 3.
                if (dashes.size() % 2)
                    dashes.append(dashes.back());
                pen.setDashPattern(dashes);
            }
            Shared::Canvas::Extensions::RegionPaths::Stroke(painter, *shape, pen);
        }
    }
}

BenchLayer::BenchLayer(BenchPage& page) : _page(page)
{
    // A child of the page's item, so it moves with the page; the z value puts it above the paper.
    auto* item = new LayerItem(page.Item(), *this, page);
    item->setSize(page.Item()->size());
    item->setZ(1);
    _item = item;
}

BenchLayer::~BenchLayer()
{
    // The item may be gone already, through Finish or with its parent. The pointer is null then,
    // and deleting null does nothing.
    delete _item.data();
}

QQuickItem* BenchLayer::Item() const
{
    return _item.data();
}

// Stores the elements without repainting; that waits for one of the invalidate calls. The list of
// regions starts afresh, so it holds only those since the last update.
void BenchLayer::Update(const QList<ElementPtr>& value, const Rectangle2D& valueBounds)
{
    elements = value;
    bounds = valueBounds;
    invalidatedRegions.clear();
    ++updates;
}

void BenchLayer::Invalidate()
{
    ++invalidations;
    // Left empty by a full invalidation, which lets a test tell it from one of a region.
    invalidatedRegion.reset();
    invalidatedRegions.clear();
    if (_item)
        _item->update();
}

void BenchLayer::InvalidateRegion(const Rectangle2D& region)
{
    ++invalidations;
    invalidatedRegion = region;
    invalidatedRegions.push_back(region);
    // The region is in page units with y up. Mapping flips and scales it, and the aligned
    // rectangle rounds outwards so that pixels only partly covered are repainted too.
    if (_item)
        _item->update(_page.PageToItem()
                          .mapRect(QRectF(region.MinX(), region.MinY(), region.MaxX() - region.MinX(),
                                          region.MaxY() - region.MinY()))
                          .toAlignedRect());
}

void BenchLayer::ShowAlignmentLines(const std::vector<Shared::Canvas::Services::Snapping::SnapLine>&, double)
{
    ++alignmentLineCalls;
}

void BenchLayer::ShowMeasurementLabels(const Shared::Types::Geometry::Line2D&, Controls::PreviewTool tool,
                                       double, double, const std::optional<Shared::Document::Data::DataMeasure>&)
{
    ++measurementLabelCalls;
    // Only the kind of label is kept: length for the line tool, not for the others.
    labelsShowLength = tool == Controls::PreviewTool::Line;
}

std::shared_ptr<Controls::IVertexHandle> BenchLayer::AddVertexHandle(Point2D center,
                                                                    const Controls::VertexHandleStyle& style)
{
    if (!_item)
        return nullptr;
    // The handle is an item in pixels, not page units, so its centre is mapped and its sizes are
    // scaled: at scale 2 an outer diameter of 8 becomes 16.
    const QPointF at = _page.PageToItem().map(QPointF(center.X(), center.Y()));
    Controls::VertexHandleStyle onScreen = style;
    onScreen.OuterDiameter *= _page.Scale();
    onScreen.InnerDiameter *= _page.Scale();
    onScreen.StrokeThickness *= _page.Scale();
    auto handle = Controls::QuickVertexHandle::Create(*_item, Point2D(at.x(), at.y()), onScreen);
    if (handle)
        handles.push_back(handle);
    return handle;
}

// Draws the elements into the page's own image, where they stay after the layer is gone. With a
// null image the call is only counted.
void BenchLayer::Merge()
{
    ++merges;
    if (_page.tiles.isNull())
        return;
    QPainter painter(&_page.tiles);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setTransform(_page.PageToItem());
    PaintElements(painter, elements, blendModeOverride);
    painter.end();
    _page.Item()->update();
}

// A second call does nothing. The item is deleted from the event loop, so code still running on it
// can return first. The elements stay, and Render works afterwards.
void BenchLayer::Finish()
{
    if (finished)
        return;
    finished = true;
    if (_item)
        _item->deleteLater();
}

QImage BenchLayer::Render() const
{
    const QSizeF size = _page.PageSize() * _page.Scale();
    // Renders the layer alone, without paper or window. The size is at least one pixel each way,
    // because a painter can't start on an empty image.
    QImage image(size.toSize().expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setTransform(_page.PageToItem());
    PaintElements(painter, elements, blendModeOverride);
    return image;
}

BenchPage::BenchPage(ToolBench& bench, std::shared_ptr<Shared::Document::IPage> page, QQuickItem& parent, double scale)
    : _bench(bench), _page(std::move(page)), _scale(scale)
{
    const QSizeF size = PageSize() * scale;
    tiles = QImage(size.toSize().expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied);
    tiles.fill(Qt::transparent);
    // The item keeps the address of tiles, a member, so the page object must not be copied or
    // moved to another place.
    auto* item = new PageItem(&parent, &tiles);
    item->setSize(size);
    _item = item;
}

QSizeF BenchPage::PageSize() const
{
    const auto box = _page ? _page->Bounds() : Rectangle2D();
    return QSizeF(box.MaxX() - box.MinX(), box.MaxY() - box.MinY());
}

// For a box from 0, 0 to 612, 792 at scale 2, the top left corner 0, 792 maps to 0, 0 and the
// bottom right 612, 0 to 1224, 1584. A box that doesn't start at zero is shifted to the item's
// origin.
QTransform BenchPage::PageToItem() const
{
    const auto box = _page ? _page->Bounds() : Rectangle2D();
    // y up on the page, down on the item.
    return QTransform(_scale, 0, 0, -_scale, -box.MinX() * _scale, box.MaxY() * _scale);
}

std::shared_ptr<Shared::Canvas::Model::Data::ContextDoc::IDataEditor> BenchPage::DataEditor() const
{
    return _bench.ToolEditor();
}

double BenchPage::RotationDegrees() const
{
    // The rotation's numeric value is taken as degrees. It is only reported to the tools;
    // PageToItem does not use it.
    return _page ? static_cast<double>(static_cast<int>(_page->Rotation())) : 0.0;
}

Shared::Types::Geometry::Matrix2D BenchPage::PageToViewer() const
{
    return {};
}

// Hides nothing: the id is recorded, repeats included, in the order of the calls.
void BenchPage::IgnoreAnnotation(const QString& id)
{
    std::lock_guard lock(_mutex);
    _ignored.push_back(id);
}

void BenchPage::UnignoreAnnotation(const QString& id)
{
    std::lock_guard lock(_mutex);
    _unignored.push_back(id);
}

void BenchPage::InvalidateRegion(const Rectangle2D&)
{
    std::lock_guard lock(_mutex);
    ++_invalidated;
}

std::vector<QString> BenchPage::Ignored() const
{
    std::lock_guard lock(_mutex);
    return _ignored;
}

std::vector<QString> BenchPage::Unignored() const
{
    std::lock_guard lock(_mutex);
    return _unignored;
}

size_t BenchPage::InvalidatedCount() const
{
    std::lock_guard lock(_mutex);
    return _invalidated;
}

std::shared_ptr<Controls::IShapePreviewLayer> BenchPage::CreatePreviewLayer()
{
    layers.push_back(std::make_shared<BenchLayer>(*this));
    return layers.back();
}

std::shared_ptr<Controls::IShapeBandLayer> BenchPage::CreateBandLayer()
{
    bands.push_back(std::make_shared<BenchBandLayer>(*this));
    return bands.back();
}

// The points are opposite corners in page units, in whatever order. The bitmap covers just the
// band, rounded up to whole pixels.
void BenchBandLayer::Paint(Point2D start, Point2D end, const PaintFunc& paint)
{
    const QTransform toItem = _page.PageToItem();
    placed = QRectF(toItem.map(QPointF(start.X(), start.Y())), toItem.map(QPointF(end.X(), end.Y()))).normalized();
    ++paints;
    bitmap = QImage(QSize(static_cast<int>(std::ceil(placed.width())), static_cast<int>(std::ceil(placed.height()))),
                    QImage::Format_ARGB32_Premultiplied);
    bitmap.fill(Qt::transparent);
    // A band without width or height gives a null image, which can't be painted on. The call has
    // been counted by then.
    if (bitmap.isNull() || !paint)
        return;
    QPainter painter(&bitmap);
    painter.setRenderHint(QPainter::Antialiasing);
    // Qt applies the left factor first: page to item, then a shift by the band's corner, so that
    // corner lands on the bitmap's 0, 0.
    paint(painter, placed.size(), toItem * QTransform::fromTranslate(-placed.left(), -placed.top()));
}

int BenchBandLayer::LitPixels() const
{
    int lit = 0;
    for (int y = 0; y < bitmap.height(); ++y)
        for (int x = 0; x < bitmap.width(); ++x)
            lit += qAlpha(bitmap.pixel(x, y)) > 0 ? 1 : 0;
    return lit;
}

// Counts pixels whose channels each lie within the tolerance of an RRGGBB value. Fully transparent
// ones are left out, or the empty background would count as black.
int BenchBandLayer::PixelsNear(std::uint32_t rgb, int tolerance) const
{
    int near = 0;
    for (int y = 0; y < bitmap.height(); ++y) {
        for (int x = 0; x < bitmap.width(); ++x) {
            const QColor c = bitmap.pixelColor(x, y);
            near += c.alpha() > 0 && std::abs(c.red() - static_cast<int>((rgb >> 16) & 0xFF)) <= tolerance &&
                            std::abs(c.green() - static_cast<int>((rgb >> 8) & 0xFF)) <= tolerance &&
                            std::abs(c.blue() - static_cast<int>(rgb & 0xFF)) <= tolerance
                        ? 1
                        : 0;
        }
    }
    return near;
}

// Lengths of the runs along row y that are more than half opaque. A run that reaches the right
// edge is not counted, since no gap ends it. A row outside the bitmap gives an empty list.
std::vector<int> BenchBandLayer::Dashes(int y) const
{
    std::vector<int> runs;
    if (y < 0 || y >= bitmap.height())
        return runs;
    int run = 0;
    for (int x = 0; x < bitmap.width(); ++x) {
        if (qAlpha(bitmap.pixel(x, y)) > 127) {
            ++run;
        } else if (run > 0) {
            runs.push_back(run);
            run = 0;
        }
    }
    // The outer runs may be cut short or meet the sides of the band, so they are dropped when
    // there are more than two: 5, 8, 8, 3 leaves 8, 8.
    if (runs.size() > 2)
        runs = std::vector<int>(runs.begin() + 1, runs.end() - 1);
    return runs;
}

bool NearColour(const QColor& colour, std::uint32_t argb, int tolerance)
{
    // Masks the expected value to its low byte, so the calls below can pass it shifted and
    // otherwise whole.
    const auto near = [tolerance](int a, std::uint32_t b) { return std::abs(a - static_cast<int>(b & 0xFF)) <= tolerance; };
    return near(colour.alpha(), argb >> 24) && near(colour.red(), argb >> 16) && near(colour.green(), argb >> 8) &&
           near(colour.blue(), argb);
}

void ExpectDashedBand(const BenchBandLayer& band, std::uint32_t outline, std::uint32_t fill, int dashLength)
{
    EXPECT_TRUE(NearColour(band.Outline(), outline)) << band.Outline().name(QColor::HexArgb).toStdString();
    // A fill of low alpha loses precision once premultiplied.
    EXPECT_TRUE(NearColour(band.Fill(), fill, 8)) << band.Fill().name(QColor::HexArgb).toStdString();
    const auto dashes = band.Dashes();
    // Dashes has already dropped the two outer runs, so three here means at least five on the row.
    EXPECT_GE(dashes.size(), 3u) << "dashed";
    if (dashLength <= 0)
        return;
    for (const int length : dashes)
        EXPECT_EQ(length, dashLength);
}

BenchInput::BenchInput(ToolBench& bench, std::shared_ptr<BenchPage> page, Point2D point, PointerSpec pointer)
    : _bench(bench), _page(std::move(page)), _point(point), _pointer(pointer)
{
}

bool BenchInput::IsTouchEnabled() const
{
    return _bench.touchEnabled;
}

// Only touch can be refused, and only when neither the bench nor the caller allows it.
bool BenchInput::CanHandle(bool touchEnabledOverride) const
{
    return _pointer.type != PointerType::Touch || _bench.touchEnabled || touchEnabledOverride;
}

std::shared_ptr<Controls::IPageGesture> BenchInput::CaptureOnPage()
{
    if (!_page)
        return nullptr;
    auto gesture = std::make_shared<BenchGesture>();
    // Replaces an earlier capture of the same pointer. From here on Move and Release go to this
    // gesture, once the tool has attached its handlers.
    _bench.SetCaptured(_pointer.id, gesture);
    return gesture;
}

// Goes through LoseCapture, so a handler attached for a lost capture is told of this release too.
void BenchInput::ReleaseCapture()
{
    _bench.LoseCapture(_pointer);
}

std::shared_ptr<Controls::IShapeToolInput> BenchInput::SnapInput(const Controls::IShapeToolInput& next,
                                                                 Shared::Types::Numerics::Angle interval,
                                                                 bool ifConstrained) const
{
    PointerSpec pointer{next.Type(), next.PointerId(), next.KeyModifiers(), next.IsBarrelButtonPressed(),
                        next.IsEraser()};
    Point2D point = next.PagePoint();
    const bool constrained = Shared::Canvas::Tools::ToolBase::GetIsConstrained(
        pointer.type, pointer.modifiers.testFlag(Qt::ShiftModifier), pointer.barrelButton);
    if (ifConstrained && constrained) {
        const Shared::Types::Geometry::Line2D line(_point, point);
        // Two equal points give no direction to snap, so the point stays as it is. Otherwise this
        // input's point is the fixed end of the line.
        if (line.Length() > 0)
            point = line.SnapTo(interval).Point2();
    }
    return std::make_shared<BenchInput>(_bench, std::dynamic_pointer_cast<BenchPage>(next.ShapePage()), point,
                                        pointer);
}

// The bench builds its inputs on the stack for one call, so a tool that needs one later must hold
// a copy such as this.
std::shared_ptr<Controls::IShapeToolInput> BenchInput::Keep() const
{
    return std::make_shared<BenchInput>(*this);
}

void BenchGesture::Attach(std::function<void(const Controls::PageGestureEvent&)> moved,
                          std::function<void(const Controls::PageGestureEvent&)> releasedHandler,
                          std::function<void()> captureLost)
{
    onMoved = std::move(moved);
    onReleased = std::move(releasedHandler);
    onCaptureLost = std::move(captureLost);
    ++attachments;
}

// The gesture stays captured, but without handlers Move and Release fall back to calling the tool
// itself.
void BenchGesture::Detach()
{
    onMoved = nullptr;
    onReleased = nullptr;
    onCaptureLost = nullptr;
}

// Tries only the first point, and takes the first registered candidate in reach, not the nearest.
// With a pull distance of 5, a point at 10, 10 and a candidate at 13, 14 are exactly 5 apart, so
// it snaps by 3, 4.
SnapResult RecordingSnapping::SnapToPoint(std::span<const SnapPoint> points, Qt::KeyboardModifiers, double) const
{
    SnapResult result;
    if (points.empty() || !(pullDistance > 0))
        return result;
    for (const auto& candidate : registered) {
        const double dx = candidate.X - points[0].X;
        const double dy = candidate.Y - points[0].Y;
        if (std::hypot(dx, dy) <= pullDistance) {
            result.Displacement = Point2D(dx, dy);
            result.IsSnappedOnX = result.IsSnappedOnY = true;
            break;
        }
    }
    return result;
}

// Gives the real editor its document and ignores what the editor reports back.
class ToolBench::Delegate final : public Shared::Canvas::Model::Data::ContextDoc::IDataEditorDelegate
{
public:
    explicit Delegate(std::shared_ptr<Shared::Document::IDocument> document) : _document(std::move(document)) {}
    std::shared_ptr<Shared::Document::IDocument> GetPdf() override { return _document; }
    void InvalidatePageAppearance(const QList<std::uint32_t>&) override {}
    void InvalidateDocStructure(const Shared::Document::StructureChangedArgs&) override {}
    void DocumentDataChanged(bool) override {}
    void DataEditorCommandFailed() override {}

private:
    std::shared_ptr<Shared::Document::IDocument> _document;
};

ToolBench::ToolBench(QList<BenchPageSize> pages, double scale)
{
    Shared::Diagnostics::UIThreadRegistry::Register();
    // Records measure their appearances through the geometry service.
    Shared::Canvas::Services::Geometry::Win2dGeometryService::Install();
    double height = 0;
    double width = 0;
    QList<Rectangle2D> boxes;
    for (const auto& page : pages) {
        boxes.append(Rectangle2D(0, 0, page.width, page.height));
        // Pages have a gap of 10 pixels below them, and the loop that places them must use the
        // same sum: at scale 2, two pages 100 high need 420, and the second starts at 210.
        height += page.height * scale + 10;
        width = std::max(width, page.width * scale);
    }
    // Capped at 2000 pixels each way. Pages further down still exist and take input, but lie
    // outside the window.
    _window = std::make_unique<QuickWindow>(static_cast<int>(std::ceil(std::min(width, 2000.0))),
                                            static_cast<int>(std::ceil(std::min(height, 2000.0))));
    _document = Kestrova::Testing::Document::MemoryDocument::Create(boxes);
    _delegate = std::make_unique<Delegate>(_document);
    _editor = std::make_shared<Shared::Canvas::Model::Data::ContextDoc::DataEditor>(*_delegate, false, *settings);
    _toolEditor = std::make_shared<::testing::NiceMock<Shared::Canvas::Testing::FakeDataEditor>>();
    // A commit on the pool may still hold the editor when a test ends.
    ::testing::Mock::AllowLeak(_toolEditor.get());
    // Weak, so that a fake editor still held elsewhere doesn't keep the real one alive.
    std::weak_ptr<Shared::Canvas::Model::Data::ContextDoc::DataEditor> editor = _editor;
    ON_CALL(*_toolEditor, AddAnnotation(::testing::_))
        .WillByDefault([this, editor](const std::shared_ptr<Shared::Document::Data::DataMarkupBase>& record)
                           -> std::shared_ptr<Shared::Document::Markup::IDocumentMarkup> {
            {
                // Kept before the outcome is decided, so a record that the editor then refuses or
                // throws on can still be inspected. The lock ends before the real editor is
                // called.
                std::lock_guard lock(_recordsMutex);
                _records.push_back(record);
            }
            if (editorMode == EditorMode::Throws)
                throw std::runtime_error("The editor failed.");
            auto real = editor.lock();
            if (editorMode == EditorMode::Fails || !real)
                return nullptr;
            return real->AddAnnotation(record);
        });
    double y = 0;
    for (qsizetype i = 0; i < pages.size(); ++i) {
        // The document counts its pages from 1, the bench from 0.
        auto page = _document->GetPage(static_cast<std::uint32_t>(i + 1));
        if (auto memory = std::dynamic_pointer_cast<Kestrova::Testing::Document::MemoryPage>(page))
            memory->SetRotation(pages[i].rotation);
        auto benchPage = std::make_shared<BenchPage>(*this, page, *_window->Root(), scale);
        benchPage->Item()->setY(y);
        y += pages[i].height * scale + 10;
        _pages.push_back(std::move(benchPage));
    }
    RunEvents();
}

ToolBench::~ToolBench()
{
    // Commits still on the pool end before the document goes. Only a wait:
    // the process's clock goes on for the benches and flows after this one.
    Shared::Types::Async::ThreadPool::WaitUntilAllIdle(std::chrono::seconds(5));
    // Lets what the finished commits queued for this thread run while the bench is still whole.
    RunEvents(10);
    // Layers refer to their page, so they go while it is still there.
    for (auto& page : _pages)
        page->layers.clear();
}

// The factory captures the bench and must not be called after it is gone. The erasers are kept so
// that a test can look at them.
Controls::EraserFactory ToolBench::EraserFactory()
{
    return [this] {
        erasers.push_back(std::make_shared<BenchEraser>());
        return erasers.back();
    };
}

Controls::PageGestureEvent ToolBench::Event(Point2D point, const PointerSpec& pointer) const
{
    return Controls::PageGestureEvent{pointer.id, pointer.type, point, pointer.modifiers, pointer.barrelButton};
}

std::shared_ptr<BenchGesture> ToolBench::Captured(std::uint32_t pointerId) const
{
    for (const auto& [id, gesture] : _captures)
        if (id == pointerId)
            return gesture;
    return nullptr;
}

void ToolBench::SetCaptured(std::uint32_t pointerId, std::shared_ptr<BenchGesture> gesture)
{
    // Keeps at most one entry per pointer id, which lets Captured stop at the first match.
    DropCapture(pointerId);
    _captures.emplace_back(pointerId, std::move(gesture));
}

void ToolBench::DropCapture(std::uint32_t pointerId)
{
    std::erase_if(_captures, [pointerId](const auto& entry) { return entry.first == pointerId; });
}

// A press goes to the tool even if the pointer is already captured.
bool ToolBench::Press(Shared::Canvas::Tools::ToolBase& tool, Point2D point, PointerSpec pointer, int pageIndex)
{
    BenchInput input(*this, Page(pageIndex), point, pointer);
    const bool handled = tool.ProcessPointerPressed(input);
    RunEvents();
    return handled;
}

bool ToolBench::Move(Shared::Canvas::Tools::ToolBase& tool, Point2D point, PointerSpec pointer, int pageIndex)
{
    // The page index matters only when no gesture takes the move.
    bool handled = false;
    auto gesture = Captured(pointer.id);
    if (gesture && gesture->onMoved) {
        // A copy: the handler may detach itself.
        auto handler = gesture->onMoved;
        handler(Event(point, pointer));
        handled = true;
    } else {
        BenchInput input(*this, Page(pageIndex), point, pointer);
        handled = tool.ProcessPointerMoved(input);
    }
    RunEvents();
    return handled;
}

bool ToolBench::Release(Shared::Canvas::Tools::ToolBase& tool, Point2D point, PointerSpec pointer, int pageIndex)
{
    bool handled = false;
    auto gesture = Captured(pointer.id);
    if (gesture && gesture->onReleased) {
        // Dropped before the handler runs, so a handler that releases the capture itself doesn't
        // set off the capture-lost one, and a capture it makes anew is not removed.
        DropCapture(pointer.id);
        auto handler = gesture->onReleased;
        handler(Event(point, pointer));
        handled = true;
    } else {
        DropCapture(pointer.id);
        BenchInput input(*this, Page(pageIndex), point, pointer);
        handled = tool.ProcessPointerReleased(input);
    }
    RunEvents();
    return handled;
}

bool ToolBench::Tap(Shared::Canvas::Tools::ToolBase& tool, Point2D point, PointerSpec pointer, int pageIndex)
{
    BenchInput input(*this, Page(pageIndex), point, pointer);
    const bool handled = tool.ProcessTap(input);
    RunEvents();
    return handled;
}

bool ToolBench::DoubleTap(Shared::Canvas::Tools::ToolBase& tool, Point2D point, PointerSpec pointer, int pageIndex)
{
    BenchInput input(*this, Page(pageIndex), point, pointer);
    const bool handled = tool.ProcessDoubleTap(input);
    RunEvents();
    return handled;
}

// The moves are evenly spaced and the last is at the end point: four steps from x 0 to 100 give
// 25, 50, 75 and 100, then the release at 100. With zero steps there is only a press and a
// release.
void ToolBench::Drag(Shared::Canvas::Tools::ToolBase& tool, Point2D start, Point2D end, PointerSpec pointer, int steps,
                     int pageIndex)
{
    Press(tool, start, pointer, pageIndex);
    for (int i = 1; i <= steps; ++i) {
        const double t = static_cast<double>(i) / steps;
        Move(tool, Point2D(start.X() + (end.X() - start.X()) * t, start.Y() + (end.Y() - start.Y()) * t), pointer,
             pageIndex);
    }
    Release(tool, end, pointer, pageIndex);
}

void ToolBench::LoseCapture(PointerSpec pointer)
{
    auto gesture = Captured(pointer.id);
    // Dropped first, so a handler that releases again finds no capture and the calls don't
    // recurse. The local pointer keeps the gesture alive meanwhile.
    DropCapture(pointer.id);
    if (gesture && gesture->onCaptureLost) {
        auto handler = gesture->onCaptureLost;
        handler();
    }
}

// Makes at least one pass, even for zero milliseconds. The 5 limits a single pass, not the whole
// wait.
void ToolBench::RunEvents(int milliseconds)
{
    QElapsedTimer clock;
    clock.start();
    do {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    } while (clock.elapsed() < milliseconds);
}

// Waits up to ten seconds. The condition is asked before each pass and once more at the end, so it
// must bear repeated calls, and the result is its final state.
bool ToolBench::RunUntil(const std::function<bool()>& done)
{
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    return done();
}

// Null until a first record has arrived. Locked because commits may add records from a pool
// thread.
std::shared_ptr<Shared::Document::Data::DataMarkupBase> ToolBench::LastRecord() const
{
    std::lock_guard lock(_recordsMutex);
    return _records.empty() ? nullptr : _records.back();
}

size_t ToolBench::RecordCount() const
{
    std::lock_guard lock(_recordsMutex);
    return _records.size();
}

Shared::Document::IPage::AnnotationList ToolBench::Annotations(int pageIndex) const
{
    return Page(pageIndex)->DocumentPage()->GetAllAnnotations();
}

qsizetype ToolBench::ViewportCount(int pageIndex) const
{
    return Page(pageIndex)->DocumentPage()->SearchViewports().size();
}

QImage ToolBench::Screenshot(const QString& name)
{
    // Gives pending repaints time to reach the window before it is grabbed. The picture is also
    // saved as a PNG in the test's temporary folder.
    RunEvents(20);
    QImage image = _window->Window->grabWindow();
    image.save(QString::fromStdString(::testing::TempDir()) + name + QStringLiteral(".png"));
    return image;
}

} // namespace Kestrova::Testing::Tools
