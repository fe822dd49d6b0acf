#pragma once

#include "Kestrova.PDF.SDK.UWP/PageHold.h"

#include "Kestrova.PDF.SDK.UWP/PdsWord.h"

namespace Kestrova::Sdk {

// A page's extracted words, cached and counted by the page: each wrapper
// holds one acquisition and gives it back with Release (or its destructor).
class PdsWordList : public OwningBase
{
public:
    PdsWordList() = default;
    PdsWordList(void* obj, Lifetime life, PageHold page = {}) : OwningBase(obj, std::move(life)), _page(page) {}
    PdsWordList(PdsWordList&&) noexcept = default;
    PdsWordList& operator=(PdsWordList&&) noexcept = default;
    ~PdsWordList() override { DisposeQuietly(); }

    // The acquisitions left; the wrapper holds none afterwards.
    int32_t Release() override;
    int32_t GetNumWords() const;
    std::optional<PdsWord> GetWord(int32_t _index) const;

private:
    ::PdsWordList* List() const { return Checked<::PdsWordList>(); }

    PageHold _page;
};

} // namespace Kestrova::Sdk
