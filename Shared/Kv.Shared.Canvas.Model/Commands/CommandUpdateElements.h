/*
 * Declares an undoable command that acts as its own inverse by swapping records with the current
 * state of its elements.
 */
#pragma once

#include "Kv.Shared.Canvas.Model/Commands/ICommandDelegate.h"
#include "Kv.Shared.Canvas.Model/Commands/IDocumentCommand.h"

#include <QList>

#include <memory>

namespace Kestrova::Shared::Document::Data {
class DataPageElementBase;
}
namespace Kestrova::Shared::Document::Elements {
class IDocumentElement;
}

namespace Kestrova::Shared::Canvas::Model::Commands {

// Writes records over elements. Each run first snapshots the elements, so
// the next run restores what this one replaced.
class CommandUpdateElements final : public IDocumentCommand
{
public:
    using RecordPtr = std::shared_ptr<Shared::Document::Data::DataPageElementBase>;
    using ElementPtr = std::shared_ptr<Shared::Document::Elements::IDocumentElement>;

    CommandUpdateElements(ICommandDelegate& commandDelegate, QList<ElementPtr> elements, QList<RecordPtr> data);

    bool IsUndoable() const override { return true; }
    void Apply() override;
    // Runs must alternate between the two directions, because a second Apply in a row brings the
    // old state back.
    void ApplyInverse() override { Apply(); }
    void UpdateIds(const IdPairs& ids) override;

private:
    ICommandDelegate& _cmdDelegate;
    QList<ElementPtr> _elements;
    // The records the next run will write; after a run there is one per element, in the order of
    // _elements.
    QList<RecordPtr> _data;
};

} // namespace Kestrova::Shared::Canvas::Model::Commands
