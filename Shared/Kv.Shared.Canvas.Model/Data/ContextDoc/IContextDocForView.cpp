#include "Kv.Shared.Canvas.Model/Data/ContextDoc/IContextDocForView.h"

namespace Kestrova::Shared::Canvas::Model::Data::ContextDoc {

Types::Async::SharedTask<> IContextDocForView::CommitPendingEdits()
{
    QList<Types::Async::SharedTask<>> edits;
    CommittingPendingEdits.Raise(edits);
    for (const auto& edit : edits) {
        if (edit.IsValid())
            co_await edit;
    }
}

} // namespace Kestrova::Shared::Canvas::Model::Data::ContextDoc
