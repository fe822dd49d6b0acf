#pragma once

#include "Kestrova.PDF.SDK.UWP/PageHold.h"

#include "Kestrova.PDF.SDK.UWP/PdsTextLine.h"

namespace Kestrova::Sdk {

// A page's extracted text lines, cached and counted by the page: each wrapper
// holds one acquisition and gives it back with Release (or its destructor).
class PdsTextLineList : public OwningBase
{
public:
    PdsTextLineList() = default;
    PdsTextLineList(void* obj, Lifetime life, PageHold page = {}) : OwningBase(obj, std::move(life)), _page(page) {}
    PdsTextLineList(PdsTextLineList&&) noexcept = default;
    PdsTextLineList& operator=(PdsTextLineList&&) noexcept = default;
    ~PdsTextLineList() override { DisposeQuietly(); }

    // The acquisitions left; the wrapper holds none afterwards.
    int32_t Release() override;
    int32_t GetNumTextLines() const;
    std::optional<PdsTextLine> GetTextLine(int32_t _index) const;

private:
    ::PdsTextLineList* List() const { return Checked<::PdsTextLineList>(); }

    PageHold _page;
};

} // namespace Kestrova::Sdk
