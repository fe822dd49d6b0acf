#pragma once

#include "Kv.App/Services/Contracts/IDocumentHost.h"

#include "Kv.Shared.Foundation/INotifyPropertyChanged.h"
#include "Kv.Shared.Types/Async/SharedTask.h"

#include <QUuid>

#include <functional>
#include <memory>
#include <optional>

namespace Kestrova::Services {

// What a window's workspace shows: a tab, the dashboard or the document
// builder. Raises "IsDashboardActive" and "IsDocBuilderActive". UI thread only.
class IWorkspaceService : public virtual Shared::Foundation::INotifyPropertyChanged
{
public:
    using SaveAllowedHandler = std::function<Shared::Types::Async::SharedTask<bool>()>;

    virtual bool IsDashboardActive() const = 0;
    // Handlers cannot be compared, so a registration names its owner: a
    // second one with the same non-null owner is not added.
    virtual void RegisterIsDocumentSaveAllowedHandler(SaveAllowedHandler handler, const void* owner = nullptr) = 0;
    virtual bool IsDocBuilderActive() const = 0;
    virtual void ShowDashboard() = 0;
    virtual void HideDashboard() = 0;
    virtual Shared::Types::Async::SharedTask<void> ShowDocBuilder() = 0;
    virtual void HideDocBuilder() = 0;
    virtual void SetDocumentHost(const std::shared_ptr<IDocumentHost>& documentHost) = 0;
    // The index of the tab shown, or -1 when none has that id.
    virtual int32_t SetDocumentHostById(std::optional<QUuid> docId) = 0;
    virtual void SelectNextDocumentHostWithWrap() = 0;
    virtual void SelectPreviousDocumentHostWithWrap() = 0;
    // Moves the display away from a tab about to close.
    virtual void SelectDocumentHostBeforeRemoveOf(const std::shared_ptr<IDocumentHost>& documentHost) = 0;
    // False at the first handler that answers false; the rest are not asked.
    virtual Shared::Types::Async::SharedTask<bool> IsDocumentSaveAllowed() = 0;
};

} // namespace Kestrova::Services
