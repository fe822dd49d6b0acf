#pragma once

#include "Kv.DataModel/AppData/App/Testing/TestScenarioModifier.h"
#include "Kv.DataModel/Enumerations/Enums.h"

#include "Kv.Shared.Foundation/Qml/BindingTable.h"
#include "Kv.Shared.Foundation/RelayCommand.h"
#include "Kv.Shared.Foundation/ViewModelBase2.h"
#include "Kv.Shared.Types/Framework/EventConnection.h"

#include <QList>
#include <QStringList>

#include <memory>

namespace Kestrova::AppData {
class IAppModelApp;
}
namespace Kestrova::Services {
class IPackageService;
}
namespace Kestrova::Shared::Services::Threading {
class IThreadDispatcher;
}

namespace Kestrova::Views::Diagnostics {

// The switches that put the running application into situations ordinary
// use hardly reaches. None is persisted: a new page shows the process's
// current values.
class TestScenarioModifierViewModel final : public Shared::Foundation::ViewModelBase2
{
public:
    using DistributionChannelType = Enumerations::DistributionChannelType;

    // Throws ArgumentNullException naming "packageService", "appModelApp",
    // "canvasTestingScenarios" or "threadDispatcher". Whether the platform
    // store is there is the application model's answer.
    TestScenarioModifierViewModel(std::shared_ptr<Services::IPackageService> packageService,
                                  std::shared_ptr<AppData::IAppModelApp> appModelApp,
                                  std::shared_ptr<AppData::Testing::CanvasTestingScenarios> canvasTestingScenarios,
                                  std::shared_ptr<Shared::Services::Threading::IThreadDispatcher> threadDispatcher);

    const std::shared_ptr<AppData::Testing::CanvasTestingScenarios>& CanvasTestingScenarios() const
    {
        return _canvasTestingScenarios;
    }
    const QList<DistributionChannelType>& AvailableDistributionChannels() const { return _availableChannels; }
    DistributionChannelType SelectedDistributionChannel() const { return _selectedChannel; }
    void SetSelectedDistributionChannel(DistributionChannelType value);
    bool IsDebugChromelessWindowDragRegion() const { return _isDebugChromelessWindowDragRegion; }
    void SetIsDebugChromelessWindowDragRegion(bool value);
    bool IsForceUploadFail() const { return _isForceUploadFail; }
    void SetIsForceUploadFail(bool value);
    // Posts a layout-cycle failure to the UI thread's unhandled-failure path.
    Shared::Foundation::RelayCommand<>& ForceLayoutException() { return _forceLayoutException; }

    // The drop-down's view of the channels: names, and the selected one's
    // place among them (-1 when the selected channel is not offered).
    QStringList ChannelNames() const;
    int SelectedChannelIndex() const;
    void SetSelectedChannelIndex(int index);
    bool ShowDocumentViewerPageSegmentBorders() const;
    void SetShowDocumentViewerPageSegmentBorders(bool value);
    bool ForceDocumentChangeFail() const;
    void SetForceDocumentChangeFail(bool value);

    static const Shared::Foundation::Qml::BindingTable<TestScenarioModifierViewModel>& Bindings();

private:
    void OnOwnPropertyChanged(const QString& name);
    void DoForceLayoutException();

    std::shared_ptr<Services::IPackageService> _packageService;
    std::shared_ptr<AppData::IAppModelApp> _appModelApp;
    std::shared_ptr<AppData::Testing::CanvasTestingScenarios> _canvasTestingScenarios;
    std::shared_ptr<Shared::Services::Threading::IThreadDispatcher> _threadDispatcher;
    QList<DistributionChannelType> _availableChannels;
    DistributionChannelType _selectedChannel = DistributionChannelType::Store;
    bool _isDebugChromelessWindowDragRegion = false;
    bool _isForceUploadFail = false;
    Shared::Foundation::RelayCommand<> _forceLayoutException;
    Shared::Types::Framework::EventConnection _ownChanges;
    Shared::Types::Framework::EventConnection _scenarioChanges;
};

} // namespace Kestrova::Views::Diagnostics
