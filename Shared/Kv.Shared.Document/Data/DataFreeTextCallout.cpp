#include "Kv.Shared.Document/Data/DataFreeTextCallout.h"

#include "Kv.Shared.Document/Markup/IDocumentFreeTextCallout.h"

#include "Kv.Shared.Types/Geometry/Polygon2D.h"
#include "Kv.Shared.Types/Numerics/Angle.h"

#include <cmath>

namespace Kestrova::Shared::Document::Data {

using Types::Geometry::Point2D;
using Types::Geometry::Rectangle2D;

DataFreeTextCallout::DataFreeTextCallout(const std::shared_ptr<Markup::IDocumentFreeTextCallout>& freeText,
                                         bool populateElements)
    : DataMarkupBase(freeText, populateElements)
    , DataTextBoxFields(*freeText)
    , _lineStart(freeText->LineStart())
    , _lineKnee(freeText->LineKnee())
    , _lineEnd(freeText->LineEnd())
    , _lineEndStyle(freeText->LineEndStyle())
    , _textContainer(freeText->TextContainer())
{
}

Rectangle2D DataFreeTextCallout::GetTextContainer(Point2D start, Point2D knee, float fontSize,
                                                  Document::PageRotation rotation)
{
    const double size = fontSize;
    const auto turned = Rectangle2D(0, 0, 8 * size, 4 * size)
                            .Rotate(Types::Numerics::Angle::FromDegrees(-static_cast<double>(rotation)), Point2D(0, 0))
                            .Bounds();
    const double w = turned.Width();
    const double h = turned.Height();
    const double dx = std::abs(knee.X() - start.X());
    const double dy = std::abs(knee.Y() - start.Y());
    Point2D center;
    if (dx >= dy) {
        const double s = knee.X() > start.X() ? 1 : -1;
        center = Point2D(knee.X() + s * (w / 2 + 12), knee.Y());
    } else {
        const double s = knee.Y() > start.Y() ? 1 : -1;
        center = Point2D(knee.X(), knee.Y() + s * (h / 2 + 12));
    }
    return Rectangle2D::FromCenter(center, w, h);
}

void DataFreeTextCallout::Transform(const Types::Geometry::Matrix2D& matrix)
{
    _lineKnee = _lineKnee.Transform(matrix);
    _lineEnd = _lineEnd.Transform(matrix);
    _lineStart = _lineStart.Transform(matrix);
    _textContainer = _textContainer.Transform(matrix).Bounds();
    // Bounds follow the new leader and box; the appearance is drawn anew
    // from the fields by whoever writes it.
    SetBounds(Rectangle2D::From({_lineStart, _lineKnee, _lineEnd}).Union(_textContainer));
}

} // namespace Kestrova::Shared::Document::Data
