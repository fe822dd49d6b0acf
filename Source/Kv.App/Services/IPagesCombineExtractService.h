#pragma once

#include "Kv.Shared.Types/Async/SharedTask.h"

#include <QList>

#include <cstdint>
#include <memory>

namespace Kestrova::Services {
class IDocumentHost;
}

namespace Kestrova {

// Takes pages of open tabs into the page-grid dialog, from which they are
// written as a new document.
class IPagesCombineExtractService
{
public:
    virtual ~IPagesCombineExtractService() = default;

    // Every page of the tabs, in tab order; tabs that cannot be read are
    // left out. Completes once the dialog is open.
    virtual Shared::Types::Async::SharedTask<void> ShowMergeView(QList<std::shared_ptr<Services::IDocumentHost>> hosts) = 0;
    // The given pages of the tab, in the tab's order. Nothing opens for a
    // tab that cannot be read. Completes once the dialog is open.
    virtual Shared::Types::Async::SharedTask<void> ShowExtractView(std::shared_ptr<Services::IDocumentHost> host,
                                                                   QList<std::uint32_t> pageNumbers) = 0;
};

} // namespace Kestrova
