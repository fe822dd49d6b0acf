// What a repository without page templates answers.
#include "Kv.DataModel/Cloud/IDataRepository.h"

#include "Kv.Shared.Diagnostics/NotSupportedException.h"
#include "Kv.Shared.Services/Storage/IFile.h"

namespace Kestrova::Cloud {

using Shared::Diagnostics::NotSupportedException;
using Shared::Services::Storage::IFile;
using Shared::Types::Async::SharedTask;

namespace {

NotSupportedException NoTemplateFiles()
{
    return NotSupportedException(QStringLiteral("This repository keeps no page templates."));
}

} // namespace

// The function stays pure virtual although it has a body, as do those below: a repository must
// override each one, and gets these answers only by calling the base version by its qualified
// name.
SharedTask<CacheStream<DocumentTemplatesEvent>> IDataRepository::GetDocumentTemplates()
{
    auto stream = Shared::Types::Reactive::ReplaySubject<DocumentTemplatesEvent>::Create(
        Shared::Types::Reactive::ReplayMode::Last);
    // Pushed before anyone can subscribe; ReplayMode::Last is what still brings the event to a
    // later subscriber.
    stream->OnNext(std::make_shared<const Events::DocumentTemplatesDataEventArgs>(true));
    co_return stream;
}

SharedTask<std::shared_ptr<IFile>> IDataRepository::CreateDocumentTemplateFile(QString)
{
    throw NoTemplateFiles();
    // Never reached, but it makes this function a coroutine. Without it the exception would leave
    // the call directly instead of passing through the task.
    co_return nullptr;
}

SharedTask<std::shared_ptr<IFile>> IDataRepository::GetDocumentTemplateFile(QString)
{
    throw NoTemplateFiles();
    co_return nullptr;
}

SharedTask<void> IDataRepository::DeleteDocumentTemplateFile(QString)
{
    // Deleting succeeds quietly, since there is no file to remove.
    co_return;
}

SharedTask<std::optional<QByteArray>> IDataRepository::GetDocumentTemplateThumbnail(QString)
{
    co_return std::nullopt;
}

SharedTask<void> IDataRepository::SetDocumentTemplateThumbnail(QString, QByteArray)
{
    // The bytes are dropped, so the getter above still answers with none.
    co_return;
}

SharedTask<void> IDataRepository::DeleteDocumentTemplateThumbnail(QString)
{
    co_return;
}

} // namespace Kestrova::Cloud
