#pragma once

#include "Kv.DataModel/AppData/Window/AppModelWindowRegistrar.h"
#include "Kv.DataModel/Services/Tabs/IDocumentHost.h"

#include "Kv.Shared.Diagnostics/Logging/ILoggerWindowContext.h"
#include "Kv.Shared.Types/Collections/ObservableCollection.h"
#include "Kv.Shared.Types/IDisposable.h"

#include <atomic>
#include <cstdint>
#include <memory>

namespace Kestrova::AppData::Window {

class AppModelWindows;

// One application window's record; its id comes from a process-wide
// counter, so the main window is 0 and ids are never reused. It leaves the
// window list when its window's scope is disposed, so a closed window is
// never chosen for an activation.
class AppModelWindow : public std::enable_shared_from_this<AppModelWindow>, public Shared::Types::IDisposable
{
public:
    // The record joins the list as soon as it exists.
    static std::shared_ptr<AppModelWindow> Create(const std::shared_ptr<AppModelWindows>& windows);
    // And the window's logger writes its id on every entry from then on.
    static std::shared_ptr<AppModelWindow> Create(
        const std::shared_ptr<AppModelWindows>& windows,
        const std::shared_ptr<Shared::Diagnostics::Logging::ILoggerWindowContext>& loggerWindowContext);

    explicit AppModelWindow(std::shared_ptr<AppModelWindows> windows);

    using DocumentHostCollection =
        Shared::Types::Collections::ObservableCollection<std::shared_ptr<Services::IDocumentHost>>;

    int32_t Id() const { return _id; }
    // The window's tabs: the collection its scope holds under the key
    // DocumentHosts once the window has handed it over, an empty one before.
    const std::shared_ptr<DocumentHostCollection>& DocumentHosts() const { return _documentHosts; }
    void SetDocumentHosts(std::shared_ptr<DocumentHostCollection> documentHosts);
    // The window's table of actions its views publish.
    const std::shared_ptr<IAppModelWindowRegistrar>& Registrar() const { return _registrar; }
    // Leaves the window list.
    void Dispose() override;

    static int32_t PeekNextWindowId() { return NextWindowId.load(); }

private:
    static inline std::atomic<int32_t> NextWindowId{0};

    const int32_t _id;
    std::weak_ptr<AppModelWindows> _windows;
    std::shared_ptr<DocumentHostCollection> _documentHosts = std::make_shared<DocumentHostCollection>();
    std::shared_ptr<IAppModelWindowRegistrar> _registrar = std::make_shared<AppModelWindowRegistrar>();
};

} // namespace Kestrova::AppData::Window
