/*
 * Supplies the geometry that the extraction elements build on: turning points and boxes about the
 * page origin, closed-interval box tests, angle tests, and the way back to user space. The angle
 * and size tests read the element's own copy of the parameters, so two elements are compared by
 * the tolerance of the one asked. For a guide rule, set_end_points settles direction, length and
 * angle but leaves the box alone, so update_box has to follow it. gap_rect and rule_crosses fit
 * together: one yields the space between two boxes, the other tells whether a rule stands in such
 * a space.
 */
#include "text/pds_element.h"

#include "content/pds_page_object.h"
#include "document/pdf_page.h"
#include "sdk/pdf_geometry.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kElementPi = 3.1415927f;
constexpr float kHalfPi = 1.5707964f;

} // namespace

fz_point turn_point(float angle, fz_point p) noexcept
{
    rotate_point(angle, p.x, p.y);
    return p;
}

fz_rect turn_rect(float angle, const fz_rect& r) noexcept
{
    // An unturned box comes back bit for bit, without a trip through the rotation and its
    // rounding.
    if (angle == 0.0f)
        return r;
    PdfRect rect = to_pdf_rect(r);
    rotate_rect(angle, rect);
    return to_fz_rect(rect);
}

bool boxes_meet(const fz_rect& a, const fz_rect& b) noexcept
{
    return a.x0 <= b.x1 && b.x0 <= a.x1 && a.y0 <= b.y1 && b.y0 <= a.y1;
}

fz_rect union_box(const fz_rect& a, const fz_rect& b) noexcept
{
    return fz_rect{std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}

bool float_equal(double a, double b) noexcept
{
    // The tolerance is relative: 100 and 100.0005 are equal because 0.001 >= 0.0005. Against 0 it
    // shrinks to nothing, so only 0 equals 0.
    return std::min(std::fabs(a), std::fabs(b)) * 0.00001 >= std::fabs(a - b);
}

CPdsElement::CPdsElement(int type)
    : _params(default_extraction_params())
    , _type(type)
{
}

bool CPdsElement::is_horizontal() const noexcept
{
    const float t = _params[kParamAngleTolerance];
    // Text running either way counts: an angle near 0, or near plus or minus pi. The default
    // tolerance of about 0.0157 radians is 0.9 degrees.
    return t >= std::fabs(_angle) || t >= std::fabs(std::fabs(_angle) - kElementPi);
}

bool CPdsElement::is_vertical() const noexcept
{
    return _params[kParamAngleTolerance] >= std::fabs(std::fabs(_angle) - kHalfPi);
}

bool CPdsElement::is_parallel(const CPdsElement& other) const noexcept
{
    return _params[kParamAngleTolerance] >= std::fabs(_angle - other._angle);
}

bool CPdsElement::is_perpendicular(const CPdsElement& other) const noexcept
{
    return _params[kParamAngleTolerance] >= std::fabs(std::fabs(_angle - other._angle) - kHalfPi);
}

bool CPdsElement::is_small() const noexcept
{
    const float limit = _params[kParamSmallSizeBase] * _params[kParamSmallSizeFactor];
    // With the defaults the limit is 8 * 6 = 48, and a side of exactly 48 is no longer small.
    return limit > _box.x1 - _box.x0 && limit > _box.y1 - _box.y0;
}

bool CPdsElement::is_near(const CPdsElement& other, float margin) const noexcept
{
    (void)other;
    (void)margin;
    return false;
}

bool CPdsElement::overlaps(const CPdsElement& other, float margin) const noexcept
{
    return overlaps_xy(other, margin, margin);
}

bool CPdsElement::overlaps_xy(const CPdsElement& other, float dx, float dy) const noexcept
{
    // Both boxes grow, so the margin counts twice: with dx = 1, edges 2 apart still meet.
    const fz_rect a{_box.x0 - dx, _box.y0 - dy, _box.x1 + dx, _box.y1 + dy};
    const fz_rect b{other._box.x0 - dx, other._box.y0 - dy, other._box.x1 + dx, other._box.y1 + dy};
    return boxes_meet(a, b);
}

bool CPdsElement::near_rule(const CPdsElement& other, float margin) const noexcept
{
    if (other._type != 3)
        return false;
    return _box.x0 - margin <= other._box.x0 && _box.y0 - margin <= other._box.y0 &&
           _box.x1 + margin >= other._box.x1 && _box.y1 + margin >= other._box.y1;
}

int CPdsElement::first_content_index() const noexcept
{
    // INT_MAX for an element without a source lets a minimum taken over several elements pass it
    // by.
    return _source ? _source->seq() : INT_MAX;
}

int CPdsElement::last_content_index() const noexcept
{
    // The fallback is a virtual call, so an override of first_content_index answers here too.
    return _source ? _source->seq() : first_content_index();
}

fz_matrix CPdsElement::user_matrix() const
{
    return _page ? fz_invert_matrix(_page->page_matrix()) : fz_identity;
}

void CPdsElement::get_user_bbox(PdfRect& out) const
{
    out = to_pdf_rect(fz_transform_rect(_box, user_matrix()));
}

void CPdsElement::get_user_quad(PdfQuad& out) const
{
    // Corners are mapped one by one and keep their page-space names, so on a rotated page tl need
    // not be the upper left in user space. get_user_bbox gives the enclosing upright rectangle
    // instead.
    const fz_matrix m = user_matrix();
    auto map = [&](float x, float y) {
        const fz_point p = fz_transform_point(fz_point{x, y}, m);
        return PdfPoint{p.x, p.y};
    };
    out.tl = map(_box.x0, _box.y1);
    out.tr = map(_box.x1, _box.y1);
    out.bl = map(_box.x0, _box.y0);
    out.br = map(_box.x1, _box.y0);
}

void CPdsLine::set_end_points(fz_point start, fz_point end) noexcept
{
    // Rules run left to right, and those of equal x run from the higher y down: (5,0)-(5,10) is
    // swapped, dy becomes -10 and the angle -pi/2.
    const bool x_differ = !float_equal(start.x, end.x);
    if (x_differ ? end.x < start.x : end.y > start.y && !float_equal(start.y, end.y))
        std::swap(start, end);
    const float dx = end.x - start.x;
    const float dy = end.y - start.y;
    _length = std::hypot(dx, dy);
    if (_length > 0.0f) {
        // Rounding can push the quotient just past 1, where acos would give NaN; hence the clamp.
        float a = std::acos(std::clamp(dx / _length, -1.0f, 1.0f));
        set_angle(dy < 0 ? -a : a);
    }
    // Needs the angle set above. A nearly level rule is flattened to its mean y: (0,10)-(100,11)
    // has angle 0.01 and ends at y = 10.5, while _length keeps the value measured before.
    if (is_horizontal() && !float_equal(start.y, end.y))
        start.y = end.y = (start.y + end.y) / 2.0f;
    if (is_vertical() && !float_equal(start.x, end.x))
        start.x = end.x = (start.x + end.x) / 2.0f;
    _start = start;
    _end = end;
}

void CPdsLine::update_box() noexcept
{
    set_box(fz_rect{std::min(_start.x, _end.x), std::min(_start.y, _end.y), std::max(_start.x, _end.x),
                    std::max(_start.y, _end.y)});
}

bool CPdsLine::is_small() const noexcept
{
    return _length <= params()[kParamPageFontSize] * params()[kParamLineExtentFactor];
}

fz_rect gap_rect(const fz_rect& a, const fz_rect& b) noexcept
{
    if (boxes_meet(a, b))
        return fz_rect{0, 0, 0, 0};
    fz_rect g;
    // The shared y range. For a = x 0..10, y 0..12 and b = x 15..20, y 2..14 the gap is x 10..15,
    // y 2..12.
    g.y0 = std::max(a.y0, b.y0);
    g.y1 = std::min(a.y1, b.y1);
    if (b.x1 < a.x0) {
        g.x0 = b.x1;
        g.x1 = a.x0;
    } else {
        g.x0 = a.x1;
        g.x1 = b.x0;
    }
    return g;
}

bool rule_crosses(const fz_rect& rect, const std::vector<CPdsLine*>& rules) noexcept
{
    for (const CPdsLine* rule : rules) {
        const fz_rect& b = rule->box();
        // The rule must fit the x range entirely but may run beyond the rectangle in y, as a tall
        // column rule does.
        if (b.x0 >= rect.x0 && b.x1 <= rect.x1 && boxes_meet(b, rect))
            return true;
    }
    return false;
}
