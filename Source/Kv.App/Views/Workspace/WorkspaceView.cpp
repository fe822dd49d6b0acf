#include "Kv.App/Views/Workspace/WorkspaceView.h"

#include "Kv.Shared.Diagnostics/ArgumentException.h"
#include "Kv.Shared.Diagnostics/Guard.h"
#include "Kv.Shared.Diagnostics/InvalidOperationException.h"
#include "Kv.Shared.Foundation/Qml/ViewModelBridge.h"

#include <QMetaObject>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>

namespace Kestrova::Views::Workspace {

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

WorkspaceRegionRegistry::WorkspaceRegionRegistry(QObject* parent) : QQmlPropertyMap(this, parent)
{
    for (const QString& name : RegionNames())
        insert(name, QString());
}

void WorkspaceRegionRegistry::Register(const QString& regionName, const QUrl& component)
{
    if (!RegionNames().contains(regionName))
        throw Shared::Diagnostics::ArgumentException(QStringLiteral("regionName"),
                                                     QStringLiteral("No such region: %1").arg(regionName));
    insert(regionName, component.toString());
}

void WorkspaceRegionRegistry::Unregister(const QString& regionName)
{
    if (RegionNames().contains(regionName))
        insert(regionName, QString());
}

KeepAliveTimer::KeepAliveTimer(std::function<void()> startedCallback, std::function<void()> completedCallback,
                               int hideDelayMs)
    : _startedCallback(std::move(startedCallback))
    , _completedCallback(std::move(completedCallback))
    , _countDownInterval(hideDelayMs)
{
    Shared::Diagnostics::Guard::IsNotNull(_startedCallback, "startedCallback");
    Shared::Diagnostics::Guard::IsNotNull(_completedCallback, "completedCallback");
    _timer.setSingleShot(true);
    QObject::connect(&_timer, &QTimer::timeout, [this] { Complete(); });
}

void KeepAliveTimer::Restart()
{
    if (_isStayAlive)
        return;
    if (_isComplete) {
        _isComplete = false;
        _startedCallback();
    }
    _timer.start(_countDownInterval);
}

void KeepAliveTimer::Complete()
{
    if (_isStayAlive)
        return;
    _isComplete = true;
    _timer.stop();
    _completedCallback();
}

void KeepAliveTimer::Suspend()
{
    _isStayAlive = true;
    _timer.stop();
}

void KeepAliveTimer::Resume()
{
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
    _regions = new WorkspaceRegionRegistry(this);
    _bridge = new Shared::Foundation::Qml::ViewModelBridge(_viewModel, this);
    _layoutBridge = new Shared::Foundation::Qml::ViewModelBridge(_layout, this);

    QQmlComponent component(&engine, QUrl(QStringLiteral("qrc:/Kestrova/App/Views/Workspace/WorkspaceView.qml")));
    QObject* created = component.createWithInitialProperties({
        {QStringLiteral("viewModel"), QVariant::fromValue<QObject*>(_bridge.data())},
        {QStringLiteral("layout"), QVariant::fromValue<QObject*>(_layoutBridge.data())},
        {QStringLiteral("regions"), QVariant::fromValue<QObject*>(_regions.data())},
    });
    _root = qobject_cast<QQuickItem*>(created);
    if (!_root) {
        delete created;
        throw Shared::Diagnostics::InvalidOperationException(component.errorString());
    }
    QQmlEngine::setObjectOwnership(_root, QQmlEngine::CppOwnership);
    _keepAlive = std::make_unique<KeepAliveTimer>([this] { ShowOverlayControls(); }, [this] { HideOverlayControls(); },
                                                  OverlayHideDelayMs);
    QObject::connect(_root, SIGNAL(interacted()), this, SLOT(OnFadingUIInteracted()));
    _keepAlive->Restart();
}

WorkspaceView::~WorkspaceView()
{
    _keepAlive.reset();
    delete _root.data();
}

void WorkspaceView::OnFadingUIInteracted()
{
    _keepAlive->Restart();
}

void WorkspaceView::SetChromeState(const QString& name)
{
    if (auto* group = _root->findChild<QObject*>(QStringLiteral("ChromeStates")))
        group->setProperty("state", name);
}

void WorkspaceView::SetSystemAppIconState(const QString& name)
{
    if (auto* group = _root->findChild<QObject*>(QStringLiteral("SystemAppIconStates")))
        group->setProperty("state", name);
}

void WorkspaceView::ShowOverlayControls()
{
    if (_isShowingOverlay || !_root)
        return;
    _isShowingOverlay = true;
    QMetaObject::invokeMethod(_root, "showOverlayControls");
}

void WorkspaceView::HideOverlayControls()
{
    if (!_isShowingOverlay || !_root)
        return;
    _isShowingOverlay = false;
    QMetaObject::invokeMethod(_root, "hideOverlayControls");
}

} // namespace Kestrova::Views::Workspace
