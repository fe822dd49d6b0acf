/*
 * Fills a list with the markups read from a document's pages, keeps each row's tick and filter
 * state, and writes the rows that are both ticked and visible to a text or CSV file. Load reads
 * one page at a time and adds its rows before starting on the next. Filter changes come back
 * through the view model's own PropertyChanged event and lead to a fresh pass over the rows. Ticks
 * and visibility meet in the selected count, whose setter also announces the per-row flags. One
 * stop source serves the whole life of the view model, so after a cancel a new load reads no page.
 */
#include "Kv.App/Views/Modals/ExportUserMarkupViewModel.h"

#include "Kv.App/Framework/Views/Enums.h"
#include "Kv.App/Services/IDialogService.h"
#include "Kv.App/Views/Modals/UserMarkupExportFormats.h"

#include "Kv.DataModel.Win10/Services/FileSystemService/IFileSystemService.h"
#include "Kv.DataModel/AppData/UI/Display/ActiveScreenState.h"
#include "Kv.DataModel/Markup/DocumentMarkupContextExtractor.h"

#include "Kv.Shared.Canvas.Model/Data/ContextDoc/ITestableContextDoc.h"
#include "Kv.Shared.Canvas.Model/Services/Settings/ICanvasSettings.h"
#include "Kv.Shared.Diagnostics/Guard.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"
#include "Kv.Shared.Services/Localization/Localizer.h"
#include "Kv.Shared.Services/Storage/ByteStream.h"
#include "Kv.Shared.Services/Storage/IFile.h"
#include "Kv.Shared.Types/Async/FireAndForget.h"
#include "Kv.Shared.Types/Async/OperationCanceledException.h"
#include "Kv.Shared.Types/Async/ResumeOnThreadPool.h"

#include <QColor>

#include <algorithm>

namespace Kestrova::Views::Modals {

using Shared::Canvas::Model::Services::Settings::CampaignUseCountType;
using Shared::Diagnostics::Guard;
using Shared::Diagnostics::Logging::Logger;
using Shared::Services::Localization::Localizer;
using Shared::Types::Async::SharedTask;

namespace {

// These must match the names raised by the Include setters. A filter left out here would change
// its flag and announce it, but the rows would not be filtered again.
const QStringList FilterNames{
    QStringLiteral("IncludeHighlightTextReviews"),         QStringLiteral("IncludeSquiggleTextReviews"),
    QStringLiteral("IncludeUnderlineTextReviews"),         QStringLiteral("IncludeStrikeoutTextReviews"),
    QStringLiteral("IncludeFreehandHighlightAnnotations"), QStringLiteral("IncludeFreeTextAnnotations"),
    QStringLiteral("IncludeCalloutAnnotations"),           QStringLiteral("IncludeNoteAnnotations"),
};

// Wraps each flag as a variant for the binding table, keeping the order so that index i still
// belongs to row i.
QVariantList ToVariants(const QList<bool>& flags)
{
    QVariantList list;
    list.reserve(flags.size());
    for (bool flag : flags)
        list.append(flag);
    return list;
}

} // namespace

ExportUserMarkupViewModel::ExportUserMarkupViewModel(
    std::shared_ptr<Services::IFileSystemService> fileSystemService, std::shared_ptr<AppData::UI::ActiveScreenState> screen,
    std::shared_ptr<Shared::Canvas::Model::Services::Settings::ICanvasSettings> settings,
    std::shared_ptr<Services::IDialogService> dialogService, std::shared_ptr<Document> document)
    : _fileSystemService(std::move(fileSystemService))
    , _screen(std::move(screen))
    , _settings(std::move(settings))
    , _dialogService(std::move(dialogService))
    , _document(std::move(document))
{
    // The checks look at the members because the parameters have already been moved from.
    Guard::IsNotNull(_fileSystemService, "fileSystemService");
    Guard::IsNotNull(_screen, "screen");
    Guard::IsNotNull(_settings, "settings");
    Guard::IsNotNull(_dialogService, "dialogService");
    Guard::IsNotNull(_document, "document");
    // The Include setters only store and announce; this handler turns the announcement into a new
    // filter pass. That pass raises the count and flag names, none of which are in FilterNames, so
    // it does not trigger itself.
    _selfChanged = PropertyChanged.Subscribe([this](const auto& args) {
        if (FilterNames.contains(args))
            UpdateActiveFilters();
    });
}

ExportUserMarkupViewModel::~ExportUserMarkupViewModel()
{
    _cancellation.request_stop();
}

int ExportUserMarkupViewModel::Id() const
{
    return static_cast<int>(Framework::Views::ViewType::ExportUserMarkup);
}

// Keeps the count, the any-selected flag and the row flags in step. The row flags are announced
// without comparing anything, because the count can stay the same while the rows differ: hiding
// one ticked row and showing another leaves it at 3, yet two entries of VisibleFlags have changed.
void ExportUserMarkupViewModel::SetAnnotationsSelectedCount(int value)
{
    SetValue(_annotationsSelectedCount, value, "AnnotationsSelectedCount");
    SetValue(_anyItemsSelected, value > 0, "AnyItemsSelected");
    NotifyPropertyChanged("SelectedFlags", {"VisibleFlags"});
}

QList<bool> ExportUserMarkupViewModel::SelectedFlags() const
{
    QList<bool> flags;
    flags.reserve(AllMarkup.Count());
    for (const Item& item : AllMarkup)
        flags.append(item->Selected());
    return flags;
}

QList<bool> ExportUserMarkupViewModel::VisibleFlags() const
{
    QList<bool> flags;
    flags.reserve(AllMarkup.Count());
    for (const Item& item : AllMarkup)
        flags.append(item->Visible());
    return flags;
}

void ExportUserMarkupViewModel::SetIsLoading(bool value)
{
    // IsExportPermitted is computed from the two load flags and has no setter of its own, so a
    // change to either flag has to announce it as well.
    SetValue(_isLoading, value, "IsLoading", "IsExportPermitted");
}

void ExportUserMarkupViewModel::SetIsLoadFailed(bool value)
{
    SetValue(_isLoadFailed, value, "IsLoadFailed", "IsExportPermitted");
}

SharedTask<void> ExportUserMarkupViewModel::OnLoaded()
{
    // Load is static and takes a shared reference, so its coroutine keeps the view model alive
    // while it waits for a page. shared_from_this needs an existing shared owner, which rules out
    // calling this from the constructor.
    return Load(shared_from_this());
}

SharedTask<std::vector<UserMarkupContextData>> ExportUserMarkupViewModel::ReadPage(std::shared_ptr<Shared::Document::IPage> page,
                                                                                   std::stop_token token)
{
    // From here on the body runs on a pool thread. It therefore works only on its own parameters
    // and a local vector and leaves AllMarkup to Load. The page and token are taken by value so
    // that they live in the coroutine across the switch.
    co_await Shared::Types::Async::ResumeOnThreadPool();
    std::vector<UserMarkupContextData> records;
    for (auto& record : DocumentMarkupContextExtractor::GetMarkup(std::move(page), token))
        records.push_back(std::move(record));
    co_return records;
}

SharedTask<void> ExportUserMarkupViewModel::Load(std::shared_ptr<ExportUserMarkupViewModel> self)
{
    // Tells overlapping loads apart. If a first load holds 1 and a second call raises _loadRun to
    // 2, the first finds 1 != 2 after its current page and leaves without adding rows.
    const int run = ++self->_loadRun;
    const std::stop_token token = self->_cancellation.get_token();
    try {
        // A document that yields no page list is treated as one without pages: the loop is skipped
        // and the load finishes normally with an empty list.
        const auto pages = self->_document->GetPages().value_or(QList<std::shared_ptr<Shared::Document::IPage>>());
        self->AllMarkup.Clear();
        for (const auto& page : pages) {
            if (token.stop_requested())
                throw Shared::Types::Async::OperationCanceledException();
            // The token goes along into the extractor, while the check above it keeps a cancelled
            // load from starting on another page.
            auto reading = ReadPage(page, token);
            const std::vector<UserMarkupContextData> records = co_await std::move(reading);
            // A later run or the closing modal owns the list now.
            if (token.stop_requested() || run != self->_loadRun)
                co_return;
            QList<Item> items;
            items.reserve(static_cast<qsizetype>(records.size()));
            for (const auto& record : records)
                items.append(std::make_shared<UserMarkupExportViewItem>(record));
            self->AllMarkup.AddRange(items);
        }
        // Rows may have arrived after a filter was switched during the load, so one pass over the
        // complete list settles visibility and count. It comes before loading is turned off, so
        // that export is not permitted while the count is still out of date.
        self->UpdateActiveFilters();
        self->SetIsLoading(false);
    } catch (const Shared::Types::Async::OperationCanceledException&) {
        // Closed while reading: the modal is going away.
    } catch (...) {
        Logger::Write(std::current_exception(), true, QStringLiteral("Failed to read the document's markups."));
        // A load that was overtaken still logs its failure but must not mark the newer one as
        // failed. _isLoading stays true after a failure; export is barred by either flag.
        if (run == self->_loadRun)
            self->SetIsLoadFailed(true);
    }
}

// Maps a markup's tool to the filter flag that governs it. A tool without a filter falls to the
// default and stays visible, since no switch could bring it back. A new filter needs a case here
// as well as an entry in FilterNames.
bool ExportUserMarkupViewModel::IsIncluded(KvPdfToolType tool) const
{
    switch (tool) {
    case KvPdfToolType::TextHighlight: return _includeHighlight;
    case KvPdfToolType::TextSquiggly: return _includeSquiggle;
    case KvPdfToolType::TextUnderline: return _includeUnderline;
    case KvPdfToolType::TextStrikeout: return _includeStrikeout;
    case KvPdfToolType::HighlightPen: return _includeFreehand;
    case KvPdfToolType::TextInsert: return _includeFreeText;
    case KvPdfToolType::Callout: return _includeCallout;
    case KvPdfToolType::NoteInsert: return _includeNote;
    default: return true;
    }
}

// Applies the same test as ExportSet, so a hidden row does not count even while it is ticked.
int ExportUserMarkupViewModel::CountSelectedAndVisible() const
{
    return static_cast<int>(std::count_if(AllMarkup.begin(), AllMarkup.end(),
                                          [](const Item& item) { return item->SelectedAndVisible(); }));
}

void ExportUserMarkupViewModel::UpdateActiveFilters()
{
    for (const Item& item : AllMarkup) {
        // An included row is set to false and then true on every pass, so its setter sees a
        // transition even when the filter result is the same as before. Merging the two calls
        // would drop that.
        item->SetVisible(false);
        item->SetVisible(IsIncluded(item->AnnotationTool()));
    }
    SetAnnotationsSelectedCount(CountSelectedAndVisible());
}

void ExportUserMarkupViewModel::HeaderCheckBoxClicked()
{
    // Any tick counts as on: with a selected count of 3 the click unticks the rows, and only from
    // a count of 0 does it tick them.
    const bool select = !_anyItemsSelected;
    for (const Item& item : AllMarkup)
        item->SetSelected(select);
    SetAnnotationsSelectedCount(select ? AllMarkup.Count() : 0);
}

void ExportUserMarkupViewModel::OnTextReviewListViewItemClicked(const Item& item)
{
    if (!item)
        return;
    item->SetSelected(!item->Selected());
    // Counted anew rather than stepped by one, because ticking a row that is not visible must
    // leave the count as it was.
    SetAnnotationsSelectedCount(CountSelectedAndVisible());
}

// Reached from the command and from the view's destructor, so it has to bear a second call;
// repeating request_stop has no further effect. The stop is final because _cancellation is not
// replaced. Closing the modal is left to DoClose.
void ExportUserMarkupViewModel::OnCancelByClosableModal()
{
    CommandCancelByClosableModal.SetIsEnabled(false);
    _cancellation.request_stop();
}

SharedTask<void> ExportUserMarkupViewModel::OnDispose()
{
    // Takes the same two steps as a cancel, which covers a view model disposed without one; after
    // a cancel they change nothing more.
    CommandCancelByClosableModal.SetIsEnabled(false);
    _cancellation.request_stop();
    co_return;
}

void ExportUserMarkupViewModel::DoClose()
{
    _screen->CloseActiveModalView();
}

// Returns shared pointers in a list of its own, so the entries outlive a later load that clears
// AllMarkup while the file is being written.
QList<ExportUserMarkupViewModel::Item> ExportUserMarkupViewModel::ExportSet() const
{
    QList<Item> items;
    for (const Item& item : AllMarkup) {
        if (item->SelectedAndVisible())
            items.append(item);
    }
    return items;
}

SharedTask<void> ExportUserMarkupViewModel::OnExportText()
{
    return Export(shared_from_this(), false);
}

SharedTask<void> ExportUserMarkupViewModel::OnExportCSV()
{
    return Export(shared_from_this(), true);
}

SharedTask<void> ExportUserMarkupViewModel::Export(std::shared_ptr<ExportUserMarkupViewModel> self, bool csv)
{
    // A coroutine cannot co_await inside a catch handler, so the exception is carried out of it
    // and the user is told further down.
    std::exception_ptr failure;
    try {
        Services::IFilePickerFacade::FileTypeChoices choices;
        if (csv)
            choices.append({QStringLiteral("Comma Separated Value Files"), {QStringLiteral(".csv")}});
        else
            choices.append({QStringLiteral("Text Documents"), {QStringLiteral(".txt")}});
        auto browsing = self->_fileSystemService->BrowseForSave(choices, csv ? CsvFileName : TextFileName);
        const std::shared_ptr<Shared::Services::Storage::IFile> file = co_await std::move(browsing);
        // No file means the picker was dismissed: the modal stays open and no use count rises.
        if (!file)
            co_return;
        // Gathered after the picker returns, so the ticks and filters of that moment decide what
        // is written. An empty set is not turned away; the file is written all the same.
        const QList<Item> items = self->ExportSet();
        // Both formats replace the chosen file only once the new content is
        // complete on the disk.
        if (csv) {
            auto writing = file->CopyFrom(Shared::Services::Storage::ByteStream::FromBytes(UserMarkupExportFormats::ToCsv(items)));
            co_await std::move(writing);
        } else {
            auto writing = file->WriteText(UserMarkupExportFormats::ToText(items));
            co_await std::move(writing);
        }
        // Reached only once the write has finished. Each export raises two counters, the common
        // one and that of its format: a CSV export adds to TextReviewExport and
        // TextReviewExportCsv.
        self->_settings->IncrementUseCountByType(CampaignUseCountType::TextReviewExport);
        self->_settings->IncrementUseCountByType(csv ? CampaignUseCountType::TextReviewExportCsv
                                                     : CampaignUseCountType::TextReviewExportTxt);
        self->DoClose();
        co_return;
    } catch (...) {
        failure = std::current_exception();
    }
    // Only a failure gets this far, since both a finished export and a dismissed picker return
    // inside the try.
    Logger::Write(failure, true,
                  csv ? QStringLiteral("Failed to export highlights to csv.") : QStringLiteral("Failed to export highlights to text."));
    try {
        auto telling = self->_dialogService->ShowMessageOkOnly(
            Localizer::LocalizeByKeyOrDefault(QStringLiteral("ExportUserMarkupFailedTitle"), {}),
            Localizer::LocalizeByKeyOrDefault(QStringLiteral("ExportUserMarkupFailedMessage"), {}));
        co_await std::move(telling);
    } catch (...) {
        // The export commands discard the task, so an exception leaving here would reach no
        // caller; it ends in the log instead.
        Logger::Write(std::current_exception(), true, QStringLiteral("Unable to tell that the export failed"));
    }
}

const Shared::Foundation::Qml::BindingTable<ExportUserMarkupViewModel>& ExportUserMarkupViewModel::Bindings()
{
    using VM = ExportUserMarkupViewModel;
    // Built on the first call and shared by all instances, which is why the accessors take the
    // view model as an argument. The property names must equal those passed to SetValue and
    // NotifyPropertyChanged, or a change is announced under a name the table does not hold. Only
    // the filters have setters; ticks change through the commands.
    static const auto table =
        Shared::Foundation::Qml::BindingTable<VM>()
            .Property("IsLoading", &VM::IsLoading)
            .Property("IsLoadFailed", &VM::IsLoadFailed)
            .Property("IsExportPermitted", &VM::IsExportPermitted)
            .Property("AnnotationsSelectedCount", &VM::AnnotationsSelectedCount)
            .Property("AnyItemsSelected", &VM::AnyItemsSelected)
            .Property("IncludeHighlightTextReviews", &VM::IncludeHighlightTextReviews, &VM::SetIncludeHighlightTextReviews)
            .Property("IncludeSquiggleTextReviews", &VM::IncludeSquiggleTextReviews, &VM::SetIncludeSquiggleTextReviews)
            .Property("IncludeUnderlineTextReviews", &VM::IncludeUnderlineTextReviews, &VM::SetIncludeUnderlineTextReviews)
            .Property("IncludeStrikeoutTextReviews", &VM::IncludeStrikeoutTextReviews, &VM::SetIncludeStrikeoutTextReviews)
            .Property("IncludeFreehandHighlightAnnotations", &VM::IncludeFreehandHighlightAnnotations,
                      &VM::SetIncludeFreehandHighlightAnnotations)
            .Property("IncludeFreeTextAnnotations", &VM::IncludeFreeTextAnnotations, &VM::SetIncludeFreeTextAnnotations)
            .Property("IncludeCalloutAnnotations", &VM::IncludeCalloutAnnotations, &VM::SetIncludeCalloutAnnotations)
            .Property("IncludeNoteAnnotations", &VM::IncludeNoteAnnotations, &VM::SetIncludeNoteAnnotations)
            .Command("CommandExportText", [](VM& vm) -> Shared::Foundation::ICommand& { return vm.CommandExportText; })
            .Command("CommandExportCSV", [](VM& vm) -> Shared::Foundation::ICommand& { return vm.CommandExportCSV; })
            .Command("CommandCancelByClosableModal",
                     [](VM& vm) -> Shared::Foundation::ICommand& { return vm.CommandCancelByClosableModal; })
            .Command("CommandHeaderCheckBox", [](VM& vm) -> Shared::Foundation::ICommand& { return vm.CommandHeaderCheckBox; })
            .Command("CommandItemClicked", [](VM& vm) -> Shared::Foundation::ICommand& { return vm.CommandItemClicked; })
            .Property("SelectedFlags", [](const VM& vm) { return QVariant::fromValue(ToVariants(vm.SelectedFlags())); })
            .Property("VisibleFlags", [](const VM& vm) { return QVariant::fromValue(ToVariants(vm.VisibleFlags())); })
            .List("AllMarkup", &VM::AllMarkup,
                  {{QByteArrayLiteral("headerLabel"), [](const Item& i) { return QVariant(i->HeaderLabel()); }},
                   {QByteArrayLiteral("dateLabel"), [](const Item& i) { return QVariant(i->DateLabel()); }},
                   {QByteArrayLiteral("author"), [](const Item& i) { return QVariant(i->Author()); }},
                   {QByteArrayLiteral("hasAuthor"), [](const Item& i) { return QVariant(i->HasAuthor()); }},
                   {QByteArrayLiteral("contents"), [](const Item& i) { return QVariant(i->Contents()); }},
                   {QByteArrayLiteral("pageNumber"), [](const Item& i) { return QVariant(i->PageNumber()); }},
                   {QByteArrayLiteral("color"), [](const Item& i) { return QVariant(QColor::fromRgba(i->Color().Value())); }},
                   {QByteArrayLiteral("markColour"),
                    [](const Item& i) { return QVariant(QColor::fromRgba(i->Color().Value())); }},
                   {QByteArrayLiteral("foregroundColor"),
                    [](const Item& i) { return QVariant(QColor::fromRgba(i->ForegroundColor().Value())); }},
                   {QByteArrayLiteral("toolName"),
                    [](const Item& i) { return QVariant(UserMarkupExportViewItem::ToolName(i->AnnotationTool())); }}});
    return table;
}

} // namespace Kestrova::Views::Modals
