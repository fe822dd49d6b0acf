#include "Kv.Shared.Document/Data/DataTextReviewBase.h"

#include "Kv.Shared.Document/Markup/IDocumentTextReview.h"

#include "Kv.Shared.Types/Geometry/Matrix2D.h"
#include "Kv.Shared.Types/Geometry/Polygon2D.h"
#include "Kv.Shared.Types/Geometry/Rectangle2D.h"

#include <cmath>

namespace Kestrova::Shared::Document::Data {

using Types::Geometry::Matrix2D;
using Types::Geometry::Rectangle2D;
using Types::Geometry::TextQuad2D;

namespace {

constexpr double Tolerance = 0.01;

bool SameFrame(const Matrix2D& a, const Matrix2D& b)
{
    const auto near = [](double x, double y) { return std::abs(x - y) <= Tolerance; };
    return near(a.M11(), b.M11()) && near(a.M12(), b.M12()) && near(a.M21(), b.M21()) && near(a.M22(), b.M22())
           && near(a.M31(), b.M31()) && near(a.M32(), b.M32());
}

// A rectangle of a right-flowing frame back in page space.
TextQuad2D ToPage(const Rectangle2D& rectangle, const Matrix2D& frame)
{
    const auto corners = rectangle.Transform(frame.Inverse()).Points();
    return TextQuad2D(corners[0], corners[1], corners[2], corners[3]);
}

} // namespace

DataTextReviewBase::DataTextReviewBase(const std::shared_ptr<Markup::IDocumentTextReview>& textReview,
                                       bool populateElements)
    : DataMarkupBase(textReview, populateElements), _color(textReview->Color()), _regions(textReview->Regions())
{
}

void DataTextReviewBase::SubtractRegions(const QList<TextQuad2D>& subtrahends)
{
    if (!_regions)
        return;
    auto& regions = *_regions;
    for (const auto& subtrahend : subtrahends) {
        Matrix2D subtrahendFrame;
        const auto subtrahendRect = subtrahend.AsRightFlowingRect(subtrahendFrame);
        qsizetype i = 0;
        while (i < regions.size()) {
            Matrix2D regionFrame;
            const auto regionRect = regions[i].AsRightFlowingRect(regionFrame);
            if (!SameFrame(subtrahendFrame, regionFrame) || !subtrahendRect.IntersectsWith(regionRect, Tolerance)) {
                ++i;
                continue;
            }
            const auto overlap = subtrahendRect.Intersect(regionRect);
            if (static_cast<double>(regionRect.Height()) > static_cast<double>(overlap.Height()) + Tolerance) {
                ++i;
                continue;
            }
            if (subtrahendRect.WrapsHorizontally(regionRect, Tolerance)) {
                regions.removeAt(i);
                continue;
            }
            if (subtrahendRect.MinX() > regionRect.MinX()) {
                const Rectangle2D left(regionRect.MinX(), regionRect.MinY(), subtrahendRect.MinX(), regionRect.MaxY());
                regions.insert(i, ToPage(left, subtrahendFrame));
                ++i;
            }
            if (regionRect.MaxX() > subtrahendRect.MaxX()) {
                const Rectangle2D right(subtrahendRect.MaxX(), regionRect.MinY(), regionRect.MaxX(), regionRect.MaxY());
                regions.insert(i, ToPage(right, subtrahendFrame));
                ++i;
            }
            regions.removeAt(i);
        }
    }
}

} // namespace Kestrova::Shared::Document::Data
