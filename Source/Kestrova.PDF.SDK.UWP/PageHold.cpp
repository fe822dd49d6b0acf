#include "Kestrova.PDF.SDK.UWP/PageHold.h"

#include "Kestrova.PDF.SDK.UWP/Lifetime.h"
#include "kestrovapdfsdk.h"

namespace Kestrova::Sdk {

int32_t PageHold::Release(const std::function<int32_t()>& release) const
{
    // The holder keeps the page alive, so its count can be read first.
    const bool lastOfPage = _page && PdfPageGetRefNum(static_cast<::PdfPage*>(_page)) == 1;
    const int32_t left = release();
    if (left == 0 && lastOfPage)
        Lifetime::EndPage(_page);
    return left;
}

} // namespace Kestrova::Sdk
