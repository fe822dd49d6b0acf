#pragma once

#include "Kv.App/Services/Modal/IModalContent.h"
#include "Kv.App/Services/Modal/InsertPageTargetItem.h"

#include "Kv.Shared.Diagnostics/Logging/Logger.h"
#include "Kv.Shared.Document/Enumerations/Enums.h"
#include "Kv.Shared.Document/PaperSize.h"
#include "Kv.Shared.Types/Async/SharedTask.h"
#include "Kv.Shared.Types/Color/ColorComponents.h"

#include <QImage>
#include <QList>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>

// The modals' own types are their views'; what a modal is asked with is
// declared here, so the services and controls below the views can ask.
namespace Kestrova::Shared::Canvas::Model::Data::ContextDoc {
class ContextDoc;
}
namespace Kestrova::Shared::Document {
class IDocument;
}
namespace Kestrova::Views::Screens {
enum class SectionType : std::int32_t;
}
namespace Kestrova::Views::Dashboard::v2::BlankDocument {
class OverlayHolder;
}
namespace Kestrova::Views::Dashboard::v2::BlankDocument::CreateTemplate {
class InsertTemplateViewModel;
}
namespace Kestrova::DocumentBuilder::Views {
class PagesViewBuild;
}

namespace Kestrova::Cloud::Data {
struct DocumentMetaDataDto;
}
namespace Kestrova::Views::Dashboard::v2::Files {
class IDashboardFileModel;
}
namespace Kestrova::Views::Dashboard::v2::Share {
class UploadAndShareViewModel;
}
namespace Kestrova::Services {
class TicketData;
}

namespace Kestrova::Services::Modal {

// A window's full-window modals: one closable container at a time; a modal
// asked for while one shows becomes its next level.
class IModalService
{
public:
    virtual ~IModalService() = default;

    // Completes when the container closes, or at once when the content was
    // pushed onto the container already shown.
    virtual Shared::Types::Async::SharedTask<void> ShowModal(std::shared_ptr<IModalContent> userControl,
                                                             bool isDisableClose) = 0;

    using InsertTemplateViewModel = Views::Dashboard::v2::BlankDocument::CreateTemplate::InsertTemplateViewModel;
    using InsertPageTargetItem = Views::Dashboard::v2::BlankDocument::CreateTemplate::InsertPageTargetItem;
    // What the insert-pages dialog calls to add blank pages or pages of
    // another document before or after the target page.
    using DoAddBlankPages = std::function<Shared::Types::Async::SharedTask<void>(
        InsertPageTargetItem targetPage, bool isBeforeAtPage, std::int32_t newPageCount,
        Shared::Document::PaperSize size, Shared::Types::Color::ColorComponents backgroundColor,
        Shared::Document::Enumerations::PageOverlayMode backgroundPatternType)>;
    using DoImportTemplatePages = std::function<Shared::Types::Async::SharedTask<void>(
        InsertPageTargetItem targetPage, bool isBeforeAtPage, std::int32_t newPageCount,
        QList<std::uint32_t> pagesToImport, std::shared_ptr<Shared::Document::IDocument> source)>;
    // What a bookmark form's submit calls with its title and page.
    using CreateBookmarkDelegate =
        std::function<Shared::Types::Async::SharedTask<void>(QString title, std::uint32_t page)>;

    // The insert-pages dialog over pages, selectedPage chosen; completes when
    // it closes. Without the dialog this only logs and completes.
    virtual Shared::Types::Async::SharedTask<void> ShowInsertTemplateView(DoImportTemplatePages importAction,
                                                                          DoAddBlankPages addPage,
                                                                          QList<InsertPageTargetItem> pages,
                                                                          InsertPageTargetItem selectedPage);

    // The settings screen at that section, made with its view model in the
    // modal's scope. Without the screen this only logs and completes.
    virtual Shared::Types::Async::SharedTask<void> ShowSettingsModal(Views::Screens::SectionType section);

    // The page-grid dialog over these pages, its view model made once per
    // modal scope; completes when it closes. Without the dialog this only
    // logs and completes.
    virtual Shared::Types::Async::SharedTask<void> ShowExtractPagesView(
        std::shared_ptr<DocumentBuilder::Views::PagesViewBuild> buildPages);

    // The blank-document dialog with the saved defaults.
    virtual Shared::Types::Async::SharedTask<void> ShowBlankDocumentModal();
    // The blank-document dialog on a template, locked when isTemplate;
    // completes when it closes. Until the dialog is built this only logs
    // and completes.
    virtual Shared::Types::Async::SharedTask<void> ShowBlankDocumentModal(
        bool isTemplate, std::shared_ptr<Views::Dashboard::v2::BlankDocument::OverlayHolder> overlayHolder);
    // The menu of ways to start a document.
    virtual Shared::Types::Async::SharedTask<void> ShowNewDocumentModal();
    // The template picker as its own modal; a choice pushes the blank
    // dialog with that template locked.
    virtual Shared::Types::Async::SharedTask<void> ShowNewDocumentWithTemplateModal();

    // The keyboard-shortcut list; inside a shown container its next level.
    virtual Shared::Types::Async::SharedTask<void> ShowKeyboardShortcutModal();

    // The bookmark form, made once per modal and opened with these values;
    // its submit calls createUpdateBookmark and closes the modal.
    virtual Shared::Types::Async::SharedTask<void> ShowAddBookmarkModal(CreateBookmarkDelegate createUpdateBookmark,
                                                                        QString title, std::uint32_t currentPageNumber,
                                                                        int maxDocumentPageNumber,
                                                                        QString saveButtonText);

    // Asks before a document's address opens (the address prompt as the
    // active modal view); completes when it closes. Without the prompt this
    // only logs, opens nothing and completes.
    virtual Shared::Types::Async::SharedTask<void> ShowSecurityWarningPromptModal(QString uri);

    // The markup export modal over the document's markups; completes when
    // it closes. Without the modal this completes at once.
    virtual Shared::Types::Async::SharedTask<void> ShowExportUserMarkupModal(
        std::shared_ptr<Shared::Canvas::Model::Data::ContextDoc::ContextDoc> document);

    // The signature creation modal on the panel of that way (FreeHand 0,
    // FontText 1, MobileSign 2), with the phone's code; completes when it
    // closes. Without the modal this completes at once.
    virtual Shared::Types::Async::SharedTask<void> ShowCreateSignatureV2Modal(QImage qrCode, int generationType);
    // The modal that takes a signature drawn on a phone.
    virtual Shared::Types::Async::SharedTask<void> ShowCreateSignatureFromWebModal();
    virtual bool IsCreateSignatureFromWebActive() const { return false; }
    // The offer to become the default PDF application, the older system's
    // animated steps or the newer one that closes itself once the choice
    // took; each completes when the modal closes.
    virtual Shared::Types::Async::SharedTask<void> ShowMakeDefaultAppViewWin10(bool isDefaultAppSet, QString fileType);
    virtual Shared::Types::Async::SharedTask<void> ShowMakeDefaultAppViewWin11(bool isDefaultAppSet, QString fileType);
    // The release notes; completes when the modal closes.
    virtual Shared::Types::Async::SharedTask<void> ShowWhatsNewScreen();
    // The sharing screens of one cloud document and the prompt before local
    // files are tagged. Until their screens are built these only log and
    // complete.
    virtual Shared::Types::Async::SharedTask<void> ShowShareModal(const Cloud::Data::DocumentMetaDataDto& document);
    // The link settings of the document, inside the share dialog's container.
    virtual Shared::Types::Async::SharedTask<void>
    ShowShareLinkSettingsModal(const Cloud::Data::DocumentMetaDataDto& document);
    virtual Shared::Types::Async::SharedTask<void> ShowCollaboratorsModal(const Cloud::Data::DocumentMetaDataDto& document,
                                                                          QImage thumbnail);
    // The page that gathers addresses and a role before a local document is
    // uploaded, closable; completes when it closes, the choice left on the
    // view model. Without the page this only logs and completes.
    virtual Shared::Types::Async::SharedTask<void>
    ShowUploadAndShareModal(std::shared_ptr<Views::Dashboard::v2::Share::UploadAndShareViewModel> viewModel);
    virtual Shared::Types::Async::SharedTask<void> ShowRenameDocumentModal(const Cloud::Data::DocumentMetaDataDto& document);
    // The signed-in account's pane and its upload e-mail dialog. Without
    // them these only log and complete.
    virtual Shared::Types::Async::SharedTask<void> ShowUserDetailModal();
    virtual Shared::Types::Async::SharedTask<void> ShowEmailModal();
    virtual Shared::Types::Async::SharedTask<void>
    ShowAddTagModal(QList<std::shared_ptr<Views::Dashboard::v2::Files::IDashboardFileModel>> files);
    // The ticket dialog for that record in a modal scope of its own;
    // completes when it closes. Without the dialog this only logs and
    // completes.
    virtual Shared::Types::Async::SharedTask<void> ShowTicketDialogView(std::shared_ptr<TicketData> data);

    // True only when the visible level of the shown container is a T.
    template <typename T>
    bool IsViewActive() const
    {
        return dynamic_cast<const T*>(VisibleContent().get()) != nullptr;
    }

    virtual void Close() = 0;
    virtual void GoBack() = 0;

protected:
    // The visible level of the shown container; null when none shows.
    virtual std::shared_ptr<IModalContent> VisibleContent() const = 0;
};

} // namespace Kestrova::Services::Modal
