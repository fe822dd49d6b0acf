#include "Kestrova.PDF.SDK.UWP/PdsPath.h"

#include "Kestrova.PDF.SDK.UWP/ObjectKinds.h"
#include "kestrovapdfsdk.h"

namespace Kestrova::Sdk {

int32_t PdsPath::GetNumPathPoints() const { return PdsPathGetNumPathPoints(Path()); }

std::optional<PdsPathPoint> PdsPath::GetPathPoint(int32_t _index) const
{
    return WrapAs<PdsPathPoint>(PdsPathGetPathPoint(Path(), _index), LifetimeToken());
}

bool PdsPath::SetStroke(bool _stroke) const { return PdsPathSetStroke(Path(), _stroke); }

bool PdsPath::SetFillType(PdfFillRule _fill) const { return PdsPathSetFillType(Path(), _fill); }

bool PdsPath::MoveTo(const PdfPoint& _point) const
{
    const auto point = _point.GetIntStruct();
    return PdsPathMoveTo(Path(), &point);
}

bool PdsPath::LineTo(const PdfPoint& _point) const
{
    const auto point = _point.GetIntStruct();
    return PdsPathLineTo(Path(), &point);
}

bool PdsPath::CurveTo(const PdfPoint& _control_p_1, const PdfPoint& _control_p_2, const PdfPoint& _point) const
{
    const auto c1 = _control_p_1.GetIntStruct(), c2 = _control_p_2.GetIntStruct(), point = _point.GetIntStruct();
    return PdsPathCurveTo(Path(), &c1, &c2, &point);
}

bool PdsPath::ArcTo(const PdfPoint& _end_p, const PdfPoint& _radius_p, float _angle, bool _is_large, bool _sweep) const
{
    const auto end = _end_p.GetIntStruct(), radius = _radius_p.GetIntStruct();
    return PdsPathArcTo(Path(), &end, &radius, _angle, _is_large, _sweep);
}

bool PdsPath::ClosePath() const { return PdsPathClosePath(Path()); }

} // namespace Kestrova::Sdk
