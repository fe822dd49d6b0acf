#pragma once

#include "Kv.App/Concepts/FileManagement/Disk/Services/MarkupMenuViewSettingsDto.h"
#include "Kv.App/Framework/ViewModel/ViewModelBaseLight.h"
#include "Kv.App/ViewModels/Dialogs/MarkupFilterFormViewModel.h"
#include "Kv.App/Views/Parts/MainMenu/Navigation/MarkupHistory/IMarkupHistoryVM.h"
#include "Kv.App/Views/Parts/MainMenu/Navigation/MarkupHistory/MarkupHistoryAdapter.h"
#include "Kv.App/Views/Parts/MainMenu/Navigation/MarkupHistory/MarkupHistoryItemViewModel.h"

#include "Kv.Shared.Canvas.Model/Data/Enums.h"
#include "Kv.Shared.Foundation/DelegateCommand.h"
#include "Kv.Shared.Foundation/Qml/BindingTable.h"
#include "Kv.Shared.Types/Async/AsyncLock.h"
#include "Kv.Shared.Types/Async/AsyncOperation.h"
#include "Kv.Shared.Types/Collections/ObservableCollectionX.h"

#include <QDateTime>
#include <QStringList>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>

namespace Kestrova::Services {
class ICampaign;
class IDocumentsReadOnly;
class ILegacyModalService;
class IUIThreadService;
}
namespace Kestrova::Services::FileManagement {
class IDocumentViewSettingsCacheService;
}
namespace Kestrova::AppData::UI {
class DocumentHostDisplay;
}
namespace Kestrova::Shared::Canvas::KestrovaCanvas {
class ICanvasDocumentHostDisplay;
}

namespace Kestrova::Views::Parts::MainMenu::MarkupHistory {

// The markup history sub-menu: each page's latest markup, loaded on a
// worker thread, sorted in six orders and filtered by author, pages and
// dates through the filter form.
class MarkupHistoryViewModel final : public Framework::ViewModel::ViewModelBaseLight, public IMarkupHistoryVM
{
public:
    using Entry = std::shared_ptr<MarkupHistoryItemViewModel>;
    using LoadingState = Shared::Canvas::Model::Data::LoadingState;
    using FilterForm = ViewModels::Dialogs::MarkupFilterFormViewModel;

    struct Services
    {
        std::shared_ptr<IMarkupHistoryVMDelegate> Delegate;
        std::shared_ptr<Kestrova::Services::ILegacyModalService> ModalService;
        std::shared_ptr<Kestrova::Services::IDocumentsReadOnly> DocsController;
        std::shared_ptr<Kestrova::Services::IUIThreadService> UIThreadService;
        std::shared_ptr<Shared::Canvas::KestrovaCanvas::ICanvasDocumentHostDisplay> Display;
        std::shared_ptr<Kestrova::Services::ICampaign> Campaign;
        // Makes the model on every load; by default an adapter over the
        // controller.
        std::function<std::shared_ptr<MarkupHistoryAdapter>()> CreateAdapter;
        // With both, the list's state is kept in each document's view
        // settings: read when a document's settings load, written with them.
        std::shared_ptr<Kestrova::Services::FileManagement::IDocumentViewSettingsCacheService> ViewSettings;
        std::shared_ptr<AppData::UI::DocumentHostDisplay> ViewSettingsScope;
    };

    // Throws ArgumentNullException ("dgate", "modalService", "docsController",
    // "uiThreadService", "appModelUI").
    explicit MarkupHistoryViewModel(Services services);
    ~MarkupHistoryViewModel() override;

    static constexpr int MarkupHistoryId = 29;
    int Id() const override { return MarkupHistoryId; }

    const QString DefaultDateFilter;
    const QString DefaultAuthorsFilter;
    const QString DefaultPageFilter;

    const Shared::Types::Collections::ObservableCollectionX<Entry>& Results() const { return _results; }
    const Shared::Types::Collections::ObservableCollectionX<QString>& Authors() const { return _authors; }
    static QStringList SortOptions();
    int SelectedSortOption() const { return _selectedSortOption; }
    // Kept for the document's view settings too.
    void SetSelectedSortOption(int value);
    LoadingState GetLoadingState() const { return _loadingState; }
    const QString& PageFilterLabel() const { return _pageFilterLabel; }
    const QString& DateFilterLabel() const { return _dateFilterLabel; }
    const QString& AuthorFilterLabel() const { return _authorFilterLabel; }
    bool IsLocked() const { return _isLocked; }
    bool CanFilter() const { return !_authors.IsEmpty(); }
    // A copy of the filter the next load uses.
    Shared::Document::MarkupHistoryFilters Filter() const;

    Shared::Foundation::DelegateCommand<>& CommandSearch() { return _commandSearch; }
    Shared::Foundation::DelegateCommand<>& CommandSort() { return _commandSort; }
    Shared::Foundation::DelegateCommand<>& CommandFilterOpen() { return _commandFilterOpen; }

    void SetSelectedDoc(std::optional<QUuid> docId) override;
    void NotifyDocModified() override;

    Shared::Types::Async::SharedTask<void> OnSearch();
    Shared::Types::Async::SharedTask<void> OnSort();
    Shared::Types::Async::SharedTask<void> OnFilterOpen();
    void OnSelectItem(const Entry& entry);
    // Applies the form's selections; on the UI thread.
    void OnFilterChanged(const FilterForm::FilterChangedArgs& args);
    QString CreateDateFilterLabel(const QDateTime& start, const QDateTime& end) const;

    static const Shared::Foundation::Qml::BindingTable<MarkupHistoryViewModel>& Bindings();

protected:
    Shared::Types::Async::SharedTask<void> OnLoaded() override;
    Shared::Types::Async::SharedTask<void> OnUnloaded() override;
    Shared::Types::Async::SharedTask<void> OnDispose() override;

private:
    struct LoadInputs
    {
        std::optional<QUuid> DocId;
        bool IsLocked = false;
        Shared::Document::MarkupHistoryFilters Filter;
        std::shared_ptr<MarkupHistoryAdapter> Model;
        // Set by this load alone when it fails inside.
        std::shared_ptr<std::atomic<bool>> Failed;
    };

    Shared::Types::Async::SharedTask<void> LoadMarkup(std::stop_token token);
    void UpdateUI(QList<QString> authors, QList<Entry> entries, std::stop_token token);
    Shared::Types::Async::SharedTask<void> ResetHistory();
    void SetLoadingState(LoadingState value) { SetProperty(_loadingState, value, "LoadingState"); }
    void SetLabel(QString& label, QString value, const char* name) { SetProperty(label, std::move(value), name); }
    void StartSearch();
    // The view settings' markup list record: the sort order read from it,
    // the rest of it written back as it was read (the list has no search
    // text and no groups).
    void ExtractViewSettings(const Kestrova::Services::FileManagement::MarkupMenuViewSettingsDtoV2& record);
    void PersistViewSettings(Kestrova::Services::FileManagement::MarkupMenuViewSettingsDtoV2& record) const;
    void SaveViewSettings();

    Services _services;
    mutable std::mutex _viewSettingsMutex;
    Kestrova::Services::FileManagement::MarkupMenuViewSettingsDtoV2 _viewSettings;
    bool _isRestoringViewSettings = false;
    // Shared with the loads and sorts, which may end after the view model.
    std::shared_ptr<Shared::Types::Async::AsyncLock<>> _locker = std::make_shared<Shared::Types::Async::AsyncLock<>>();
    std::shared_ptr<MarkupHistoryAdapter> _modelAdapter;
    Shared::Types::Async::AsyncOperation _loadMarkupOperation;
    QList<Entry> _markupHistory;
    Shared::Types::Collections::ObservableCollectionX<Entry> _results;
    int _selectedSortOption = 0;
    Shared::Types::Collections::ObservableCollectionX<QString> _authors;
    LoadingState _loadingState = LoadingState::Idle;
    // Which reload is the newest: an older one that ends late leaves the
    // loading state to it.
    std::uint64_t _searchCount = 0;
    QString _pageFilterLabel;
    QString _dateFilterLabel;
    QString _authorFilterLabel;
    Shared::Document::MarkupHistoryFilters _filter;
    std::optional<QUuid> _docId;
    bool _isLocked = false;
    // What the next load reads, copied on the UI thread.
    mutable std::mutex _inputsMutex;
    LoadInputs _loadInputs;
    Shared::Foundation::DelegateCommand<> _commandSearch;
    Shared::Foundation::DelegateCommand<> _commandSort;
    Shared::Foundation::DelegateCommand<> _commandFilterOpen;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

} // namespace Kestrova::Views::Parts::MainMenu::MarkupHistory
