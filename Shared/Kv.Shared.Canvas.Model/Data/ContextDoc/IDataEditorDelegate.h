#pragma once

#include <QList>

#include <cstdint>
#include <memory>

namespace Kestrova::Shared::Document {
class IDocument;
class StructureChangedArgs;
}

namespace Kestrova::Shared::Canvas::Model::Data::ContextDoc {

// What the editor needs from the open-document context.
class IDataEditorDelegate
{
public:
    virtual ~IDataEditorDelegate() = default;

    virtual std::shared_ptr<Shared::Document::IDocument> GetPdf() = 0;
    virtual void InvalidatePageAppearance(const QList<std::uint32_t>& pages) = 0;
    virtual void InvalidateDocStructure(const Shared::Document::StructureChangedArgs& args) = 0;
    // Called after the editor's lock is released.
    virtual void DocumentDataChanged(bool unsaved) = 0;
    virtual void DataEditorCommandFailed() = 0;
};

} // namespace Kestrova::Shared::Canvas::Model::Data::ContextDoc
