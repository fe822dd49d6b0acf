#include "Kv.Shared.Canvas.Model/Data/ContextDoc/IContextDocForView.h"

#include "Kv.Shared.Types/Async/EditsInFlight.h"

namespace Kestrova::Shared::Canvas::Model::Data::ContextDoc {

Types::Async::SharedTask<> IContextDocForView::CommitPendingEdits()
{
    QList<Types::Async::SharedTask<>> edits;
    CommittingPendingEdits.Raise(edits);
    for (const auto& edit : edits) {
        if (edit.IsValid())
            co_await edit;
    }
    // What a tool has drawn but a worker has not yet added belongs in the save.
    auto adding = Types::Async::EditsInFlight::Instance().WhenDone();
    co_await std::move(adding);
}

} // namespace Kestrova::Shared::Canvas::Model::Data::ContextDoc
