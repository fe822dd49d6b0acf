#include "sdk/pdf_geometry.h"

#include <algorithm>
#include <cmath>
#include <iterator>

bool is_equal_rel(float a, float b) noexcept
{
    return std::min(std::fabs(a), std::fabs(b)) * 0.00001f >= std::fabs(a - b);
}

fz_rect to_fz_rect(const PdfRect& rect) noexcept
{
    return fz_rect{rect.left, rect.bottom, rect.right, rect.top};
}

PdfRect to_pdf_rect(const fz_rect& rect) noexcept
{
    return PdfRect{rect.x0, rect.y1, rect.x1, rect.y0};
}

fz_matrix to_fz_matrix(const PdfMatrix& m) noexcept
{
    return fz_matrix{m.a, m.b, m.c, m.d, m.e, m.f};
}

PdfMatrix to_pdf_matrix(const fz_matrix& m) noexcept
{
    return PdfMatrix{m.a, m.b, m.c, m.d, m.e, m.f};
}

fz_point to_fz_point(const PdfPoint& point) noexcept
{
    return fz_point{point.x, point.y};
}

PdfQuad rect_to_quad(const PdfRect& r) noexcept
{
    return PdfQuad{{r.left, r.top}, {r.right, r.top}, {r.left, r.bottom}, {r.right, r.bottom}};
}

PdfRect quad_to_rect(const PdfQuad& q) noexcept
{
    const float xs[] = {q.tl.x, q.tr.x, q.bl.x, q.br.x};
    const float ys[] = {q.tl.y, q.tr.y, q.bl.y, q.br.y};
    const auto [left, right] = std::minmax_element(std::begin(xs), std::end(xs));
    const auto [bottom, top] = std::minmax_element(std::begin(ys), std::end(ys));
    return PdfRect{*left, *top, *right, *bottom};
}

void rotate_point(float angle, float& x, float& y) noexcept
{
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    const float rx = x * c - y * s;
    const float ry = x * s + y * c;
    x = rx;
    y = ry;
}

void rotate_rect(float angle, PdfRect& rect) noexcept
{
    PdfQuad quad = rect_to_quad(rect);
    for (PdfPoint* p : {&quad.tl, &quad.tr, &quad.bl, &quad.br})
        rotate_point(angle, p->x, p->y);
    rect = quad_to_rect(quad);
}

void transform_quad(const PdfMatrix& m, PdfQuad& quad) noexcept
{
    for (PdfPoint* p : {&quad.tl, &quad.tr, &quad.bl, &quad.br}) {
        const float x = p->x * m.a + p->y * m.c + m.e;
        const float y = p->x * m.b + p->y * m.d + m.f;
        p->x = x;
        p->y = y;
    }
}

bool is_quad_empty(const PdfQuad& q) noexcept
{
    const auto same = [](const PdfPoint& a, const PdfPoint& b) {
        return is_equal_rel(a.x, b.x) && is_equal_rel(a.y, b.y);
    };
    return same(q.tl, q.tr) && same(q.tl, q.bl) && same(q.tl, q.br);
}
