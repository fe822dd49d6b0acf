#pragma once

#include "Kv.Shared.Document/PaperSize.h"
#include "Kv.Shared.Types/Async/SharedTask.h"

#include <cstdint>
#include <memory>
#include <stop_token>

class QIODevice;

namespace Kestrova::Views::Parts::Menus::Pages {

// Where a page thumbnail gets its image and paper size.
class IPageThumbVmDelegate
{
public:
    virtual ~IPageThumbVmDelegate() = default;

    virtual Shared::Document::PaperSize GetPaperSize(std::uint32_t pageNumber) = 0;
    // The page rendered at width x height pixels; null without a document.
    virtual Shared::Types::Async::SharedTask<std::shared_ptr<QIODevice>> GetThumb(std::uint32_t pageNumber,
                                                                                  std::uint32_t width,
                                                                                  std::uint32_t height,
                                                                                  std::stop_token token) = 0;
};

} // namespace Kestrova::Views::Parts::Menus::Pages
