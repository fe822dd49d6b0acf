// CPdsElement: what runs, words, text lines and guide rules share: a box and
// baseline angle in page space (the page as displayed, lower-left corner at
// the origin), the page that maps them back to user space, and the
// geometric tests the extraction asks. CPdsLine is the guide rule.
//
// Boxes are fz_rect: x0 left, y0 bottom, x1 right, y1 top. The text frame
// of an element is page space turned by minus its angle.
#ifndef KESTROVA_PDFSDK_PDS_ELEMENT_H
#define KESTROVA_PDFSDK_PDS_ELEMENT_H

#include "kestrovapdfsdk_types.h"
#include "text/pds_extraction_params.h"

#include <mupdf/fitz.h>

#include <climits>
#include <vector>

class CPdfPage;
class CPdsPageObject;

// Points and boxes turned about the page origin.
fz_point turn_point(float angle, fz_point p) noexcept;
fz_rect turn_rect(float angle, const fz_rect& r) noexcept;
// Closed intervals: touching edges intersect.
bool boxes_meet(const fz_rect& a, const fz_rect& b) noexcept;
fz_rect union_box(const fz_rect& a, const fz_rect& b) noexcept;
// a equals b within 0.00001 of the smaller magnitude.
bool float_equal(double a, double b) noexcept;

class CPdsElement {
public:
    explicit CPdsElement(int type = 0);
    virtual ~CPdsElement() = default;
    CPdsElement(const CPdsElement&) = default;
    CPdsElement& operator=(const CPdsElement&) = default;

    const PdsExtractionParams& params() const noexcept { return _params; }
    int element_type() const noexcept { return _type; }
    const fz_rect& box() const noexcept { return _box; }
    void set_box(const fz_rect& box) noexcept { _box = box; }
    float angle() const noexcept { return _angle; }
    void set_angle(float angle) noexcept { _angle = angle; }
    CPdsPageObject* source() const noexcept { return _source; }
    CPdfPage* page() const noexcept { return _page; }
    void set_page(CPdfPage* page) noexcept { _page = page; }
    int element_flags() const noexcept { return _flags; }

    bool is_horizontal() const noexcept;
    bool is_vertical() const noexcept;
    bool is_parallel(const CPdsElement& other) const noexcept;
    bool is_perpendicular(const CPdsElement& other) const noexcept;
    // Runs and words: smaller than small_size_base * small_size_factor both ways.
    virtual bool is_small() const noexcept;
    virtual bool is_near(const CPdsElement& other, float margin) const noexcept;
    bool overlaps(const CPdsElement& other, float margin) const noexcept;
    bool overlaps_xy(const CPdsElement& other, float dx, float dy) const noexcept;
    // Always false: no element of the engine is of the rule-near type.
    bool near_rule(const CPdsElement& other, float margin) const noexcept;
    virtual int first_content_index() const noexcept;
    virtual int last_content_index() const noexcept;

    // The box in user space, through the inverse page matrix (the identity
    // without a page), and its four corners in page-space reading order.
    void get_user_bbox(PdfRect& out) const;
    void get_user_quad(PdfQuad& out) const;

protected:
    void set_source(CPdsPageObject* source) noexcept { _source = source; }
    fz_matrix user_matrix() const;

private:
    PdsExtractionParams _params;
    int _type;
    fz_rect _box{0, 0, 0, 0};
    float _angle = 0.0f;
    CPdsPageObject* _source = nullptr;
    int _flags = 0;
    CPdfPage* _page = nullptr;
};

// A guide rule: a straight segment the text-line extraction keeps lines from
// crossing.
class CPdsLine final : public CPdsElement {
public:
    CPdsLine() = default;
    void set_end_points(fz_point start, fz_point end) noexcept;
    void update_box() noexcept;
    bool is_small() const noexcept override;
    fz_point start() const noexcept { return _start; }
    fz_point end() const noexcept { return _end; }
    void set_points(fz_point start, fz_point end) noexcept
    {
        _start = start;
        _end = end;
    }
    float length() const noexcept { return _length; }

private:
    fz_point _start{0, 0};
    fz_point _end{0, 0};
    float _length = 0.0f;
};

// The free rectangle between two boxes side by side; empty (all 0) when
// they meet.
fz_rect gap_rect(const fz_rect& a, const fz_rect& b) noexcept;
// A rule standing within the rectangle's x range and meeting it.
bool rule_crosses(const fz_rect& rect, const std::vector<CPdsLine*>& rules) noexcept;

#endif // KESTROVA_PDFSDK_PDS_ELEMENT_H
