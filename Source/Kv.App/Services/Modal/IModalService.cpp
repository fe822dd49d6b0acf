/*
 * Supplies fallback bodies for modal requests, so a service that overrides only some of them still
 * returns a task its callers can await. None of these bodies shows a view, calls a callback it was
 * handed or changes a view model. Some write a warning naming the screen and a few details; the
 * others finish silently. As the tasks carry no value, a caller cannot tell from one that nothing
 * was shown.
 */
#include "Kv.App/Services/Modal/IModalService.h"

#include "Kv.DataModel/Cloud/Data/DocumentRecords.h"
#include "Kv.Shared.Types/Async/TaskCompletionSource.h"

// What a modal does where no view area gave it a view: it logs, where it
// did so before, and completes.
namespace Kestrova::Services::Modal {

using Shared::Diagnostics::Logging::Logger;
using Shared::Types::Async::SharedTask;

namespace {

// The result is set before the task is handed out. The source is local and ends here, so nothing
// could complete the task later.
SharedTask<void> Completed()
{
    Shared::Types::Async::TaskCompletionSource<void> none;
    none.TrySetResult();
    return none.Task();
}

SharedTask<void> LogUnavailable(const QString& message)
{
    Logger::AsWarning(message).Write();
    return Completed();
}

// Shared by the document and account screens, so one message covers them and the Screen property
// tells them apart. Requests without a cloud document pass an empty documentId.
SharedTask<void> LogUnavailableDocumentModal(const QString& which, const QString& documentId)
{
    Logger::AsWarning(QStringLiteral("The document screen is not available"))
        .WithProperty(QStringLiteral("Screen"), which)
        .WithProperty(QStringLiteral("documentId"), documentId)
        .Write();
    return Completed();
}

} // namespace

SharedTask<void> IModalService::ShowTicketDialogView(std::shared_ptr<TicketData>)
{
    return LogUnavailable(QStringLiteral("The ticket dialog is not available"));
}

SharedTask<void> IModalService::ShowKeyboardShortcutModal()
{
    return Completed();
}

SharedTask<void> IModalService::ShowSettingsModal(Views::Screens::SectionType section)
{
    // The section is logged as its number, because the enum is cast to int.
    Logger::AsWarning(QStringLiteral("The settings screen is not available"))
        .WithProperty(QStringLiteral("Section"), static_cast<int>(section))
        .Write();
    return Completed();
}

SharedTask<void> IModalService::ShowBlankDocumentModal(bool isTemplate,
                                                       std::shared_ptr<Views::Dashboard::v2::BlankDocument::OverlayHolder>)
{
    Logger::AsWarning(QStringLiteral("The new document dialog is not available"))
        .WithProperty(QStringLiteral("IsTemplate"), isTemplate)
        .Write();
    return Completed();
}

SharedTask<void> IModalService::ShowBlankDocumentModal()
{
    // Goes through the virtual two-argument form, so a service that overrides only that one also
    // serves this call, with an unlocked dialog and no overlay holder.
    return ShowBlankDocumentModal(false, nullptr);
}

SharedTask<void> IModalService::ShowNewDocumentModal()
{
    return LogUnavailable(QStringLiteral("The new document menu is not available"));
}

SharedTask<void> IModalService::ShowNewDocumentWithTemplateModal()
{
    return LogUnavailable(QStringLiteral("The template picker is not available"));
}

SharedTask<void> IModalService::ShowInsertTemplateView(DoImportTemplatePages, DoAddBlankPages,
                                                       QList<InsertPageTargetItem> pages, InsertPageTargetItem selectedPage)
{
    // Only the number of pages and the selected page's number are logged. Neither callback runs,
    // so no pages are added or imported.
    Logger::AsWarning(QStringLiteral("The insert pages dialog is not available"))
        .WithProperty(QStringLiteral("Pages"), static_cast<int>(pages.size()))
        .WithProperty(QStringLiteral("SelectedPage"), selectedPage.PageNumber())
        .Write();
    return Completed();
}

SharedTask<void> IModalService::ShowAddBookmarkModal(CreateBookmarkDelegate, QString, std::uint32_t, int, QString)
{
    // The submit callback is dropped without being called, so no bookmark is created or updated.
    return Completed();
}

SharedTask<void> IModalService::ShowShareModal(const Cloud::Data::DocumentMetaDataDto& document)
{
    return LogUnavailableDocumentModal(QStringLiteral("Share"), document.Id);
}

SharedTask<void> IModalService::ShowShareLinkSettingsModal(const Cloud::Data::DocumentMetaDataDto& document)
{
    return LogUnavailableDocumentModal(QStringLiteral("ShareLinkSettings"), document.Id);
}

SharedTask<void> IModalService::ShowCollaboratorsModal(const Cloud::Data::DocumentMetaDataDto& document, QImage)
{
    return LogUnavailableDocumentModal(QStringLiteral("Collaborators"), document.Id);
}

SharedTask<void> IModalService::ShowUploadAndShareModal(std::shared_ptr<Views::Dashboard::v2::Share::UploadAndShareViewModel>)
{
    // The document is still local at this stage, so there is no cloud id to log. The view model is
    // left as the caller made it.
    return LogUnavailableDocumentModal(QStringLiteral("UploadAndShare"), QString());
}

SharedTask<void> IModalService::ShowRenameDocumentModal(const Cloud::Data::DocumentMetaDataDto& document)
{
    return LogUnavailableDocumentModal(QStringLiteral("Rename"), document.Id);
}

SharedTask<void> IModalService::ShowUserDetailModal()
{
    return LogUnavailableDocumentModal(QStringLiteral("UserDetails"), QString());
}

SharedTask<void> IModalService::ShowEmailModal()
{
    return LogUnavailableDocumentModal(QStringLiteral("Email"), QString());
}

SharedTask<void> IModalService::ShowAddTagModal(QList<std::shared_ptr<Views::Dashboard::v2::Files::IDashboardFileModel>> files)
{
    // The request covers a list rather than one document, so the file count takes the id's place:
    // three files log "3", an empty list "0".
    return LogUnavailableDocumentModal(QStringLiteral("AddTag"), QString::number(files.size()));
}

SharedTask<void> IModalService::ShowSecurityWarningPromptModal(QString uri)
{
    // Logs how long the address is, not the address itself, which keeps its contents out of the
    // log. Nothing is opened.
    Logger::AsWarning(QStringLiteral("The address prompt is not available"))
        .WithProperty(QStringLiteral("Length"), static_cast<int>(uri.size()))
        .Write();
    return Completed();
}

SharedTask<void> IModalService::ShowCreateSignatureV2Modal(QImage, int)
{
    // The code image and the chosen panel are both ignored, and no signature is produced.
    return Completed();
}

SharedTask<void> IModalService::ShowCreateSignatureFromWebModal()
{
    return Completed();
}

SharedTask<void> IModalService::ShowExportUserMarkupModal(std::shared_ptr<Shared::Canvas::Model::Data::ContextDoc::ContextDoc>)
{
    return Completed();
}

SharedTask<void> IModalService::ShowMakeDefaultAppViewWin10(bool, QString)
{
    // Completes at once whatever isDefaultAppSet says; the system's default application is left
    // alone here.
    return Completed();
}

SharedTask<void> IModalService::ShowMakeDefaultAppViewWin11(bool, QString)
{
    return Completed();
}

SharedTask<void> IModalService::ShowWhatsNewScreen()
{
    return Completed();
}

SharedTask<void> IModalService::ShowExtractPagesView(std::shared_ptr<DocumentBuilder::Views::PagesViewBuild>)
{
    // The page builder is released without being used, so no pages are built for a dialog that
    // will not appear.
    return LogUnavailable(QStringLiteral("The extract pages dialog is not available"));
}

} // namespace Kestrova::Services::Modal
