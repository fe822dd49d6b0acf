#pragma once

#include "Kv.App/Views/Modals/UserMarkupExportViewItem.h"

#include "Kv.Shared.Foundation/DelegateCommand.h"
#include "Kv.Shared.Foundation/Qml/BindingTable.h"
#include "Kv.Shared.Foundation/ViewModelBase.h"
#include "Kv.Shared.Types/Async/SharedTask.h"
#include "Kv.Shared.Types/Collections/ObservableCollectionX.h"
#include "Kv.Shared.Types/Framework/EventConnection.h"

#include <memory>
#include <stop_token>
#include <vector>

namespace Kestrova::AppData::UI {
class ActiveScreenState;
}
namespace Kestrova::Services {
class IDialogService;
class IFileSystemService;
}
namespace Kestrova::Shared::Canvas::Model::Data::ContextDoc {
class ITestableContextDoc;
}
namespace Kestrova::Shared::Canvas::Model::Services::Settings {
class ICanvasSettings;
}
namespace Kestrova::Shared::Document {
class IPage;
}

namespace Kestrova::Views::Modals {

// The markup export modal: the document's reviewable markups, filtered by
// kind and ticked one by one, written to a text or a CSV file. Runs on the
// window's UI thread; pages are read on the pool.
class ExportUserMarkupViewModel final : public Shared::Foundation::ViewModelBase,
                                        public std::enable_shared_from_this<ExportUserMarkupViewModel>
{
public:
    using Item = std::shared_ptr<UserMarkupExportViewItem>;
    using KvPdfToolType = Shared::Canvas::Tools::Model::KvPdfToolType;
    using Document = Shared::Canvas::Model::Data::ContextDoc::ITestableContextDoc;

    static inline const QString TextFileName = QStringLiteral("exported text reviews.txt");
    static inline const QString CsvFileName = QStringLiteral("exported text reviews.csv");

    // Throws ArgumentNullException naming the first missing argument.
    ExportUserMarkupViewModel(std::shared_ptr<Services::IFileSystemService> fileSystemService,
                              std::shared_ptr<AppData::UI::ActiveScreenState> screen,
                              std::shared_ptr<Shared::Canvas::Model::Services::Settings::ICanvasSettings> settings,
                              std::shared_ptr<Services::IDialogService> dialogService, std::shared_ptr<Document> document);
    ~ExportUserMarkupViewModel() override;

    int Id() const override;

    Shared::Types::Collections::ObservableCollectionX<Item> AllMarkup;

    bool IsLoading() const { return _isLoading; }
    // Reading the markups failed: the list stays empty and nothing exports.
    bool IsLoadFailed() const { return _isLoadFailed; }
    bool IsExportPermitted() const { return !_isLoading && !_isLoadFailed; }
    int AnnotationsSelectedCount() const { return _annotationsSelectedCount; }
    void SetAnnotationsSelectedCount(int value);
    bool AnyItemsSelected() const { return _anyItemsSelected; }

    bool IncludeHighlightTextReviews() const { return _includeHighlight; }
    void SetIncludeHighlightTextReviews(bool value) { SetValue(_includeHighlight, value, "IncludeHighlightTextReviews"); }
    bool IncludeSquiggleTextReviews() const { return _includeSquiggle; }
    void SetIncludeSquiggleTextReviews(bool value) { SetValue(_includeSquiggle, value, "IncludeSquiggleTextReviews"); }
    bool IncludeUnderlineTextReviews() const { return _includeUnderline; }
    void SetIncludeUnderlineTextReviews(bool value) { SetValue(_includeUnderline, value, "IncludeUnderlineTextReviews"); }
    bool IncludeStrikeoutTextReviews() const { return _includeStrikeout; }
    void SetIncludeStrikeoutTextReviews(bool value) { SetValue(_includeStrikeout, value, "IncludeStrikeoutTextReviews"); }
    bool IncludeFreehandHighlightAnnotations() const { return _includeFreehand; }
    void SetIncludeFreehandHighlightAnnotations(bool value)
    {
        SetValue(_includeFreehand, value, "IncludeFreehandHighlightAnnotations");
    }
    bool IncludeFreeTextAnnotations() const { return _includeFreeText; }
    void SetIncludeFreeTextAnnotations(bool value) { SetValue(_includeFreeText, value, "IncludeFreeTextAnnotations"); }
    bool IncludeCalloutAnnotations() const { return _includeCallout; }
    void SetIncludeCalloutAnnotations(bool value) { SetValue(_includeCallout, value, "IncludeCalloutAnnotations"); }
    bool IncludeNoteAnnotations() const { return _includeNote; }
    void SetIncludeNoteAnnotations(bool value) { SetValue(_includeNote, value, "IncludeNoteAnnotations"); }

    Shared::Foundation::DelegateCommand<> CommandExportText{[this] { (void)OnExportText(); }};
    Shared::Foundation::DelegateCommand<> CommandExportCSV{[this] { (void)OnExportCSV(); }};
    Shared::Foundation::DelegateCommand<> CommandCancelByClosableModal{[this] { OnCancelByClosableModal(); }};
    // The view's header box and row clicks; a row by its index.
    Shared::Foundation::DelegateCommand<> CommandHeaderCheckBox{[this] { HeaderCheckBoxClicked(); }};
    Shared::Foundation::DelegateCommand<int> CommandItemClicked{[this](const int& row) {
        if (row >= 0 && row < AllMarkup.Count())
            OnTextReviewListViewItemClicked(AllMarkup[row]);
    }};

    // Each row's tick and visibility in list order, for the view; they are
    // announced with every recount.
    QList<bool> SelectedFlags() const;
    QList<bool> VisibleFlags() const;

    // Reads the markups page by page; a later call clears and rebuilds the
    // list. A cancelled read leaves the modal loading; a failed one sets
    // IsLoadFailed.
    Shared::Types::Async::SharedTask<void> OnLoaded();
    void UpdateActiveFilters();
    void OnCancelByClosableModal();
    void DoClose();
    void HeaderCheckBoxClicked();
    void OnTextReviewListViewItemClicked(const Item& item);

    // The entries to export, in list order.
    QList<Item> ExportSet() const;
    // Their tasks end once the file was written or the picker was
    // cancelled; a failure is logged, told the user and leaves the modal
    // open, the counts untouched.
    Shared::Types::Async::SharedTask<void> OnExportText();
    Shared::Types::Async::SharedTask<void> OnExportCSV();

    static const Shared::Foundation::Qml::BindingTable<ExportUserMarkupViewModel>& Bindings();

protected:
    Shared::Types::Async::SharedTask<void> OnDispose() override;

private:
    static Shared::Types::Async::SharedTask<void> Load(std::shared_ptr<ExportUserMarkupViewModel> self);
    static Shared::Types::Async::SharedTask<std::vector<UserMarkupContextData>>
    ReadPage(std::shared_ptr<Shared::Document::IPage> page, std::stop_token token);
    static Shared::Types::Async::SharedTask<void> Export(std::shared_ptr<ExportUserMarkupViewModel> self, bool csv);
    void SetIsLoading(bool value);
    void SetIsLoadFailed(bool value);
    bool IsIncluded(KvPdfToolType tool) const;
    int CountSelectedAndVisible() const;

    std::shared_ptr<Services::IFileSystemService> _fileSystemService;
    std::shared_ptr<AppData::UI::ActiveScreenState> _screen;
    std::shared_ptr<Shared::Canvas::Model::Services::Settings::ICanvasSettings> _settings;
    std::shared_ptr<Services::IDialogService> _dialogService;
    std::shared_ptr<Document> _document;
    std::stop_source _cancellation;
    Shared::Types::Framework::EventConnection _selfChanged;
    int _loadRun = 0;

    bool _isLoading = true;
    bool _isLoadFailed = false;
    int _annotationsSelectedCount = 0;
    bool _anyItemsSelected = false;
    bool _includeHighlight = true;
    bool _includeSquiggle = true;
    bool _includeUnderline = true;
    bool _includeStrikeout = true;
    bool _includeFreehand = true;
    bool _includeFreeText = true;
    bool _includeCallout = true;
    bool _includeNote = true;
};

} // namespace Kestrova::Views::Modals
