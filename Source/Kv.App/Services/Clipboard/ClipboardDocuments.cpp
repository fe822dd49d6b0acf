#include "Kv.App/Services/Clipboard/ClipboardDocuments.h"

#include "Kv.DataModel/Controllers/IDocumentsController.h"
#include "Kv.DataModel.Win10/Services/Clipboard/ClipboardService.h"

#include "Kv.Shared.Canvas.Model/Data/ContextDoc/ContextDoc.h"
#include "Kv.Shared.Diagnostics/Guard.h"

namespace Kestrova::Services {

namespace {

// The controller names a document by its title and adds ".pdf" itself.
QString TitleOf(QString name)
{
    if (name.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive))
        name.chop(4);
    return name;
}

} // namespace

ClipboardDocuments::ClipboardDocuments(std::shared_ptr<IDocumentsController> controller)
    : _controller(std::move(controller))
{
    Shared::Diagnostics::Guard::IsNotNull(_controller, "controller");
}

Shared::Types::Async::SharedTask<std::shared_ptr<ClipboardDocuments::ContextDoc>> ClipboardDocuments::CreateCombinedDocument()
{
    // One blank page: the kit makes no empty document; the clipboard drops
    // it once the copies are in.
    auto creating = _controller->CreateNewPdfAndContextDoc(
        TitleOf(QString::fromLatin1(ClipboardService::CombinedDocumentName)), 1, Shared::Document::PaperSize::A4(),
        Shared::Types::Color::ColorComponents(0, 0, 0, 0));
    const auto response = co_await std::move(creating);
    co_return response.IsSuccessful() ? response.Result() : nullptr;
}

Shared::Types::Async::SharedTask<std::shared_ptr<ClipboardDocuments::ContextDoc>>
ClipboardDocuments::OpenTemporaryDocument(std::shared_ptr<IFile> file, QString name)
{
    auto opening = _controller->CreateTemporaryDoc(std::move(file), TitleOf(std::move(name)));
    const auto response = co_await std::move(opening);
    co_return response.IsSuccessful() ? response.Result() : nullptr;
}

} // namespace Kestrova::Services
