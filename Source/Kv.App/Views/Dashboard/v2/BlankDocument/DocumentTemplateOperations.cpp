/*
 * Sends one template's PDF and its describing record to the cloud through IDocumentService, and
 * reduces the outcome to true or false. Upload opens the file, awaits the transfer and closes the
 * stream.
 */
#include "Kv.App/Views/Dashboard/v2/BlankDocument/DocumentTemplateOperations.h"

#include "Kv.Cloud/Services/IDocumentService.h"

#include "Kv.Shared.Diagnostics/Guard.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"
#include "Kv.Shared.Services/Storage/IFile.h"
#include "Kv.Shared.Types/EnumName.h"

#include <QUuid>

namespace Kestrova::Views::Dashboard::v2::BlankDocument {

using Shared::Diagnostics::Guard;
using Shared::Diagnostics::Logging::Logger;
using Shared::Types::Async::SharedTask;

DocumentTemplateOperations::DocumentTemplateOperations(std::shared_ptr<Cloud::Services::IDocumentService> documentService)
    : _documentService(std::move(documentService))
{
    Guard::IsNotNull(_documentService, "documentService");
}

// A null file, a failed read and a failed transfer all end in the same way: the exception is
// logged and the result is false. DocumentTemplateService::AddTemplate relies on that, as it
// deletes the local file when it gets false.
SharedTask<bool> DocumentTemplateOperations::Upload(std::shared_ptr<Shared::Services::Storage::IFile> file,
                                                    QString templateId, QString name,
                                                    Shared::Document::PaperSize paperSize, std::stop_token)
{
    try {
        Guard::IsNotNull(file, "file");
        auto opening = file->OpenRead();
        const auto stream = co_await std::move(opening);
        // A new id for each call, so two uploads of the same template can be told apart.
        const QString correlationId = QUuid::createUuid().toString(QUuid::Id128);
        Cloud::Data::Document::UploadPageTemplatePdfDto record;
        record.Id = templateId;
        record.Name = name;
        record.PageSize = Shared::Types::EnumName(paperSize.Type());
        auto uploading = _documentService->UploadPageTemplatePdf(
            stream->Item(), ::Kestrova::Enumerations::FileCompressionType::None, file->Name(), std::move(record),
            [](std::int32_t) {}, {}, correlationId);
        const bool uploaded = co_await std::move(uploading);
        // The stream may be closed only after the awaited upload is over, since the upload reads
        // from it.
        stream->Dispose();
        co_return uploaded;
    } catch (...) {
        Logger::Write(std::current_exception(), true, QStringLiteral("Failed to upload document custom template to the cloud."));
        co_return false;
    }
}

SharedTask<bool> DocumentTemplateOperations::DownloadAllTemplates()
{
    co_return true;
}

} // namespace Kestrova::Views::Dashboard::v2::BlankDocument
