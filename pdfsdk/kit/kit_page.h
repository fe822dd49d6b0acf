// kit::Page: a page dictionary of a kit document, read with its inherited
// entries. Boxes are in PDF user space, unrotated.
#ifndef KESTROVA_PDFSDK_KIT_PAGE_H
#define KESTROVA_PDFSDK_KIT_PAGE_H

#include "kit_obj.h"

namespace kit {

struct Rect {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    friend bool operator==(const Rect&, const Rect&) = default;
};

struct Matrix {
    double a = 1, b = 0, c = 0, d = 1, e = 0, f = 0;
    friend bool operator==(const Matrix&, const Matrix&) = default;
};

enum class Box { Media, Crop, Bleed, Trim, Art };

class Page {
public:
    explicit Page(Obj page) : _page(std::move(page)) {}

    Obj object() const { return _page; }
    // A box of the page: the crop box falls back to the media box, the
    // others to the crop box; each is clipped to the media box.
    Rect box(Box which) const;
    // 0, 90, 180 or 270, clockwise.
    int rotation() const;
    void set_rotation(int degrees);
    double user_unit() const; // 1 when absent or not positive
    // Page space to a device space of one unit per point: rotation applied,
    // y down, origin at the top left of the rotated crop box.
    Matrix default_matrix() const;

private:
    Obj _page;
};

} // namespace kit

#endif // KESTROVA_PDFSDK_KIT_PAGE_H
