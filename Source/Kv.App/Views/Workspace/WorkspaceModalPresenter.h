#pragma once

#include "Kv.Shared.Types/Framework/Event.h"

#include <QObject>
#include <QPointer>

#include <memory>

class QQmlEngine;
class QQuickItem;

namespace Kestrova::AppData::UI {
class ActiveScreenState;
}
namespace Kestrova::Services {
class IDialogOperation;
class ILegacyModalService;
} // namespace Kestrova::Services
namespace Kestrova::Services::Modal {
class ModalHost;
}

namespace Kestrova::Views::Modals {
class ModalDialog;
}

namespace Kestrova::Views::Workspace {

// Shows a window's modals in its workspace view: the closable modal
// container of the screen state in "_ModalViewPlaceholder", and the legacy
// form at the front of the window's queue in "_LegacyModalDialog", with the
// document disabled below it. A form that cannot be shown is cancelled, so
// its caller sees a cancellation and the queue moves on; when the presenter
// goes with its window, every form still in line is cancelled.
class WorkspaceModalPresenter final : public QObject
{
    Q_OBJECT

public:
    // Throws ArgumentNullException ("screen", "legacyModals") and
    // InvalidOperationException when the view lacks one of its regions.
    WorkspaceModalPresenter(QQuickItem& workspaceRoot, QQmlEngine& engine,
                            std::shared_ptr<AppData::UI::ActiveScreenState> screen,
                            std::shared_ptr<Services::ILegacyModalService> legacyModals, QObject* parent = nullptr);
    ~WorkspaceModalPresenter() override;

    // The window's modal layer (a Loader, active while a modal shows).
    QQuickItem* ModalLayer() const { return _modalLayer; }
    // The view of the legacy form on screen; null when none is.
    QQuickItem* LegacyFormView() const { return _formView; }
    Services::Modal::ModalHost& Host() const { return *_host; }

private:
    void ShowCurrentForm();

    QQmlEngine& _engine;
    std::shared_ptr<AppData::UI::ActiveScreenState> _screen;
    std::shared_ptr<Services::ILegacyModalService> _legacyModals;
    QPointer<QQuickItem> _modalPlaceholder;
    QPointer<QQuickItem> _legacyRegion;
    QPointer<QQuickItem> _document;
    Services::Modal::ModalHost* _host = nullptr;
    QPointer<QQuickItem> _modalLayer;
    QPointer<QQuickItem> _formView;
    Modals::ModalDialog* _dialog = nullptr;
    std::shared_ptr<Services::IDialogOperation> _shownForm;
    Shared::Types::Framework::EventConnection _currentChanged;
};

} // namespace Kestrova::Views::Workspace
