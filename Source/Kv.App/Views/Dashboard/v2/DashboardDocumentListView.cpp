/*
 * Gives the QML list its data and carries its clicks to the view model. Setting the view model
 * subscribes to its property and file-list changes, and clicks, list changes and the selection's
 * property changes all lead to SyncSelection, which works out the mode, index and selected file
 * that QML sees. Bridges are held for rows and tag strips are kept by slot item; both let go of
 * the old files when another view model is set.
 */
#include "Kv.App/Views/Dashboard/v2/DashboardDocumentListView.h"

#include "Kv.App/Views/Dashboard/v2/DashboardBindings.h"
#include "Kv.App/Views/Dashboard/v2/DashboardPartTypes.h"
#include "Kv.App/Views/Dashboard/v2/DashboardViewModel.h"
#include "Kv.App/Views/Dashboard/v2/Files/FileViewItem.h"
#include "Kv.App/Views/Dashboard/v2/Files/HeldItemBridges.h"
#include "Kv.App/Views/Dashboard/v2/Tags/DocumentTagsListItem.h"

#include "Kv.Shared.Foundation/Qml/ViewModelBridge.h"

#include <QQmlEngine>
#include <QSet>

namespace Kestrova::Views::Dashboard::v2 {

using Files::FileViewItem;
using ListRowBridge = Shared::Foundation::Qml::ViewModelBridge;

DashboardDocumentListView::DashboardDocumentListView(QQuickItem* parent)
    : TemplatedControl(QUrl(QStringLiteral("qrc:/Kestrova/App/Views/Dashboard/v2/DashboardDocumentListView.qml")), parent),
      _rows(std::make_unique<Files::HeldItemBridges>(
          this, [](std::shared_ptr<Files::FileViewItem> item) { return DashboardBindings::BindListRow(std::move(item)); }))
{
    RegisterDashboardPartTypes();
}

DashboardDocumentListView::~DashboardDocumentListView()
{
    // Both handlers capture this as a raw pointer, so they are cut off before any member goes. The
    // strips are then released while the slots' own teardown, in the base class, is still to come.
    _propertyChanged.Disconnect();
    _filesChanged.Disconnect();
    _tagStrips.clear();
}

void DashboardDocumentListView::SetViewModelObject(QObject* bridge)
{
    if (bridge == _bridge)
        return;
    // The old handlers go first, so that unmarking the old file in ForgetRows can't call back into
    // this view, and so that the list handler below only ever runs with the view model it was
    // subscribed to.
    _propertyChanged.Disconnect();
    _filesChanged.Disconnect();
    ForgetRows();
    _bridge = bridge;
    // When the unwrapped value holds no DashboardViewModel this is null, and the view acts as an
    // empty list: no cloud columns, no subscriptions, index -1.
    _viewModel = ListRowBridge::Unwrap(QVariant::fromValue(bridge)).value<std::shared_ptr<DashboardViewModel>>();
    _cloudColumnsShown = _viewModel && _viewModel->IsCloudFunctionalityAvailable();
    if (_viewModel) {
        _propertyChanged =
            _viewModel->PropertyChanged.Subscribe([this](const QString& name) { OnViewModelPropertyChanged(name); });
        _filesChanged = _viewModel->Files().CollectionChanged.Subscribe([this](const auto& e) {
            // Rows that left the list take their bridges with them. A
            // removal names them; a filter of thousands of single removals
            // must not walk the whole list for each.
            using Action = Shared::Types::Collections::NotifyCollectionChangedAction;
            // Add and Move take no file out of the list, so they match neither branch and leave
            // the bridges alone.
            if (e.Action() == Action::Remove) {
                _rows->ForgetEach(e.OldItems());
            } else if (e.Action() != Action::Add && e.Action() != Action::Move) {
                QSet<const FileViewItem*> shown;
                for (const auto& item : _viewModel->Files())
                    shown.insert(item.get());
                _rows->Forget(shown);
            }
            // Needed even when the selected file stays: removing row 0 moves a selection at index
            // 3 to index 2.
            SyncSelection();
        });
    }
    SyncSelection();
    Q_EMIT viewModelChanged();
}

QObject* DashboardDocumentListView::rowAt(int index, QObject* holder)
{
    // An index outside the list still reaches Hold, with a null file, so the cache hears of the
    // holder either way.
    const bool listed = _viewModel && index >= 0 && index < _viewModel->Files().Count();
    return _rows->Hold(listed ? _viewModel->Files()[index] : nullptr, holder);
}

void DashboardDocumentListView::onItemClicked(int index, int modifiers)
{
    if (!_viewModel || index < 0 || index >= _viewModel->Files().Count())
        return;
    // This copy keeps the file alive and fixed while the calls below may reorder or shrink the
    // list.
    const auto item = _viewModel->Files()[index];
    if (modifiers & Qt::ControlModifier) {
        _viewModel->StartMultiSelect(item);
    } else if (modifiers & Qt::ShiftModifier) {
        _viewModel->StartShiftMultiSelect(item);
    } else {
        _viewModel->SelectDeselectFile(item);
        // The list's own selection follows the click, after the view model
        // saw it: a click on the selected file opens it.
        if (_selectionMode == SelectionSingle)
            _viewModel->SetSelectedFile(item);
    }
    SyncSelection();
}

bool DashboardDocumentListView::hideFlyout(QQuickItem* sender)
{
    // Climbs the visual parents and stops at the first popup, so an outer popup around it stays
    // open. The class is matched by name and closed through its property because QQuickPopup is
    // declared only in Qt's private headers.
    for (QQuickItem* ancestor = sender; ancestor; ancestor = ancestor->parentItem()) {
        // A popup's visual root is an item whose object parent is the popup.
        QObject* owner = ancestor->parent();
        if (owner && owner->inherits("QQuickPopup")) {
            owner->setProperty("visible", false);
            return true;
        }
    }
    return false;
}

void DashboardDocumentListView::attachTags(QQuickItem* slot, int index)
{
    if (!slot || !_viewModel)
        return;
    const bool inList = index >= 0 && index < _viewModel->Files().Count();
    const auto item = inList ? _viewModel->Files()[index] : nullptr;
    const auto existing = _tagStrips.find(slot);
    // Most rows carry no tags: their strip is made only once one has some.
    if (existing == _tagStrips.end() && (!item || !item->Tags()))
        return;
    auto& strip = _tagStrips[slot];
    if (!strip) {
        QQmlEngine* engine = qmlEngine(slot);
        if (!engine)
            return;
        strip = std::make_unique<Tags::DocumentTagsListItem>(*engine, slot);
        // A slot not laid out yet has width 0 and gets 200; once it is 340 wide, the handler below
        // sets 340.
        strip->SetMaximumWidth(slot->width() > 0 ? slot->width() : 200);
        // The map is keyed by the slot's address, so the entry must go with the slot, or a later
        // item at the same address would find the old strip.
        QObject::connect(slot, &QObject::destroyed, this, [this, slot] { _tagStrips.erase(slot); });
        QObject::connect(slot, &QQuickItem::widthChanged, this, [this, slot] {
            const auto found = _tagStrips.find(slot);
            if (found != _tagStrips.end() && slot->width() > 0) {
                found->second->SetMaximumWidth(slot->width());
                found->second->SyncTagContainerSize();
            }
        });
    }
    // A slot that showed a file before keeps its strip for later use, only emptied.
    if (!item) {
        strip->SetDocumentTags(nullptr);
        return;
    }
    // The item keeps its set alive for the strip.
    strip->SetDocumentTags(item->Tags() ? std::shared_ptr<FileViewItem::TagSet>(item, item->Tags()) : nullptr);
}

void DashboardDocumentListView::OnViewModelPropertyChanged(const QString& name)
{
    // An empty name means that any property may have changed.
    if (name.isEmpty() || name == QLatin1String("IsMultiSelect") || name == QLatin1String("SelectedFile"))
        SyncSelection();
}

void DashboardDocumentListView::SyncSelection()
{
    const int mode = _viewModel && _viewModel->IsMultiSelect() ? SelectionNone : SelectionSingle;
    std::shared_ptr<FileViewItem> selected;
    if (_viewModel && mode == SelectionSingle)
        selected = _viewModel->SelectedFile();
    // A selected file that a filter hides has index -1 and is unmarked here, while the view model
    // keeps it as SelectedFile; a later sync that finds it listed again marks it once more.
    int index = selected ? _viewModel->Files().IndexOf(selected) : -1;
    if (index < 0)
        selected = nullptr;
    // Compared before the fields are overwritten. They are then set before any outward call, so a
    // nested sync raised by those calls finds them settled and ends without repeating the work.
    const bool changed = mode != _selectionMode || index != _selectedIndex;
    const auto leaving = _listSelected;
    _selectionMode = mode;
    _selectedIndex = index;
    _listSelected = selected;
    if (leaving != selected)
        ListViewSelectionChanged(selected, leaving);
    // Switching the selection off empties it, and the file with it.
    if (mode == SelectionNone && _viewModel && _viewModel->SelectedFile())
        _viewModel->SetSelectedFile(nullptr);
    if (changed)
        Q_EMIT selectionChanged();
}

void DashboardDocumentListView::ListViewSelectionChanged(const std::shared_ptr<FileViewItem>& entering,
                                                         const std::shared_ptr<FileViewItem>& leaving)
{
    // Clearing comes first, so if both items share one file model it ends up marked.
    if (leaving && leaving->File())
        leaving->File()->SetIsSelected(false);
    if (entering && entering->File())
        entering->File()->SetIsSelected(true);
}

void DashboardDocumentListView::ForgetRows()
{
    // _selectedIndex is left as it was, so that the SyncSelection that follows can tell whether
    // QML must be notified.
    _rows->Clear();
    for (auto& [slot, strip] : _tagStrips)
        strip->SetDocumentTags(nullptr);
    if (_listSelected && _listSelected->File())
        _listSelected->File()->SetIsSelected(false);
    _listSelected = nullptr;
}

} // namespace Kestrova::Views::Dashboard::v2
