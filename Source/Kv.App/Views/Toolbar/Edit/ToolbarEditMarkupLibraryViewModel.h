#pragma once

#include "Kv.App/Views/Toolbar/Edit/SavedMarkupViewModel.h"
#include "Kv.App/Views/Toolbar/Edit/ToolEditorViewModel.h"

#include "Kv.Shared.Foundation/DelegateCommand.h"
#include "Kv.Shared.Types/Async/SharedTask.h"
#include "Kv.Shared.Types/Collections/ObservableCollectionX.h"

#include <QImage>

#include <atomic>
#include <memory>

namespace Kestrova::AppData::UI {
class AppModelUI;
}
namespace Kestrova::Services {
class IMarkupLibraryService;
class IUIThreadService;
}

namespace Kestrova::Views::Toolbar::Edit {

// The markup library tool's editor: the saved markups as a grid, the one the
// tool stamps (its 1-based position kept in the tool's DisplayNumber and
// passed to the library) and removal. The library's events may come on any
// thread; the list and the selection change on the UI thread only.
class ToolbarEditMarkupLibraryViewModel final : public ToolEditorViewModel
{
public:
    using Item = std::shared_ptr<SavedMarkupViewModel>;
    using Items = Shared::Types::Collections::ObservableCollectionX<Item>;

    // Decoding stops past this many megabytes: thumbnails are user files.
    static constexpr int ThumbnailAllocationLimitMb = 64;

    // Throws ArgumentNullException naming "tool", "appModelUI",
    // "markupLibraryService" or "uiThreadService", in that order.
    ToolbarEditMarkupLibraryViewModel(std::shared_ptr<KvPdfTool> tool, std::shared_ptr<AppData::UI::AppModelUI> appModelUI,
                                      std::shared_ptr<Services::IUIThreadService> uiThreadService,
                                      std::shared_ptr<Services::IMarkupLibraryService> markupLibraryService);
    ~ToolbarEditMarkupLibraryViewModel() override;

    const Items& Markups() const { return _markups; }
    const Item& SelectedMarkup() const { return _selectedMarkup; }
    void SetSelectedMarkup(Item value);
    // The selection's position, -1 for none; what the grid binds.
    int SelectedIndex() const;
    void SetSelectedIndex(int value);

    Shared::Foundation::DelegateCommand<Item> RemoveMarkupCommand;

    // Completes when the library's first load is shown and its thumbnails
    // were asked for.
    Shared::Types::Async::SharedTask<void> Initialization() const { return _initialization; }

    // The image at path, decoded off the UI thread within the allocation
    // limit; null when it is missing or unreadable (logged).
    static Shared::Types::Async::SharedTask<QImage> DecodeThumbnail(QString path);

    Shared::Foundation::Qml::BoundViewModel Bound() override;
    static const Shared::Foundation::Qml::BindingTable<ToolbarEditMarkupLibraryViewModel>& Bindings();

protected:
    void OnEditorPropertyChanged(const QString& name) override;
    void OnDispose() override;

private:
    Shared::Types::Async::SharedTask<void> Initialize();
    Shared::Types::Async::SharedTask<void> SyncData();
    Shared::Types::Async::SharedTask<void> LoadThumbnails(QList<Item> items, int generation);
    void OnMarkupAdded(const std::shared_ptr<::Kestrova::SavedMarkup>& markup);
    void OnMarkupRemoved(const QString& id);
    void UpdateSelectedMarkup();
    void UpdateMarkupsIndex();
    void ClearChoice();
    void RaiseSelectedIndex();

    std::shared_ptr<AppData::UI::AppModelUI> _appModelUI;
    std::shared_ptr<Services::IUIThreadService> _uiThreadService;
    std::shared_ptr<Services::IMarkupLibraryService> _library;
    Items _markups;
    Item _selectedMarkup;
    // A full refresh makes the thumbnails of the one before it stale.
    std::atomic<int> _generation{0};
    // Gone once disposed: posted work and loops still running end quietly.
    std::shared_ptr<int> _alive = std::make_shared<int>(0);
    Shared::Types::Framework::EventConnection _changed;
    Shared::Types::Framework::EventConnection _added;
    Shared::Types::Framework::EventConnection _removed;
    Shared::Types::Async::SharedTask<void> _initialization;
};

} // namespace Kestrova::Views::Toolbar::Edit
