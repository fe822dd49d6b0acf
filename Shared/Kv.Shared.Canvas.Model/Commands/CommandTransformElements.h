#pragma once

#include "Kv.Shared.Canvas.Model/Commands/ICommandDelegate.h"
#include "Kv.Shared.Canvas.Model/Commands/IDocumentCommand.h"

#include "Kv.Shared.Types/Geometry/Matrix2D.h"

#include <QList>

#include <memory>

namespace Kestrova::Shared::Document::Elements {
class IDocumentElement;
}

namespace Kestrova::Shared::Canvas::Model::Commands {

// Transforms elements by a matrix; undo applies its inverse.
class CommandTransformElements final : public IDocumentCommand
{
public:
    using ElementPtr = std::shared_ptr<Shared::Document::Elements::IDocumentElement>;

    CommandTransformElements(ICommandDelegate& commandDelegate, QList<ElementPtr> elements,
                             const Types::Geometry::Matrix2D& matrix);

    bool IsUndoable() const override { return true; }
    void Apply() override;
    void ApplyInverse() override;
    void UpdateIds(const IdPairs& ids) override;

private:
    void Run(const Types::Geometry::Matrix2D& matrix);

    ICommandDelegate& _cmdDelegate;
    Types::Geometry::Matrix2D _matrix;
    QList<ElementPtr> _elements;
};

} // namespace Kestrova::Shared::Canvas::Model::Commands
