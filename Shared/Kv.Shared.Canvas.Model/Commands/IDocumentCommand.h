#pragma once

#include "Kv.Shared.Canvas.Model/Commands/IdPair.h"

namespace Kestrova::Shared::Canvas::Model::Commands {

// One change to a document that can apply its inverse. Commands run only
// under the data editor's lock and are not safe for concurrent use.
class IDocumentCommand
{
public:
    virtual ~IDocumentCommand() = default;

    // Whether the editor records the command in the history.
    virtual bool IsUndoable() const = 0;
    virtual void Apply() = 0;
    // Undoes what the latest Apply did.
    virtual void ApplyInverse() = 0;
    // Replaces references to annotations re-created under new ids.
    virtual void UpdateIds(const IdPairs& ids) = 0;
};

} // namespace Kestrova::Shared::Canvas::Model::Commands
