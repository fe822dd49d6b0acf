#pragma once

#include "Kv.App/Framework/ViewModel/ViewModelBaseLight.h"
#include "Kv.App/Views/Parts/MainMenu/Navigation/Search/DocSearchModelAdapter.h"
#include "Kv.App/Views/Parts/MainMenu/Navigation/Search/DocumentSearchItemViewModel.h"
#include "Kv.App/Views/Parts/MainMenu/Navigation/Search/IDocSearchVM.h"

#include "Kv.Shared.Canvas.Model/Data/Enums.h"
#include "Kv.Shared.Foundation/DelegateCommand.h"
#include "Kv.Shared.Foundation/Observable.h"
#include "Kv.Shared.Foundation/Qml/BindingTable.h"
#include "Kv.Shared.Types/Async/AsyncLock.h"
#include "Kv.Shared.Types/Collections/ObservableCollectionX.h"
#include "Kv.Shared.Types/Framework/EventConnection.h"

#include <QString>
#include <QUuid>

#include <functional>
#include <memory>
#include <optional>
#include <stop_token>

namespace Kestrova::AppData::Chrome {
class AppChromeState;
}
namespace Kestrova::Services {
class ICampaign;
class IDocumentsReadOnly;
class IUIThreadService;
}
namespace Kestrova::Shared::Canvas::Model::Services::Settings {
class ICanvasSettings;
}

namespace Kestrova::Views::Parts::MainMenu::Search {

// The search sub-menu: a query searched in the selected document on a
// worker thread, its matches appended to the list one by one on the UI
// thread, the selected match highlighted on its page.
class DocumentSearchViewModel final : public Framework::ViewModel::ViewModelBaseLight,
                                      public IDocSearchVM,
                                      public IDocSearchAdapterClient
{
public:
    using Item = DocumentSearchItemViewModel;
    using ItemPtr = std::shared_ptr<Item>;
    using LoadingState = Shared::Canvas::Model::Data::LoadingState;
    using AdapterFactory = std::function<std::shared_ptr<DocSearchModelAdapter>()>;

    // The window's services the sub-menu reads. The adapter factory makes the
    // model on every load; by default an adapter over the controller.
    struct Services
    {
        std::shared_ptr<IDocSearchUIDelegate> Parent;
        std::shared_ptr<Kestrova::Services::IDocumentsReadOnly> DocumentsController;
        std::shared_ptr<Kestrova::Services::IUIThreadService> UIThreadService;
        std::shared_ptr<Item::Display> Display;
        std::shared_ptr<AppData::Chrome::AppChromeState> Chrome;
        std::shared_ptr<Shared::Canvas::Model::Services::Settings::ICanvasSettings> AppSettings;
        std::shared_ptr<Kestrova::Services::ICampaign> Campaign;
        AdapterFactory CreateAdapter;
    };

    // Throws ArgumentNullException: no name for a missing parent, else
    // "documentsController", "uiThreadService", "appModelUI" (the display)
    // or "appSettings".
    explicit DocumentSearchViewModel(Services services);
    ~DocumentSearchViewModel() override;

    static constexpr int SearchId = 40;
    int Id() const override { return SearchId; }

    const QString& Query() const { return _query; }
    void SetQuery(const QString& value);
    bool IsFocused() const override { return _isFocused; }
    void SetIsFocused(bool value) override { SetProperty(_isFocused, value, "IsFocused"); }
    bool IsCaseSensitive() const { return _isCaseSensitive; }
    void SetIsCaseSensitive(bool value) { SetProperty(_isCaseSensitive, value, "IsCaseSensitive"); }
    bool IsWholeWord() const { return _isWholeWord; }
    void SetIsWholeWord(bool value) { SetProperty(_isWholeWord, value, "IsWholeWord"); }
    LoadingState GetLoadingState() const { return _loadingState; }
    bool IsLocked() const { return !_docId.has_value(); }

    const Shared::Types::Collections::ObservableCollectionX<ItemPtr>& Results() const { return _results; }
    Shared::Foundation::Observable<ItemPtr>& SelectedResult() { return _selectedResult; }
    // The selected match's position in Results, -1 for none; writing picks
    // the item there as OnSelectItem does.
    int SelectedIndex() const;
    void SetSelectedIndex(int index);

    Shared::Foundation::DelegateCommand<>& CommandSearch() { return _commandSearch; }
    Shared::Foundation::DelegateCommand<>& CommandNext() { return _commandNext; }
    Shared::Foundation::DelegateCommand<>& CommandPrevious() { return _commandPrevious; }
    Shared::Foundation::DelegateCommand<ItemPtr>& CommandSelectItem() { return _commandSelectItem; }

    void SetSelectedDoc(std::optional<QUuid> docId) override;

    // The search of the query as it stands, cancelling the one running.
    // Completes when the new run has ended.
    Shared::Types::Async::SharedTask<void> OnSearch();
    Shared::Types::Async::SharedTask<void> ClearSearch();
    void OnNext();
    void OnPrevious();
    void OnSelectItem(const ItemPtr& item);
    void TrySelect(int index);

    static const Shared::Foundation::Qml::BindingTable<DocumentSearchViewModel>& Bindings();

protected:
    Shared::Types::Async::SharedTask<void> OnLoaded() override;
    Shared::Types::Async::SharedTask<void> OnUnloaded() override;
    Shared::Types::Async::SharedTask<void> OnDispose() override;

private:
    // What a run reads, taken on the UI thread before it leaves it.
    struct SearchInputs
    {
        std::optional<QUuid> DocId;
        QString Query;
        bool IsCaseSensitive = false;
        bool IsWholeWord = false;
    };

    // Takes what it uses by value: the view model may go while it runs.
    Shared::Types::Async::SharedTask<void> ExecuteSearch(SearchInputs inputs, std::shared_ptr<DocSearchModelAdapter> model,
                                                         Services services, std::shared_ptr<Shared::Types::Async::AsyncLock<>> locker,
                                                         std::shared_ptr<bool> alive, std::stop_token token);
    // Every match found so far to the display, which marks them.
    void PublishHits();
    void SetLoadingState(LoadingState value);
    void CancelOperation();
    void StartSearch();
    void SelectedResultOnChanged(const ItemPtr& oldValue, const ItemPtr& newValue);
    void OnWindowChromePropertyChanged(const QString& name);

    Services _services;
    std::shared_ptr<DocSearchModelAdapter> _model;
    // Shared with running searches, which may outlive the view model.
    std::shared_ptr<Shared::Types::Async::AsyncLock<>> _locker = std::make_shared<Shared::Types::Async::AsyncLock<>>();
    std::optional<QUuid> _docId;
    QString _query;
    bool _isFocused = true;
    bool _isCaseSensitive = false;
    bool _isWholeWord = false;
    Shared::Types::Collections::ObservableCollectionX<ItemPtr> _results;
    std::optional<std::stop_source> _operation;
    LoadingState _loadingState = LoadingState::Idle;
    Shared::Foundation::Observable<ItemPtr> _selectedResult;
    Shared::Foundation::DelegateCommand<> _commandSearch;
    Shared::Foundation::DelegateCommand<> _commandNext;
    Shared::Foundation::DelegateCommand<> _commandPrevious;
    Shared::Foundation::DelegateCommand<ItemPtr> _commandSelectItem;
    std::optional<Shared::Types::Framework::EventConnection> _selectedChanged;
    std::optional<Shared::Types::Framework::EventConnection> _chromeChanged;
    // Lets work posted to the UI thread see that the view model is gone.
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

} // namespace Kestrova::Views::Parts::MainMenu::Search
