#pragma once

#include "Kv.Shared.Canvas.Model/Commands/ICommandDelegate.h"
#include "Kv.Shared.Canvas.Model/Commands/IDocumentCommand.h"

#include "Kv.Shared.Document/Elements/ElementMoveRequest.h"

#include "Kv.Shared.Types/Geometry/Point2D.h"

#include <QList>

#include <memory>

namespace Kestrova::Shared::Canvas::Model::Commands {

// Moves elements to a page by an offset. Each run keeps the requests that
// move back, so undo and redo are the same call.
class CommandMoveElements final : public IDocumentCommand
{
public:
    using ElementPtr = std::shared_ptr<Shared::Document::Elements::IDocumentElement>;

    CommandMoveElements(ICommandDelegate& commandDelegate, const QList<ElementPtr>& elements, std::uint32_t targetPage,
                        Types::Geometry::Point2D offset);

    bool IsUndoable() const override { return true; }
    void Apply() override;
    void ApplyInverse() override { Apply(); }
    void UpdateIds(const IdPairs& ids) override;

    // Shared with the z-order move.
    static void Run(ICommandDelegate& commandDelegate, QList<Shared::Document::Elements::ElementMoveRequest>& requests);

private:
    ICommandDelegate& _cmdDelegate;
    QList<Shared::Document::Elements::ElementMoveRequest> _requests;
};

} // namespace Kestrova::Shared::Canvas::Model::Commands
