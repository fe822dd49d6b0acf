/*
 * Loads the workspace markup with the view model, the layout values and the region registry as its
 * initial properties, then looks up named items in it and attaches C++ helpers such as the status
 * views, the protractor, the dial menu and tab dragging. Changes flow from the view model's
 * PropertyChanged into Synchronise methods, which re-read the current state instead of carrying
 * values along. User activity flows the other way: a used control restarts the keep-alive timer,
 * whose two callbacks fade the overlays in and out. The pieces share the root item and the view
 * model, so construction and teardown depend on order: the root exists before anything is
 * attached, and the helpers that are torn down explicitly go before the root is deleted.
 */
#include "Kv.App/Views/Workspace/WorkspaceView.h"


#include "Kv.App/Components/ComponentTypes.h"
#include "Kv.App/Views/Parts/ContextMenus/EditAnnotations/PanelTypes.h"
#include "Kv.App/Components/DocumentZoomable.h"
#include "Kv.App/Components/PageSettings.h"
#include "Kv.App/Controls/ControlTypes.h"
#include "Kv.App/Components/SingleElement/ToggleProtractorComponent.h"
#include "Kv.App/Services/Settings/AppCanvasSettings.h"
#include "Kv.App/Components/DocumentUtilitiesBinding.h"
#include "Kv.App/Components/ZoomControls.h"
#include "Kv.App/Controls/DialInputDeviceEditPropertyMenu/DialInputDeviceEditPropertyMenu.h"
#include "Kv.App/Controls/GridEx.h"
#include "Kv.App/Views/Parts/Document/DocumentViewModel.h"
#include "Kv.App/Views/Workspace/Chrome/TabDragBridge.h"
#include "Kv.App/Views/Workspace/ProtractorToggleMaker.h"
#include "Kv.App/Views/Workspace/Chrome/TabMoveDetails.h"
#include "Kv.App/Services/ISoundService.h"
#include "Kv.App/Views/Workspace/DocumentStatusViews.h"
#include "Kv.App/Views/Workspace/WorkspaceViewInteraction.h"
#include "Kv.App/Views/Workspace/ProtractorHost.h"
#include "Kv.App/Views/Workspace/ProtractorViewModel.h"
#include "Kv.App/Views/Workspace/RadialMenuHost.h"
#include "Kv.App/Views/Workspace/WorkspaceDropTarget.h"

#include "Kv.DataModel/AppData/App/Settings/AppSettings.h"
#include "Kv.DataModel/AppData/App/Settings/AppSettingsKeys.h"
#include "Kv.DataModel/AppData/App/Testing/TestScenarioModifier.h"
#include "Kv.DataModel/AppData/UI/AppModelUI.h"
#include "Kv.DataModel/Services/Analytics/IAnalytics.h"

#include "Kv.Shared.Canvas.Model/Data/ContextDoc/ContextDoc.h"
#include "Kv.Shared.Diagnostics/ArgumentException.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"
#include "Kv.Shared.Diagnostics/Guard.h"
#include "Kv.Shared.Diagnostics/InvalidOperationException.h"
#include "Kv.Shared.Foundation/Qml/CommandBridge.h"
#include "Kv.Shared.Foundation/Qml/ViewModelBridge.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQmlProperty>
#include <QThread>
#include <QQuickItem>
#include <QQuickWindow>

namespace Kestrova::Views::Workspace {

// The single source of valid region keys: the constructor seeds the map from it, and Register and
// Unregister check against it. A new region has to be added here before an owner can register a
// component for it. The list is built on the first call and then shared by reference.
const QStringList& WorkspaceRegionRegistry::RegionNames()
{
    static const QStringList names = {
        QStringLiteral("DocumentVM"),     QStringLiteral("SystemAppIcon"),  QStringLiteral("TitleBar"),
        QStringLiteral("LeftSideBar"),    QStringLiteral("LeftSideMenu"),   QStringLiteral("ToolbarHost"),
        QStringLiteral("BannerStack"),    QStringLiteral("DashboardVM"),    QStringLiteral("DocBuilderVM"),
        QStringLiteral("OverlayVM"),      QStringLiteral("StatusAccessDenied"),
        QStringLiteral("StatusOperation"),
    };
    return names;
}

// Passing this to the base constructor lets the property map work with the derived class's own
// meta-object. Each name is seeded with an empty string, so a binding in the markup has a property
// to watch before any owner registers.
WorkspaceRegionRegistry::WorkspaceRegionRegistry(QObject* parent) : QQmlPropertyMap(this, parent)
{
    for (const QString& name : RegionNames())
        insert(name, QString());
}

void WorkspaceRegionRegistry::Register(const QString& regionName, const QUrl& component)
{
    // The name must match exactly, case included. Without this check a misspelt name would add a
    // key that no region reads, and the mistake would go unnoticed.
    if (!RegionNames().contains(regionName))
        throw Shared::Diagnostics::ArgumentException(QStringLiteral("regionName"),
                                                     QStringLiteral("No such region: %1").arg(regionName));
    // A second registration for the same region replaces the first. The URL is kept as text, so an
    // empty string can stand for "no component".
    insert(regionName, component.toString());
}

void WorkspaceRegionRegistry::Unregister(const QString& regionName)
{
    // The key stays in the map and only its value is emptied, so the markup's bindings remain
    // valid. Unlike Register, an unknown name is ignored, which lets teardown code call this
    // without checking first.
    if (RegionNames().contains(regionName))
        insert(regionName, QString());
}

KeepAliveTimer::KeepAliveTimer(std::function<void()> startedCallback, std::function<void()> completedCallback,
                               int hideDelayMs)
    : _startedCallback(std::move(startedCallback))
    , _completedCallback(std::move(completedCallback))
    , _countDownInterval(hideDelayMs)
{
    // The guards test the members because the parameters have already been moved from.
    Shared::Diagnostics::Guard::IsNotNull(_startedCallback, "startedCallback");
    Shared::Diagnostics::Guard::IsNotNull(_completedCallback, "completedCallback");
    // Single shot gives one completion per countdown; a repeating timer would run the completed
    // callback every interval.
    _timer.setSingleShot(true);
    QObject::connect(&_timer, &QTimer::timeout, [this] { Complete(); });
}

// Extends the visible period. The started callback runs only when the last countdown had
// completed; during a countdown the timer merely begins again. With a delay of 2000 ms, calls at 0
// and 1500 ms give one completion at 3500 ms and no started callback in between. A new timer
// counts as not complete, so its first Restart only starts the countdown.
void KeepAliveTimer::Restart()
{
    if (_isStayAlive)
        return;
    if (_isComplete) {
        // Cleared before the callback, so a Restart made from inside it does not run the callback
        // a second time.
        _isComplete = false;
        _startedCallback();
    }
    _timer.start(_countDownInterval);
}

// Reached when the timer fires, or called directly to end the countdown early, which is why it
// stops the timer itself. It does not check whether the countdown is already complete, so a
// repeated call runs the callback again; HideOverlayControls ignores the repeat through its own
// flag.
void KeepAliveTimer::Complete()
{
    if (_isStayAlive)
        return;
    _isComplete = true;
    _timer.stop();
    _completedCallback();
}

// While suspended, Restart and Complete both return at once, so neither callback runs. It does not
// show hidden controls by itself. Suspensions are not counted: one Resume ends them however many
// there were.
void KeepAliveTimer::Suspend()
{
    _isStayAlive = true;
    _timer.stop();
}

void KeepAliveTimer::Resume()
{
    // The flag has to be cleared first, since Restart returns early while it is set. Resuming
    // after a completed countdown therefore also runs the started callback.
    _isStayAlive = false;
    Restart();
}

const QStringList& WorkspaceView::FadeNames()
{
    static const QStringList names = {
        QStringLiteral("UndoRedoFadeIn"),          QStringLiteral("UndoRedoFadeOut"),
        QStringLiteral("PageNavigationControlsFadeIn"), QStringLiteral("PageNavigationControlsFadeOut"),
        QStringLiteral("ZoomFadeIn"),              QStringLiteral("ZoomFadeOut"),
        QStringLiteral("NavFadeIn"),               QStringLiteral("NavFadeOut"),
        QStringLiteral("PageNavigationFadeIn"),    QStringLiteral("PageNavigationFadeOut"),
    };
    return names;
}

WorkspaceView::WorkspaceView(std::shared_ptr<WorkspaceViewModel> viewModel, QQmlEngine& engine, QObject* parent)
    : QObject(parent), _viewModel(std::move(viewModel))
{
    Shared::Diagnostics::Guard::IsNotNull(_viewModel, "viewModel");
    // These registrations come before the component is created, so what the markup takes from them
    // is in place when it loads.
    Parts::ContextMenus::RegisterPanelTypes();
    Controls::RegisterControlTypes();
    Components::InstallPageOverlayImages(engine);
    _regions = new WorkspaceRegionRegistry(this);
    _bridge = new Shared::Foundation::Qml::ViewModelBridge(_viewModel, this);
    _layoutBridge = new Shared::Foundation::Qml::ViewModelBridge(_layout, this);

    // Initial properties are set before the markup's bindings are first evaluated, so they never
    // see a missing view model, layout or registry.
    QQmlComponent component(&engine, QUrl(QStringLiteral("qrc:/Kestrova/App/Views/Workspace/WorkspaceView.qml")));
    QObject* created = component.createWithInitialProperties({
        {QStringLiteral("viewModel"), QVariant::fromValue<QObject*>(_bridge.data())},
        {QStringLiteral("layout"), QVariant::fromValue<QObject*>(_layoutBridge.data())},
        {QStringLiteral("regions"), QVariant::fromValue<QObject*>(_regions.data())},
    });
    _root = qobject_cast<QQuickItem*>(created);
    // Covers both a failed load, where created is null and the delete does nothing, and a root
    // object that is not a visual item, which has to be deleted here because nobody else owns it.
    if (!_root) {
        delete created;
        throw Shared::Diagnostics::InvalidOperationException(component.errorString());
    }
    // Keeps the QML engine's garbage collector from deleting the root; the destructor deletes it
    // instead.
    QQmlEngine::setObjectOwnership(_root, QQmlEngine::CppOwnership);
    // Made before interacted() is connected, because OnFadingUIInteracted uses the timer without a
    // null check.
    _keepAlive = std::make_unique<KeepAliveTimer>([this] { ShowOverlayControls(); }, [this] { HideOverlayControls(); },
                                                  OverlayHideDelayMs);
    // These signals are declared in the markup, so there is no C++ member pointer to connect to
    // and the connections go by name.
    QObject::connect(_root, SIGNAL(interacted()), this, SLOT(OnFadingUIInteracted()));
    QObject::connect(_root, SIGNAL(chromeStatesChanging()), this, SIGNAL(chromeStatesChanging()));
    QObject::connect(_root, SIGNAL(chromeExpanderClicked()), this, SIGNAL(chromeExpanderClicked()));
    QObject::connect(_root, &QQuickItem::heightChanged, this, &WorkspaceView::UpdateMenuHeights);
    if (auto* chrome = _root->findChild<QObject*>(QStringLiteral("ChromeLayout")))
        QQmlProperty(chrome, QStringLiteral("titleBarTakesMenuRoom")).connectNotifySignal(this, SLOT(UpdateMenuHeights()));
    UpdateMenuHeights();
    // The overlays start out shown, matching _isShowingOverlay's initial value, so this only
    // begins the countdown that hides them after OverlayHideDelayMs.
    _keepAlive->Restart();

    // The callbacks below hold the view model weakly, so they do not prolong its life; once it is
    // gone they report no document or do nothing.
    const std::weak_ptr<WorkspaceViewModel> weak = _viewModel;
    _utilities = new Components::DocumentUtilitiesBinding(
        {_root->findChild<Components::ZoomControls*>(QStringLiteral("ZoomControls")),
         _root->property("annotationsToggle").value<QQuickItem*>(), _root->property("pageSettings").value<QQuickItem*>(),
         _root->property("pageBackground").value<QQuickItem*>()},
        _viewModel->Settings(), this);
    _viewModelChanged = _viewModel->PropertyChanged.Subscribe([this](const QString&) { SynchroniseDocumentControls(); });
    SynchroniseDocumentControls();

    _statusViews = std::make_unique<DocumentStatusViews>(engine, _root, _viewModel->StatusViewModels());
    // Dropped PDFs open as tabs, the last one shown.
    auto* dropTarget = new WorkspaceDropTarget(
        [weak] {
            const auto vm = weak.lock();
            return vm && vm->IsDocBuilderActive();
        },
        [weak](std::shared_ptr<Shared::Canvas::Model::Data::Storage::UserFile> file, bool select) {
            if (const auto vm = weak.lock())
                Shared::Types::Async::FireAndForget(vm->OpenFile(std::move(file), select),
                                                    QStringLiteral("Failed to drag and drop file."));
        },
        this);
    _root->setProperty("dropTarget", QVariant::fromValue<QObject*>(dropTarget));
    MakeProtractorHost();
    MakeProtractorToggle();
    _radialMenuHost = std::make_unique<RadialMenuHost>(_viewModel, _root);
    MakeDialPropertyMenu();
    ForceCanvasMeasure(QStringLiteral("Workspace loaded"));

    // Tabs dragged between this process's windows.
    Chrome::TabDragBridge::Ports tabPorts;
    tabPorts.HostAt = [weak](int index) -> Chrome::TabDragBridge::HostPtr {
        const auto vm = weak.lock();
        const auto tabs = vm ? vm->Tabs() : nullptr;
        // The index comes from the drag side and may no longer match the tabs, so one outside the
        // range gives null. With three tabs, 0 to 2 are valid and 3 gives null.
        return tabs && index >= 0 && index < tabs->Count() ? tabs->At(index) : nullptr;
    };
    tabPorts.CanAccept = [weak](const Chrome::TabMoveDetails& details) {
        const auto vm = weak.lock();
        return vm && vm->CanAcceptTabMove(details);
    };
    tabPorts.Move = [weak](std::shared_ptr<Chrome::TabMoveDetails> details) {
        if (const auto vm = weak.lock())
            Shared::Types::Async::FireAndForget(vm->MoveDocumentHost(std::move(details)),
                                                QStringLiteral("Unable to move document host"));
    };
    _tabDrag = new Chrome::TabDragBridge(std::move(tabPorts), this);
    _root->setProperty("tabDrag", QVariant::fromValue<QObject*>(_tabDrag));

    // The recording flag may change on the sound service's thread.
    _soundChanged = _viewModel->PropertyChanged.Subscribe([this](const QString& name) {
        // An empty name is treated as "everything may have changed", so it refreshes both the
        // recorder and the player.
        const bool recording = name.isEmpty() || name == u"IsRecordingSound";
        const bool playing = name.isEmpty() || name == u"SoundPlayerView";
        if (!recording && !playing)
            return;
        // On the view's own thread the update runs at once, before the notification returns; from
        // another thread it is queued. Passing the view as context drops a queued call if the view
        // is destroyed first.
        QMetaObject::invokeMethod(this, [this, recording, playing] {
            if (recording)
                SynchroniseRecordingSoundControl();
            if (playing)
                SynchroniseSoundPlayer();
        }, QThread::currentThread() == thread() ? Qt::DirectConnection : Qt::QueuedConnection);
    });
    SynchroniseRecordingSoundControl();
    SynchroniseSoundPlayer();

    // The diagnostics' switch may change on any thread.
    _diagnosticsChanged =
        AppData::Testing::TestScenarioModifier::Diagnostics().PropertyChanged.Subscribe([this](const QString& name) {
            if (name.isEmpty() || name == u"IsDebugShowTransparentRegion")
                QMetaObject::invokeMethod(this, [this] { SynchroniseDebugShowTransparentRegion(); });
        });
    SynchroniseDebugShowTransparentRegion();
}

void WorkspaceView::SynchroniseDebugShowTransparentRegion()
{
    if (_root)
        _root->setProperty("debugShowTransparentRegion",
                           AppData::Testing::TestScenarioModifier::Diagnostics().IsDebugShowTransparentRegion());
}

namespace {

// Takes the panels out of the container; they stay their owners'.
void ClearContainer(QQuickItem* container)
{
    if (!container)
        return;
    // childItems() returns a copy of the list, so taking children out during the loop does not
    // disturb it. Only the visual parent is cleared; the object ownership stays as it was.
    for (QQuickItem* child : container->childItems())
        child->setParentItem(nullptr);
}

void SetMargins(QQuickItem* container, const QMarginsF& margins, bool centred)
{
    // A centred container has no left edge to offset, so the difference of the side margins is
    // halved into a shift from the centre: left 100 and right 20 move it 40 to the right.
    // Otherwise only the left and top margins are used.
    if (centred) {
        QQmlProperty::write(container, QStringLiteral("anchors.horizontalCenterOffset"),
                            (margins.left() - margins.right()) / 2);
    } else {
        QQmlProperty::write(container, QStringLiteral("anchors.leftMargin"), margins.left());
    }
    QQmlProperty::write(container, QStringLiteral("anchors.topMargin"), margins.top());
}

Enumerations::ToolbarDockState DockState(const WorkspaceViewModel& viewModel)
{
    const auto& ui = viewModel.UIState();
    return ui ? ui->ToolbarDockState() : Enumerations::ToolbarDockState::FloatingLeft;
}

} // namespace

void WorkspaceView::SynchroniseRecordingSoundControl()
{
    auto* container = _root ? _root->findChild<QQuickItem*>(QStringLiteral("soundRecorderViewContainer")) : nullptr;
    if (!container)
        return;
    // The old panel leaves the container before its pointer is released. Everything is then
    // rebuilt from the current state, so when recording has ended the container simply stays
    // empty.
    ClearContainer(container);
    _soundRecorder.reset();
    const auto& sounds = _viewModel->SoundService();
    if (!_viewModel->IsRecordingSound() || !sounds)
        return;
    SetMargins(container, WorkspaceViewInteraction::SoundControlMargins(DockState(*_viewModel)).Recorder, false);
    _soundRecorder = sounds->CreateSoundRecorder();
    if (_soundRecorder && _soundRecorder->Item())
        _soundRecorder->Item()->setParentItem(container);
}

void WorkspaceView::SynchroniseSoundPlayer()
{
    auto* container = _root ? _root->findChild<QQuickItem*>(QStringLiteral("soundPlayerControlContainer")) : nullptr;
    if (!container)
        return;
    ClearContainer(container);
    // The player belongs to the view model and is only shared here, while the recorder above is
    // created by this view. Holding the pointer keeps the shown item alive until the next
    // synchronisation.
    _soundPlayer = _viewModel->SoundPlayerView();
    if (!_soundPlayer || !_soundPlayer->Item())
        return;
    SetMargins(container, WorkspaceViewInteraction::SoundControlMargins(DockState(*_viewModel)).Player, true);
    _soundPlayer->Item()->setParentItem(container);
    _soundPlayer->Play();
}

void WorkspaceView::SetTabMoveDetailsFactory(
    std::function<std::shared_ptr<Chrome::TabMoveDetails>(std::shared_ptr<Services::IDocumentHost>)> factory)
{
    if (_tabDrag)
        _tabDrag->SetDetailsFactory(std::move(factory));
}

void WorkspaceView::MakeProtractorHost()
{
    auto protractor = _viewModel->Protractor();
    auto* holder = _root->findChild<QQuickItem*>(QStringLiteral("ProtractorHolder"));
    if (!protractor || !holder || !_viewModel->UIThread())
        return;
    const std::weak_ptr<WorkspaceViewModel> weak = _viewModel;
    const std::weak_ptr<AppData::Settings::AppSettings> settings = _viewModel->Settings();
    ProtractorHost::Sources sources;
    sources.HasDocument = [weak] {
        const auto vm = weak.lock();
        return vm && vm->DocumentVM() != nullptr;
    };
    sources.ViewerScale = [weak] {
        const auto vm = weak.lock();
        return vm ? vm->ViewerScale() : 1.0;
    };
    sources.IsMetric = [settings] {
        const auto store = settings.lock();
        return store && store->Get(AppData::Settings::Keys::IsMetric);
    };
    // Without a protractor, a holder or a UI thread service this point is not reached and
    // _protractorHost stays null, which is why the handlers below test it. The root may have no
    // window yet, so windowChanged passes on the later one.
    _protractorHost = std::make_unique<ProtractorHost>(protractor, ProtractorHost::CircularProtractorIn(holder),
                                                       _viewModel->UIThread(), _root->window(), std::move(sources));
    _protractorWindowChanged = QObject::connect(_root, &QQuickItem::windowChanged, this, [this](QQuickWindow* window) {
        if (_protractorHost)
            _protractorHost->SetWindow(window);
    });
    _protractorViewModelChanged = _viewModel->PropertyChanged.Subscribe([this](const QString& name) {
        if (!_protractorHost)
            return;
        if (name.isEmpty() || name == u"ViewerScale")
            _protractorHost->OnViewerScaleChanged();
        if (name.isEmpty() || name == u"DocumentVM" || name == u"ActiveDocumentActivePageNumber")
            SynchroniseProtractorPage();
    });
    if (const auto store = _viewModel->Settings()) {
        // The setting may change on any thread: the host calibrates on the UI thread.
        _protractorUnitChanged = store->PropertyChanged.Subscribe([this](const QString& name) {
            if (_protractorHost && (name.isEmpty() || name == QLatin1String(AppData::Settings::Keys::IsMetric.Property)))
                _protractorHost->OnIsMetricChanged();
        });
    }
    SynchroniseProtractorPage();
}

// The page whose full-page viewport calibrates the protractor: the active
// one, the first until the document reports one.
void WorkspaceView::SynchroniseProtractorPage()
{
    const auto doc = _viewModel->DocumentVM() ? _viewModel->ActiveContextDoc() : nullptr;
    std::shared_ptr<Shared::Document::IPage> page;
    if (doc) {
        const int32_t active = _viewModel->ActiveDocumentActivePageNumber();
        try {
            // Page numbers start at 1. The clamp comes before the unsigned cast: an active page of
            // 0 or -1 becomes 1 and 5 stays 5, whereas casting -1 directly would give 4294967295.
            page = doc->GetPage(static_cast<std::uint32_t>(std::max<int32_t>(1, active)));
        } catch (...) {
            Shared::Diagnostics::Logging::Logger::Write(std::current_exception(), true,
                                                        QStringLiteral("Unable to read the protractor's page"));
        }
    }
    // Also runs with a null page, when there is no document or reading the page failed, so the
    // host does not keep watching a page of the previous document. The host must exist by now;
    // both callers see to that.
    _protractorHost->SetWatchedPage(std::move(page));
}

void WorkspaceView::SynchroniseDocumentControls()
{
    // The cast gives null when there is no document or the content is of another kind, and that
    // null is passed on so the controls let go of the earlier document.
    if (_utilities)
        _utilities->SetDocument(std::dynamic_pointer_cast<Parts::Document::DocumentViewModel>(_viewModel->DocumentVM()));
}

void WorkspaceView::ForceCanvasMeasure(const QString& reason)
{
    if (auto* canvas = _root ? _root->findChild<Controls::GridEx*>(QStringLiteral("canvas")) : nullptr)
        canvas->ForceMeasure(reason);
}

void WorkspaceView::MakeDialPropertyMenu()
{
    auto* holder = _root->findChild<QQuickItem*>(QStringLiteral("DialPropertyMenuHolder"));
    const auto protractor = _viewModel->Protractor();
    const auto dial = protractor ? protractor->DialInputDeviceService() : nullptr;
    if (!holder || !dial || !_viewModel->UIState())
        return;
    _dialPropertyMenu = new Controls::DialInputDeviceEditPropertyMenu(holder);
    _dialPropertyMenu->setObjectName(QStringLiteral("DialInputDeviceEditPropertyMenu"));
    // The lambda holds a guarded pointer, so it does nothing once the menu is deleted. It is also
    // called once directly, because the size signals report only later changes.
    const auto fit = [menu = _dialPropertyMenu, holder] {
        if (menu)
            menu->setSize(holder->size());
    };
    QObject::connect(holder, &QQuickItem::widthChanged, _dialPropertyMenu, fit);
    QObject::connect(holder, &QQuickItem::heightChanged, _dialPropertyMenu, fit);
    fit();
    _dialPropertyMenu->SetViewModel(
        std::make_shared<Controls::DialInputDeviceEditPropertyMenuViewModel>(dial, _viewModel->UIState()));
    const auto follow = [this] {
        // A document that does not implement the delegate interface gives null here, which
        // replaces the previous document's delegate.
        if (_dialPropertyMenu)
            _dialPropertyMenu->SetDelegate(
                std::dynamic_pointer_cast<Controls::IDialInputDeviceEditPropertyMenuDelegate>(_viewModel->DocumentVM()));
    };
    _dialDocumentChanged = _viewModel->PropertyChanged.Subscribe([follow](const QString& name) {
        if (name.isEmpty() || name == u"DocumentVM")
            follow();
    });
    follow();
}

void WorkspaceView::MakeProtractorToggle()
{
    // The full qualification is needed: inside this method the bare name would find the member
    // function, not the free function of the same name.
    _protractorToggle = ::Kestrova::Views::Workspace::MakeProtractorToggle(_root->property("protractorToggleHolder").value<QQuickItem*>(),
                                                        _viewModel, this);
}

WorkspaceView::~WorkspaceView()
{
    // The rules work on the keep-alive timer, so they go before it. The connections released next
    // have handlers that captured this view as a plain pointer.
    _keepAliveRules.reset();
    _diagnosticsChanged = {};
    _viewModelChanged = {};
    _protractorViewModelChanged = {};
    _soundChanged = {};
    if (_root) {
        // The sound panels are held by shared pointers and are not part of the markup, so they are
        // taken out before the root and its containers are deleted.
        ClearContainer(_root->findChild<QQuickItem*>(QStringLiteral("soundRecorderViewContainer")));
        ClearContainer(_root->findChild<QQuickItem*>(QStringLiteral("soundPlayerControlContainer")));
    }
    _protractorUnitChanged = {};
    QObject::disconnect(_protractorWindowChanged);
    _protractorHost.reset();
    _keepAlive.reset();
    _statusViews.reset();
    // The root was created without a parent and marked as owned by C++, so nothing else deletes
    // it.
    delete _root.data();
}

void WorkspaceView::OnFadingUIInteracted()
{
    _keepAlive->Restart();
    emit fadingUIInteracted();
}

void WorkspaceView::SetKeepAliveRules(std::unique_ptr<QObject> rules)
{
    _keepAliveRules = std::move(rules);
}

namespace {

void GoToState(QQuickItem* root, const char* groupName, const QStringList& names, const QString& name)
{
    // The name is checked against the C++ list, not the markup, so the two have to be kept in
    // step. The group is found by its object name, and a missing group is ignored.
    if (!root || !names.contains(name))
        return;
    if (auto* group = root->findChild<QObject*>(QString::fromLatin1(groupName)))
        group->setProperty("state", name);
}

} // namespace

void WorkspaceView::UpdateMenuHeights()
{
    if (!_root)
        return;
    const auto* chrome = _root->findChild<QObject*>(QStringLiteral("ChromeLayout"));
    // Both inputs are read afresh, so it does not matter whether the height or the title bar
    // changed. A missing chrome layout counts as a title bar that takes no menu room.
    _layout->UpdateMenuHeights(_root->height(), chrome && chrome->property("titleBarTakesMenuRoom").toBool());
}

void WorkspaceView::SetChromeState(const QString& name)
{
    GoToState(_root, "ChromeStates", ChromeStateMachine::ChromeStateNames(), name);
}

void WorkspaceView::SetSystemAppIconState(const QString& name)
{
    GoToState(_root, "SystemAppIconStates", ChromeStateMachine::AppIconStateNames(), name);
}

void WorkspaceView::SetExpanderState(const QString& name)
{
    GoToState(_root, "ChromeExpanderStates", ChromeStateMachine::ExpanderStateNames(), name);
}

void WorkspaceView::GoToChromeStates(const ChromeVisualStateNames& names, bool useTransitions)
{
    if (!_root)
        return;
    // QML has no per-call choice: the flag switches the transitions off.
    _root->setProperty("chromeTransitionsEnabled", useTransitions);
    SetSystemAppIconState(names.AppIcon);
    SetChromeState(names.Chrome);
    SetExpanderState(names.Expander);
    // Set back to true whatever was asked for, so a switch without transitions affects only this
    // one call and later single state changes animate as usual.
    _root->setProperty("chromeTransitionsEnabled", true);
}

void WorkspaceView::SetAutoDismissSpeedRatio(double ratio)
{
    // Zero, negative and NaN ratios all fail this comparison and leave the speed as it was; zero
    // could not serve as a divisor. A ratio of 2 halves the durations.
    if (_root && ratio > 0)
        _root->setProperty("autoDismissSpeedRatio", ratio);
}

namespace {

bool OverlayConditionHolds(const std::function<bool()>& condition, bool otherwise)
{
    return condition ? condition() : otherwise;
}

} // namespace

void WorkspaceView::ShowOverlayControls()
{
    // The queued call enters the method again on the view's thread, so the flag, the root and the
    // conditions are read there and at that later moment.
    if (QThread::currentThread() != thread()) {
        QMetaObject::invokeMethod(this, [this] { ShowOverlayControls(); }, Qt::QueuedConnection);
        return;
    }
    // A missing IsBlocked counts as not blocked. A blocked call leaves _isShowingOverlay false, so
    // a later call can still bring the overlays back.
    if (_isShowingOverlay || !_root || OverlayConditionHolds(_overlayConditions.IsBlocked, false))
        return;
    _isShowingOverlay = true;
    FadeOverlayControls("showOverlayControls");
}

void WorkspaceView::HideOverlayControls()
{
    if (QThread::currentThread() != thread()) {
        QMetaObject::invokeMethod(this, [this] { HideOverlayControls(); }, Qt::QueuedConnection);
        return;
    }
    // IsBlocked is not asked here: a context tip or modal view keeps the overlays from returning
    // but does not stop them from hiding.
    if (!_isShowingOverlay || !_root)
        return;
    _isShowingOverlay = false;
    FadeOverlayControls("hideOverlayControls");
}

void WorkspaceView::FadeOverlayControls(const char* method)
{
    // Functions declared in markup take QVariant arguments, and their order (zoom, history, page
    // indicator) must match the markup's. A missing condition counts as true, so that control
    // fades with the rest.
    QMetaObject::invokeMethod(
        _root, method, Q_ARG(QVariant, OverlayConditionHolds(_overlayConditions.IsZoomDisplayed, true)),
        Q_ARG(QVariant, OverlayConditionHolds(_overlayConditions.IsNavigationHistoryEnabled, true)),
        Q_ARG(QVariant, OverlayConditionHolds(_overlayConditions.IsPageIndicatorEnabled, true)));
}

} // namespace Kestrova::Views::Workspace
