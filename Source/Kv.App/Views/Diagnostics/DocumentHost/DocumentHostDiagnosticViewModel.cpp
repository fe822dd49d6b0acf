/*
 * Holds a snapshot of the loaded tabs and a selection that is either null or one of them. The
 * constructor takes the first snapshot and preselects the active tab; after that, each change
 * reported by the tab service replaces the list through Reload, which also repairs the selection.
 * Index and name properties are computed from these two fields on demand, so whoever changes a
 * field also raises the names that depend on it.
 */
#include "Kv.App/Views/Diagnostics/DocumentHost/DocumentHostDiagnosticViewModel.h"

#include "Kv.DataModel/AppData/UI/Display/IDocumentHostDisplay.h"
#include "Kv.DataModel/Services/Tabs/IDocumentHostService.h"

#include "Kv.Shared.Diagnostics/Guard.h"

namespace Kestrova::Views::Diagnostics::DocumentHost {

DocumentHostDiagnosticViewModel::DocumentHostDiagnosticViewModel(
    std::shared_ptr<Services::IDocumentHostService> documentHostService,
    std::shared_ptr<AppData::UI::IDocumentHostDisplay> documentHostDisplay)
    : _documentHostService(std::move(documentHostService)), _documentHostDisplay(std::move(documentHostDisplay))
{
    Shared::Diagnostics::Guard::IsNotNull(_documentHostService, "documentHostService");
    Shared::Diagnostics::Guard::IsNotNull(_documentHostDisplay, "documentHostDisplay");
    _documentHosts = _documentHostService->GetLoadedDocuments();
    // The display hands out the active host under its base interface, so the loop compares base
    // pointers to find the matching entry. Without an active tab, or with one missing from the
    // list, nothing is selected.
    const auto& active = _documentHostDisplay->DocumentHost();
    for (const auto& host : _documentHosts) {
        if (active && static_cast<const AppData::UI::IDocumentHost*>(host.get()) == active.get())
            _selectedDocumentHost = host;
    }
    _tabsChanged = _documentHostService->LoadedDocumentsChanged.Subscribe([this](const auto&, const auto&) { Reload(); });
}

// A host that is not in the list counts as null and so clears the selection. Equal values return
// early, without notifications.
void DocumentHostDiagnosticViewModel::SetSelectedDocumentHost(HostPtr host)
{
    if (host && !_documentHosts.contains(host))
        host.reset();
    if (host == _selectedDocumentHost)
        return;
    _selectedDocumentHost = std::move(host);
    RaisePropertyChanged("SelectedDocumentHost");
    RaisePropertyChanged("SelectedIndex");
}

QStringList DocumentHostDiagnosticViewModel::DisplayNames() const
{
    QStringList names;
    for (const auto& host : _documentHosts)
        names << host->DisplayName();
    return names;
}

// Gives -1 when nothing is selected, because indexOf does not find the null pointer.
int DocumentHostDiagnosticViewModel::SelectedIndex() const
{
    return static_cast<int>(_documentHosts.indexOf(_selectedDocumentHost));
}

// With three tabs, 0 to 2 select a host; -1 or 3 clears the selection.
void DocumentHostDiagnosticViewModel::SetSelectedIndex(int index)
{
    SetSelectedDocumentHost(index >= 0 && index < _documentHosts.size() ? _documentHosts[index] : nullptr);
}

// The handler holds a raw this, so it has to be released before the object goes. Assigning an
// empty connection again changes nothing.
void DocumentHostDiagnosticViewModel::Dispose()
{
    _tabsChanged = {};
}

// The index is raised even if the same host stays selected, since its position may move: with C
// selected in A, B, C, closing A takes it from 2 to 1. The list is replaced before anything is
// raised, so listeners read the new state.
void DocumentHostDiagnosticViewModel::Reload()
{
    _documentHosts = _documentHostService->GetLoadedDocuments();
    RaisePropertyChanged("DocumentHosts");
    RaisePropertyChanged("DisplayNames");
    // A closed host can no longer be inspected.
    if (_selectedDocumentHost && !_documentHosts.contains(_selectedDocumentHost))
        SetSelectedDocumentHost(nullptr);
    else
        RaisePropertyChanged("SelectedIndex");
}

const Shared::Foundation::Qml::BindingTable<DocumentHostDiagnosticViewModel>& DocumentHostDiagnosticViewModel::Bindings()
{
    using M = DocumentHostDiagnosticViewModel;
    static const auto table = Shared::Foundation::Qml::BindingTable<M>()
                                  .Property("DisplayNames", &M::DisplayNames)
                                  .Property("SelectedIndex", &M::SelectedIndex, &M::SetSelectedIndex);
    return table;
}

} // namespace Kestrova::Views::Diagnostics::DocumentHost
