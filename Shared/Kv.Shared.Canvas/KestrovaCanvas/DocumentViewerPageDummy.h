/*
 * Answers the page interface from geometry copied at construction, with an out-of-range state, no
 * document page and an empty visible area. UpdatePosition and UpdateContainer change the stored
 * bounds and the item that Container returns. The view, bitmap and segment calls do nothing.
 */
#pragma once

#include "Kv.Shared.Canvas/KestrovaCanvas/IDocumentViewerPage.h"

#include <memory>

namespace Kestrova::Shared::Canvas::KestrovaCanvas {

// Fills an empty slot on a screen of the single-page layout: the size of
// the page it was made from, shows nothing, never renders, never visible.
class DocumentViewerPageDummy final : public IDocumentViewerPage
{
public:
    explicit DocumentViewerPageDummy(const IDocumentViewerPage& page);
    // Defined in the source file, where QQuickItem is a complete type, as unique_ptr needs to
    // delete it.
    ~DocumentViewerPageDummy() override;

    std::uint32_t PageNumber() const override { return _pageNumber; }
    // Null, so code that walks over pages must test this before using it.
    std::shared_ptr<Document::IPage> Page() const override { return nullptr; }
    Types::Geometry::Matrix2D ScreenMatrix() const override { return _screenMatrix; }
    Types::Geometry::Matrix2D LayoutMatrix() const override { return _layoutMatrix; }
    // Empty: contains no point.
    Types::Geometry::Polygon2D PagePolygon() const override { return {}; }
    Types::Geometry::Rectangle2D CropBounds() const override { return _cropBounds; }
    // The source page's bounds at first, then whatever the last UpdatePosition computed.
    Types::Geometry::Rectangle2D ScreenBounds() const override { return _screenBounds; }
    Types::Geometry::Rectangle2D VisiblePage() const override { return {}; }
    PageRenderMode State() const override { return PageRenderMode::OutOfRange; }
    // The dummy keeps ownership; the pointer is good only as long as the dummy lives.
    QQuickItem* Container() const override { return _rectangle.get(); }

    void UpdatePosition(double offsetX, double offsetY, Types::Numerics::Angle rotation) override;
    void UpdateContainer() override;
    void UpdateView(const Types::Geometry::Rectangle2D&, const Types::Geometry::Rectangle2D&,
                    const Types::Geometry::Rectangle2D&, double, bool) override
    {
    }
    Types::Async::SharedTask<> Render(Types::Geometry::Rectangle2D region, bool isVisible) override;
    Types::Async::SharedTask<> RenderBackground() override;
    void DisposeObsoleteSegments(double) override {}
    void DisposeBitmaps(bool, bool) override {}
    // Both refuse: nothing can stand on a placeholder.
    Types::Geometry::Matrix2D Place(QQuickItem* element, const Types::Geometry::Rectangle2D& pageBounds,
                                    const Types::Geometry::Matrix2D& transform, double xamlPadding,
                                    bool fixedSize) override;
    void Unplace(QQuickItem* element) override;
    // Throws as well, whatever it is given.
    void CreatePageBitmapLayer(QQuickItem* scrollBaseCanvas);

private:
    std::unique_ptr<QQuickItem> _rectangle;
    // One less than the number of the page it was made from: page 5 gives 4.
    std::uint32_t _pageNumber;
    Types::Geometry::Matrix2D _screenMatrix;
    // Not copied from the source page, so it holds its default until the first UpdatePosition.
    Types::Geometry::Matrix2D _layoutMatrix;
    Types::Geometry::Rectangle2D _cropBounds;
    Types::Geometry::Rectangle2D _screenBounds;
};

} // namespace Kestrova::Shared::Canvas::KestrovaCanvas
