#pragma once

#include "Kv.Shared.Canvas.Model/Commands/ICommandDelegate.h"
#include "Kv.Shared.Canvas.Model/Commands/IDocumentCommand.h"

#include <QList>

#include <memory>

namespace Kestrova::Shared::Document {
class IAnnotationEditArgs;
}

namespace Kestrova::Shared::Canvas::Model::Commands {

// Edits annotations in place. Each run keeps the edits that revert it, so
// undo and redo are the same call.
class CommandEditAnnots final : public IDocumentCommand
{
public:
    using EditPtr = std::shared_ptr<Shared::Document::IAnnotationEditArgs>;

    CommandEditAnnots(ICommandDelegate& commandDelegate, QList<EditPtr> changes);

    bool IsUndoable() const override { return true; }
    void Apply() override;
    void ApplyInverse() override { Apply(); }
    void UpdateIds(const IdPairs& ids) override;

private:
    ICommandDelegate& _cmdDelegate;
    QList<EditPtr> _changes;
};

} // namespace Kestrova::Shared::Canvas::Model::Commands
