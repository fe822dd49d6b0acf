#pragma once

#include "Kv.DataModel/Services/Tabs/IDocumentHost.h"

#include "Kv.Shared.Foundation/Qml/BindingTable.h"
#include "Kv.Shared.Foundation/ViewModelBase2.h"
#include "Kv.Shared.Types/Framework/EventConnection.h"

#include <QList>
#include <QStringList>

#include <memory>

namespace Kestrova::Services {
class IDocumentHostService;
}
namespace Kestrova::AppData::UI {
class IDocumentHostDisplay;
}

namespace Kestrova::Views::Diagnostics::DocumentHost {

// The window's open tabs and the one the inspector shows. The list follows
// the window's tabs: a closed host leaves it, and the selection with it.
class DocumentHostDiagnosticViewModel final : public Shared::Foundation::ViewModelBase2
{
public:
    using HostPtr = std::shared_ptr<Services::IDocumentHost>;

    // Throws ArgumentNullException naming "documentHostService" or
    // "documentHostDisplay". Selects the window's active tab.
    DocumentHostDiagnosticViewModel(std::shared_ptr<Services::IDocumentHostService> documentHostService,
                                    std::shared_ptr<AppData::UI::IDocumentHostDisplay> documentHostDisplay);

    const QList<HostPtr>& DocumentHosts() const { return _documentHosts; }
    const HostPtr& SelectedDocumentHost() const { return _selectedDocumentHost; }
    void SetSelectedDocumentHost(HostPtr host);

    QStringList DisplayNames() const;
    int SelectedIndex() const;
    void SetSelectedIndex(int index);

    // Lets go of the tabs' notifications. Idempotent.
    void Dispose();

    static const Shared::Foundation::Qml::BindingTable<DocumentHostDiagnosticViewModel>& Bindings();

private:
    void Reload();

    std::shared_ptr<Services::IDocumentHostService> _documentHostService;
    std::shared_ptr<AppData::UI::IDocumentHostDisplay> _documentHostDisplay;
    QList<HostPtr> _documentHosts;
    HostPtr _selectedDocumentHost;
    Shared::Types::Framework::EventConnection _tabsChanged;
};

} // namespace Kestrova::Views::Diagnostics::DocumentHost
