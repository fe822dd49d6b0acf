#pragma once

#include "Kv.Shared.Services.UI/Controls/TemplatedControl.h"
#include "Kv.Shared.Types/Framework/EventConnection.h"

#include <QHash>
#include <QPointer>
#include <QQuickItem>

#include <map>
#include <memory>

namespace Kestrova::Views::Dashboard::v2::Files {
class FileViewItem;
class HeldItemBridges;
}
namespace Kestrova::Views::Dashboard::v2::Tags {
class DocumentTagsListItem;
}

namespace Kestrova::Views::Dashboard::v2 {

class DashboardViewModel;

// The home screen's list layout: sortable column titles over one row per
// shown file. Clicks become the view model's three selection operations;
// the list's own single selection follows SelectedFile, is off while
// several files are chosen, and marks the file models it takes in and lets
// go. The host sets `viewModel` (the dashboard's bridge) before the view
// loads.
class DashboardDocumentListView : public Shared::Services::Controls::TemplatedControl
{
    Q_OBJECT
    Q_PROPERTY(QObject* viewModel READ ViewModelObject WRITE SetViewModelObject NOTIFY viewModelChanged)
    Q_PROPERTY(int selectionMode READ SelectionMode NOTIFY selectionChanged)
    Q_PROPERTY(int selectedIndex READ SelectedIndex NOTIFY selectionChanged)
    Q_PROPERTY(bool cloudColumnsShown READ CloudColumnsShown NOTIFY viewModelChanged)

public:
    enum Selection { SelectionNone = 0, SelectionSingle = 1 };

    explicit DashboardDocumentListView(QQuickItem* parent = nullptr);
    ~DashboardDocumentListView() override;

    QObject* ViewModelObject() const { return _bridge; }
    void SetViewModelObject(QObject* bridge);
    const std::shared_ptr<DashboardViewModel>& ViewModel() const { return _viewModel; }
    int SelectionMode() const { return _selectionMode; }
    int SelectedIndex() const { return _selectedIndex; }
    // Read once, when the view model is set.
    bool CloudColumnsShown() const { return _cloudColumnsShown; }

    // The row's bridge over the file at index; null outside the list. A
    // `holder` (the row) keeps it while it shows that file; once none does,
    // the bridge goes.
    Q_INVOKABLE QObject* rowAt(int index, QObject* holder = nullptr);
    // Control starts multi-selection, else Shift selects the range, else a
    // plain click selects or deselects.
    Q_INVOKABLE void onItemClicked(int index, int modifiers);
    // Closes the nearest popup around sender; false when there is none.
    Q_INVOKABLE bool hideFlyout(QQuickItem* sender);
    // Puts the tag strip of the file at index into slot.
    Q_INVOKABLE void attachTags(QQuickItem* slot, int index);

Q_SIGNALS:
    void viewModelChanged();
    void selectionChanged();

private:
    void OnViewModelPropertyChanged(const QString& name);
    void SyncSelection();
    void ListViewSelectionChanged(const std::shared_ptr<Files::FileViewItem>& entering,
                                  const std::shared_ptr<Files::FileViewItem>& leaving);
    void ForgetRows();

    QPointer<QObject> _bridge;
    std::shared_ptr<DashboardViewModel> _viewModel;
    std::shared_ptr<Files::FileViewItem> _listSelected;
    int _selectionMode = SelectionSingle;
    int _selectedIndex = -1;
    bool _cloudColumnsShown = false;
    std::unique_ptr<Files::HeldItemBridges> _rows;
    std::map<QQuickItem*, std::unique_ptr<Tags::DocumentTagsListItem>> _tagStrips;
    Shared::Types::Framework::EventConnection _propertyChanged;
    Shared::Types::Framework::EventConnection _filesChanged;
};

} // namespace Kestrova::Views::Dashboard::v2
