#pragma once

#include "Kestrova.PDF.SDK.UWP/PdsPageObject.h"
#include "Kestrova.PDF.SDK.UWP/PdsPathPoint.h"

namespace Kestrova::Sdk {

class PdsPath : public PdsPageObject
{
public:
    using PdsPageObject::PdsPageObject;

    int32_t GetNumPathPoints() const;
    std::optional<PdsPathPoint> GetPathPoint(int32_t _index) const;
    bool SetStroke(bool _stroke) const;
    bool SetFillType(PdfFillRule _fill) const;
    bool MoveTo(const PdfPoint& _point) const;
    bool LineTo(const PdfPoint& _point) const;
    bool CurveTo(const PdfPoint& _control_p_1, const PdfPoint& _control_p_2, const PdfPoint& _point) const;
    bool ArcTo(const PdfPoint& _end_p, const PdfPoint& _radius_p, float _angle, bool _is_large, bool _sweep) const;
    bool ClosePath() const;

private:
    ::PdsPath* Path() const { return static_cast<::PdsPath*>(static_cast<void*>(Object())); }
};

} // namespace Kestrova::Sdk
