#include "Kv.App/Services/AppLaunch/NullServices.h"

#include "Kv.Shared.Diagnostics/Logging/Logger.h"
#include "Kv.Shared.Diagnostics/NotSupportedException.h"
#include "Kv.Shared.Types/Async/TaskCompletionSource.h"

namespace Kestrova::Services::AppLaunch::NullServices {

// Sets the result before handing out the task, so a caller that awaits it finds it already
// complete. The source is a local and is gone on return; only the task remains.
Shared::Types::Async::SharedTask<void> Completed()
{
    Shared::Types::Async::TaskCompletionSource<void> done;
    done.TrySetResult();
    return done.Task();
}

namespace {

// R needs a static Create that takes a response type, which both ContextResponse and the
// ContextResponseOf forms used here provide. Only the type is passed, so no value goes with the
// failure.
template <typename R>
Shared::Types::Async::SharedTask<R> FailedResponse()
{
    co_return R::Create(Controllers::ContextResponseType::Failed);
}

// T{} value-initialises: a shared_ptr comes back null, a vector or a QByteArray empty. Callers see
// no error, only the absence of a result, and have to test for it.
template <typename T>
Shared::Types::Async::SharedTask<T> Nothing()
{
    co_return T{};
}

} // namespace

using Shared::Types::Async::SharedTask;

// The return type stands before Files:: and so has to name IFiles, while the parameters and the
// body find UserFile and ContextDocResponse in class scope.
SharedTask<IFiles::ContextDocResponse> Files::Open(std::shared_ptr<UserFile>, bool)
{
    return FailedResponse<ContextDocResponse>();
}

SharedTask<IFiles::ContextDocResponse> Files::Open(std::shared_ptr<UserFile>, QString, bool)
{
    return FailedResponse<ContextDocResponse>();
}

SharedTask<Controllers::ContextResponseOf<std::shared_ptr<IFiles::UserFile>>> Files::Get(QString)
{
    return FailedResponse<Controllers::ContextResponseOf<std::shared_ptr<UserFile>>>();
}

SharedTask<std::shared_ptr<IFiles::IDocument>> Files::OpenPdf(std::shared_ptr<IFile>, bool)
{
    return Nothing<std::shared_ptr<IDocument>>();
}

SharedTask<std::shared_ptr<IFiles::IFile>> Files::PickFile()
{
    return Nothing<std::shared_ptr<IFile>>();
}

SharedTask<std::vector<std::shared_ptr<IFiles::IFile>>> Files::PickFiles()
{
    return Nothing<std::vector<std::shared_ptr<IFile>>>();
}

SharedTask<std::shared_ptr<IFiles::IFile>> Files::PickSoundFile()
{
    return Nothing<std::shared_ptr<IFile>>();
}

SharedTask<IDocumentsController::ContextDocResponse> DocumentsController::CreateContextDoc(std::shared_ptr<UserPdfFile>,
                                                                                          ContextDocStub)
{
    return FailedResponse<ContextDocResponse>();
}

SharedTask<IDocumentsController::ContextDocResponse>
DocumentsController::CreateNewPdfAndContextDoc(QString, std::uint32_t, std::shared_ptr<IFile>)
{
    return FailedResponse<ContextDocResponse>();
}

SharedTask<IDocumentsController::ContextDocResponse> DocumentsController::CreateTemporaryDoc(std::shared_ptr<IFile>,
                                                                                            QString)
{
    return FailedResponse<ContextDocResponse>();
}

SharedTask<Controllers::ContextResponse> DocumentsController::UnlockDocument(std::shared_ptr<ContextDoc>, QString)
{
    return FailedResponse<Controllers::ContextResponse>();
}

SharedTask<Controllers::ContextResponseOf<std::shared_ptr<IDocumentsController::IFile>>>
DocumentsController::CloneDocScratchToTempFile(std::shared_ptr<ContextDoc>, QString)
{
    return FailedResponse<Controllers::ContextResponseOf<std::shared_ptr<IFile>>>();
}

SharedTask<QByteArray> ThumbnailDumpService::CachedThumbnailRead(QString, std::uint32_t, std::uint32_t, std::uint32_t,
                                                                 std::stop_token)
{
    return Nothing<QByteArray>();
}

SharedTask<QByteArray> ThumbnailDumpService::CreateThumbnail(std::shared_ptr<Shared::Services::Storage::IFile>,
                                                             std::uint32_t, std::uint32_t, std::uint32_t,
                                                             std::stop_token)
{
    return Nothing<QByteArray>();
}

SharedTask<Controllers::ContextResponseOf<std::shared_ptr<const IFiles::DirectoryCollection>>> Files::GetDirectories()
{
    // Answers Successful with an empty collection, not a null one, so a caller can iterate it
    // without a special case.
    co_return Controllers::ContextResponseOf<std::shared_ptr<const DirectoryCollection>>(
        Controllers::ContextResponseType::Successful, std::make_shared<const DirectoryCollection>());
}

SharedTask<Controllers::ContextResponseOf<std::shared_ptr<IFiles::UserDirectory>>> Files::AddDirectory()
{
    return FailedResponse<Controllers::ContextResponseOf<std::shared_ptr<UserDirectory>>>();
}

SharedTask<Controllers::ContextResponse> Files::RemoveDirectory(std::shared_ptr<UserDirectory>)
{
    // GetDirectories lists none, so no directory given here can be a known one; hence NotFound
    // rather than Failed.
    co_return Controllers::ContextResponse::Create(Controllers::ContextResponseType::NotFound);
}

Shared::Types::Collections::Generator<std::shared_ptr<IFiles::UserItemBase>> Files::GetItems(std::shared_ptr<UserDirectory>)
{
    // The bare co_return makes this a coroutine whose generator ends before yielding an item.
    // Without it the function would have no return value at all.
    co_return;
}

SharedTask<Controllers::ContextResponseOf<QByteArray>> Files::GetThumbnail(std::shared_ptr<UserFile>, std::uint32_t,
                                                                          std::uint32_t, std::uint32_t, std::stop_token)
{
    // A failed response here, whereas ThumbnailDumpService reports the same lack as an empty
    // array, because its return type has no room for a status.
    return FailedResponse<Controllers::ContextResponseOf<QByteArray>>();
}

} // namespace Kestrova::Services::AppLaunch::NullServices
