#pragma once

#include "Kv.App/Services/Contracts/IDocumentHost.h"

#include "Kv.Shared.Types/Async/SharedTask.h"

#include <functional>
#include <memory>

namespace Kestrova::Services::WindowManagement {

// Decides whether a window may close when the user closes it, and what
// happens to its open documents.
class IWindowCloseService
{
public:
    using CloseDocumentAction = std::function<Shared::Types::Async::SharedTask<void>(std::shared_ptr<IDocumentHost>)>;

    virtual ~IWindowCloseService() = default;

    // The window's close-one-document function; a later call replaces it.
    virtual void RegisterCloseDocument(CloseDocumentAction doCloseDocument) = 0;
};

} // namespace Kestrova::Services::WindowManagement
