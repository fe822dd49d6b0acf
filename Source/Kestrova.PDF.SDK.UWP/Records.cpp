#include "Kestrova.PDF.SDK.UWP/Records.h"

#include "Kv.Shared.Diagnostics/ArgumentNullException.h"

namespace Kestrova::Sdk {

void PdfDevPoint::SetIntStruct(const PdfDevPointInt& s) { x = s.x; y = s.y; }
void PdfDevRect::SetIntStruct(const PdfDevRectInt& s) { left = s.left; top = s.top; right = s.right; bottom = s.bottom; }
void PsImageInfo::SetIntStruct(const PsImageInfoInt& s) { width = s.width; height = s.height; page_count = s.page_count; }
void PdfWhitespaceParams::SetIntStruct(const PdfWhitespaceParamsInt& s) { width = s.width; height = s.height; }
void PdfMediaQueryParams::SetIntStruct(const PdfMediaQueryParamsInt& s) { type = s.type; min_width = s.min_width; }
void PdfAccessibleParams::SetIntStruct(const PdfAccessibleParamsInt& s)
{
    accept_tags = s.accept_tags;
    embed_fonts = s.embed_fonts;
    subset_fonts = s.subset_fonts;
    create_bookmarks = s.create_bookmarks;
}

namespace {

template <typename Point>
const Point& Corner(const std::shared_ptr<Point>& corner, const char* name)
{
    if (!corner)
        throw Kestrova::Shared::Diagnostics::ArgumentNullException(QString::fromLatin1(name));
    return *corner;
}

} // namespace

PdfQuad::PdfQuad()
    : tl(std::make_shared<PdfPoint>()), tr(std::make_shared<PdfPoint>()), bl(std::make_shared<PdfPoint>()),
      br(std::make_shared<PdfPoint>())
{
}

PdfQuad::PdfQuad(std::shared_ptr<PdfPoint> _tl, std::shared_ptr<PdfPoint> _tr, std::shared_ptr<PdfPoint> _bl,
                 std::shared_ptr<PdfPoint> _br)
    : tl(std::move(_tl)), tr(std::move(_tr)), bl(std::move(_bl)), br(std::move(_br))
{
}

PdfQuadInt PdfQuad::GetIntStruct() const
{
    return {Corner(tl, "tl").GetIntStruct(), Corner(tr, "tr").GetIntStruct(), Corner(bl, "bl").GetIntStruct(),
            Corner(br, "br").GetIntStruct()};
}

void PdfQuad::SetIntStruct(const PdfQuadInt& s)
{
    tl = std::make_shared<PdfPoint>(s.tl.x, s.tl.y);
    tr = std::make_shared<PdfPoint>(s.tr.x, s.tr.y);
    bl = std::make_shared<PdfPoint>(s.bl.x, s.bl.y);
    br = std::make_shared<PdfPoint>(s.br.x, s.br.y);
}

PdfDevQuad::PdfDevQuad()
    : tl(std::make_shared<PdfDevPoint>()), tr(std::make_shared<PdfDevPoint>()), bl(std::make_shared<PdfDevPoint>()),
      br(std::make_shared<PdfDevPoint>())
{
}

PdfDevQuad::PdfDevQuad(std::shared_ptr<PdfDevPoint> _tl, std::shared_ptr<PdfDevPoint> _tr,
                       std::shared_ptr<PdfDevPoint> _bl, std::shared_ptr<PdfDevPoint> _br)
    : tl(std::move(_tl)), tr(std::move(_tr)), bl(std::move(_bl)), br(std::move(_br))
{
}

PdfDevQuadInt PdfDevQuad::GetIntStruct() const
{
    return {Corner(tl, "tl").GetIntStruct(), Corner(tr, "tr").GetIntStruct(), Corner(bl, "bl").GetIntStruct(),
            Corner(br, "br").GetIntStruct()};
}

void PdfDevQuad::SetIntStruct(const PdfDevQuadInt& s)
{
    tl = std::make_shared<PdfDevPoint>(s.tl.x, s.tl.y);
    tr = std::make_shared<PdfDevPoint>(s.tr.x, s.tr.y);
    bl = std::make_shared<PdfDevPoint>(s.bl.x, s.bl.y);
    br = std::make_shared<PdfDevPoint>(s.br.x, s.br.y);
}

} // namespace Kestrova::Sdk
