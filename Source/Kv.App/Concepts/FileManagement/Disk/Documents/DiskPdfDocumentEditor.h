#pragma once

#include "Kv.DataModel/Concepts/DocumentManagement/IDocumentEditor.h"
#include "Kv.DataModel/Concepts/DocumentManagement/IDocumentModel.h"

#include <memory>

namespace Kestrova::Services {
class ICampaign;
}
namespace Kestrova::Shared::Canvas::Model::Data::ContextDoc {
class IContextDocForView;
}

namespace Kestrova::FileManagement {

// The page editor of a PDF on disk. Each operation checks its arguments
// against the model's page count (a failed check changes nothing), runs the
// data editor's undoable command on the pool, then updates the model's count
// and reports analytics; a failed command skips both. The page list itself
// follows from the document's structure change.
class DiskPdfDocumentEditor final : public ::Kestrova::DocumentManagement::IPdfDocumentEditor,
                                    public ::Kestrova::DocumentManagement::IDiskPdfDocumentEditor
{
public:
    using IContextDocForView = Shared::Canvas::Model::Data::ContextDoc::IContextDocForView;
    template <typename T = void>
    using SharedTask = Shared::Types::Async::SharedTask<T>;

    // Throws ArgumentNullException naming "oldCampaignService",
    // "parentDocument" or "editor".
    DiskPdfDocumentEditor(std::shared_ptr<Services::ICampaign> oldCampaignService,
                          const std::shared_ptr<::Kestrova::DocumentManagement::IDocumentModel>& parentDocument,
                          std::shared_ptr<IContextDocForView> editor);

    SharedTask<> InsertPagesBefore(std::int32_t pageNumber, std::int32_t count, PaperSize size,
                                   Shared::Types::Color::ColorComponents backgroundColour,
                                   Shared::Document::Enumerations::PageOverlayMode backgroundPatternType) override;
    SharedTask<> ReorderPages(QList<std::int32_t> desiredPageNumberOrder) override;
    SharedTask<> DuplicatePage(std::int32_t pageNumber) override;
    SharedTask<> DeletePage(std::int32_t pageNumber) override;
    SharedTask<> DeletePages(QList<std::int32_t> pageNumbers) override;
    SharedTask<> ImportPages(std::uint32_t startPage, QList<std::uint32_t> pageNumbers,
                             std::shared_ptr<Shared::Document::IDocument> source) override;
    SharedTask<> RotatePage(std::int32_t pageNumber, PageRotation rotation, RotationDirection direction) override;
    SharedTask<> FlattenAnnotations(std::int32_t pageNumber, bool flattenFormFields) override;
    SharedTask<> ClearAnnotations(std::int32_t pageNumber) override;
    SharedTask<> DeletePageSet(Shared::Document::PagesDeleteArgs args) override;
    SharedTask<> DuplicatePageSet(Shared::Document::PagesDuplicateArgs args) override;
    SharedTask<> RotatePageSet(Shared::Document::PagesRotateArgs args) override;
    SharedTask<> ReorderPageSet(Shared::Document::PagesReorderArgs args) override;

private:
    std::shared_ptr<::Kestrova::DocumentManagement::IDocumentModel> Parent() const;
    std::int32_t CheckedPageCount() const;

    std::shared_ptr<Services::ICampaign> _oldCampaignService;
    // The model holds its editor: the editor only refers back to it.
    std::weak_ptr<::Kestrova::DocumentManagement::IDocumentModel> _parentDocument;
    std::shared_ptr<IContextDocForView> _editor;
};

// The editor of a cloud PDF: clearing annotations only.
class CloudPdfDocumentEditor final : public ::Kestrova::DocumentManagement::IPdfDocumentEditor
{
public:
    using IContextDocForView = Shared::Canvas::Model::Data::ContextDoc::IContextDocForView;

    // Throws ArgumentNullException naming "editor".
    explicit CloudPdfDocumentEditor(std::shared_ptr<IContextDocForView> editor);
    Shared::Types::Async::SharedTask<> ClearAnnotations(std::int32_t pageNumber) override;

private:
    std::shared_ptr<IContextDocForView> _editor;
};

} // namespace Kestrova::FileManagement
