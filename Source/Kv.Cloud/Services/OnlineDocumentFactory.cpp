/*
 * Wraps an already opened PDF as a cloud document for the signed-in user, once the data repository
 * can supply its record. CreateOnlineDocument checks the user, has the download service refresh a
 * document the repository lacks, waits in GetDocumentDto for the record and passes it on with the
 * PDF. That wait is a race on one completion source between the record stream, a timer and the
 * caller's stop token; the first to settle it decides the outcome.
 */
#include "Kv.Cloud/Services/OnlineDocumentFactory.h"

#include "Kv.Cloud/Model/OnlineDocument.h"
#include "Kv.Cloud/Services/CloudResource.h"
#include "Kv.Cloud/Services/IDownloadService.h"

#include "Kv.DataModel/AppData/User/IAppCloudState.h"

#include "Kv.Shared.Diagnostics/ArgumentNullException.h"
#include "Kv.Cloud/Exceptions/InvalidDataException.h"
#include "Kv.Shared.Diagnostics/InvalidOperationException.h"
#include "Kv.Shared.Types/Async/Delay.h"
#include "Kv.Shared.Types/Async/OperationCanceledException.h"
#include "Kv.Shared.Types/Async/TaskCompletionSource.h"

namespace Kestrova::Cloud::Services {

OnlineDocumentFactory::OnlineDocumentFactory(Model::OnlineServices services)
    : _services(std::move(services))
{
    if (!_services.DataRepository)
        throw Shared::Diagnostics::ArgumentNullException(QStringLiteral("dataRespository"));
    if (!_services.DownloadService)
        throw Shared::Diagnostics::ArgumentNullException(QStringLiteral("downloadService"));
    if (!_services.AppCloudState)
        throw Shared::Diagnostics::ArgumentNullException(QStringLiteral("appCloudState"));
    if (!_services.AppSettings)
        throw Shared::Diagnostics::ArgumentNullException(QStringLiteral("appSettings"));
}

Shared::Types::Async::SharedTask<std::shared_ptr<Shared::Document::IDocument>>
OnlineDocumentFactory::CreateOnlineDocument(QString id, std::shared_ptr<Shared::Document::IDocument> pdf,
                                            QString expectedUserId)
{
    return CreateOnlineDocument(std::move(id), std::move(pdf), std::move(expectedUserId), {});
}

Shared::Types::Async::SharedTask<std::shared_ptr<Shared::Document::IDocument>>
OnlineDocumentFactory::CreateOnlineDocument(QString id, std::shared_ptr<Shared::Document::IDocument> pdf,
                                            QString expectedUserId, std::stop_token token)
{
    // The user is read once, so the id compared below belongs to the same object that is tested
    // for null.
    const auto user = _services.AppCloudState->User();
    if (!_services.AppCloudState->IsUserAvailable() || !user)
        throw Shared::Diagnostics::InvalidOperationException(
            QStringLiteral("User must be logged in to access an online document"));
    if (user->Id() != expectedUserId)
        throw Shared::Diagnostics::InvalidOperationException(
            QStringLiteral("Logged in user doesn't match the expected user for the document."));

    auto checking = _services.DataRepository->HasDocument(id);
    // A document the repository has goes straight to the wait. If the refresh throws, the call
    // ends here and the wait never starts.
    if (!co_await checking) {
        auto refreshing = _services.DownloadService->Refresh(CloudResource::CreateDocumentResource(id, -1));
        co_await refreshing;
    }
    auto waiting = GetDocumentDto(id, token);
    const auto dto = co_await waiting;
    // Null here means that the time ran out. A cancelled wait throws inside GetDocumentDto, so it
    // is not reported as a missing document.
    if (!dto)
        throw Exceptions::InvalidDataException(QStringLiteral("Unable to find the matching document"));
    auto making = Model::OnlineDocument::MakeAndInitialize(_services, std::move(pdf), *dto);
    co_return co_await making;
}

Shared::Types::Async::SharedTask<CachedDocument> OnlineDocumentFactory::GetDocumentDto(QString documentId,
                                                                                       std::stop_token token)
{
    Shared::Types::Async::TaskCompletionSource<CachedDocument> result;
    auto streamTask = _services.DataRepository->GetDocument(documentId);
    auto stream = co_await streamTask;

    std::stop_source timerStop;
    auto timeout = [](Shared::Types::Async::TaskCompletionSource<CachedDocument> settle,
                      std::stop_token stop) -> Shared::Types::Async::SharedTask<void> {
        try {
            auto delay = Shared::Types::Async::Delay(std::chrono::duration_cast<std::chrono::milliseconds>(GetDocumentTimeout), stop);
            co_await delay;
        } catch (const Shared::Types::Async::OperationCanceledException&) {
        }
        // Reached after the full delay and after a stopped one. In the second case the result is
        // settled already and this null is ignored.
        settle.TrySetResult(nullptr);
    };
    auto timer = timeout(result, timerStop.get_token());
    bool cancelled = false;
    // If the token is stopped already, this callback runs inside the constructor, and the await
    // below finds a settled task.
    std::stop_callback onCancel(token, [result, &cancelled] {
        cancelled = true;
        result.TrySetResult(nullptr);
    });
    auto subscription = stream->Subscribe([result](const CachedDocument& dto) {
        // A null from the stream means no record yet and must not end the wait: null followed by a
        // record yields the record.
        if (dto)
            result.TrySetResult(dto);
    });
    auto pending = result.Task();
    auto dto = co_await pending;
    subscription.Dispose();
    // Ends the delay early; otherwise it would stay pending for the rest of the 60 seconds.
    timerStop.request_stop();
    // A record that won the race is still returned when the cancel comes just after it.
    if (cancelled && !dto)
        throw Shared::Types::Async::OperationCanceledException();
    co_return dto;
}

} // namespace Kestrova::Cloud::Services
