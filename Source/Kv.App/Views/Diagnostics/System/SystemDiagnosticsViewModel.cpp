/*
 * Fills the system page's figures along two paths. The refresh command runs a coroutine that asks
 * for the PDF application and the default-app state, then reads the memory; a memory tick reads in
 * the background and posts the report to the UI thread. Both end in Apply() and hold the model
 * weakly while they wait. Disposal is a flag they test before changing any property.
 */
#include "Kv.App/Views/Diagnostics/System/SystemDiagnosticsViewModel.h"

#include "Kv.DataModel.Win10/Services/OperatingSystemInfo/IOperatingSystemInfo.h"

#include "Kv.Shared.Diagnostics/Guard.h"
#include "Kv.Shared.Services/Threading/IThreadDispatcher.h"
#include "Kv.Shared.Types/Async/FireAndForget.h"

namespace Kestrova::Views::Diagnostics::System {

std::shared_ptr<SystemDiagnosticsViewModel>
SystemDiagnosticsViewModel::Create(std::shared_ptr<Services::IOperatingSystemInfo> operatingSystemInfo,
                                   std::shared_ptr<IAppMemoryUsage> appMemoryUsage,
                                   std::shared_ptr<Shared::Services::Threading::IThreadDispatcher> threadDispatcher)
{
    auto model = std::make_shared<SystemDiagnosticsViewModel>(PrivateToken{}, std::move(operatingSystemInfo),
                                                              std::move(appMemoryUsage), std::move(threadDispatcher));
    // Must wait until make_shared has returned: weak_from_this() is empty during construction, so
    // a refresh started there would stop after its first answer.
    model->_refreshDataCommand.Execute({});
    return model;
}

SystemDiagnosticsViewModel::SystemDiagnosticsViewModel(
    PrivateToken, std::shared_ptr<Services::IOperatingSystemInfo> operatingSystemInfo,
    std::shared_ptr<IAppMemoryUsage> appMemoryUsage,
    std::shared_ptr<Shared::Services::Threading::IThreadDispatcher> threadDispatcher)
    : _operatingSystemInfo(std::move(operatingSystemInfo)), _memory(std::move(appMemoryUsage)),
      _threadDispatcher(std::move(threadDispatcher)), _refreshDataCommand([this] {
          Shared::Types::Async::FireAndForget(DoRefreshData(), QStringLiteral("Unable to read the system information"));
      })
{
    // The guards test the members because the parameters have already been moved from.
    Shared::Diagnostics::Guard::IsNotNull(_operatingSystemInfo, "operatingSystemInfo");
    Shared::Diagnostics::Guard::IsNotNull(_memory, "appMemoryUsage");
    Shared::Diagnostics::Guard::IsNotNull(_threadDispatcher, "threadDispatcher");
}

QCoro::Task<void> SystemDiagnosticsViewModel::DoRefreshData()
{
    // The page may close while the answers are on their way.
    const std::weak_ptr<SystemDiagnosticsViewModel> weak = weak_from_this();
    // A copy in the coroutine frame keeps the service alive for the second question even if the
    // model is gone by then. For the same reason nothing after the first co_await goes through
    // this.
    const auto info = _operatingSystemInfo;
    const QString name = co_await info->GetDefaultPDFApplicationName();
    auto self = weak.lock();
    if (!self || self->_isDisposed)
        co_return;
    self->SetValue(self->_defaultPdfFile, name, "DefaultPdfFile");
    // Holding the strong pointer across the next wait would keep a closed page's model alive until
    // the answer came.
    self.reset();
    const bool isDefault = co_await info->IsKestrovaDefaultApp();
    // The model may have been released or disposed during this second wait too, so the earlier
    // check no longer counts.
    self = weak.lock();
    if (!self || self->_isDisposed)
        co_return;
    self->SetValue(self->_isDefaultApp, isDefault, "IsDefaultApp");
    self->Apply(self->_memory->Read());
}

void SystemDiagnosticsViewModel::OnAppMemoryUsageChanged()
{
    if (_isDisposed)
        return;
    const std::weak_ptr<SystemDiagnosticsViewModel> weak = weak_from_this();
    // The closure carries its own shared pointers to the reader and the dispatcher, so the
    // background thread never touches the model.
    _threadDispatcher->FireInBackgroundAndForget(std::function<void()>([weak, memory = _memory,
                                                                        dispatcher = _threadDispatcher] {
        const AppMemoryReport report = memory->Read();
        // The disposed flag is tested inside the UI action, so a page closed between the reading
        // and its display drops the report.
        dispatcher->FireOnUIAndForget(std::function<void()>([weak, report] {
            if (auto self = weak.lock(); self && !self->_isDisposed)
                self->Apply(report);
        }));
    }));
}

void SystemDiagnosticsViewModel::Dispose()
{
    // Nothing is cancelled: work already queued runs to its end and is discarded at the flag
    // checks.
    _isDisposed = true;
}

void SystemDiagnosticsViewModel::Apply(const AppMemoryReport& report)
{
    // The names given to SetValue are the ones Bindings() registers, so a rename has to be made in
    // both places.
    SetValue(_appMemoryUsage, report.Usage, "AppMemoryUsage");
    SetValue(_appMemoryLimit, report.Limit, "AppMemoryLimit");
    SetValue(_appMemoryLimitLevel, report.Level, "AppMemoryLimitLevel");
}

const Shared::Foundation::Qml::BindingTable<SystemDiagnosticsViewModel>& SystemDiagnosticsViewModel::Bindings()
{
    using M = SystemDiagnosticsViewModel;
    // Built once, on the first call, and shared by all instances. Usage, limit and the default-app
    // state are bound through their text getters, while their notifications come from the raw
    // fields.
    static const auto table = Shared::Foundation::Qml::BindingTable<M>()
                                  .Property("DefaultPdfFile", &M::DefaultPdfFile)
                                  .Property("IsDefaultApp", &M::IsDefaultAppText)
                                  .Property("AppMemoryUsage", &M::AppMemoryUsageText)
                                  .Property("AppMemoryLimit", &M::AppMemoryLimitText)
                                  .Property("AppMemoryLimitLevel", &M::AppMemoryLimitLevel)
                                  .Command("RefreshDataCommand", &M::RefreshDataCommand);
    return table;
}

} // namespace Kestrova::Views::Diagnostics::System
