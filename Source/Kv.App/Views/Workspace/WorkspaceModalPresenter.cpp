/*
 * Shows two independent kinds of dialog over the workspace: the screen state's active modal view,
 * and the current form of the legacy modal queue. A change of the active modal is followed
 * directly, by taking down the old view and handing the new one to the modal view manager, with
 * closable containers first wrapped in a frame of their own. A change in the queue is posted to
 * the UI thread, where the form gets a view or is cancelled. The constructor builds the layers and
 * the manager before it subscribes, and the destructor disconnects before it deletes them.
 */
#include "Kv.App/Views/Workspace/WorkspaceModalPresenter.h"

#include "Kv.App/Themes/Behaviours/ModalFocusRule.h"

#include "Kv.App/Services/ILegacyModalService.h"
#include "Kv.App/Services/LegacyModalService.h"
#include "Kv.App/Services/Modal/ClosableModalView.h"
#include "Kv.App/Services/Modal/ModalHost.h"
#include "Kv.App/Framework/Views/Enums.h"
#include "Kv.App/Views/Modals/ModalDialog.h"
#include "Kv.App/Views/Parts/Dialogs/PromptForms.h"
#include "Kv.App/Views/Parts/Dialogs/DocBuilder/DocBuilderForms.h"
#include "Kv.App/Views/Parts/Dialogs/MarkupFilterForm.h"
#include "Kv.App/Views/Parts/Dialogs/Signature/SignatureFormViews.h"
#include "Kv.App/Views/Workspace/LegacyFormViews.h"
#include "Kv.DataModel/AppData/UI/Display/ActiveScreenState.h"

#include "Kv.Shared.Diagnostics/Guard.h"
#include "Kv.Shared.Diagnostics/InvalidOperationException.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQmlProperty>
#include <QQuickWindow>

#include <algorithm>
#include <QQuickItem>

namespace Kestrova::Views::Workspace {

using Shared::Diagnostics::Logging::Logger;

namespace {

// Below the window's dialog layer.
constexpr int ModalLayerRank = 2;
// The ranks order the focus layers: modals at 2, forms at 1, the side menu at 0.
constexpr int FormRegionRank = 1;
constexpr int SideMenuRank = 0;

// Searches depth first through the visual children, the starting item included, and returns the
// first match. With two items of the same name, the one met first in childItems order wins.
QQuickItem* FindModalRegion(QQuickItem* under, const QString& name)
{
    if (under->objectName() == name)
        return under;
    for (auto* child : under->childItems()) {
        if (auto* found = FindModalRegion(child, name))
            return found;
    }
    return nullptr;
}

// For regions the presenter cannot work without: a missing one stops the construction with its
// name in the message, instead of failing later on a null item.
QQuickItem* RequireModalRegion(QQuickItem& root, const char* name)
{
    auto* region = FindModalRegion(&root, QString::fromLatin1(name));
    if (!region)
        throw Shared::Diagnostics::InvalidOperationException(QStringLiteral("The workspace view has no region %1.")
                                                                 .arg(QString::fromLatin1(name)));
    return region;
}

} // namespace

// A closable container as the modal view manager draws it: the frame's
// markup bound to this container alone, so a closing frame keeps its
// content while it fades out. While drawn, the window's keys run the
// frame's own context: Exit closes, ShowShortcuts lists the shortcuts.
class DrawnClosableModal final : public AppData::UI::IModalView,
                                 public Services::Modal::IModalViewItem,
                                 public Services::Modal::INotifyModalViewProperties
{
public:
    using ShortcutManager = Services::Modal::ModalViewManager::ShortcutManager;

    // The host is made first and passed as an initial property, so the frame's bindings already
    // find it when they are first evaluated. Throws InvalidOperationException when the markup
    // gives no item.
    DrawnClosableModal(std::shared_ptr<Services::Modal::ClosableModalView> container, QQmlEngine& engine,
                       std::shared_ptr<AppData::UI::ActiveScreenState> screen, std::shared_ptr<ShortcutManager> shortcuts)
        : _container(std::move(container)), _host(new Services::Modal::ModalHost(_container)),
          _shortcuts(std::move(shortcuts))
    {
        _propertiesChanged = _container->ViewPropertiesChanged.Subscribe([this] { ViewPropertiesChanged.Raise(); });
        QQmlComponent component(&engine, QUrl(QStringLiteral("qrc:/Kestrova/App/Services/Modal/ClosableModalView.qml")));
        QObject* created =
            component.createWithInitialProperties({{QStringLiteral("host"), QVariant::fromValue<QObject*>(_host)}});
        // Null both when creation failed and when the root object is no QQuickItem. In the second
        // case the object exists and must be deleted; in the first, deleting null does nothing.
        // The host has no parent yet, and a throwing constructor does not run the destructor, so
        // it is deleted by hand too.
        _frame = qobject_cast<QQuickItem*>(created);
        if (!_frame) {
            delete created;
            delete _host;
            throw Shared::Diagnostics::InvalidOperationException(component.errorString());
        }
        // Without this the QML engine could treat the frame as its own and garbage collect it
        // while it is still shown.
        QQmlEngine::setObjectOwnership(_frame, QQmlEngine::CppOwnership);
        // From here the host is deleted together with the frame. As the frame goes through
        // deleteLater, its bindings keep a valid host until then.
        _host->setParent(_frame);
        InstallShortcuts(std::move(screen));
    }
    // The frame may be closing from one of its own key handlers.
    ~DrawnClosableModal() override
    {
        RemoveShortcuts();
        if (_frame) {
            // Hidden and detached at once, so the frame leaves the scene now even though its
            // memory is only released when control returns to the event loop.
            _frame->setVisible(false);
            _frame->setParentItem(nullptr);
            _frame->deleteLater();
        }
    }

    bool HasKeyboardShortcuts() const override { return _container->HasKeyboardShortcuts(); }
    AppData::UI::ModalViewProperties ViewProperties() const override { return _container->ViewProperties(); }
    QQuickItem* Item() const override { return _frame; }

    // When the frame leaves the screen, before its fade-out: the next
    // modal's context is not taken away later.
    void RemoveShortcuts()
    {
        // The flag makes removal happen once. Frame A removes the context when it leaves the
        // screen, then frame B installs its own under the same GenericModal key; when A is
        // destroyed after its fade-out the flag is already false, so B keeps its shortcuts.
        if (std::exchange(_isContextInstalled, false))
            _shortcuts->RemoveContext(Services::Keyboard::ShortcutKeyContext::GenericModal);
    }

private:
    // Acts only while this frame is the screen's modal: a key during the
    // fade-out reaches nothing.
    void InstallShortcuts(std::shared_ptr<AppData::UI::ActiveScreenState> screen)
    {
        using Services::Keyboard::ShortcutKeyCommand;
        using Set = Shared::Services::Keyboard::ShortcutCommandActionSet<Services::Keyboard::ShortcutKeyContext,
                                                                         ShortcutKeyCommand>;
        // The shortcut manager stores the actions, so strong pointers here would keep the
        // container and the screen state alive until the context is removed.
        std::weak_ptr<AppData::UI::ActiveScreenState> weakScreen = screen;
        std::weak_ptr<Services::Modal::ClosableModalView> weakContainer = _container;
        // Turns a view model method into an action that checks its target when the key is pressed.
        // If the screen state or the container has gone, or another modal has become active,
        // nothing is called.
        const auto onFrame = [weakScreen, weakContainer](void (Services::Modal::ClosableModalViewModel::*action)()) {
            return [weakScreen, weakContainer, action] {
                const auto shown = weakScreen.lock();
                const auto container = weakContainer.lock();
                if (shown && container && shown->ActiveModalView() == container)
                    (container->ViewModel().get()->*action)();
            };
        };
        Set::CommandActions actions;
        actions.emplace(ShortcutKeyCommand::Exit, onFrame(&Services::Modal::ClosableModalViewModel::DoClose));
        actions.emplace(ShortcutKeyCommand::ShowShortcuts,
                        onFrame(&Services::Modal::ClosableModalViewModel::DoShowShortcuts));
        _shortcuts->SetCurrentContext(Set(Services::Keyboard::ShortcutKeyContext::GenericModal, std::move(actions)), false);
        _isContextInstalled = true;
    }

    std::shared_ptr<Services::Modal::ClosableModalView> _container;
    // Owned by the frame through its QObject parent, so the destructor does not delete it.
    Services::Modal::ModalHost* _host;
    std::shared_ptr<ShortcutManager> _shortcuts;
    bool _isContextInstalled = false;
    // A QPointer, as the item may be deleted from elsewhere; it then turns null and the destructor
    // skips it.
    QPointer<QQuickItem> _frame;
    Shared::Types::Framework::EventConnection _propertiesChanged;
};

// Must run on the UI thread, as it creates and changes Qt Quick items. A missing required region
// or a null service ends it with an exception.
WorkspaceModalPresenter::WorkspaceModalPresenter(QQuickItem& workspaceRoot, QQmlEngine& engine,
                                                 std::shared_ptr<AppData::UI::ActiveScreenState> screen,
                                                 std::shared_ptr<Services::ILegacyModalService> legacyModals,
                                                 std::shared_ptr<Services::Modal::ModalViewManager::ShortcutManager> keyboardShortcutManager,
                                                 QObject* parent)
    : QObject(parent), _engine(engine), _screen(std::move(screen)), _legacyModals(std::move(legacyModals))
{
    Shared::Diagnostics::Guard::IsNotNull(_screen, "screen");
    Shared::Diagnostics::Guard::IsNotNull(_legacyModals, "legacyModals");
    _modalPlaceholder = RequireModalRegion(workspaceRoot, "_ModalViewPlaceholder");
    _legacyRegion = RequireModalRegion(workspaceRoot, "_LegacyModalDialog");
    RequireModalRegion(workspaceRoot, "_ContextTipPlaceholder");
    _document = RequireModalRegion(workspaceRoot, "DocumentArea");

    Shared::Diagnostics::Guard::IsNotNull(keyboardShortcutManager, "keyboardShortcutManager");

    // The containers stack above the workspace's own content.
    _modalLayer = new QQuickItem(_modalPlaceholder);
    _modalLayer->setObjectName(QStringLiteral("ModalLayer"));
    _modalLayer->setParentItem(_modalPlaceholder);
    _modalLayer->setZ(100);
    // Anchors have no public C++ setter on QQuickItem, so they are written through the QML
    // property system; the layer then follows the placeholder's size.
    QQmlProperty(_modalLayer, QStringLiteral("anchors.fill")).write(QVariant::fromValue(_modalPlaceholder.data()));
    // Copied before the next line moves the pointer away; the frames need the same manager for
    // their key contexts.
    _shortcuts = keyboardShortcutManager;
    _manager = new Services::Modal::ModalViewManager(std::move(keyboardShortcutManager), _modalLayer, _engine, this);
    // Shown while a container is there, one fading out included.
    QObject::connect(_modalLayer, &QQuickItem::childrenChanged, this, [this] {
        // The "active" property is recomputed from the layer's children, so it stays true until
        // the last container has left, not just until the screen state drops its modal.
        _modalPlaceholder->setProperty("active", !_modalLayer->childItems().isEmpty());
    });
    // A modal asked for before the workspace was there shows now.
    _screenChanged = _screen->PropertyChanged.Subscribe([this](const QString& name) {
        if (name == u"ActiveModalView")
            FollowActiveModalView();
    });
    // Needs the layer and the manager made above. The subscription comes first, so no later change
    // is missed.
    FollowActiveModalView();
    // The modal, then the form below it, hold the focus while they are open.
    using Kestrova::Themes::Behaviours::ModalFocusRule;
    ModalFocusRule::RegisterLayer(*_modalLayer, ModalLayerRank, ModalFocusRule::LayerKind::EachChild);
    ModalFocusRule::RegisterLayer(*_legacyRegion, FormRegionRank, ModalFocusRule::LayerKind::WholeWhileVisible);
    // The side menu, opened from the side bar, takes the focus and gives it
    // back when it closes; it is no dialog.
    if (auto* sideMenu = FindModalRegion(&workspaceRoot, QStringLiteral("leftSideMenuContainer")))
        ModalFocusRule::RegisterLayer(*sideMenu, SideMenuRank, ModalFocusRule::LayerKind::WholeWhileVisible, false);

    using Framework::Views::ViewType;
    // Maps a form's kind to the function that makes its view. A kind may be entered once only:
    // emplace leaves an existing entry alone, so a second one for the same kind would be ignored.
    std::map<int, Modals::ModalDialog::ViewFactory> views;
    // 0: forms that name no kind of their own yet.
    for (const int kind : {0, static_cast<int>(ViewType::TextEntryModal), static_cast<int>(ViewType::BookmarkModal),
                           static_cast<int>(ViewType::SaveAdvancedModal), static_cast<int>(ViewType::PrintAdvancedModal)})
        views.emplace(kind, &CreateLegacyFormView);
    for (const int kind : {static_cast<int>(ViewType::PasswordPromptModal), static_cast<int>(ViewType::MergePromptModal)})
        views.emplace(kind, &Parts::Dialogs::CreatePromptFormView);
    for (const int kind : {static_cast<int>(ViewType::DocBuilderFilterModal), static_cast<int>(ViewType::DocBuilderProgressModal)})
        views.emplace(kind, &Parts::Dialogs::DocBuilder::CreateDocBuilderFormView);
    views.emplace(static_cast<int>(ViewType::MarkupHistoryModal), &Parts::Dialogs::CreateMarkupFilterFormView);
    for (const int kind : {static_cast<int>(ViewType::SignatureModal), static_cast<int>(ViewType::SignatureSelectionModal)})
        views.emplace(kind, &Parts::Dialogs::CreateSignatureFormView);
    _dialog = new Modals::ModalDialog(_legacyRegion, _engine, std::move(views), this);

    // The queue may move on from any thread; its form is shown on the UI
    // thread, after the change has left the queue's lock.
    _currentChanged = _legacyModals->Current().Changed.Subscribe([this](auto*, const auto&) {
        // The posted call reads the queue's current form when it runs, not the value that raised
        // the change. Two quick changes may therefore both find the latest form, and the second
        // finds nothing left to do. With this object as the context, Qt drops calls still pending
        // when the presenter is destroyed.
        QMetaObject::invokeMethod(this, [this] { ShowCurrentForm(); }, Qt::QueuedConnection);
    });
    // Picks up a form that was already waiting before the subscription.
    ShowCurrentForm();
}

WorkspaceModalPresenter::~WorkspaceModalPresenter()
{
    // Disconnected first: cancelling forms below changes the queue, and that must not call back
    // into a presenter being torn down.
    _currentChanged.Disconnect();
    _screenChanged.Disconnect();
    // Views go before the manager, and the manager before the layer it was given to draw in.
    // Relying on QObject parents instead would delete them later and in another order.
    delete _formView.data();
    delete _manager;
    delete _modalLayer.data();
    // Nobody can answer a form of a window that is gone.
    if (auto queue = std::dynamic_pointer_cast<Services::LegacyModalService>(_legacyModals))
        queue->CancelAll();
    else if (_shownForm)
        _shownForm->Cancel();
}

// Compares the active view with the one last shown and works in two steps, take down and then
// show. Going from A to B runs both, from A to none only the first, from none to A only the
// second, and A again does neither. If the shown view has expired, its weak pointer gives null,
// which counts as a change.
void WorkspaceModalPresenter::FollowActiveModalView()
{
    const auto& active = _screen->ActiveModalView();
    if (_isModalShown && (!active || active != _shownModal.lock())) {
        _isModalShown = false;
        _shownModal.reset();
        // Done before a new frame can install its context: both use the same key, so a later
        // removal would take the new frame's shortcuts.
        if (auto drawn = std::exchange(_drawnFrame, {}).lock())
            drawn->RemoveShortcuts();
        _manager->ShowModalView(nullptr);
    }
    if (active && !_isModalShown) {
        // Recorded before the manager is called, so a change raised while the view is being shown
        // is compared with this modal and not with the previous state.
        _isModalShown = true;
        _shownModal = active;
        // Views that are not closable containers go to the manager as they are; only containers
        // are replaced by a frame.
        std::shared_ptr<AppData::UI::IModalView> drawn = active;
        if (auto container = std::dynamic_pointer_cast<Services::Modal::ClosableModalView>(active)) {
            auto frame = std::make_shared<DrawnClosableModal>(std::move(container), _engine, _screen, _shortcuts);
            // Kept weakly, only to reach the frame when it leaves the screen. If it has been
            // destroyed by then, its destructor has already removed the shortcuts.
            _drawnFrame = frame;
            drawn = std::move(frame);
        }
        _manager->ShowModalView(drawn);
        // Asked of the view actually drawn, so for a container this is the frame's item. A view
        // that offers no item does not get the focus here.
        if (auto* item = dynamic_cast<Services::Modal::IModalViewItem*>(drawn.get()); item && item->Item())
            item->Item()->forceActiveFocus();
    }
    _modalPlaceholder->setProperty("active", !_modalLayer->childItems().isEmpty());
}

// Brings the dialog in line with the queue's current form and may be called at any time on the UI
// thread. An unchanged form skips the view work, but the region and the document are updated all
// the same.
void WorkspaceModalPresenter::ShowCurrentForm()
{
    auto form = _legacyModals->Current().Value();
    if (form != _shownForm) {
        _shownForm = form;
        try {
            // A null form is passed on too, which is how the dialog is emptied. If this throws for
            // a form and leaves no view, the branch below cancels that form so the queue is not
            // stuck behind it.
            _dialog->SetDataContext(form);
        } catch (...) {
            Logger::Write(std::current_exception(), true, QStringLiteral("Unable to show a form"));
        }
        if (form && !_dialog->View()) {
            // The caller is told, and the next form in line gets its turn.
            Logger::AsWarning(QStringLiteral("A form without a view was cancelled")).Write();
            // Cleared before Cancel, as that moves the queue on and posts another call here. That
            // call then compares the next form with null: a form is shown, and an empty queue
            // changes nothing.
            _shownForm = nullptr;
            _dialog->SetDataContext(nullptr);
            form->Cancel();
        } else if (auto* view = _dialog->View(); view && view != _formView) {
            // Only a view that was not there before is centred; one kept by the dialog already has
            // its anchor.
            QQmlProperty(view, QStringLiteral("anchors.centerIn")).write(QVariant::fromValue(_legacyRegion.data()));
        }
        _formView = _dialog->View();
    }
    // Decided by the view and not by the form, so a form that could not be shown leaves neither an
    // empty region on screen nor a disabled document.
    _legacyRegion->setProperty("active", _formView != nullptr);
    if (_document)
        _document->setEnabled(_formView == nullptr);
}

} // namespace Kestrova::Views::Workspace
