#pragma once

#include "Kv.Shared.Canvas.Model/Commands/ICommandDelegate.h"
#include "Kv.Shared.Canvas.Model/Commands/IDocumentCommand.h"

#include "Kv.Shared.Types/Geometry/Line2D.h"
#include "Kv.Shared.Types/Geometry/Polygon2D.h"

#include <memory>

namespace Kestrova::Shared::Document::Markup {
class IDocumentLine;
class IDocumentPolygon;
}

namespace Kestrova::Shared::Canvas::Model::Commands {

// Gives a line new end points; each run keeps the points it replaced, so
// undo and redo are the same call.
class CommandModifyLine final : public IDocumentCommand
{
public:
    CommandModifyLine(ICommandDelegate& commandDelegate, std::shared_ptr<Shared::Document::Markup::IDocumentLine> lineMarkup,
                      const Types::Geometry::Line2D& line);

    bool IsUndoable() const override { return true; }
    void Apply() override;
    void ApplyInverse() override { Apply(); }
    // A replacement of another markup kind fails with an invalid cast.
    void UpdateIds(const IdPairs& ids) override;

private:
    ICommandDelegate& _cmdDelegate;
    std::shared_ptr<Shared::Document::Markup::IDocumentLine> _lineMarkup;
    Types::Geometry::Line2D _line;
};

// Gives a polygon a new shape, swapping as the line does.
class CommandModifyPolygon final : public IDocumentCommand
{
public:
    CommandModifyPolygon(ICommandDelegate& commandDelegate, std::shared_ptr<Shared::Document::Markup::IDocumentPolygon> markup,
                         Types::Geometry::Polygon2D shape);

    bool IsUndoable() const override { return true; }
    void Apply() override;
    void ApplyInverse() override { Apply(); }
    void UpdateIds(const IdPairs& ids) override;

private:
    ICommandDelegate& _cmdDelegate;
    std::shared_ptr<Shared::Document::Markup::IDocumentPolygon> _markup;
    Types::Geometry::Polygon2D _shape;
};

} // namespace Kestrova::Shared::Canvas::Model::Commands
