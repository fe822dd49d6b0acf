/*
 * Gathers the choices for inserting pages and hands them to one of two callbacks that change the
 * document. The constructor seeds the choices from saved settings; Initialize then listens to the
 * model's own changes and to the template service, and Dispose stops both. OnSelfPropertyChanged
 * turns a new pattern, colour, size or orientation into updates of the properties derived from it.
 * DoInsertTemplate holds the inserting flag while a callback runs, then closes the dialog or shows
 * a message. The model must be owned by a shared_ptr, since both the subscriptions and the
 * insertion rely on it.
 */
#include "Kv.App/Views/Dashboard/v2/BlankDocument/CreateTemplate/InsertTemplateViewModel.h"

#include "Kv.App/Services/CustomTemplate/IDocumentTemplateService.h"
#include "Kv.App/Services/IDialogService.h"
#include "Kv.App/Services/IUIThreadService.h"
#include "Kv.App/Services/Modal/IModalContent.h"
#include "Kv.App/Services/Modal/IModalService.h"
#include "Kv.App/Views/Dashboard/v2/BlankDocument/BitmapImageExtensions.h"
#include "Kv.App/Views/Dashboard/v2/BlankDocument/BlankDocumentViewModel.h"
#include "Kv.App/Views/Dashboard/v2/BlankDocument/PageTemplatePicker/TemplatePickerViewModel.h"
#include "Kv.App/Views/Dashboard/v2/BlankDocument/TemplatePictures.h"

#include "Kv.DataModel/AppData/App/Settings/AppSettings.h"
#include "Kv.Shared.Diagnostics/Guard.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"
#include "Kv.Shared.Document/IDocument.h"
#include "Kv.Shared.Document/PageOptionsStatics.h"
#include "Kv.Shared.Services/Localization/Localizer.h"
#include "Kv.Shared.Types/Async/FireAndForget.h"

#include <QColor>
#include <QImage>
#include <QVariantMap>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace Kestrova::Views::Dashboard::v2::BlankDocument::CreateTemplate {

using Shared::Diagnostics::Guard;
using Shared::Diagnostics::Logging::Logger;
using Shared::Document::Enumerations::PageOverlayMode;
using Shared::Foundation::RelayCommand;
using Shared::Types::Async::SharedTask;
namespace Keys = AppData::Settings::Keys;

namespace {

// Closes a template without letting a failure out, so an error here can neither change the outcome
// of an insertion nor skip the steps after it. The failure is only logged.
void DisposeTemplate(const std::shared_ptr<Shared::Document::IDocument>& document)
{
    // The document is null when blank pages were added or when the template did not open.
    if (!document || document->IsDisposed())
        return;
    try {
        document->Dispose();
    } catch (...) {
        Logger::WithException(std::current_exception()).AsError(QStringLiteral("Unable to close the template")).Write();
    }
}

} // namespace

InsertTemplateViewModel::InsertTemplateViewModel(
    std::shared_ptr<ThemeApplicator> themeApplicatorService, std::shared_ptr<AppData::Settings::AppSettings> appSettings,
    std::shared_ptr<Services::CustomTemplate::IDocumentTemplateService> documentTemplateService,
    std::shared_ptr<Services::Modal::IModalService> modalService, std::shared_ptr<Services::IUIThreadService> uiThreadService,
    DoImportTemplatePages doImportPage, DoAddBlankPages doAddPage, QList<InsertPageTargetItem> pages,
    InsertPageTargetItem selectedPage, PickerPages pickers, std::shared_ptr<Services::IDialogService> dialogService)
    : _themeApplicatorService(std::move(themeApplicatorService)), _appSettings(std::move(appSettings)),
      _documentTemplateService(std::move(documentTemplateService)), _modalService(std::move(modalService)),
      _uiThreadService(std::move(uiThreadService)), _doImportPage(std::move(doImportPage)), _doAddPage(std::move(doAddPage)),
      _pickers(std::move(pickers)), _dialogService(std::move(dialogService)), _pages(std::move(pages)),
      _selectedPage(std::move(selectedPage)), _customColor(DefaultCustomColor)
{
    // The members are tested, not the parameters, which have been moved from by now. The theme
    // service may be null, and the pickers are tested where they are used.
    Guard::IsNotNull(_appSettings, "appSettings");
    Guard::IsNotNull(_documentTemplateService, "documentTemplateService");
    Guard::IsNotNull(_modalService, "modalService");
    Guard::IsNotNull(_uiThreadService, "uiThreadService");
    Guard::IsNotNull(_doImportPage, "doImportPage");
    Guard::IsNotNull(_doAddPage, "doAddPage");
    Guard::IsNotNull(_dialogService, "dialogService");

    _selectBackgroundColorCommand = std::make_unique<RelayCommand<void>>([this] { DoSelectBackgroundColor(); });
    _selectPageTemplateCommand = std::make_unique<RelayCommand<void>>([this] { DoSelectPageTemplate(); });
    // A command handler cannot await, so the task is handed to FireAndForget. DoInsertTemplate
    // keeps the model alive by itself until it ends.
    _insertTemplateCommand = std::make_unique<RelayCommand<void>>(
        [this] {
            if (CanInsert())
                Shared::Types::Async::FireAndForget(DoInsertTemplate(), QStringLiteral("Unable to insert the pages"));
        },
        [this] { return CanInsert(); });

    // The order of this list is what the page size index in the binding table refers to.
    _pageSizeOptions = Data::PageOptionsStatics::PageSizes();
    // The plain page is made apart from the categories, so it is there even when the service lists
    // no patterns.
    _defaultBackgroundPattern = OverlayHolder::Standard(PageOverlayMode::None);
    // Categories and their patterns keep the service's order, which decides the fallback pattern
    // below.
    for (const auto& [type, modes] : _documentTemplateService->StandardTemplates()) {
        auto category = std::make_shared<OverlayCategory>();
        category->Type = type;
        for (const auto mode : modes)
            category->Overlays.append(OverlayHolder::Standard(mode));
        _backgroundPatterns.append(std::move(category));
    }

    // The setting is cast without a check, so it may name no listed sheet; the search below finds
    // that out.
    const auto savedType = static_cast<Shared::Document::PageType>(_appSettings->Get(Keys::DefaultBlankPageType));
    const auto size = std::find_if(_pageSizeOptions.cbegin(), _pageSizeOptions.cend(),
                                   [savedType](const PaperSize& s) { return s.Type() == savedType; });
    // A saved type of no sheet would give pages of no size.
    _selectedPageSize = size != _pageSizeOptions.cend() ? *size : PaperSize::A4();
    // Clamped while still unsigned, so a huge saved number cannot turn negative in the cast: 0
    // becomes 1 and 4,000,000,000 becomes 1000.
    _pageCount = static_cast<int>(std::clamp<std::uint32_t>(_appSettings->Get(Keys::DefaultBlankPageCount), MinPageCount, MaxPageCount));
    _isLandscape = _appSettings->Get(Keys::DefaultBlankIsLandscape);
    // This and the other choices are written straight to their fields, so no change is raised
    // here. Initialize works out what depends on them.
    _selectedColorOption = _documentTemplateService->SelectedColorOption();
    const int savedPattern = _appSettings->Get(Keys::DefaultBlankPattern);
    if (savedPattern == static_cast<int>(PageOverlayMode::None)) {
        _selectedBackgroundPattern = _defaultBackgroundPattern;
    } else {
        for (const auto& category : _backgroundPatterns) {
            for (const auto& holder : category->Overlays) {
                // The first match wins if a mode is listed in more than one category.
                if (!_selectedBackgroundPattern && static_cast<int>(holder->OverlayMode()) == savedPattern)
                    _selectedBackgroundPattern = holder;
            }
        }
        // A saved pattern that is no longer listed gives way to the first pattern of the first
        // category, or to the plain page if there is none.
        if (!_selectedBackgroundPattern)
            _selectedBackgroundPattern = !_backgroundPatterns.isEmpty() && !_backgroundPatterns.first()->Overlays.isEmpty()
                                             ? _backgroundPatterns.first()->Overlays.first()
                                             : _defaultBackgroundPattern;
    }
}

InsertTemplateViewModel::~InsertTemplateViewModel()
{
    // Ends the subscriptions of a model that is dropped without having been unloaded.
    Dispose();
}

int InsertTemplateViewModel::SelectedPageSizeIndex() const
{
    // Gives -1 when the chosen size is not among the options.
    return static_cast<int>(_pageSizeOptions.indexOf(_selectedPageSize));
}

void InsertTemplateViewModel::SetSelectedPageSizeIndex(int index)
{
    // A list with nothing selected may report -1; such an index leaves the size as it was.
    if (index >= 0 && index < _pageSizeOptions.size())
        SetSelectedPageSize(_pageSizeOptions.at(index));
}

void InsertTemplateViewModel::SetPageCount(int value)
{
    const bool could = CanInsert();
    // Out-of-range counts are moved to the nearest bound: 0 becomes 1 and 1500 becomes 1000.
    SetValue(_pageCount, std::clamp(value, MinPageCount, MaxPageCount), "PageCount");
    if (could != CanInsert())
        _insertTemplateCommand->Refresh();
}

void InsertTemplateViewModel::SetPageCountValue(double value)
{
    // An emptied number box answers not a number: the count stays.
    if (!std::isfinite(value))
        return;
    // Casting a double that does not fit an int is undefined, so the value is narrowed first, to
    // one step past the upper bound. 2.9 gives 2; 1e12 gives 1001, which SetPageCount brings down
    // to 1000; -5 gives -1 and ends as 1.
    SetPageCount(static_cast<int>(std::clamp(std::trunc(value), -1.0, static_cast<double>(MaxPageCount) + 1)));
}

QList<QPair<PageTemplatePicker::GroupKey, QList<InsertPageTargetItem>>> InsertTemplateViewModel::GroupedPages() const
{
    QList<QPair<PageTemplatePicker::GroupKey, QList<InsertPageTargetItem>>> groups;
    for (const auto& page : _pages) {
        // Searches all groups, not just the last, so the pages of one document need not be
        // adjacent. Targets A1, B1, A2 give group A with 1 and 2, then group B with 1.
        auto group = std::find_if(groups.begin(), groups.end(), [&](const auto& g) { return g.first == page.Key(); });
        if (group == groups.end())
            groups.append({page.Key(), {page}});
        else
            group->second.append(page);
    }
    return groups;
}

void InsertTemplateViewModel::SetSelectedPage(const InsertPageTargetItem& value)
{
    if (_selectedPage == value)
        return;
    const bool could = CanInsert();
    // The field is set before any of the three names is raised, because listeners read the name
    // and the number from it.
    _selectedPage = value;
    RaisePropertyChanged("SelectedPage");
    RaisePropertyChanged("SelectedPageName");
    RaisePropertyChanged("SelectedPageNumber");
    if (could != CanInsert())
        _insertTemplateCommand->Refresh();
}

int InsertTemplateViewModel::SelectedPageIndex() const
{
    // Position in the flat list, not within a group; -1 when the target is not listed.
    return static_cast<int>(_pages.indexOf(_selectedPage));
}

void InsertTemplateViewModel::SetSelectedPageIndex(int index)
{
    if (index >= 0 && index < _pages.size())
        SetSelectedPage(_pages.at(index));
}

void InsertTemplateViewModel::SetSelectedColorOption(std::optional<ColorOption> value)
{
    if (_selectedColorOption == value)
        return;
    _selectedColorOption = std::move(value);
    RaisePropertyChanged("SelectedColorOption");
}

void InsertTemplateViewModel::SetSelectedBackgroundPattern(HolderPtr value)
{
    // A null holder is refused, so the pattern already chosen stays.
    if (!value)
        return;
    SetValue(_selectedBackgroundPattern, std::move(value), "SelectedBackgroundPattern");
}

void InsertTemplateViewModel::SetIsInserting(bool value)
{
    // Raising the flag makes CanInsert false, and lowering it can make it true again. The refresh
    // passes this on, so the command is unavailable during an insertion.
    const bool could = CanInsert();
    SetValue(_isInserting, value, "IsInserting");
    if (could != CanInsert())
        _insertTemplateCommand->Refresh();
}

QUrl InsertTemplateViewModel::PreviewPicture() const
{
    // Everything the picture depends on goes into the address, so a changed choice gives a
    // different address. With no pattern and no colour the path starts with 0/ffffffff, followed
    // by width x height.
    const int mode = _selectedBackgroundPattern ? static_cast<int>(_selectedBackgroundPattern->OverlayMode()) : 0;
    const auto colour = _selectedColorOption ? _selectedColorOption->Color() : ColorComponents(0xFFFFFFFFu);
    const PaperSize page = _isLandscape ? _selectedPageSize.WithSwappedWidthAndHeight() : _selectedPageSize;
    // The colour is padded to eight hex digits, so leading zeros are kept: 0x00FF0000 is written
    // as 00ff0000.
    return QUrl(QStringLiteral("image://pageoverlay/%1/%2/%3x%4")
                    .arg(mode)
                    .arg(colour.Value(), 8, 16, QLatin1Char('0'))
                    .arg(page.Dimensions().Width())
                    .arg(page.Dimensions().Height()));
}

void InsertTemplateViewModel::Initialize()
{
    // The handlers hold a weak pointer. A strong one stored in the model's own event would keep
    // the model alive for good.
    const std::weak_ptr<InsertTemplateViewModel> weak = weak_from_this();
    _selfChanged = PropertyChanged.Subscribe([weak](const QString& name) {
        if (auto self = weak.lock())
            self->OnSelfPropertyChanged(name);
    });
    _serviceChanged = _documentTemplateService->PropertyChanged.Subscribe([weak](const QString& name) {
        auto self = weak.lock();
        if (!self || name != u"SelectedColorOption")
            return;
        // The colour is taken over through the UI thread service. The model may be gone when the
        // queued call runs, so it is locked again there. The value is also read at that point, so
        // several queued changes end on the latest colour.
        auto queued = self->_uiThreadService->InvokeAsync([weak] {
            if (auto again = weak.lock())
                again->SetSelectedColorOption(again->_documentTemplateService->SelectedColorOption());
        }, true);
        Shared::Types::Async::FireAndForget(std::move(queued), QStringLiteral("Unable to take the page colour"));
    });
    // The service's colour may have changed since the constructor ran or since the last unload,
    // when nobody was listening.
    SetSelectedColorOption(_documentTemplateService->SelectedColorOption());
    if (_selectedBackgroundPattern) {
        // The constructor set the pattern without raising a change, so the flag has to be brought
        // in line here.
        SetIsCustomTemplateSelected(_selectedBackgroundPattern->IsCustomTemplate());
        UpdatePreviewPage();
    }
}

void InsertTemplateViewModel::Dispose()
{
    // Colour changes in the service go unheard from here on; the next Initialize reads the colour
    // afresh.
    _selfChanged.Disconnect();
    _serviceChanged.Disconnect();
}

void InsertTemplateViewModel::OnSelfPropertyChanged(const QString& propertyName)
{
    if (propertyName == u"SelectedBackgroundPattern") {
        // IsPattern records which was changed last: true after a pattern, false after a colour.
        // The names raised from this method match none of its branches, so the nested calls end at
        // once.
        SetIsPattern(true);
        // DoInsertTemplate chooses its path by this flag, which follows the pattern only while the
        // subscription made in Initialize is live.
        SetIsCustomTemplateSelected(_selectedBackgroundPattern && _selectedBackgroundPattern->IsCustomTemplate());
        RaisePropertyChanged("PreviewPicture");
        RaisePropertyChanged("TemplateImage");
        RaisePropertyChanged("CustomPreviewImage");
    } else if (propertyName == u"SelectedColorOption") {
        SetIsPattern(false);
        RaisePropertyChanged("PreviewPicture");
        RaisePropertyChanged("PageColor");
    } else if (propertyName == u"IsLandscape" || propertyName == u"SelectedPageSize") {
        RaisePropertyChanged("PreviewPicture");
    }
}

void InsertTemplateViewModel::UpdatePreviewPage()
{
    try {
        const QImage picture = _selectedBackgroundPattern ? TemplatePictures::Find(_selectedBackgroundPattern->PreviewImage())
                                                          : QImage();
        // No picture was found, so the earlier preview size stays; it is 0 by 0 if none was ever
        // set.
        if (picture.width() == 0)
            return;
        const QSize fitted = BitmapImageExtensions::GetFitDimensions(picture.size(), PreviewMaxWidth, PreviewMaxHeight);
        SetValue(_previewPageWidth, static_cast<double>(fitted.width()), "PreviewPageWidth");
        SetValue(_previewPageHeight, static_cast<double>(fitted.height()), "PreviewPageHeight");
    } catch (...) {
        // A preview that cannot be measured is logged only, and the dialog still loads.
        Logger::WithException(std::current_exception()).AsError(QStringLiteral("Error occurred opening document")).Write();
    }
}

bool InsertTemplateViewModel::CanInsert() const
{
    // The page number test rejects an item that stands for no page, and the list test rejects a
    // target that was not offered.
    return !_isInserting && _pageCount >= MinPageCount && _pageCount <= MaxPageCount && _selectedPage.PageNumber() >= 1 &&
           _pages.contains(_selectedPage);
}

void InsertTemplateViewModel::DoSelectPageTemplate()
{
    // Both factories are optional; without them the command does nothing.
    if (!_pickers.TemplatePickers || !_pickers.TemplatePickerView)
        return;
    auto picker = _pickers.TemplatePickers();
    if (!picker)
        return;
    const std::weak_ptr<InsertTemplateViewModel> weak = weak_from_this();
    // The picker may outlive this dialog, so its callback holds only a weak pointer.
    picker->SetSetBackgroundPatternAction([weak](const HolderPtr& holder) {
        auto self = weak.lock();
        if (!self)
            return;
        // The pattern is set before going back, so the dialog returns with the new choice. A null
        // holder changes nothing but still goes back.
        self->SetSelectedBackgroundPattern(holder);
        self->_modalService->GoBack();
    });
    // Done before the view is made, so the view starts from a synchronised picker.
    picker->SyncSelectedTemplate();
    if (auto page = _pickers.TemplatePickerView(std::move(picker)))
        Shared::Types::Async::FireAndForget(_modalService->ShowModal(std::move(page), false),
                                            QStringLiteral("Unable to show the template picker"));
}

void InsertTemplateViewModel::DoSelectBackgroundColor()
{
    // This picker is given no callback. A new colour reaches the model through the template
    // service's SelectedColorOption change, which Initialize listens to.
    if (!_pickers.ColorPickers || !_pickers.ColorPickerView)
        return;
    auto picker = _pickers.ColorPickers();
    if (!picker)
        return;
    if (auto page = _pickers.ColorPickerView(std::move(picker)))
        Shared::Types::Async::FireAndForget(_modalService->ShowModal(std::move(page), false),
                                            QStringLiteral("Unable to show the colour picker"));
}

SharedTask<void> InsertTemplateViewModel::DoInsertTemplate()
{
    // Callers can start this without the command, so the test is repeated; it also turns away a
    // second call while one is running.
    if (!CanInsert())
        co_return;
    // Keeps the model alive across the awaits, even if the dialog's owner lets go of it meanwhile.
    auto self = shared_from_this();
    SetIsInserting(true);
    std::shared_ptr<Shared::Document::IDocument> templateDocument;
    // co_await is not allowed inside a catch block, so the exception is kept and dealt with after
    // the cleanup.
    std::exception_ptr failure;
    try {
        // Copied before the first await, so changes made in the dialog while the template opens do
        // not affect this insertion.
        const auto target = _selectedPage;
        const bool before = _isBeforeAtPage;
        const std::int32_t count = _pageCount;
        if (_isCustomTemplateSelected && _selectedBackgroundPattern) {
            auto opening = _documentTemplateService->GetTemplateDocument(_selectedBackgroundPattern->TemplateId());
            templateDocument = co_await std::move(opening);
            // A template that comes back null is treated like any other failure and ends in the
            // message.
            if (!templateDocument)
                throw std::runtime_error("the template did not open");
            // Only page 1 of the template is named as the source; the count goes along separately.
            auto importing = _doImportPage(target, before, count, QList<std::uint32_t>{1u}, templateDocument);
            co_await std::move(importing);
        } else {
            // Landscape is expressed by swapping the sides of the sheet, just as in
            // PreviewPicture, so the pages match the preview.
            const PaperSize size = _isLandscape ? _selectedPageSize.WithSwappedWidthAndHeight() : _selectedPageSize;
            const auto colour = _selectedColorOption ? _selectedColorOption->Color() : ColorComponents(0xFFFFFFFFu);
            const auto pattern = _selectedBackgroundPattern ? _selectedBackgroundPattern->OverlayMode() : PageOverlayMode::None;
            auto adding = _doAddPage(target, before, count, size, colour, pattern);
            co_await std::move(adding);
        }
    } catch (...) {
        failure = std::current_exception();
    }
    // Reached after success and failure alike, and only once the import has been awaited, because
    // the callback works from this document.
    DisposeTemplate(templateDocument);
    // Lowered before the message is shown, so after a failure the user can try again from the same
    // dialog.
    SetIsInserting(false);
    if (!failure) {
        // Only success closes the dialog; the failure path below leaves it open.
        _modalService->Close();
        co_return;
    }
    Logger::WithException(failure).AsError(QStringLiteral("Fail to import pages")).Write();
    using Shared::Services::Localization::Localizer;
    auto telling = _dialogService->ShowMessageOkOnly(Localizer::LocalizeByKeyOrDefault(QStringLiteral("InsertPagesFailedTitle")),
                                                     Localizer::LocalizeByKeyOrDefault(QStringLiteral("InsertPagesFailedMessage")));
    co_await std::move(telling);
}

const Shared::Foundation::Qml::BindingTable<InsertTemplateViewModel>& InsertTemplateViewModel::Bindings()
{
    using VM = InsertTemplateViewModel;
    static const auto table =
        Shared::Foundation::Qml::BindingTable<VM>()
            .Property("PageCount", &VM::PageCount, &VM::SetPageCountValue)
            .Property("MinPageCount", [](const VM&) { return MinPageCount; })
            .Property("MaxPageCount", [](const VM&) { return MaxPageCount; })
            .Property("PageSizeNames", [](const VM& vm) { return PaperSizeNames(vm.PageSizeOptions()); })
            .Property("SelectedPageSize", &VM::SelectedPageSizeIndex, &VM::SetSelectedPageSizeIndex)
            .Property("IsLandscape", &VM::IsLandscape, &VM::SetIsLandscape)
            .Property("IsBeforeAtPage", &VM::IsBeforeAtPage, &VM::SetIsBeforeAtPage)
            .Property("Pages", [](const VM& vm) {
                // Each entry carries its position in the flat list, which is what the SelectedPage
                // property takes. For targets A1, B1, A2, group A holds indexes 0 and 2.
                QVariantList groups;
                for (const auto& [key, pages] : vm.GroupedPages()) {
                    QVariantList items;
                    for (const auto& page : pages)
                        items.append(QVariantMap{{QStringLiteral("index"), static_cast<int>(vm.Pages().indexOf(page))},
                                                 {QStringLiteral("pageNumber"), page.PageNumber()}});
                    groups.append(QVariantMap{{QStringLiteral("name"), key.Name}, {QStringLiteral("pages"), items}});
                }
                return groups;
            })
            .Property("SelectedPage", &VM::SelectedPageIndex, &VM::SetSelectedPageIndex)
            .Property("SelectedPageName", [](const VM& vm) { return vm.SelectedPage().Key().Name; })
            .Property("SelectedPageNumber", [](const VM& vm) { return vm.SelectedPage().PageNumber(); })
            .Property("IsPattern", [](const VM& vm) { return vm.IsPattern(); })
            .Property("IsCustomTemplateSelected", &VM::IsCustomTemplateSelected)
            .Property("IsInserting", &VM::IsInserting)
            .Property("PreviewPicture", &VM::PreviewPicture)
            .Property("PreviewPageWidth", &VM::PreviewPageWidth)
            .Property("PreviewPageHeight", &VM::PreviewPageHeight)
            .Property("SelectedBackgroundPattern", [](const VM& vm) {
                const auto& h = vm.SelectedBackgroundPattern();
                // A custom template shows its own title, a standard pattern its overlay name.
                return h ? (h->IsCustomTemplate() ? h->Title() : h->OverlayName()) : QString();
            })
            .Property("TemplateImage", [](const VM& vm) {
                const auto& h = vm.SelectedBackgroundPattern();
                return h ? h->ComboImage() : QUrl();
            })
            .Property("CustomPreviewImage", [](const VM& vm) {
                const auto& h = vm.SelectedBackgroundPattern();
                // Empty for a standard pattern, whose look comes from PreviewPicture instead.
                return h && h->IsCustomTemplate() ? h->PreviewImage() : QUrl();
            })
            .Property("SelectedColorOption", [](const VM& vm) {
                return vm.SelectedColorOption() ? vm.SelectedColorOption()->Name() : QString();
            })
            .Property("PageColor", [](const VM& vm) {
                // Opaque white stands in when no colour is chosen, the same fallback as in the
                // preview and the insertion.
                const auto c = vm.SelectedColorOption() ? vm.SelectedColorOption()->Color() : ColorComponents(0xFFFFFFFFu);
                return QColor(c.Red(), c.Green(), c.Blue(), c.Alpha());
            })
            .Command("SelectBackgroundColorCommand", &VM::SelectBackgroundColorCommand)
            .Command("SelectPageTemplateCommand", &VM::SelectPageTemplateCommand)
            .Command("InsertTemplateCommand", &VM::InsertTemplateCommand);
    return table;
}

} // namespace Kestrova::Views::Dashboard::v2::BlankDocument::CreateTemplate
