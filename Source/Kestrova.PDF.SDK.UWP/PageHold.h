#pragma once

#include <cstdint>
#include <functional>

namespace Kestrova::Sdk {

// The page behind a wrapper that holds one of its references (views, word
// and line lists). Giving back the page's last reference this way frees
// the page and what it owns, so the page's token ends with it.
class PageHold
{
public:
    PageHold() = default;
    explicit PageHold(void* page) : _page(page) {}

    // Runs release (which answers the holder's references left).
    int32_t Release(const std::function<int32_t()>& release) const;

private:
    void* _page = nullptr;
};

} // namespace Kestrova::Sdk
