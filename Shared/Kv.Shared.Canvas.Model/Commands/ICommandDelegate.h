#pragma once

#include "Kv.Shared.Canvas.Model/Commands/IdPair.h"

#include <QList>

#include <cstdint>
#include <memory>

namespace Kestrova::Shared::Document {
class IDocument;
class StructureChangedArgs;
}

namespace Kestrova::Shared::Canvas::Model::Commands {

// What a command needs from the editor that runs it.
class ICommandDelegate
{
public:
    virtual ~ICommandDelegate() = default;

    // Asked on every run; commands do not keep the document.
    virtual std::shared_ptr<Shared::Document::IDocument> GetPdf() = 0;
    virtual void InvalidatePageAppearance(const QList<std::uint32_t>& pages) = 0;
    virtual void InvalidateDocStructure(const Shared::Document::StructureChangedArgs& args) = 0;
    // Every recorded command and the running one must update references.
    virtual void InvalidateIds(const IdPairs& ids) = 0;
};

} // namespace Kestrova::Shared::Canvas::Model::Commands
