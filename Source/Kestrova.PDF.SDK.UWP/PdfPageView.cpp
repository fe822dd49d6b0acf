#include "Kestrova.PDF.SDK.UWP/PdfPageView.h"

#include "kestrovapdfsdk.h"

namespace Kestrova::Sdk {

int32_t PdfPageView::Release()
{
    auto* view = View();
    const int32_t left = _page.Release([view] { return PdfPageViewRelease(view); });
    ClearHandle();
    return left;
}

int32_t PdfPageView::GetDeviceWidth() const { return PdfPageViewGetDeviceWidth(View()); }

int32_t PdfPageView::GetDeviceHeight() const { return PdfPageViewGetDeviceHeight(View()); }

PdfMatrix PdfPageView::GetDeviceMatrix() const
{
    PdfMatrixInt raw{};
    PdfPageViewGetDeviceMatrix(View(), &raw);
    PdfMatrix result;
    result.SetIntStruct(raw);
    return result;
}

PdfDevRect PdfPageView::RectToDevice(const PdfRect& _rect) const
{
    auto* view = View();
    const PdfRectInt in = _rect.GetIntStruct();
    PdfDevRectInt out{};
    PdfPageViewRectToDevice(view, &in, &out);
    PdfDevRect result;
    result.SetIntStruct(out);
    return result;
}

PdfDevPoint PdfPageView::PointToDevice(const PdfPoint& _point) const
{
    auto* view = View();
    const PdfPointInt in = _point.GetIntStruct();
    PdfDevPointInt out{};
    PdfPageViewPointToDevice(view, &in, &out);
    PdfDevPoint result;
    result.SetIntStruct(out);
    return result;
}

PdfRect PdfPageView::RectToPage(const PdfDevRect& _dev_rect) const
{
    auto* view = View();
    const PdfDevRectInt in = _dev_rect.GetIntStruct();
    PdfRectInt out{};
    PdfPageViewRectToPage(view, &in, &out);
    PdfRect result;
    result.SetIntStruct(out);
    return result;
}

PdfPoint PdfPageView::PointToPage(const PdfDevPoint& _dev_point) const
{
    auto* view = View();
    const PdfDevPointInt in = _dev_point.GetIntStruct();
    PdfPointInt out{};
    PdfPageViewPointToPage(view, &in, &out);
    PdfPoint result;
    result.SetIntStruct(out);
    return result;
}

} // namespace Kestrova::Sdk
