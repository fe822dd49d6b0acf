#pragma once

#include "Kv.App/Services/Modal/ModalViewManager.h"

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

namespace Kestrova::Views::Modals {
class ModalDialog;
}

namespace Kestrova::Views::Workspace {

class DrawnClosableModal;

// Shows a window's modals in its workspace view: the screen state's modal
// through the window's modal view manager in "_ModalViewPlaceholder" (the
// closable container drawn in its frame), and the legacy
// form at the front of the window's queue in "_LegacyModalDialog", with the
// document disabled below it. A form that cannot be shown is cancelled, so
// its caller sees a cancellation and the queue moves on; when the presenter
// goes with its window, every form still in line is cancelled.
class WorkspaceModalPresenter final : public QObject
{
    Q_OBJECT

public:
    // Throws ArgumentNullException ("screen", "legacyModals",
    // "keyboardShortcutManager") and InvalidOperationException when the view
    // lacks one of its regions.
    WorkspaceModalPresenter(QQuickItem& workspaceRoot, QQmlEngine& engine,
                            std::shared_ptr<AppData::UI::ActiveScreenState> screen,
                            std::shared_ptr<Services::ILegacyModalService> legacyModals,
                            std::shared_ptr<Services::Modal::ModalViewManager::ShortcutManager> keyboardShortcutManager,
                            QObject* parent = nullptr);
    ~WorkspaceModalPresenter() override;

    // The window's modal layer: the item the modal containers stack in.
    QQuickItem* ModalLayer() const { return _modalLayer; }
    Services::Modal::ModalViewManager& Modals() const { return *_manager; }
    // The view of the legacy form on screen; null when none is.
    QQuickItem* LegacyFormView() const { return _formView; }

private:
    void ShowCurrentForm();
    void FollowActiveModalView();

    QQmlEngine& _engine;
    std::shared_ptr<AppData::UI::ActiveScreenState> _screen;
    std::shared_ptr<Services::ILegacyModalService> _legacyModals;
    QPointer<QQuickItem> _modalPlaceholder;
    QPointer<QQuickItem> _legacyRegion;
    QPointer<QQuickItem> _document;
    QPointer<QQuickItem> _modalLayer;
    Services::Modal::ModalViewManager* _manager = nullptr;
    std::shared_ptr<Services::Modal::ModalViewManager::ShortcutManager> _shortcuts;
    // The closable frame drawn for the screen's modal, while it is.
    std::weak_ptr<DrawnClosableModal> _drawnFrame;
    // The screen's modal now given to the manager.
    std::weak_ptr<AppData::UI::IModalView> _shownModal;
    bool _isModalShown = false;
    Shared::Types::Framework::EventConnection _screenChanged;
    QPointer<QQuickItem> _formView;
    Modals::ModalDialog* _dialog = nullptr;
    std::shared_ptr<Services::IDialogOperation> _shownForm;
    Shared::Types::Framework::EventConnection _currentChanged;
};

} // namespace Kestrova::Views::Workspace
