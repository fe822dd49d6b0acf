#pragma once

#include "Kv.App/Services/Modal/IModalService.h"

#include "Kv.Shared.Types/Numerics/Enums.h"

#include <functional>
#include <memory>

namespace Kestrova::Shared::Document {
class IPage;
}

namespace Kestrova::Services::Modal {

class ModalService;

// What makes and shows each modal of a window, one entry per modal, each
// filled by the view area the modal belongs to (its Register...Modals). The
// modal service calls an entry with itself, so the entry makes its view and
// view model in the service's modal scope; an empty entry leaves the modal
// unavailable, as IModalService's own member does.
struct ModalFactories
{
    using Task = Shared::Types::Async::SharedTask<void>;
    template <typename... Args>
    using Show = std::function<Task(ModalService& modals, Args... args)>;

    Show<std::shared_ptr<Shared::Document::IPage>, double, Shared::Types::Numerics::LengthUnit> Calibration;
    Show<> KeyboardShortcuts;
    Show<Views::Screens::SectionType> Settings;
    // The blank-document dialog with the saved defaults, and on a template.
    Show<> BlankDocument;
    Show<bool, std::shared_ptr<Views::Dashboard::v2::BlankDocument::OverlayHolder>> BlankDocumentOnTemplate;
    Show<> NewDocument;
    Show<> NewDocumentWithTemplate;
    Show<IModalService::DoImportTemplatePages, IModalService::DoAddBlankPages,
         QList<IModalService::InsertPageTargetItem>, IModalService::InsertPageTargetItem>
        InsertTemplate;
    Show<IModalService::CreateBookmarkDelegate, QString, std::uint32_t, int, QString> AddBookmark;
    Show<QString> SecurityWarningPrompt;
    Show<std::shared_ptr<Shared::Canvas::Model::Data::ContextDoc::ContextDoc>> ExportUserMarkup;
    Show<QImage, int> CreateSignatureV2;
    Show<> CreateSignatureFromWeb;
    std::function<bool(const ModalService& modals)> IsCreateSignatureFromWebActive;
    Show<bool, QString> MakeDefaultAppWin10;
    Show<bool, QString> MakeDefaultAppWin11;
    Show<> WhatsNew;
    Show<const Cloud::Data::DocumentMetaDataDto&> Share;
    Show<const Cloud::Data::DocumentMetaDataDto&> ShareLinkSettings;
    Show<const Cloud::Data::DocumentMetaDataDto&, QImage> Collaborators;
    Show<std::shared_ptr<Views::Dashboard::v2::Share::UploadAndShareViewModel>> UploadAndShare;
    Show<const Cloud::Data::DocumentMetaDataDto&> RenameDocument;
    Show<> UserDetails;
    Show<> Email;
    Show<QList<std::shared_ptr<Views::Dashboard::v2::Files::IDashboardFileModel>>> AddTag;
    Show<std::shared_ptr<TicketData>> TicketDialog;
    Show<std::shared_ptr<DocumentBuilder::Views::PagesViewBuild>> ExtractPages;
};

} // namespace Kestrova::Services::Modal
