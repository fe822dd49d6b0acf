#pragma once

#include "Kv.Shared.Canvas.Model/Commands/ICommandDelegate.h"
#include "Kv.Shared.Canvas.Model/Commands/IDocumentCommand.h"

#include <QList>

#include <memory>
#include <utility>

namespace Kestrova::Shared::Document::Annotations {
class IDocumentAnnotation;
}
namespace Kestrova::Shared::Document::Data {
class DataAnnotationBase;
}

namespace Kestrova::Shared::Canvas::Model::Commands {

// Writes annotation records, stamped with the time of the change; undo
// writes the snapshots taken when the command was built.
class CommandUpdateAnnotations final : public IDocumentCommand
{
public:
    using RecordPtr = std::shared_ptr<Shared::Document::Data::DataAnnotationBase>;
    using AnnotationPtr = std::shared_ptr<Shared::Document::Annotations::IDocumentAnnotation>;

    CommandUpdateAnnotations(ICommandDelegate& commandDelegate, RecordPtr update);
    CommandUpdateAnnotations(ICommandDelegate& commandDelegate, const QList<RecordPtr>& updates);

    bool IsUndoable() const override { return true; }
    void Apply() override;
    void ApplyInverse() override;
    void UpdateIds(const IdPairs&) override {}

private:
    ICommandDelegate& _cmdDelegate;
    // One snapshot per live annotation, in first-seen order.
    QList<std::pair<AnnotationPtr, RecordPtr>> _originals;
    QList<RecordPtr> _updates;
};

} // namespace Kestrova::Shared::Canvas::Model::Commands
