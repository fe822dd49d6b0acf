#pragma once

#include "Kv.App/Controls/DocumentViewer/Tools/InsertToolRectangle.h"

#include "Kv.Shared.Types/Framework/EventConnection.h"

#include <QImage>
#include <QPointer>
#include <QQuickPaintedItem>

#include <memory>

namespace Kestrova::Services {
class IMarkupLibraryService;
}

namespace Kestrova::Controls {

// A picture in a Qt Quick scene, drawn at its pixel size.
class MarkupPreviewImage final : public QQuickPaintedItem
{
    Q_OBJECT

public:
    explicit MarkupPreviewImage(QQuickItem* parent = nullptr);

    const QImage& Image() const { return _image; }
    void SetImage(QImage image);
    void paint(QPainter* painter) override;

private:
    QImage _image;
};

// Stamps the markup selected in the markup library onto a page: its elements
// become new annotations, scaled as one to fit the dragged rectangle (a
// rectangle of 100 square units or less keeps the saved size) with the
// stamp's top-left corner at the rectangle's, added, moved and grouped in
// one undoable step. While hovering, the markup's thumbnail follows the
// pointer. UI thread only; held by a shared_ptr.
class MarkupLibraryTool final : public InsertToolRectangle
{
public:
    static constexpr int MinBoundsArea = 100;

    // Throws ArgumentNullException naming a missing service.
    MarkupLibraryTool(std::shared_ptr<Shared::Canvas::Tools::Services::ICanvasVisualToolIconService> toolIconService,
                      std::shared_ptr<Shared::Canvas::Tools::Services::IEraserSettings> eraserSettings,
                      EraserFactory eraserFactory, std::shared_ptr<Services::IMarkupLibraryService> markupLibrary);

    // The matrix that puts markupBounds into bounds (page units), as Apply
    // places a stamp.
    static Shared::Types::Geometry::Matrix2D PlacementTransform(const Rectangle2D& markupBounds, const Rectangle2D& bounds);
    // The current preview's picture, for the views and the tests.
    MarkupPreviewImage* PreviewImage() const { return _previewImage.data(); }

protected:
    Shared::Types::Async::SharedTask<bool> OnDragCompleted(Line2D line, bool constrained) override;
    void OnDragCanceled() override;
    bool OnTap(Point2D) override { return false; }
    Shared::Types::Async::SharedTask<bool> Apply(Rectangle2D bounds) override;
    std::unique_ptr<QQuickItem> GetPreviewElement() override;

private:
    void OnSelectedMarkupChanged();
    static Shared::Types::Async::SharedTask<void> LoadPreviewImage(std::weak_ptr<Services::IMarkupLibraryService> library,
                                                                   QPointer<MarkupPreviewImage> image);

    std::shared_ptr<Services::IMarkupLibraryService> _markupLibrary;
    QPointer<MarkupPreviewImage> _previewImage;
    // Ends with the tool: a replaced tool no longer hears of selections.
    Shared::Types::Framework::EventConnection _selectedMarkupChanged;
};

} // namespace Kestrova::Controls
