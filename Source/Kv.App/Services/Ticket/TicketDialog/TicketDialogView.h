#pragma once

#include "Kv.App/Services/Modal/IModalContent.h"
#include "Kv.App/Services/Ticket/TicketDialog/TicketDialogViewModel.h"

#include <QMetaObject>
#include <QPointer>
#include <QQuickItem>

#include <map>
#include <memory>

namespace Kestrova::Themes::Rebrand::ThemeSystem::Services::UI {
class IThemeApplicatorService;
}

namespace Kestrova::Services::Ticket {
class TicketAttachment;
}

namespace Kestrova::Services::Ticket::TicketDialog {

// The ticket dialog as a modal's content: one attachment control per
// attached file, the error states of the e-mail and comments boxes, and the
// upload question once it is shown.
class TicketDialogView final : public Modal::IModalContent, public Modal::INotifyModalTheme
{
public:
    using IThemeApplicatorService = Themes::Rebrand::ThemeSystem::Services::UI::IThemeApplicatorService;

    // Throws ArgumentNullException ("viewModel", "themeApplicator").
    TicketDialogView(std::shared_ptr<TicketDialogViewModel> viewModel,
                     std::shared_ptr<IThemeApplicatorService> themeApplicator);
    ~TicketDialogView() override;

    QQuickItem* Item() const override { return _face.data(); }
    bool HasOwnCloseButton() const override { return true; }
    Modal::ElementTheme RequestedTheme() const override { return Modal::ElementTheme::Default; }
    const std::shared_ptr<TicketDialogViewModel>& ViewModel() const { return _viewModel; }
    // The attachment controls, in the list's order.
    QList<QQuickItem*> AttachmentItems() const;

private:
    void OnLoaded();
    void OnUnloaded();
    void SyncAttachments();
    void ShowValidity(const char* boxName, bool valid);

    std::shared_ptr<TicketDialogViewModel> _viewModel;
    std::shared_ptr<IThemeApplicatorService> _themeApplicator;
    QPointer<QQuickItem> _face;
    QPointer<QQuickItem> _list;
    std::map<const TicketAttachmentViewModel*, std::unique_ptr<TicketAttachment>> _attachments;
    Shared::Types::Framework::EventConnection _listChanges;
    Shared::Types::Framework::EventConnection _ticketChanges;
    Shared::Types::Framework::EventConnection _themeChanges;
    QMetaObject::Connection _windowChanged;
    bool _initialized = false;
};

} // namespace Kestrova::Services::Ticket::TicketDialog
