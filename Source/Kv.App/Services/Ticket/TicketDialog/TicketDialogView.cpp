/*
 * Presents the ticket view model as modal content and keeps one TicketAttachment for each attached
 * view model. The constructor builds the face, then subscribes to the list, the ticket and the
 * window; SyncAttachments matches the controls to the list after each change. The first entry into
 * a window runs Initialize, and each entry renews the theme subscription that leaving drops. The
 * destructor cuts the subscriptions before it deactivates the view model, so no handler runs on a
 * view being torn down.
 */
#include "Kv.App/Services/Ticket/TicketDialog/TicketDialogView.h"

#include "Kv.App/Services/Ticket/TicketAttachment.h"
#include "Kv.App/Services/Ticket/TicketDialog/LearnMoreAboutPrivacy.h"
#include "Kv.App/Themes/Rebrand/ThemeSystem/Services/UI/IThemeApplicatorService.h"
#include "Kv.App/Views/BoundFace.h"

#include "Kv.Shared.Diagnostics/Guard.h"
#include "Kv.Shared.Types/Async/FireAndForget.h"
#include "Kv.Shared.Services.UI/Controls/RetiredItem.h"

#include <QQmlEngine>
#include <QQuickWindow>

#include <set>

namespace Kestrova::Services::Ticket::TicketDialog {

using Themes::Rebrand::ThemeSystem::Services::UI::ThemeSystemElementThemePalette;

TicketDialogView::TicketDialogView(std::shared_ptr<TicketDialogViewModel> viewModel,
                                   std::shared_ptr<IThemeApplicatorService> themeApplicator)
    : _viewModel(std::move(viewModel)), _themeApplicator(std::move(themeApplicator))
{
    Shared::Diagnostics::Guard::IsNotNull(_viewModel, "viewModel");
    Shared::Diagnostics::Guard::IsNotNull(_themeApplicator, "themeApplicator");
    _face = Views::CreateBoundFace(QUrl(QStringLiteral("qrc:/Kestrova/App/Services/Ticket/TicketDialog/TicketDialogView.qml")),
                                   Shared::Foundation::Qml::BoundViewModel::From(_viewModel),
                                   QStringLiteral("ticket dialog"));
    // Without a face no subscription is made and Item() gives null; the destructor still
    // deactivates the view model.
    if (!_face)
        return;
    QQmlEngine::setObjectOwnership(_face, QQmlEngine::CppOwnership);
    _list = _face->findChild<QQuickItem*>(QStringLiteral("AttachmentList"));
    _themeApplicator->Register(_face, ThemeSystemElementThemePalette::Light);
    // The callback is handed to the view model, which can outlive this view, so it captures a
    // guarded pointer to the face and not this.
    QPointer<QQuickItem> owner = _face;
    _viewModel->SetPrivacyContent([owner] { return LearnMoreAboutPrivacy::Create(owner.data()); });
    _listChanges = _viewModel->AttachmentElement().CollectionChanged.Subscribe([this](const auto&) { SyncAttachments(); });
    _ticketChanges = _viewModel->Ticket()->PropertyChanged.Subscribe([this](const QString& name) {
        if (name == QLatin1String("IsEmailValid"))
            ShowValidity("EmailBox", _viewModel->Ticket()->IsEmailValid());
        else if (name == QLatin1String("IsCommentValid"))
            ShowValidity("CommentsBox", _viewModel->Ticket()->IsCommentValid());
    });
    _windowChanged = QObject::connect(_face, &QQuickItem::windowChanged, _face, [this](QQuickWindow* window) {
        if (window)
            OnLoaded();
        else
            OnUnloaded();
    });
    // Files attached before the subscription raised no event here, so they are picked up now.
    SyncAttachments();
}

TicketDialogView::~TicketDialogView()
{
    QObject::disconnect(_windowChanged);
    _listChanges.Disconnect();
    _ticketChanges.Disconnect();
    _themeChanges.Disconnect();
    // Destroys the controls, and each retires its own item, before the face that holds those items
    // is retired.
    _attachments.clear();
    // The dialog has gone: its uploads stop and its copies go.
    _viewModel->Deactivate();
    Shared::Services::Controls::RetireItem(_face);
}

void TicketDialogView::OnLoaded()
{
    // Stands before the _initialized test because OnUnloaded drops this connection, so each return
    // to a window has to make it anew.
    _themeChanges = _themeApplicator->ThemeChangeCompleted.Subscribe([this](auto*, auto) { NotifyThemeChanged.Raise(); });
    if (_initialized)
        return;
    // Set before Initialize starts, so a window change while that task is pending cannot launch it
    // twice.
    _initialized = true;
    Shared::Types::Async::FireAndForget(_viewModel->Initialize(), QStringLiteral("The ticket's upload question failed"));
}

void TicketDialogView::OnUnloaded()
{
    _themeChanges.Disconnect();
}

void TicketDialogView::ShowValidity(const char* boxName, bool valid)
{
    // The box is looked up by its object name on each call; a missing face or box is passed over.
    if (auto* box = _face ? _face->findChild<QQuickItem*>(QString::fromLatin1(boxName)) : nullptr)
        box->setState(valid ? QStringLiteral("Normal") : QStringLiteral("Error"));
}

void TicketDialogView::SyncAttachments()
{
    const auto& list = _viewModel->AttachmentElement();
    std::set<const TicketAttachmentViewModel*> present;
    for (int i = 0; i < list.Count(); ++i)
        present.insert(list[i].get());
    // Stale controls go first. Each control shares ownership of its view model, so an address used
    // as a key cannot pass to a new view model while its entry remains.
    std::erase_if(_attachments, [&](const auto& entry) { return !present.contains(entry.first); });
    for (int i = 0; i < list.Count(); ++i) {
        // Indexing makes an empty slot for a new view model; a control that already exists is kept
        // and not rebuilt.
        auto& slot = _attachments[list[i].get()];
        if (!slot)
            slot = std::make_unique<TicketAttachment>(list[i]);
        if (auto* item = slot->Item(); item && _list) {
            // If the list is already in a window, this raises the item's windowChanged, so the
            // upload can start from inside this loop.
            item->setParentItem(_list);
            item->setWidth(_list->width());
        }
    }
    // Keep the column in the list's order.
    QQuickItem* previous = nullptr;
    for (int i = 0; i < list.Count(); ++i) {
        auto* item = _attachments[list[i].get()]->Item();
        if (!item)
            continue;
        // For a list A, B, C this puts B after A, then C after B. stackAfter works among siblings,
        // so it has to follow the reparenting above.
        if (previous)
            item->stackAfter(previous);
        previous = item;
    }
}

QList<QQuickItem*> TicketDialogView::AttachmentItems() const
{
    QList<QQuickItem*> items;
    const auto& list = _viewModel->AttachmentElement();
    for (int i = 0; i < list.Count(); ++i) {
        // find is used because indexing would add slots, which a const method cannot do. Entries
        // without a control or an item are left out, so the result can be shorter than the list.
        const auto found = _attachments.find(list[i].get());
        if (found != _attachments.end() && found->second->Item())
            items.append(found->second->Item());
    }
    return items;
}

} // namespace Kestrova::Services::Ticket::TicketDialog
