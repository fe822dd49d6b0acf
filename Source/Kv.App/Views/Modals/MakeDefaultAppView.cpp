/*
 * Hosts the make-default offer's QML face and runs its frame loop while the face sits in a window.
 * The constructor gathers the frames, registers the face for dark theming and listens for window
 * changes. Entering a window builds and plays a repeater that reports its frame number to the view
 * model; leaving one stops it.
 */
#include "Kv.App/Views/Modals/MakeDefaultAppView.h"

#include "Kv.App/Themes/Rebrand/ThemeSystem/Services/UI/IThemeApplicatorService.h"
#include "Kv.App/Views/BoundFace.h"

#include "Kv.Shared.Diagnostics/Guard.h"
#include "Kv.Shared.Services.UI/Controls/RetiredItem.h"

#include <QQmlEngine>
#include <QQuickWindow>

namespace Kestrova::Views::Modals {

using Themes::Rebrand::ThemeSystem::Services::UI::ThemeSystemElementThemePalette;

namespace {

void FocusMakeDefaultYes(QQuickItem* face)
{
    if (auto* yes = face ? face->findChild<QQuickItem*>(QStringLiteral("_YesButton")) : nullptr) {
        yes->setProperty("focusPolicy", Qt::StrongFocus);
        yes->forceActiveFocus(Qt::OtherFocusReason);
    }
}

} // namespace

MakeDefaultAppView::MakeDefaultAppView(std::shared_ptr<IThemeApplicatorService> themeApplicator,
                                       std::shared_ptr<MakeDefaultAppViewModel> viewModel)
    : _themeApplicator(std::move(themeApplicator)), _viewModel(std::move(viewModel))
{
    Shared::Diagnostics::Guard::IsNotNull(_themeApplicator, "themeApplicator");
    Shared::Diagnostics::Guard::IsNotNull(_viewModel, "viewModel");
    _item = CreateBoundFace(QUrl(QStringLiteral("qrc:/Kestrova/App/Views/Modals/MakeDefaultAppView.qml")),
                            Shared::Foundation::Qml::BoundViewModel::From(_viewModel),
                            QStringLiteral("make-default offer"));
    // Without a face there is nothing to theme or animate, so the view stays without frames and
    // subscriptions.
    if (!_item)
        return;
    // Keeps the QML engine's garbage collector from deleting the item, which the destructor
    // retires.
    QQmlEngine::setObjectOwnership(_item, QQmlEngine::CppOwnership);
    for (const char* name : {"Frame1", "Frame2", "Frame3"})
        _frames.push_back(std::make_shared<QmlStoryboard>(_item->findChild<QObject*>(QString::fromLatin1(name))));
    _themeApplicator->Register(_item, ThemeSystemElementThemePalette::Dark);
    _themeChangeCompleted = _themeApplicator->ThemeChangeCompleted.Subscribe([this](auto*, auto) { NotifyThemeChanged.Raise(); });
    _windowChanged = QObject::connect(_item, &QQuickItem::windowChanged, _item, [this](QQuickWindow* window) {
        if (window)
            OnLoaded();
        else
            OnUnloaded();
    });
}

MakeDefaultAppView::~MakeDefaultAppView()
{
    // Cut first: the handler captures this but is bound to the item's lifetime, so an item leaving
    // its window during or after teardown would call into a dying view.
    QObject::disconnect(_windowChanged);
    _themeChangeCompleted.Disconnect();
    _frameChanged.Disconnect();
    _storyboardRepeater.reset();
    _frames.clear();
    Shared::Services::Controls::RetireItem(_item);
}

void MakeDefaultAppView::OnLoaded()
{
    // Each entry into a window gets a new repeater over the same frames.
    _storyboardRepeater = std::make_unique<StoryBoardRepeater>(_frames);
    _frameChanged = _storyboardRepeater->OnFrameChanged.Subscribe(
        [this](int frame) { _viewModel->SetFrameNumber(QString::number(frame)); });
    _storyboardRepeater->Play();
    FocusMakeDefaultYes(_item);
}

void MakeDefaultAppView::OnUnloaded()
{
    if (_storyboardRepeater)
        _storyboardRepeater->Stop();
}

} // namespace Kestrova::Views::Modals
