#pragma once

#include "Kv.Shared.Document/MarkupHistoryData.h"
#include "Kv.Shared.Document/MarkupHistoryFilters.h"
#include "Kv.Shared.Types/Async/SharedTask.h"
#include "Kv.Shared.Types/IDisposable.h"

#include <QUuid>

#include <cstdint>
#include <memory>
#include <optional>
#include <stop_token>

namespace Kestrova::Services {
class IDocumentsReadOnly;
}

namespace Kestrova::Views::Parts::MainMenu::MarkupHistory {

// From a document's identifier to that document's markup history.
class MarkupHistoryAdapter : public Shared::Types::IDisposable
{
public:
    explicit MarkupHistoryAdapter(std::shared_ptr<Services::IDocumentsReadOnly> docsController)
        : _docsController(std::move(docsController))
    {
    }
    ~MarkupHistoryAdapter() override = default;

    // None when no open document has the identifier.
    virtual Shared::Types::Async::SharedTask<std::optional<Shared::Document::MarkupHistoryData>>
    GetMarkupHistory(QUuid docId, Shared::Document::MarkupHistoryFilters filters, std::stop_token token);
    // The document's page count, 0 when it is not open.
    virtual std::uint32_t PageCount(QUuid docId);
    void Dispose() override { _docsController.reset(); }

private:
    std::shared_ptr<Services::IDocumentsReadOnly> _docsController;
};

} // namespace Kestrova::Views::Parts::MainMenu::MarkupHistory
