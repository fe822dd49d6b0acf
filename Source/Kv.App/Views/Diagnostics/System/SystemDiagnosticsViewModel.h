#pragma once

#include "Kv.App/Views/Diagnostics/System/AppMemoryUsage.h"

#include "Kv.Shared.Foundation/Qml/BindingTable.h"
#include "Kv.Shared.Foundation/RelayCommand.h"
#include "Kv.Shared.Foundation/ViewModelBase2.h"

#include <QCoroTask>
#include <QString>

#include <cstdint>
#include <memory>

namespace Kestrova::Services {
class IOperatingSystemInfo;
}
namespace Kestrova::Shared::Services::Threading {
class IThreadDispatcher;
}

namespace Kestrova::Views::Diagnostics::System {

// Which application opens PDF files, and the process's memory. Create it
// with std::make_shared: reads in flight hold it weakly. UI thread.
class SystemDiagnosticsViewModel final : public Shared::Foundation::ViewModelBase2,
                                         public std::enable_shared_from_this<SystemDiagnosticsViewModel>
{
    struct PrivateToken
    {
    };

public:
    // Throws ArgumentNullException naming "operatingSystemInfo",
    // "appMemoryUsage" or "threadDispatcher". Starts the first refresh.
    static std::shared_ptr<SystemDiagnosticsViewModel>
    Create(std::shared_ptr<Services::IOperatingSystemInfo> operatingSystemInfo,
           std::shared_ptr<IAppMemoryUsage> appMemoryUsage,
           std::shared_ptr<Shared::Services::Threading::IThreadDispatcher> threadDispatcher);
    SystemDiagnosticsViewModel(PrivateToken, std::shared_ptr<Services::IOperatingSystemInfo> operatingSystemInfo,
                               std::shared_ptr<IAppMemoryUsage> appMemoryUsage,
                               std::shared_ptr<Shared::Services::Threading::IThreadDispatcher> threadDispatcher);

    const QString& DefaultPdfFile() const { return _defaultPdfFile; }
    bool IsDefaultApp() const { return _isDefaultApp; }
    uint64_t AppMemoryUsage() const { return _appMemoryUsage; }
    uint64_t AppMemoryLimit() const { return _appMemoryLimit; }
    const QString& AppMemoryLimitLevel() const { return _appMemoryLimitLevel; }
    Shared::Foundation::RelayCommand<>& RefreshDataCommand() { return _refreshDataCommand; }

    QCoro::Task<void> DoRefreshData();
    // The memory changed: read off the UI thread, shown on it.
    void OnAppMemoryUsageChanged();
    // Drops the memory reads; later reads change nothing. Idempotent.
    void Dispose();
    bool IsDisposed() const { return _isDisposed; }

    // The figures as the page shows them: plain decimal bytes.
    QString AppMemoryUsageText() const { return QString::number(_appMemoryUsage); }
    QString AppMemoryLimitText() const { return QString::number(_appMemoryLimit); }
    QString IsDefaultAppText() const { return _isDefaultApp ? QStringLiteral("True") : QStringLiteral("False"); }

    static const Shared::Foundation::Qml::BindingTable<SystemDiagnosticsViewModel>& Bindings();

private:
    void Apply(const AppMemoryReport& report);

    std::shared_ptr<Services::IOperatingSystemInfo> _operatingSystemInfo;
    std::shared_ptr<IAppMemoryUsage> _memory;
    std::shared_ptr<Shared::Services::Threading::IThreadDispatcher> _threadDispatcher;
    QString _defaultPdfFile;
    bool _isDefaultApp = false;
    uint64_t _appMemoryUsage = 0;
    uint64_t _appMemoryLimit = 0;
    QString _appMemoryLimitLevel;
    Shared::Foundation::RelayCommand<> _refreshDataCommand;
    bool _isDisposed = false;
};

} // namespace Kestrova::Views::Diagnostics::System
