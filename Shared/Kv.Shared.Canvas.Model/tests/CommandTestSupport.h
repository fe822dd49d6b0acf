#pragma once

#include "Kv.Shared.Canvas.Model/Commands/ICommandDelegate.h"
#include "Kv.Shared.Canvas.Model/Document/History/CommandHistoryManager.h"

#include "KvTesting/Document/MemoryDocument.h"

#include <QList>
#include <QString>

#include <memory>
#include <vector>

namespace Kestrova::Shared::Canvas::Model::Testing {

// Runs commands over a MemoryDocument the way the editor does: id changes
// reach every recorded command.
class TestDelegate final : public Commands::ICommandDelegate
{
public:
    explicit TestDelegate(std::shared_ptr<Kestrova::Testing::Document::MemoryDocument> document)
        : _document(std::move(document))
    {
    }

    std::shared_ptr<Shared::Document::IDocument> GetPdf() override { return _document; }
    void InvalidatePageAppearance(const QList<std::uint32_t>& pages) override { invalidated.append(pages); }
    void InvalidateDocStructure(const Shared::Document::StructureChangedArgs&) override { ++structureChanges; }
    void InvalidateIds(const Commands::IdPairs& ids) override
    {
        idChanges.append(ids);
        if (history)
            history->UpdateAnnotationIds(ids);
    }

    QList<QList<std::uint32_t>> invalidated;
    Commands::IdPairs idChanges;
    int structureChanges = 0;
    Document::History::CommandHistoryManager* history = nullptr;

private:
    std::shared_ptr<Kestrova::Testing::Document::MemoryDocument> _document;
};

// Pages and their annotations (id, index, type, bounds, group, geometry)
// as text, to compare the document before and after.
std::vector<std::string> Dump(Shared::Document::IDocument& document);

} // namespace Kestrova::Shared::Canvas::Model::Testing
