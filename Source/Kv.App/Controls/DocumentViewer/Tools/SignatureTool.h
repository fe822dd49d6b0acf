#pragma once

#include "Kv.App/Controls/DocumentViewer/Tools/InsertToolRectangle.h"
#include "Kv.App/Services/Signatures/ISignatureService.h"

#include "Kv.DataModel/AppData/UI/IToolbarState.h"
#include "Kv.Shared.Document/Services/Geometry/IGeometryService.h"
#include "Kv.Shared.Types/Framework/EventConnection.h"
#include "Kv.Shared.Types/Geometry/PathGeometry2D.h"

#include <optional>

namespace Kestrova::Controls {

// Stamps the user's default signature onto a page as ink: it follows the
// hovering pointer, is drawn fitted into the dragged rectangle and is
// committed there on release; a press without a real drag places it at
// 100 × 50 beside the pressed point. Without a default signature the tool's
// editor opens.
class SignatureTool final : public InsertToolRectangle
{
public:
    static constexpr int DefaultSignatureWidth = 100;
    static constexpr int DefaultSignatureHeight = 50;
    static constexpr int DefaultSignaturePadding = 8;
    static constexpr int MinBoundsArea = 100;

    struct FittedPath
    {
        std::shared_ptr<Shared::Types::Geometry::PathGeometry2D> Geometry;
        double Scale = 0;
    };

    SignatureTool(std::shared_ptr<Shared::Canvas::Tools::Services::ICanvasVisualToolIconService> toolIconService,
                  std::shared_ptr<Services::Signatures::ISignatureService> signatureService,
                  std::shared_ptr<AppData::UI::IToolbarState> toolbar,
                  std::shared_ptr<Shared::Document::Services::Geometry::IGeometryService> geometryService,
                  std::shared_ptr<Shared::Canvas::Tools::Services::IEraserSettings> eraserSettings,
                  EraserFactory eraserFactory);
    ~SignatureTool() override;

    void Cancel() override;
    void OnEraserCreated(Shared::Canvas::Tools::IEraser& eraser, bool isEraseAll) override;

    // The path anchored at bounds' on-screen top-left corner, scaled
    // uniformly and turned upright for pageRotation; skipRotation fits the
    // unswapped box. Scale is the smaller of the two ratios of bounds to the
    // path's bounds (the other one when an axis has no extent); none for a
    // path without extent.
    std::optional<FittedPath> FitSignaturePathInsideBounds(const Shared::Document::Geometry::Elements::Path2D& path,
                                                           const Rectangle2D& bounds, double pageRotation,
                                                           bool skipRotation) const;
    // The corner of a page rectangle (y up) shown top-left on screen.
    static Point2D GetTopLeftOnScreen(const Rectangle2D& rectangle, int rotation);
    // What brings box inside page whole: a move, and a uniform shrink first
    // when the box is larger than the page; the identity for a box inside.
    static Shared::Types::Geometry::Matrix2D KeepInside(const Rectangle2D& box, const Rectangle2D& page);
    // The colour another reader shows the stamped ink in, with its opacity
    // as alpha: the stroke when it shows, else the fill; a signature with
    // neither shows in its fill's colour, opaque.
    static Shared::Types::Color::ColorComponents VisibleColour(const Shared::Document::Geometry::Elements::Path2D& path);

protected:
    Shared::Types::Async::SharedTask<bool> OnDragCompleted(Line2D line, bool constrained) override;
    void OnDragCanceled() override;
    bool OnTap(Point2D) override { return false; }
    Shared::Types::Async::SharedTask<bool> Apply(Rectangle2D bounds) override;
    std::unique_ptr<QQuickItem> GetPreviewElement() override;
    void RenderElementOnDragUpdated(QList<ElementPtr>& elements, const Rectangle2D& bounds) override;

private:
    // The default signature fitted into bounds as a vector element with the
    // drawn thickness; none without a signature or for a degenerate path.
    std::shared_ptr<Shared::Document::Geometry::Elements::Path2D> DrawnPath(const Rectangle2D& bounds,
                                                                            double pageRotation,
                                                                            bool skipRotation) const;

    std::shared_ptr<Services::Signatures::ISignatureService> _signatureService;
    std::shared_ptr<AppData::UI::IToolbarState> _toolbar;
    std::shared_ptr<Shared::Document::Services::Geometry::IGeometryService> _geometryService;
    Shared::Types::Framework::EventConnection _signatureChanged;
};

} // namespace Kestrova::Controls
