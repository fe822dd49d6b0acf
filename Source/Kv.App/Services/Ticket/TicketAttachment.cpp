/*
 * Binds one attachment view model to a QML item and starts its upload when that item first enters
 * a window. The constructor copies the current state name onto the face and subscribes to later
 * changes; the window signal leads to OnLoaded, which hands control to DoFileUpload.
 */
#include "Kv.App/Services/Ticket/TicketAttachment.h"

#include "Kv.App/Views/BoundFace.h"

#include "Kv.Shared.Diagnostics/Guard.h"
#include "Kv.Shared.Services.UI/Controls/RetiredItem.h"

#include <QQmlEngine>
#include <QQuickWindow>

namespace Kestrova::Services::Ticket {

TicketAttachment::TicketAttachment(std::shared_ptr<TicketDialog::TicketAttachmentViewModel> viewModel)
    : _viewModel(std::move(viewModel))
{
    Shared::Diagnostics::Guard::IsNotNull(_viewModel, "viewModel");
    _face = Views::CreateBoundFace(QUrl(QStringLiteral("qrc:/Kestrova/App/Services/Ticket/TicketAttachment.qml")),
                                   Shared::Foundation::Qml::BoundViewModel::From(_viewModel),
                                   QStringLiteral("ticket attachment"));
    if (!_face)
        return;
    QQmlEngine::setObjectOwnership(_face, QQmlEngine::CppOwnership);
    _face->setState(_viewModel->StateName());
    _changes = _viewModel->PropertyChanged.Subscribe([this](const QString& name) {
        if (name == QLatin1String("State") && _face)
            _face->setState(_viewModel->StateName());
    });
    _windowChanged = QObject::connect(_face, &QQuickItem::windowChanged, _face, [this](QQuickWindow* window) {
        if (window)
            OnLoaded();
    });
}

TicketAttachment::~TicketAttachment()
{
    // Both handlers capture this, so they are cut before anything else; a window or state change
    // arriving later would run on a destroyed object.
    QObject::disconnect(_windowChanged);
    _changes.Disconnect();
    Shared::Services::Controls::RetireItem(_face);
}

void TicketAttachment::OnLoaded()
{
    // Moving the item to another window raises the signal again; the flag keeps it to one request.
    if (_loaded)
        return;
    _loaded = true;
    _viewModel->DoFileUpload();
}

} // namespace Kestrova::Services::Ticket
