/*
 * Connects the test page's switches to the state they control. The page's own switches are stored
 * in fields, and a subscription to its own PropertyChanged carries each new value to the
 * process-wide test flags or the application model. The canvas switches have no copy here: they
 * read and write the shared scenarios object, whose notifications are raised again as this page's.
 * The drop-down works with positions in the list of offered channels.
 */
#include "Kv.App/Views/Diagnostics/TestScenarioModifierViewModel.h"

#include "Kv.App/Services/AppLaunch/ApplicationEventHandlerManager.h"
#include "Kv.App/Services/Contracts/IPackageService.h"

#include "Kv.DataModel/AppData/App/AppModelApp.h"

#include "Kv.Shared.Diagnostics/Guard.h"
#include "Kv.Shared.Services/Threading/IThreadDispatcher.h"

#include <QMetaEnum>

namespace Kestrova::Views::Diagnostics {

using AppData::Testing::TestScenarioModifier;

TestScenarioModifierViewModel::TestScenarioModifierViewModel(
    std::shared_ptr<Services::IPackageService> packageService, std::shared_ptr<AppData::IAppModelApp> appModelApp,
    std::shared_ptr<AppData::Testing::CanvasTestingScenarios> canvasTestingScenarios,
    std::shared_ptr<Shared::Services::Threading::IThreadDispatcher> threadDispatcher)
    : _packageService(std::move(packageService)), _appModelApp(std::move(appModelApp)),
      _canvasTestingScenarios(std::move(canvasTestingScenarios)), _threadDispatcher(std::move(threadDispatcher)),
      _availableChannels{DistributionChannelType::Store, DistributionChannelType::Web,
                         DistributionChannelType::Enterprise},
      _forceLayoutException([this] { DoForceLayoutException(); })
{
    Shared::Diagnostics::Guard::IsNotNull(_packageService, "packageService");
    Shared::Diagnostics::Guard::IsNotNull(_appModelApp, "appModelApp");
    Shared::Diagnostics::Guard::IsNotNull(_canvasTestingScenarios, "canvasTestingScenarios");
    Shared::Diagnostics::Guard::IsNotNull(_threadDispatcher, "threadDispatcher");
    // Without the store the list is Web, Enterprise, so index 0 means Web. A selected Store
    // channel then has no place in it and shows as -1.
    if (!_appModelApp->IsWindowsStoreAvailable())
        _availableChannels.removeAll(DistributionChannelType::Store);
    // Subscribed before the values are loaded below, so the loading setters pass through the
    // handler as well. It writes back the value just read, which leaves the source as it was.
    _ownChanges = PropertyChanged.Subscribe([this](const QString& name) { OnOwnPropertyChanged(name); });
    // The view binds the shared switches through this page.
    _scenarioChanges = _canvasTestingScenarios->PropertyChanged.Subscribe(
        [this](const QString& name) { RaisePropertyChanged(name); });
    // These start the page from the current state of the process instead of the field defaults.
    SetIsForceUploadFail(TestScenarioModifier::IsActionForceUploadFail());
    SetIsDebugChromelessWindowDragRegion(TestScenarioModifier::Diagnostics().IsDebugShowTransparentRegion());
    SetSelectedDistributionChannel(_appModelApp->DistributionChannel());
}

void TestScenarioModifierViewModel::SetSelectedDistributionChannel(DistributionChannelType value)
{
    // Like the two setters below, this changes just the field and announces it;
    // OnOwnPropertyChanged() passes the value on to the application.
    SetValue(_selectedChannel, value, "SelectedDistributionChannel");
}

void TestScenarioModifierViewModel::SetIsDebugChromelessWindowDragRegion(bool value)
{
    SetValue(_isDebugChromelessWindowDragRegion, value, "IsDebugChromelessWindowDragRegion");
}

void TestScenarioModifierViewModel::SetIsForceUploadFail(bool value)
{
    SetValue(_isForceUploadFail, value, "IsForceUploadFail");
}

QStringList TestScenarioModifierViewModel::ChannelNames() const
{
    const QMetaEnum names = QMetaEnum::fromType<DistributionChannelType>();
    QStringList result;
    // The names keep the order of _availableChannels, because SelectedChannelIndex() and its
    // setter count positions in that same list. A value without an enum key would add an empty
    // name rather than shift the ones after it.
    for (const auto channel : _availableChannels)
        result << QString::fromLatin1(names.valueToKey(static_cast<int>(channel)));
    return result;
}

int TestScenarioModifierViewModel::SelectedChannelIndex() const
{
    return static_cast<int>(_availableChannels.indexOf(_selectedChannel));
}

void TestScenarioModifierViewModel::SetSelectedChannelIndex(int index)
{
    // An index outside the list, such as the -1 of a drop-down without a selection, leaves the
    // channel unchanged.
    if (index >= 0 && index < _availableChannels.size())
        SetSelectedDistributionChannel(_availableChannels[index]);
}

bool TestScenarioModifierViewModel::ShowDocumentViewerPageSegmentBorders() const
{
    return _canvasTestingScenarios->ShowDocumentViewerPageSegmentBorders();
}

void TestScenarioModifierViewModel::SetShowDocumentViewerPageSegmentBorders(bool value)
{
    // No notification is raised here: it comes from the scenarios object through _scenarioChanges,
    // so a change made elsewhere reaches the view the same way.
    _canvasTestingScenarios->SetShowDocumentViewerPageSegmentBorders(value);
}

bool TestScenarioModifierViewModel::ForceDocumentChangeFail() const
{
    return _canvasTestingScenarios->ForceDocumentChangeFail();
}

void TestScenarioModifierViewModel::SetForceDocumentChangeFail(bool value)
{
    _canvasTestingScenarios->SetForceDocumentChangeFail(value);
}

void TestScenarioModifierViewModel::OnOwnPropertyChanged(const QString& name)
{
    // This handler also sees the names forwarded from the scenarios object and the
    // "SelectedChannelIndex" raised below. They match no branch, so that raise does not loop. A
    // renamed property must be renamed here too, or its switch would stop having an effect.
    if (name == QLatin1String("IsForceUploadFail")) {
        TestScenarioModifier::SetIsActionForceUploadFail(_isForceUploadFail);
    } else if (name == QLatin1String("IsDebugChromelessWindowDragRegion")) {
        TestScenarioModifier::Diagnostics().SetIsDebugShowTransparentRegion(_isDebugChromelessWindowDragRegion);
    } else if (name == QLatin1String("SelectedDistributionChannel")) {
        _appModelApp->SetDistributionChannel(_selectedChannel);
        // The index is computed from the selected channel and has no notification of its own.
        RaisePropertyChanged("SelectedChannelIndex");
    }
}

void TestScenarioModifierViewModel::DoForceLayoutException()
{
    // Thrown from a posted action, the way a layout pass would fail: the
    // dispatcher hands it to the unhandled-failure path, not to this page.
    _threadDispatcher->FireOnUIAndForget(
        std::function<void()>([] { throw Services::AppLaunch::LayoutCycleError(QStringLiteral("Layout cycle detected.")); }),
        Shared::Services::Threading::UIPriority::Normal, false);
}

const Shared::Foundation::Qml::BindingTable<TestScenarioModifierViewModel>& TestScenarioModifierViewModel::Bindings()
{
    using M = TestScenarioModifierViewModel;
    // Built once and shared by all instances. ChannelNames has no setter, and its list is fixed
    // once the constructor has run.
    static const auto table =
        Shared::Foundation::Qml::BindingTable<M>()
            .Property("ChannelNames", &M::ChannelNames)
            .Property("SelectedChannelIndex", &M::SelectedChannelIndex, &M::SetSelectedChannelIndex)
            .Property("IsDebugChromelessWindowDragRegion", &M::IsDebugChromelessWindowDragRegion,
                      &M::SetIsDebugChromelessWindowDragRegion)
            .Property("IsForceUploadFail", &M::IsForceUploadFail, &M::SetIsForceUploadFail)
            .Property("ForceDocumentChangeFail", &M::ForceDocumentChangeFail, &M::SetForceDocumentChangeFail)
            .Property("ShowDocumentViewerPageSegmentBorders", &M::ShowDocumentViewerPageSegmentBorders,
                      &M::SetShowDocumentViewerPageSegmentBorders)
            .Command("ForceLayoutException", &M::ForceLayoutException);
    return table;
}

} // namespace Kestrova::Views::Diagnostics
