#include "Kv.Shared.Canvas/KestrovaCanvas/DocumentViewerPageDummy.h"

#include "Kv.Shared.Canvas/KestrovaCanvas/AffineTransform2D.h"
#include "Kv.Shared.Diagnostics/NotSupportedException.h"

#include <QQuickItem>

namespace Kestrova::Shared::Canvas::KestrovaCanvas {

using Diagnostics::NotSupportedException;
using Types::Async::SharedTask;
using Types::Geometry::Matrix2D;
using Types::Geometry::Rectangle2D;

namespace {
// The co_return makes this a coroutine, so callers get a task to await although there is no work
// in it.
SharedTask<> Completed()
{
    co_return;
}
} // namespace

DocumentViewerPageDummy::DocumentViewerPageDummy(const IDocumentViewerPage& page)
    : _rectangle(std::make_unique<QQuickItem>())
    , _pageNumber(page.PageNumber() - 1)
    , _screenMatrix(page.ScreenMatrix())
    , _cropBounds(page.CropBounds())
    , _screenBounds(page.ScreenBounds())
{
    _rectangle->setObjectName(QStringLiteral("DocumentViewerPageDummy"));
    _rectangle->setWidth(_cropBounds.Width());
    _rectangle->setHeight(_cropBounds.Height());
    _rectangle->setClip(true);
    _rectangle->setAcceptedMouseButtons(Qt::NoButton);
}

DocumentViewerPageDummy::~DocumentViewerPageDummy() = default;

void DocumentViewerPageDummy::UpdatePosition(double offsetX, double offsetY, Types::Numerics::Angle rotation)
{
    // The rotation and the mirror both pivot on this centre: with c.Y at 400, the mirror sends y =
    // 100 to 700.
    const auto c = _cropBounds.Center();
    // y' = 2 c.Y - y
    const Matrix2D mirror = Matrix2D::CreateScale(1, -1, c);
    const Matrix2D m = _screenMatrix * Matrix2D::CreateRotation(rotation, c) * mirror
                       * Matrix2D::CreateTranslation(offsetX, offsetY);
    // These are the bounds of the turned box: with an identity screen matrix, 600 by 800 turned a
    // quarter gives 800 by 600.
    _screenBounds = _cropBounds.Transform(m).Bounds();
    _layoutMatrix = m;
}

void DocumentViewerPageDummy::UpdateContainer()
{
    // The rectangle covers the crop box in page space; the screen matrix
    // and the place on the screen put it where the page would stand.
    const Matrix2D m = Matrix2D::CreateTranslation(_cropBounds.MinX(), _cropBounds.MinY()) * _screenMatrix
                       * Matrix2D::CreateTranslation(_screenBounds.MinX(), _screenBounds.MinY());
    // The transform holds the whole placement, and a position other than zero would be added to
    // it.
    _rectangle->setPosition(QPointF(0, 0));
    AffineTransform2D::Set(_rectangle.get(), m);
}

SharedTask<> DocumentViewerPageDummy::Render(Rectangle2D, bool)
{
    return Completed();
}

SharedTask<> DocumentViewerPageDummy::RenderBackground()
{
    return Completed();
}

Matrix2D DocumentViewerPageDummy::Place(QQuickItem*, const Rectangle2D&, const Matrix2D&, double, bool)
{
    throw NotSupportedException(QStringLiteral("Dummy pages cannot have placed items."));
}

void DocumentViewerPageDummy::Unplace(QQuickItem*)
{
    throw NotSupportedException(QStringLiteral("Dummy pages cannot have placed items."));
}

void DocumentViewerPageDummy::CreatePageBitmapLayer(QQuickItem*)
{
    throw NotSupportedException(QStringLiteral("Dummy pages do not support page space layers"));
}

} // namespace Kestrova::Shared::Canvas::KestrovaCanvas
