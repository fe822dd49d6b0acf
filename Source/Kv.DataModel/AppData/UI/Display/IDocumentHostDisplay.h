#pragma once

#include "Kv.DataModel/AppData/UI/Display/IDocumentHost.h"

#include <cstdint>
#include <memory>
#include <source_location>

namespace Kestrova::AppData::UI {

// What a window's menus read and ask of its document display.
class IDocumentHostDisplay
{
public:
    virtual ~IDocumentHostDisplay() = default;

    virtual const std::shared_ptr<IDocumentHost>& DocumentHost() const = 0;
    // 1-based; 0 when there is none.
    virtual int32_t ActivePageNumber() const = 0;
    // Out-of-range pages are logged and ignored.
    virtual void SetActivePageNumber(int32_t pageNumber, bool withHistory = false,
                                     std::source_location caller = std::source_location::current()) = 0;
    // Moves the document view to that page.
    virtual void FocusOnPageNumber(int32_t pageNumber) = 0;
};

} // namespace Kestrova::AppData::UI
