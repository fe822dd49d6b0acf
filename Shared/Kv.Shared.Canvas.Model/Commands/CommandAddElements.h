#pragma once

#include "Kv.Shared.Canvas.Model/Commands/ICommandDelegate.h"
#include "Kv.Shared.Canvas.Model/Commands/IDocumentCommand.h"
#include "Kv.Shared.Canvas.Model/Commands/IDocumentCommandHasErasableContent.h"

#include <QList>

#include <memory>

namespace Kestrova::Shared::Document::Data {
class DataPageElementBase;
}
namespace Kestrova::Shared::Document::Elements {
class IDocumentElement;
}

namespace Kestrova::Shared::Canvas::Model::Commands {

// Adds elements from records. Undo removes them and keeps the records; on
// a cloud document those get new ids, announced when they are added again.
class CommandAddElements final : public IDocumentCommand, public IDocumentCommandHasErasableContent
{
public:
    using RecordPtr = std::shared_ptr<Shared::Document::Data::DataPageElementBase>;
    using ElementPtr = std::shared_ptr<Shared::Document::Elements::IDocumentElement>;

    CommandAddElements(ICommandDelegate& commandDelegate, RecordPtr data);
    CommandAddElements(ICommandDelegate& commandDelegate, QList<RecordPtr> data);

    bool IsUndoable() const override { return true; }
    void Apply() override;
    void ApplyInverse() override;
    void UpdateIds(const IdPairs& ids) override;

    bool RemoveErasableContent() override;
    bool ContainsWork() const override { return !_elements.isEmpty(); }

    const QList<ElementPtr>& NewElements() const { return _elements; }

private:
    ICommandDelegate& _delegate;
    QList<ElementPtr> _elements;
    QList<RecordPtr> _data;
    IdPairs _idChanges;
};

} // namespace Kestrova::Shared::Canvas::Model::Commands
