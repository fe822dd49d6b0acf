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

// Removes elements and keeps their records; undo adds them again (under
// new, announced ids on a cloud document).
class CommandRemoveElements final : public IDocumentCommand
{
public:
    using RecordPtr = std::shared_ptr<Shared::Document::Data::DataPageElementBase>;
    using ElementPtr = std::shared_ptr<Shared::Document::Elements::IDocumentElement>;

    // The same element listed twice is removed once.
    CommandRemoveElements(ICommandDelegate& commandDelegate, const QList<ElementPtr>& elements);

    bool IsUndoable() const override { return true; }
    void Apply() override;
    void ApplyInverse() override;
    void UpdateIds(const IdPairs&) override {}

private:
    ICommandDelegate& _cmdDelegate;
    QList<ElementPtr> _elements;
    QList<RecordPtr> _data;
};

} // namespace Kestrova::Shared::Canvas::Model::Commands
