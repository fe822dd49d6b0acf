/*
 * Shows the library's saved markups as a list and keeps the chosen one in step with the tool's
 * DisplayNumber and the library. Library events lead either to a full rebuild in SyncData or to a
 * single add or remove, and the list is changed in actions posted through the UI thread service.
 * Thumbnails follow after the items are shown, one at a time. Two shared marks guard the late
 * work: _alive expires on disposal, and _generation tells a thumbnail load that a newer rebuild
 * has begun.
 */
#include "Kv.App/Views/Toolbar/Edit/ToolbarEditMarkupLibraryViewModel.h"

#include "Kv.App/Services/Contracts/IMarkupLibraryService.h"
#include "Kv.App/Services/IUIThreadService.h"
#include "Kv.App/Views/Toolbar/Edit/ToolChoiceNumber.h"

#include "Kv.DataModel/AppData/UI/AppModelUI.h"

#include "Kv.Shared.Diagnostics/Guard.h"
#include "Kv.Shared.Services/Localization/Localizer.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"
#include "Kv.Shared.Types/Async/FireAndForget.h"
#include "Kv.Shared.Types/Async/ResumeOnThreadPool.h"

#include <QFile>
#include <QImageReader>

namespace Kestrova::Views::Toolbar::Edit {

using Shared::Diagnostics::Logging::Logger;
using Shared::Types::Async::FireAndForget;
using Shared::Types::Async::SharedTask;
using MarkupLibraryUIAction = Services::IUIThreadService::Action;

ToolbarEditMarkupLibraryViewModel::ToolbarEditMarkupLibraryViewModel(
    std::shared_ptr<KvPdfTool> tool, std::shared_ptr<AppData::UI::AppModelUI> appModelUI,
    std::shared_ptr<Services::IUIThreadService> uiThreadService,
    std::shared_ptr<Services::IMarkupLibraryService> markupLibraryService)
    : ToolEditorViewModel(std::move(tool))
    , RemoveMarkupCommand([this](const Item& item) {
        if (!item)
            return;
        // The entry is not taken out of the list here. That happens in OnMarkupRemoved, once the
        // library reports the removal.
        FireAndForget(_library->Remove(item->Id()), QStringLiteral("Removing a saved markup failed"));
        UpdateMarkupsIndex();
    })
    , _appModelUI(std::move(appModelUI))
    , _uiThreadService(std::move(uiThreadService))
    , _library(std::move(markupLibraryService))
{
    using Shared::Diagnostics::Guard;
    // The checks come before the subscriptions because those already use the library.
    Guard::IsNotNull(_appModelUI, "appModelUI");
    Guard::IsNotNull(_library, "markupLibraryService");
    Guard::IsNotNull(_uiThreadService, "uiThreadService");

    // Subscribed before the first load starts, so a change reported while it is still waiting is
    // not missed.
    _changed = _library->MarkupsChanged.Subscribe(
        [this] { FireAndForget(SyncData(), QStringLiteral("Refreshing the saved markups failed")); });
    _added = _library->MarkupAdded.Subscribe([this](const auto& markup) { OnMarkupAdded(markup); });
    _removed = _library->MarkupRemoved.Subscribe([this](const QString& id) { OnMarkupRemoved(id); });
    _initialization = Initialize();
    FireAndForget(_initialization, QStringLiteral("Loading the saved markups failed"));
}

ToolbarEditMarkupLibraryViewModel::~ToolbarEditMarkupLibraryViewModel()
{
    // Called here because this class's OnDispose can still be reached; by the time a base
    // destructor runs, a virtual call no longer finds this override.
    Dispose();
}

void ToolbarEditMarkupLibraryViewModel::OnDispose()
{
    // Releasing _alive lets the weak copies held by waiting coroutines and posted actions expire,
    // which tells them to leave this object alone.
    _alive.reset();
    _changed.Disconnect();
    _added.Disconnect();
    _removed.Disconnect();
}

SharedTask<void> ToolbarEditMarkupLibraryViewModel::Initialize()
{
    // The weak copy is taken before the first wait and lives in the coroutine, so it can be tested
    // afterwards even if this object is gone.
    std::weak_ptr<int> alive = _alive;
    const auto ready = _library->InitializationTask();
    co_await ready;
    if (alive.expired())
        co_return;
    const auto sync = SyncData();
    co_await sync;
}

SharedTask<void> ToolbarEditMarkupLibraryViewModel::SyncData()
{
    std::weak_ptr<int> alive = _alive;
    if (alive.expired())
        co_return;
    // The items are built here, on the caller's thread, before the post.
    QList<Item> items;
    // Null entries are skipped, so they take up no position in the list.
    for (const auto& markup : _library->SavedMarkups()) {
        if (markup)
            items.append(std::make_shared<SavedMarkupViewModel>(markup));
    }
    // Raising the number makes older thumbnail loads stop: a load started with 4 ends at its next
    // check once this becomes 5.
    const int generation = ++_generation;
    // The action takes its own copy of the list because items is needed again below. Both copies
    // point to the same view models, so a bitmap set later appears on the items shown.
    const auto shown = _uiThreadService->InvokeAsync(MarkupLibraryUIAction([this, alive, items] {
        if (alive.expired())
            return;
        // The new items replace the old objects, so the choice is found again by the tool's number
        // and not by pointer.
        _markups.Clear();
        _markups.AddRange(items);
        UpdateSelectedMarkup();
        UpdateMarkupsIndex();
    }));
    co_await shown;
    if (alive.expired())
        co_return;
    const auto thumbnails = LoadThumbnails(std::move(items), generation);
    co_await thumbnails;
}

SharedTask<void> ToolbarEditMarkupLibraryViewModel::LoadThumbnails(QList<Item> items, int generation)
{
    std::weak_ptr<int> alive = _alive;
    for (const Item& item : items) {
        // Tested before each item, with _alive first, so that _generation is not read from an
        // object that is gone.
        if (alive.expired() || _generation.load() != generation)
            co_return;
        QImage image;
        try {
            const auto asking = _library->GetThumbnailUrl(item->Data()->ImageFilename());
            const Services::MarkupThumbnailUrl url = co_await asking;
            // An empty path means there is no thumbnail to load, and the item is passed over
            // without a log entry.
            if (url.Path.isEmpty())
                continue;
            const auto decoding = DecodeThumbnail(url.Path);
            image = co_await decoding;
        } catch (...) {
            // A failure costs this item its thumbnail, and the loop goes on with the next.
            Logger::Write(std::current_exception(), true, QStringLiteral("A saved markup's thumbnail could not be loaded"));
            continue;
        }
        if (image.isNull() || alive.expired())
            continue;
        // The action captures the item and not this object, and it tests _alive again because the
        // editor may be disposed before the action runs.
        const auto set = _uiThreadService->InvokeAsync(MarkupLibraryUIAction([alive, item, image] {
                                                           if (!alive.expired())
                                                               item->SetBitmap(image);
                                                       }),
                                                       false);
        co_await set;
    }
}

SharedTask<QImage> ToolbarEditMarkupLibraryViewModel::DecodeThumbnail(QString path)
{
    // Reading and decoding go on from here on a pool thread. The path is taken by value so that it
    // outlives the switch.
    co_await Shared::Types::Async::ResumeOnThreadPool();
    QImageReader reader(path);
    // An image that would need more memory than this is refused by the reader, which then returns
    // a null image.
    reader.setAllocationLimit(ThumbnailAllocationLimitMb);
    QImage image = reader.read();
    // A missing file gives a null image silently; a file that exists but cannot be read is logged
    // with the reader's reason.
    if (image.isNull() && QFile::exists(path))
        Logger::AsWarning(QStringLiteral("A saved markup's thumbnail could not be read"))
            .WithProperty(QStringLiteral("Reason"), reader.errorString())
            .Write();
    co_return image;
}

void ToolbarEditMarkupLibraryViewModel::OnMarkupAdded(const std::shared_ptr<::Kestrova::SavedMarkup>& markup)
{
    if (!markup)
        return;
    std::weak_ptr<int> alive = _alive;
    auto item = std::make_shared<SavedMarkupViewModel>(markup);
    const int generation = _generation.load();
    auto post = _uiThreadService->InvokeAsync(MarkupLibraryUIAction([this, alive, item, generation] {
        if (alive.expired())
            return;
        _markups.Add(item);
        UpdateSelectedMarkup();
        UpdateMarkupsIndex();
        // A markup saved while the editor is open gets its thumbnail too.
        FireAndForget(LoadThumbnails({item}, generation), QStringLiteral("Loading a saved markup's thumbnail failed"));
    }));
    FireAndForget(std::move(post), QStringLiteral("Showing an added saved markup failed"));
}

void ToolbarEditMarkupLibraryViewModel::OnMarkupRemoved(const QString& id)
{
    std::weak_ptr<int> alive = _alive;
    auto post = _uiThreadService->InvokeAsync(MarkupLibraryUIAction([this, alive, id] {
        if (alive.expired())
            return;
        // Runs backwards because RemoveAt moves later items down. With matches at 1 and 2, a
        // forward loop would remove 1 and then step over the item that moved into its place.
        for (int i = _markups.Count() - 1; i >= 0; --i) {
            if (_markups[i]->Id() == id)
                _markups.RemoveAt(i);
        }
        // If index 2 is chosen and index 0 is removed, kept is 1 and the tool's number is
        // rewritten to match. If the chosen item itself was removed, kept is -1 and the choice is
        // worked out from the tool's number and the shorter list.
        const int kept = _selectedMarkup ? _markups.IndexOf(_selectedMarkup) : -1;
        if (kept >= 0) {
            // The chosen markup stays chosen: only its number moves.
            const QString number = ToolChoiceNumber::ToText(kept);
            if (Tool()->DisplayNumber() != number)
                Tool()->SetDisplayNumber(number);
            // The chosen object is the same, so no change of SelectedMarkup announces the new
            // position.
            RaiseSelectedIndex();
        } else {
            UpdateSelectedMarkup();
        }
        UpdateMarkupsIndex();
    }));
    FireAndForget(std::move(post), QStringLiteral("Removing a saved markup from the grid failed"));
}

void ToolbarEditMarkupLibraryViewModel::UpdateSelectedMarkup()
{
    // A negative index means that the tool's number gives no place in the list, and the choice is
    // then cleared everywhere.
    const int index = ToolChoiceNumber::RestoredIndex(Tool()->DisplayNumber(), _markups.Count());
    if (index < 0) {
        ClearChoice();
        return;
    }
    SetSelectedMarkup(_markups[index]);
}

void ToolbarEditMarkupLibraryViewModel::ClearChoice()
{
    // The tool's number is cleared even when nothing was chosen here, but the library is told only
    // if there was a choice to drop.
    Tool()->SetDisplayNumber(std::nullopt);
    if (!_selectedMarkup)
        return;
    SetSelectedMarkup(nullptr);
    try {
        // Told directly, because OnEditorPropertyChanged returns early when the chosen markup is
        // null.
        _library->SetSelectedMarkup(Services::IMarkupLibraryService::MarkupPtr());
    } catch (...) {
        Logger::Write(std::current_exception(), true, QStringLiteral("Clearing the library's chosen markup failed"));
    }
}

void ToolbarEditMarkupLibraryViewModel::UpdateMarkupsIndex()
{
    // The number on an item counts from 1, so list position 0 gets 1. It must be renewed after
    // every change to the list.
    for (int i = 0; i < _markups.Count(); ++i)
        _markups[i]->SetIndex(i + 1);
}

void ToolbarEditMarkupLibraryViewModel::SetSelectedMarkup(Item value)
{
    // The view binds SelectedIndex and not SelectedMarkup, so a change of the object has to
    // announce the index as well.
    SetValue(_selectedMarkup, std::move(value), [this](const Item&) { RaiseSelectedIndex(); }, "SelectedMarkup");
}

int ToolbarEditMarkupLibraryViewModel::SelectedIndex() const
{
    // Looked up in the list on each call and not stored, so it stays right when items move.
    return _selectedMarkup ? _markups.IndexOf(_selectedMarkup) : -1;
}

void ToolbarEditMarkupLibraryViewModel::SetSelectedIndex(int value)
{
    // With three items, 0 to 2 are accepted. Any other number, such as -1, leaves the choice as it
    // is.
    if (value >= 0 && value < _markups.Count())
        SetSelectedMarkup(_markups[value]);
}

void ToolbarEditMarkupLibraryViewModel::RaiseSelectedIndex()
{
    RaisePropertyChanged("SelectedIndex");
}

void ToolbarEditMarkupLibraryViewModel::OnEditorPropertyChanged(const QString& name)
{
    if (name != QLatin1String("SelectedMarkup") || !_selectedMarkup)
        return;
    // A failure in the library is logged and does not keep the tool from getting its number below.
    try {
        _library->SetSelectedMarkup(_selectedMarkup->Id());
    } catch (...) {
        Logger::Write(std::current_exception(), true, QStringLiteral("Choosing the library's markup failed"));
    }
    const int index = _markups.IndexOf(_selectedMarkup);
    // A chosen item that is not in the list has no position, so the tool's number is left alone.
    if (index < 0)
        return;
    const QString number = ToolChoiceNumber::ToText(index);
    if (Tool()->DisplayNumber() != number)
        Tool()->SetDisplayNumber(number);
}

Shared::Foundation::Qml::BoundViewModel ToolbarEditMarkupLibraryViewModel::Bound()
{
    return Shared::Foundation::Qml::BoundViewModel::From(*this);
}

const Shared::Foundation::Qml::BindingTable<ToolbarEditMarkupLibraryViewModel>& ToolbarEditMarkupLibraryViewModel::Bindings()
{
    using VM = ToolbarEditMarkupLibraryViewModel;
    using Role = Shared::Foundation::Qml::ListModelRole<Item>;
    static const auto table =
        Shared::Foundation::Qml::BindingTable<VM>()
            .List("Markups", &VM::Markups,
                  {Role{"markup", [](const Item& item) { return QVariant::fromValue(item); }},
                   Role{"markupId", [](const Item& item) { return QVariant(item->Id()); }}})
            .Property("Texts",
                      [](const VM&) {
                          // The texts are looked up again on each read and handed over under their
                          // resource keys.
                          QVariantMap texts;
                          for (const char* key : {"ToolbarEditMarkupLibraryHeader", "ToolbarEditMarkupLibraryEmptyTitle", "ToolbarEditMarkupLibraryEmptyText", "ToolbarEditRemoveItem"})
                              texts.insert(QLatin1String(key), Shared::Services::Localization::Localizer::Localize(QLatin1String(key)));
                          return texts;
                      })
            .Property("SelectedIndex", &VM::SelectedIndex, &VM::SetSelectedIndex)
            .Command("RemoveMarkupCommand", &VM::RemoveMarkupCommand);
    return table;
}

} // namespace Kestrova::Views::Toolbar::Edit
