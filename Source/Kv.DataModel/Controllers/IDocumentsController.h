#pragma once

#include "Kv.DataModel/Controllers/ContextResponse.h"

#include "Kv.Shared.Canvas.Model/Data/ContextDoc/ContextDocStub.h"
#include "Kv.Shared.Document/Enumerations/Enums.h"
#include "Kv.Shared.Document/PaperSize.h"
#include "Kv.Shared.Types/Color/ColorComponents.h"
#include "Kv.Shared.Types/Async/SharedTask.h"

#include <QString>
#include <QUuid>

#include <cstdint>
#include <memory>

namespace Kestrova::Shared::Canvas::Model::Data::ContextDoc {
class ContextDoc;
}
namespace Kestrova::Shared::Canvas::Model::Data::Storage {
class UserPdfFile;
}
namespace Kestrova::Shared::Services::Storage {
class IFile;
}

namespace Kestrova::Services {

// Where a window's open-document contexts are made, unlocked, copied out
// and closed. Expected outcomes are response statuses, not exceptions.
class IDocumentsController
{
public:
    template <typename T>
    using SharedTask = Shared::Types::Async::SharedTask<T>;
    using ContextDoc = Shared::Canvas::Model::Data::ContextDoc::ContextDoc;
    using ContextDocStub = Shared::Canvas::Model::Data::ContextDoc::ContextDocStub;
    using UserPdfFile = Shared::Canvas::Model::Data::Storage::UserPdfFile;
    using IFile = Shared::Services::Storage::IFile;
    using ContextDocResponse = Controllers::ContextResponseOf<std::shared_ptr<ContextDoc>>;

    virtual ~IDocumentsController() = default;

    virtual SharedTask<void> Initialize() = 0;
    virtual SharedTask<void> Suspend() = 0;
    virtual SharedTask<void> Reset() = 0;

    // A context for a user's file, or (file null) for a stub alone.
    virtual SharedTask<ContextDocResponse> CreateContextDoc(std::shared_ptr<UserPdfFile> file, ContextDocStub stub) = 0;
    // A new document made from a PDF, Office or image file.
    virtual SharedTask<ContextDocResponse> CreateNewPdfAndContextDoc(QString title, std::uint32_t pageCount,
                                                                     std::shared_ptr<IFile> source) = 0;
    virtual SharedTask<ContextDocResponse> CreateTemporaryDoc(std::shared_ptr<IFile> file, QString title) = 0;

    // New blank documents of pageCount pages of the size in the page
    // colour, plain or with the page pattern, and new documents repeating
    // the first page of a template PDF pageCount times. A controller that
    // makes no new documents answers Failed.
    virtual SharedTask<ContextDocResponse> CreateNewPdfAndContextDoc(QString /*title*/, std::uint32_t /*pageCount*/,
                                                                     ::Kestrova::Shared::Document::PaperSize /*size*/,
                                                                     ::Kestrova::Shared::Types::Color::ColorComponents /*backgroundColor*/)
    {
        co_return ContextDocResponse::Create(::Kestrova::Controllers::ContextResponseType::Failed);
    }
    virtual SharedTask<ContextDocResponse>
    CreateNewPdfAndContextDoc(QString /*title*/, std::uint32_t /*pageCount*/, ::Kestrova::Shared::Document::PaperSize /*size*/,
                              ::Kestrova::Shared::Document::Enumerations::PageOverlayMode /*backgroundPattern*/,
                              ::Kestrova::Shared::Types::Color::ColorComponents /*backgroundColor*/)
    {
        co_return ContextDocResponse::Create(::Kestrova::Controllers::ContextResponseType::Failed);
    }
    virtual SharedTask<ContextDocResponse>
    CreateNewPdfAndContextDoc(std::shared_ptr<IFile> /*file*/, QString /*title*/, std::uint32_t /*pageCount*/,
                              ::Kestrova::Shared::Document::PaperSize /*size*/,
                              ::Kestrova::Shared::Document::Enumerations::PageOverlayMode /*backgroundPattern*/)
    {
        co_return ContextDocResponse::Create(::Kestrova::Controllers::ContextResponseType::Failed);
    }

    virtual SharedTask<Controllers::ContextResponse> UnlockDocument(std::shared_ptr<ContextDoc> document,
                                                                    QString password) = 0;
    // A single-use permit to close the document.
    virtual QUuid GetLicenseToKill(QUuid docId) = 0;
    virtual SharedTask<void> KillContextDoc(QUuid docId, QUuid licenseToKill) = 0;
    virtual SharedTask<Controllers::ContextResponseOf<std::shared_ptr<IFile>>>
    CloneDocScratchToTempFile(std::shared_ptr<ContextDoc> document, QString title) = 0;

    // Printing and sharing. A controller that cannot print or share fails
    // with NotSupportedException.
    // Prints the open document of docId, or with annotatedPagesOnly a copy of
    // only its pages with annotations (asking first when there are none).
    // True when the document went to the print dialog; false when the user
    // declined or the print failed (a docId with no open document included),
    // a failure being logged.
    virtual SharedTask<bool> Print(QUuid docId, bool annotatedPagesOnly);
    // Offers a copy of the document, named after it, to the share sheet; a
    // docId with no open document, a corrupt one or a failed copy offers
    // nothing.
    virtual SharedTask<void> Share(QUuid docId);
};

} // namespace Kestrova::Services
