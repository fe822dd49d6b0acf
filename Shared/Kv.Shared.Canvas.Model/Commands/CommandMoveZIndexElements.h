#pragma once

#include "Kv.Shared.Canvas.Model/Commands/ElementMoveZIndexRequest.h"
#include "Kv.Shared.Canvas.Model/Commands/ICommandDelegate.h"
#include "Kv.Shared.Canvas.Model/Commands/IDocumentCommand.h"

#include "Kv.Shared.Document/Elements/ElementMoveRequest.h"

#include <QList>

#include <memory>

namespace Kestrova::Shared::Canvas::Model::Commands {

// Moves elements to new stacking positions on a page; undo and redo are
// the same call, as for the plain move.
class CommandMoveZIndexElements final : public IDocumentCommand
{
public:
    using ElementPtr = std::shared_ptr<Shared::Document::Elements::IDocumentElement>;

    CommandMoveZIndexElements(ICommandDelegate& commandDelegate, const QList<ElementMoveZIndexRequest>& requests,
                              std::uint32_t targetPage);

    bool IsUndoable() const override { return true; }
    void Apply() override;
    void ApplyInverse() override { Apply(); }
    void UpdateIds(const IdPairs& ids) override;

    const QList<ElementPtr>& Elements() const { return _elements; }

private:
    QList<ElementPtr> _elements;
    ICommandDelegate& _delegate;
    QList<Shared::Document::Elements::ElementMoveRequest> _requests;
};

} // namespace Kestrova::Shared::Canvas::Model::Commands
