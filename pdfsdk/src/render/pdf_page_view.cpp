#include "render/pdf_page_view.h"

#include "api/pdf_exception.h"
#include "sdk/pdf_geometry.h"
#include "document/pdf_page.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr double kViewIntMin = -2147483648.0;
constexpr double kViewIntMax = 2147483647.0;
constexpr float kWholeSlack = 0.001f;

// NaN gives 0; values beyond the int range stop at its ends.
int view_saturate(double value) noexcept
{
    if (std::isnan(value))
        return 0;
    if (value <= kViewIntMin)
        return std::numeric_limits<int>::min();
    if (value >= kViewIntMax)
        return std::numeric_limits<int>::max();
    return static_cast<int>(value);
}

// A point goes through a then b.
PdfMatrix concat(const PdfMatrix& a, const PdfMatrix& b) noexcept
{
    return PdfMatrix{a.a * b.a + a.b * b.c,       a.a * b.b + a.b * b.d,       a.c * b.a + a.d * b.c,
                     a.c * b.b + a.d * b.d,       a.e * b.a + a.f * b.c + b.e, a.e * b.b + a.f * b.d + b.f};
}

void transform(const PdfMatrix& m, float x, float y, float& out_x, float& out_y) noexcept
{
    out_x = m.a * x + m.c * y + m.e;
    out_y = m.b * x + m.d * y + m.f;
}

struct ViewBounds {
    float min_x, min_y, max_x, max_y;
};

ViewBounds transform_bounds(const PdfMatrix& m, float left, float bottom, float right, float top) noexcept
{
    const float xs[4] = {left, right, left, right};
    const float ys[4] = {bottom, bottom, top, top};
    ViewBounds b{};
    for (int i = 0; i < 4; ++i) {
        float x = 0;
        float y = 0;
        transform(m, xs[i], ys[i], x, y);
        if (i == 0) {
            b = ViewBounds{x, y, x, y};
            continue;
        }
        b.min_x = std::min(b.min_x, x);
        b.min_y = std::min(b.min_y, y);
        b.max_x = std::max(b.max_x, x);
        b.max_y = std::max(b.max_y, y);
    }
    return b;
}

// Quarter turns of a rotation in degrees, 0 to 3 (45 counts as none).
int quarter_turns(int degrees) noexcept
{
    const int q = (degrees / 90) % 4;
    return q < 0 ? q + 4 : q;
}

struct PageBox {
    float left, bottom, right, top;
    int turns;
};

// The visible box: crop box within the media box, as renderers take it.
PageBox page_box(CPdfPage& page)
{
    PdfRect media = page.get_media_box();
    if (media.right <= media.left || media.top <= media.bottom)
        media = PdfRect{0, 792, 612, 0};
    const PdfRect crop = page.get_crop_box();
    PageBox box{std::max(media.left, crop.left), std::max(media.bottom, crop.bottom),
                std::min(media.right, crop.right), std::min(media.top, crop.top), quarter_turns(page.raw_rotation())};
    if (box.right < box.left)
        box.right = box.left;
    if (box.top < box.bottom)
        box.top = box.bottom;
    return box;
}

} // namespace

void page_display_size(CPdfPage& page, float& width, float& height)
{
    const PageBox box = page_box(page);
    width = box.right - box.left;
    height = box.top - box.bottom;
    if (box.turns % 2)
        std::swap(width, height);
}

PdfMatrix page_display_matrix(CPdfPage& page, int width, int height, int rotate)
{
    const PageBox box = page_box(page);
    float page_width = box.right - box.left;
    float page_height = box.top - box.bottom;
    if (box.turns % 2)
        std::swap(page_width, page_height);
    if (page_width == 0 || page_height == 0)
        return PdfMatrix{1, 0, 0, 1, 0, 0};
    // The box, turned by the page's rotation, upright at the origin (y up).
    PdfMatrix upright{};
    switch (box.turns) {
    case 0:
        upright = {1, 0, 0, 1, -box.left, -box.bottom};
        break;
    case 1:
        upright = {0, -1, 1, 0, -box.bottom, box.right};
        break;
    case 2:
        upright = {-1, 0, 0, -1, box.right, box.top};
        break;
    default:
        upright = {0, 1, -1, 0, box.top, -box.left};
        break;
    }
    // Onto the device rectangle with y down: (x0, y0) is where the upright
    // page's origin lands, (x1, y1) its top-left and (x2, y2) its
    // bottom-right corner.
    const float left = 0;
    const float top = 0;
    const float right = static_cast<float>(width);
    const float bottom = static_cast<float>(height);
    float x0 = left, y0 = bottom, x1 = left, y1 = top, x2 = right, y2 = bottom;
    switch (quarter_turns(rotate)) {
    case 1:
        x0 = left, y0 = top, x1 = right, y1 = top, x2 = left, y2 = bottom;
        break;
    case 2:
        x0 = right, y0 = top, x1 = right, y1 = bottom, x2 = left, y2 = top;
        break;
    case 3:
        x0 = right, y0 = bottom, x1 = left, y1 = bottom, x2 = right, y2 = top;
        break;
    default:
        break;
    }
    const PdfMatrix onto{(x2 - x0) / page_width, (y2 - y0) / page_width, (x1 - x0) / page_height,
                         (y1 - y0) / page_height, x0, y0};
    return concat(upright, onto);
}

CPdfPageView::CPdfPageView(CPdfPage& page, float zoom, PdfRotate rotate)
    : _page(page)
    , _zoom(zoom)
    , _rotate(rotate)
{
    float page_width = 0;
    float page_height = 0;
    page_display_size(page, page_width, page_height);
    const int r = rotate % 360;
    if (r == kRotate90 || r == kRotate270)
        std::swap(page_width, page_height);
    // A product the float rounding left just short of a whole number (150
    // dpi over 3 inches gives 449.99997) still counts as that number.
    const float scaled_width = std::floor(zoom * page_width + kWholeSlack);
    const float scaled_height = std::floor(zoom * page_height + kWholeSlack);
    if (!(scaled_width >= 1) || !(scaled_height >= 1))
        KV_PDF_RAISE("CPdfPageView::CPdfPageView", kPdfErrorMalformedInput);
    const int width = view_saturate(scaled_width);
    const int height = view_saturate(scaled_height);
    _matrix = page_display_matrix(page, width, height, rotate);
    _page.retain();
}

int CPdfPageView::release()
{
    if (_refs == 0)
        return 0;
    if (_refs > 1)
        return --_refs;
    _refs = 0;
    CPdfPage& page = _page;
    page.remove_page_view(this); // destroys this view
    page.release();
    return 0;
}

void CPdfPageView::get_device_size(int& width, int& height)
{
    const PdfRect crop = _page.get_crop_box();
    const ViewBounds b = transform_bounds(_matrix, crop.left, crop.bottom, crop.right, crop.top);
    width = view_saturate(std::round(static_cast<double>(b.max_x) - b.min_x));
    height = view_saturate(std::round(static_cast<double>(b.max_y) - b.min_y));
}

int CPdfPageView::GetDeviceWidth()
{
    int width = 0;
    int height = 0;
    get_device_size(width, height);
    return width;
}

int CPdfPageView::GetDeviceHeight()
{
    int width = 0;
    int height = 0;
    get_device_size(width, height);
    return height;
}

void CPdfPageView::GetDeviceMatrix(PdfMatrix* matrix)
{
    if (!matrix)
        KV_PDF_RAISE("CPdfPageView::GetDeviceMatrix", kPdfErrorMalformedInput);
    *matrix = _matrix;
}

void CPdfPageView::PointToDevice(const PdfPoint* point, PdfDevPoint* dev_point)
{
    if (!point || !dev_point)
        KV_PDF_RAISE("CPdfPageView::PointToDevice", kPdfErrorMalformedInput);
    float x = 0;
    float y = 0;
    transform(_matrix, point->x, point->y, x, y);
    *dev_point = PdfDevPoint{view_saturate(std::round(x)), view_saturate(std::round(y))};
}

void CPdfPageView::RectToDevice(const PdfRect* rect, PdfDevRect* dev_rect)
{
    if (!rect || !dev_rect)
        KV_PDF_RAISE("CPdfPageView::RectToDevice", kPdfErrorMalformedInput);
    const ViewBounds b = transform_bounds(_matrix, rect->left, rect->bottom, rect->right, rect->top);
    const int left = view_saturate(std::floor(b.min_x));
    const int right = view_saturate(std::ceil(b.max_x));
    const int top = view_saturate(std::floor(b.min_y));
    const int bottom = view_saturate(std::ceil(b.max_y));
    *dev_rect = PdfDevRect{std::min(left, right), std::min(top, bottom), std::max(left, right), std::max(top, bottom)};
}

PdfMatrix CPdfPageView::inverse_matrix() const
{
    const PdfMatrix& m = _matrix;
    const double det = static_cast<double>(m.a) * m.d - static_cast<double>(m.b) * m.c;
    if (det == 0 || !std::isfinite(det))
        KV_PDF_RAISE("CPdfPageView::inverse_matrix", kPdfErrorMalformedInput);
    const double a = m.d / det;
    const double b = -m.b / det;
    const double c = -m.c / det;
    const double d = m.a / det;
    return PdfMatrix{static_cast<float>(a),
                     static_cast<float>(b),
                     static_cast<float>(c),
                     static_cast<float>(d),
                     static_cast<float>(-m.e * a - m.f * c),
                     static_cast<float>(-m.e * b - m.f * d)};
}

void CPdfPageView::PointToPage(const PdfDevPoint* dev_point, PdfPoint* point)
{
    if (!dev_point || !point)
        KV_PDF_RAISE("CPdfPageView::PointToPage", kPdfErrorMalformedInput);
    const PdfMatrix inverse = inverse_matrix();
    float x = 0;
    float y = 0;
    transform(inverse, static_cast<float>(dev_point->x), static_cast<float>(dev_point->y), x, y);
    *point = PdfPoint{x, y};
}

void CPdfPageView::RectToPage(const PdfDevRect* dev_rect, PdfRect* rect)
{
    if (!dev_rect || !rect)
        KV_PDF_RAISE("CPdfPageView::RectToPage", kPdfErrorMalformedInput);
    const PdfMatrix inverse = inverse_matrix();
    const float left = static_cast<float>(std::min(dev_rect->left, dev_rect->right));
    const float right = static_cast<float>(std::max(dev_rect->left, dev_rect->right));
    const float low = static_cast<float>(std::min(dev_rect->top, dev_rect->bottom));
    const float high = static_cast<float>(std::max(dev_rect->top, dev_rect->bottom));
    const ViewBounds b = transform_bounds(inverse, left, low, right, high);
    *rect = PdfRect{b.min_x, b.max_y, b.max_x, b.min_y};
}

CPdfPageView* CPdfPage::acquire_page_view(float zoom, PdfRotate rotate)
{
    if (!(zoom > 0))
        KV_PDF_RAISE("CPdfPage::acquire_page_view", kPdfErrorMalformedInput);
    for (const auto& view : _views) {
        if (view->rotate() == rotate && is_equal_rel(view->zoom(), zoom)) {
            view->retain();
            return view.get();
        }
    }
    CPsLayerPtr<CPdfPageView> view = std::make_unique<CPdfPageView>(*this, zoom, rotate);
    view->retain();
    try {
        _views.push_back(std::move(view));
    } catch (...) {
        view->release(); // gives the page reference back with it
        KV_PDF_RAISE("CPdfPage::acquire_page_view", kPdfErrorOutOfMemory);
    }
    return _views.back().get();
}

void CPdfPage::remove_page_view(CPdfPageView* view) noexcept
{
    const auto found =
        std::find_if(_views.begin(), _views.end(), [view](const auto& item) { return item.get() == view; });
    if (found != _views.end())
        _views.erase(found);
}

PdfPageView* CPdfPage::AcquirePageView(float zoom, PdfRotate rotate)
{
    return acquire_page_view(zoom, rotate);
}

void CPsLayerDelete::operator()(CPdfPageView* object) const noexcept
{
    delete object;
}
