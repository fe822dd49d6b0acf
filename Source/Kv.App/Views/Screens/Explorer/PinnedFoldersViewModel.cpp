/*
 * Keeps the list of pinned folders in step with the file controller while the screen is active.
 * OnActivate reads the directories, subscribes to their changes and makes an entry for each
 * through the factory; OnDeactivate remembers the selection and empties the list. Changes in
 * between go through a queue that handles one batch at a time on the UI thread, since inserting
 * and removing are awaited and batches could otherwise mix. FinalizeConstruction has to come
 * before activation, because the entries are made with the main object it stores.
 */
#include "Kv.App/Views/Screens/Explorer/PinnedFoldersViewModel.h"

#include "Kv.App/Framework/Views/Enums.h"
#include "Kv.App/Services/IUIThreadService.h"
#include "Kv.App/Services/ResumeOnUIThread.h"

#include "Kv.Shared.Canvas.Model/Data/Storage/UserDirectory.h"
#include "Kv.Shared.Diagnostics/ArgumentNullException.h"
#include "Kv.Shared.Foundation/ActivationSteps.h"
#include "Kv.Shared.Types/Async/FireAndForget.h"

#include <algorithm>

namespace Kestrova::Views::Screens::Explorer {

using Controllers::ContextResponseType;
using Shared::Diagnostics::ArgumentNullException;
using Shared::Types::Async::SharedTask;
using Shared::Types::Collections::NotifyCollectionChangedAction;

PinnedFoldersViewModel::PinnedFoldersViewModel(std::shared_ptr<Services::IFiles> fileController,
                                               std::shared_ptr<Services::IUIThreadService> uiThreadService,
                                               EntryFactory entryFactory)
    : _fileController(std::move(fileController))
    , _uiThreadService(std::move(uiThreadService))
    , _entryFactory(std::move(entryFactory))
{
    if (!_fileController)
        throw ArgumentNullException(QStringLiteral("fileController"));
    if (!_uiThreadService)
        throw ArgumentNullException(QStringLiteral("uiThreadService"));
    _folders = CreateCollectionSingleSelect<Shared::Foundation::ViewModelBase, Entry>(this);
    // The handler holds a bare this, so the destructor has to disconnect it.
    _selectionChanged = _folders->SelectedIndex().Changed.Subscribe(
        [this](Shared::Foundation::ViewModelBase* const&, const auto&) { NotifyPropertyChanged("SelectedIndex", {"SelectedFolder"}); });
}

PinnedFoldersViewModel::~PinnedFoldersViewModel()
{
    _directoriesChanged.Disconnect();
    _selectionChanged.Disconnect();
}

void PinnedFoldersViewModel::FinalizeConstruction(Workspace::IMain* main)
{
    if (!main)
        throw ArgumentNullException(QStringLiteral("main"));
    _main = main;
}

int PinnedFoldersViewModel::Id() const
{
    return static_cast<int>(::Kestrova::Framework::Views::ViewType::PinnedFolders);
}

// With three folders the values -1 to 2 are accepted, -1 meaning no selection; other values leave
// the selection as it is.
void PinnedFoldersViewModel::SetSelectedIndex(int index)
{
    if (index >= -1 && index < _folders->Count())
        _folders->SelectedIndex().UpdateValue(index);
}

// Gives null when there is no factory or the factory makes nothing; the callers then skip that
// directory.
PinnedFoldersViewModel::EntryPtr PinnedFoldersViewModel::MakeEntry(const std::shared_ptr<UserDirectory>& directory) const
{
    return _entryFactory ? _entryFactory(directory, _main) : nullptr;
}

SharedTask<void> PinnedFoldersViewModel::OnActivate()
{
    auto self = shared_from_this();
    auto reading = _fileController->GetDirectories();
    auto response = co_await std::move(reading);
    if (response.Status() != ContextResponseType::Successful || !response.Result())
        co_return;
    _directories = response.Result();
    const std::weak_ptr<PinnedFoldersViewModel> weak = weak_from_this();
    // Subscribed before the list is copied below, so a folder pinned while the entries are being
    // added is still reported.
    _directoriesChanged = _directories->Items().CollectionChanged.Subscribe([weak](const ChangeArgs& e) {
        // Started at once, so each takes its place in the queue in order.
        FireAndForget(HandleDirectoriesChanged(weak, e), QStringLiteral("Unable to follow the pinned folders"));
    });
    for (const auto& directory : _directories->ToList()) {
        auto entry = MakeEntry(directory);
        if (!entry)
            continue;
        auto adding = _folders->Add(std::move(entry));
        co_await std::move(adding);
    }
    RestoreSelection();
}

SharedTask<void> PinnedFoldersViewModel::OnDeactivate()
{
    auto self = shared_from_this();
    auto reading = _fileController->GetDirectories();
    auto response = co_await std::move(reading);
    if (response.Status() != ContextResponseType::Successful)
        co_return;
    // Disconnecting stops new batches, and the null list tells those still waiting in the queue to
    // give up.
    _directoriesChanged.Disconnect();
    _directories.reset();
    // Saved before the clearing, after which the index no longer stands for a folder.
    SaveSelection();
    auto clearing = _folders->ClearAndDisposeAll();
    co_await std::move(clearing);
}

void PinnedFoldersViewModel::SaveSelection()
{
    _lastSelection = _folders->SelectedIndex().Value();
}

void PinnedFoldersViewModel::RestoreSelection()
{
    const int count = _folders->Count();
    if (count == 0)
        return;
    // A saved index of 4 with three folders left becomes 2, and with nothing saved the first
    // folder is selected. The saved value is then used up.
    SetSelectedIndex(_lastSelection < 0 ? 0 : std::clamp(_lastSelection, 0, count - 1));
    _lastSelection = -1;
}

SharedTask<void> PinnedFoldersViewModel::HandleDirectoriesChanged(std::weak_ptr<PinnedFoldersViewModel> weak,
                                                                  ChangeArgs args)
{
    auto self = weak.lock();
    if (!self)
        co_return;
    // The turn is held until the coroutine ends, so the next batch waits for the awaited steps of
    // this one. It is taken before the switch to the UI thread, to keep the batches in the order
    // they came.
    auto turn = co_await self->_changeQueue.Lock();
    co_await Services::ResumeOnUIThread(*self->_uiThreadService);
    // Deactivated meanwhile: the next activation reads the list afresh.
    if (!self->_directories)
        co_return;
    auto& folders = *self->_folders;
    switch (args.Action()) {
    case NotifyCollectionChangedAction::Add: {
        const int start = args.NewStartingIndex() >= 0 ? args.NewStartingIndex() : folders.Count();
        EntryPtr last;
        // The index refers to the controller's list, which can be longer than this one because
        // directories without an entry are skipped. A start of 5 with three rows becomes 3, and a
        // negative start also means the end.
        int at = std::min(start, folders.Count());
        for (const auto& directory : args.NewItems()) {
            auto entry = self->MakeEntry(directory);
            if (!entry)
                continue;
            auto inserting = folders.Insert(std::min(at, folders.Count()), entry);
            co_await std::move(inserting);
            last = std::move(entry);
            ++at;
        }
        // The last folder added becomes the selected one, looked up again because the inserts were
        // awaited.
        if (last)
            self->SetSelectedIndex(folders.Items().IndexOf(last));
        break;
    }
    case NotifyCollectionChangedAction::Remove: {
        const int start = args.OldStartingIndex();
        if (start < 0)
            break;
        // Noted before the removals, which can change what the list reports as selected.
        const EntryPtr selected = folders.SelectedItem().Value();
        bool removedSelected = false;
        for (qsizetype i = 0; i < args.OldItems().size() && start < folders.Count(); ++i) {
            // The index stays the same because the rows behind move up: removing two from a, b, c,
            // d at 1 takes b and then c.
            auto removing = folders.RemoveAt(start);
            EntryPtr removed = co_await std::move(removing);
            if (removed && removed == selected)
                removedSelected = true;
            if (removed)
                FireAndForget(removed->DisposeAsync(), QStringLiteral("Unable to dispose an unpinned folder"));
        }
        const int count = folders.Count();
        // The folder that moved into the gap is selected, or the last one if there is none:
        // removing c from a, b, c gives start 2 and count 2, so index 1.
        if (removedSelected && count > 0)
            self->SetSelectedIndex(start < count ? start : count - 1);
        break;
    }
    default:
        // Replacements, moves and resets of the pinned list are not followed.
        break;
    }
}

// Acts on the answer only when the folder is pinned already, by selecting its row. A newly pinned
// folder is left to HandleDirectoriesChanged, which adds and selects it.
SharedTask<void> PinnedFoldersViewModel::AddDirectory()
{
    auto self = shared_from_this();
    auto adding = _fileController->AddDirectory();
    auto response = co_await std::move(adding);
    if (response.Status() != ContextResponseType::AlreadyExists || !response.Result())
        co_return;
    const auto& existing = response.Result();
    const auto entries = _folders->ToList();
    for (int i = 0; i < entries.size(); ++i) {
        const auto& directory = entries[i]->Data;
        // The controller may answer with another object for the same directory, so equality counts
        // too. An entry that has been disposed has no Data and is passed over.
        if (directory && (directory == existing || directory->Equals(existing.get()))) {
            SetSelectedIndex(i);
            break;
        }
    }
}

// Waits for a turn in the change queue and gives it back at once, so it completes after the
// batches queued before it.
SharedTask<void> PinnedFoldersViewModel::WhenChangesHandled()
{
    auto self = shared_from_this();
    auto turn = co_await _changeQueue.Lock();
}

const Shared::Foundation::Qml::BindingTable<PinnedFoldersViewModel>& PinnedFoldersViewModel::Bindings()
{
    using VM = PinnedFoldersViewModel;
    // One table serves all instances, so its accessors get the view model passed in. The list
    // gives out the folder's path under the role name path.
    static const auto table =
        Shared::Foundation::Qml::BindingTable<VM>()
            .Property("Id", &VM::Id)
            .Property("Name", &VM::Name)
            .List("Folders", [](const VM& vm) -> const auto& { return vm.FolderEntries().Items(); },
                  {{"name", [](const EntryPtr& entry) { return QVariant(entry->Name()); }},
                   {"path", [](const EntryPtr& entry) { return QVariant(entry->Folder()); }}})
            .Property("SelectedIndex", &VM::SelectedIndex, &VM::SetSelectedIndex)
            .ViewModel("SelectedFolder", &VM::SelectedFolder)
            .Command("CommandAddDirectory", &VM::CommandAddDirectory);
    return table;
}

} // namespace Kestrova::Views::Screens::Explorer
