#pragma once

#include "Kestrova.PDF.SDK.UWP/PageHold.h"

#include "Kestrova.PDF.SDK.UWP/PdfSDKBase.h"
#include "Kestrova.PDF.SDK.UWP/Records.h"

#include <cstdint>

namespace Kestrova::Sdk {

// A page at one zoom and rotation. The engine shares one view among equal
// acquisitions and counts them; each wrapper holds one of those references
// and gives it back with Release (or its destructor).
class PdfPageView : public OwningBase
{
public:
    PdfPageView() = default;
    PdfPageView(void* obj, Lifetime life, PageHold page = {}) : OwningBase(obj, std::move(life)), _page(page) {}
    PdfPageView(PdfPageView&&) noexcept = default;
    PdfPageView& operator=(PdfPageView&&) noexcept = default;
    ~PdfPageView() override { DisposeQuietly(); }

    // The references left; the wrapper holds none afterwards.
    int32_t Release() override;
    int32_t GetDeviceWidth() const;
    int32_t GetDeviceHeight() const;
    PdfMatrix GetDeviceMatrix() const;
    // Rounded outwards to whole pixels.
    PdfDevRect RectToDevice(const PdfRect& _rect) const;
    PdfDevPoint PointToDevice(const PdfPoint& _point) const;
    PdfRect RectToPage(const PdfDevRect& _dev_rect) const;
    PdfPoint PointToPage(const PdfDevPoint& _dev_point) const;

private:
    ::PdfPageView* View() const { return Checked<::PdfPageView>(); }

    PageHold _page;
};

} // namespace Kestrova::Sdk
