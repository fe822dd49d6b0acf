/*
 * Shows a pinned folder's contents as a live, sorted list and opens its files. Activation creates
 * a MonitoredFolder whose callback feeds OnFolderChanged, which takes old items out of _items and
 * puts new ones in at their sorted place. Deactivation, disposal and destruction go through
 * StopMonitoring, which disposes the monitor and empties the list, so a later activation starts
 * afresh. Bindings gives the markup the list and the command that leads to OpenItem.
 */
#include "Kv.App/Views/Dashboard/v2/Files/PinnedFolderViewItem.h"

#include "Kv.App/Concepts/FileManagement/MonitoredFolderItemTemplateSelector.h"
#include "Kv.App/Framework/Views/Enums.h"
#include "Kv.App/Services/IUIThreadService.h"
#include "Kv.App/Views/Workspace/IMain.h"

#include "Kv.Shared.Canvas.Model/Data/Storage/UserDirectory.h"
#include "Kv.Shared.Canvas.Model/Data/Storage/UserFile.h"
#include "Kv.Shared.Diagnostics/ArgumentNullException.h"
#include "Kv.Shared.Foundation/ActivationSteps.h"
#include "Kv.Shared.Services.UI/Storage/FileWrapper.h"
#include "Kv.Shared.Types/Async/FireAndForget.h"

#include <QDir>

namespace Kestrova::Views::Dashboard::v2::Files {

using Concepts::FileManagement::MonitoredFolder;
using Concepts::FileManagement::MonitoredFolderChangedArgs;
using Concepts::FileManagement::MonitoredFolderItemType;
using Shared::Diagnostics::ArgumentNullException;

PinnedFolderViewItem::PinnedFolderViewItem(std::shared_ptr<UserDirectory> directory,
                                           std::shared_ptr<Services::IUIThreadService> uiThreadService,
                                           Concepts::FileManagement::FolderItemNameComparer folderItemNameComparer,
                                           Workspace::IMain* main)
    : _directory(std::move(directory))
    , _uiThreadService(std::move(uiThreadService))
    , _folderItemNameComparer(std::move(folderItemNameComparer))
    , _main(main)
{
    // The checks read the members, as the parameters have been moved from by now. main is not
    // checked because OpenItem copes with null.
    if (!_directory)
        throw ArgumentNullException(QStringLiteral("directory"));
    if (!_uiThreadService)
        throw ArgumentNullException(QStringLiteral("uiThreadService"));
    if (!_folderItemNameComparer)
        throw ArgumentNullException(QStringLiteral("folderItemNameComparer"));
}

PinnedFolderViewItem::~PinnedFolderViewItem()
{
    // Covers an entry destroyed while still active, whose monitor has not been disposed yet.
    StopMonitoring();
}

int PinnedFolderViewItem::Id() const
{
    return static_cast<int>(::Kestrova::Framework::Views::ViewType::Directory);
}

QString PinnedFolderViewItem::Name() const
{
    return _directory->Name();
}

QString PinnedFolderViewItem::Path() const
{
    return _directory->Path();
}

Shared::Types::Async::SharedTask<void> PinnedFolderViewItem::OnActivate()
{
    const QString path = Path();
    // A running monitor is kept, so activating twice does not start a second one feeding the same
    // list. The empty path needs its own test because QDir takes it as the current directory.
    if (!_monitor && !path.isEmpty() && QDir(path).exists()) {
        // This object owns the monitor and the monitor's callback would own this object: a shared
        // pointer here would keep both alive for good. With a weak one, a change that comes after
        // the entry is gone is ignored.
        const std::weak_ptr<PinnedFolderViewItem> weak = weak_from_this();
        _monitor = MonitoredFolder::Create(_uiThreadService, _folderItemNameComparer, path,
                                           [weak](MonitoredFolder&, const MonitoredFolderChangedArgs& args) {
                                               if (auto self = weak.lock())
                                                   self->OnFolderChanged(args);
                                           });
    }
    return Shared::Foundation::ActivationSteps::Completed();
}

Shared::Types::Async::SharedTask<void> PinnedFolderViewItem::OnDeactivate()
{
    StopMonitoring();
    return Shared::Foundation::ActivationSteps::Completed();
}

Shared::Types::Async::SharedTask<void> PinnedFolderViewItem::OnDispose()
{
    StopMonitoring();
    return Shared::Foundation::ActivationSteps::Completed();
}

void PinnedFolderViewItem::StopMonitoring()
{
    // The member is null before Dispose runs, so a nested or later call finds nothing left to
    // dispose.
    if (auto monitor = std::exchange(_monitor, nullptr))
        monitor->Dispose();
    _items.Clear();
}

void PinnedFolderViewItem::OnFolderChanged(const MonitoredFolderChangedArgs& args)
{
    // Old items go before new ones come in, so an item in both lists is taken out and inserted
    // again where it now sorts.
    for (const auto& gone : args.OldItems()) {
        for (int i = 0; i < _items.Count(); ++i) {
            // Matched with Equals rather than by pointer, and the search ends at the first match,
            // since RemoveAt shifts the indexes after it.
            if (_items[i]->Equals(gone.get())) {
                _items.RemoveAt(i);
                break;
            }
        }
    }
    // In order: before the first item that sorts after the new one, found
    // by halving, since a large folder arrives in many batches.
    for (const auto& added : args.NewItems()) {
        // The halving relies on _items being sorted already. Adding c to a, c, c, e: middle 2 is
        // c, so low becomes 3; middle 3 is e, so high becomes 3, and c goes in at 3, after its
        // equals.
        int low = 0;
        int high = _items.Count();
        while (low < high) {
            const int middle = low + (high - low) / 2;
            if (_items[middle]->CompareTo(added.get()) <= 0)
                low = middle + 1;
            else
                high = middle;
        }
        _items.Insert(low, added);
    }
}

void PinnedFolderViewItem::OpenItem(int index)
{
    // The index comes from the markup and may be out of date once the folder has changed.
    if (index < 0 || index >= _items.Count() || !_main)
        return;
    const auto item = _items[index];
    if (item->Type() != MonitoredFolderItemType::File)
        return;
    auto file = Shared::Canvas::Model::Data::Storage::UserItemBase::Create(
        std::make_shared<Shared::Services::Storage::FileWrapper>(item->Path(),
                                                                 Shared::Services::Storage::StorageType::External),
        QString());
    // Nobody waits for the opening, so the text names the action should it fail.
    Shared::Types::Async::FireAndForget(_main->OpenFile(std::move(file), true),
                                        QStringLiteral("Unable to open a file of a pinned folder"));
}

const Shared::Foundation::Qml::BindingTable<PinnedFolderViewItem>& PinnedFolderViewItem::Bindings()
{
    using VM = PinnedFolderViewItem;
    using Role = Shared::Foundation::Qml::ListModelRole<ItemPtr>;
    // Built on the first call and shared by all entries; the role names are what the markup's
    // delegates read.
    static const auto table =
        Shared::Foundation::Qml::BindingTable<VM>()
            .Property("Name", &VM::Name)
            .Property("Path", &VM::Path)
            .Property("IsSelected", &VM::IsSelected)
            .List("FolderItems", &VM::FolderItems,
                  {Role{"name", [](const ItemPtr& item) { return QVariant(item->Name()); }},
                   Role{"isFolder",
                        [](const ItemPtr& item) { return QVariant(item->Type() == MonitoredFolderItemType::Folder); }},
                   Role{"typeText", [](const ItemPtr& item) { return QVariant(item->DefaultAppName()); }},
                   Role{"template", [](const ItemPtr& item) {
                            using Selector = Concepts::FileManagement::MonitoredFolderItemTemplateSelector;
                            return QVariant(Selector::TemplateName(Selector::SelectTemplateCore(item)));
                        }}})
            .Command("CommandOpenItem", &VM::CommandOpenItem);
    return table;
}

} // namespace Kestrova::Views::Dashboard::v2::Files
