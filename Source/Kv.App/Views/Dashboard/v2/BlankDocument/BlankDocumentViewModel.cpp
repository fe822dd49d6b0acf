/*
 * Holds the choices made in the blank-document dialog and turns them into a new document. Create
 * builds the object, starts Initialize, which waits for the template service and then loads the
 * saved defaults, and only then subscribes to changes. After that a changed property comes back
 * through OnSelfPropertyChanged, which updates whatever depends on it, and QML sees the result
 * through the Bindings table. A pattern picked in the template picker returns by a callback, a
 * colour by the template service's change notice. DoCreate makes the document, shows it in a tab
 * and closes the dialog, or removes the tab and tells the user. Code after an await relies on a
 * strong reference taken in the coroutine.
 */
#include "Kv.App/Views/Dashboard/v2/BlankDocument/BlankDocumentViewModel.h"

#include "Kv.App/Converters/TextNumberDateConverters.h"
#include "Kv.App/Services/CustomTemplate/IDocumentTemplateService.h"
#include "Kv.App/Services/IDialogService.h"
#include "Kv.App/Services/IDocumentHostService.h"
#include "Kv.App/Services/IUIThreadService.h"
#include "Kv.App/Services/IWorkspaceService.h"
#include "Kv.App/Services/Modal/IModalContent.h"
#include "Kv.App/Services/Modal/IModalService.h"
#include "Kv.App/Views/Dashboard/v2/BlankDocument/BitmapImageExtensions.h"
#include "Kv.App/Views/Dashboard/v2/BlankDocument/PageTemplatePicker/TemplatePickerViewModel.h"
#include "Kv.App/Views/Dashboard/v2/BlankDocument/TemplatePictures.h"

#include "Kv.DataModel/AppData/App/Settings/AppSettings.h"
#include "Kv.DataModel/AppData/UI/Display/ActiveScreenState.h"
#include "Kv.DataModel/Controllers/IDocumentsController.h"
#include "Kv.DataModel/Extensions/EnumerationsExtensions.h"
#include "Kv.DataModel/Services/Analytics/IAnalytics.h"
#include "Kv.DataModel/Services/Campaign/ICampaign.h"
#include "Kv.Shared.Canvas.Model/Data/ContextDoc/ContextDoc.h"
#include "Kv.Shared.Canvas.Model/Services/Settings/ICanvasSettings.h"
#include "Kv.Shared.Diagnostics/Guard.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"
#include "Kv.Shared.Document/PageOptionsStatics.h"
#include "Kv.Shared.Services/Localization/Localizer.h"
#include "Kv.Shared.Types/Async/FireAndForget.h"

#include <QImage>

#include <algorithm>
#include <stdexcept>

namespace Kestrova::Views::Dashboard::v2::BlankDocument {

using Shared::Diagnostics::Guard;
using Shared::Diagnostics::Logging::Logger;
using Shared::Document::Enumerations::PageOverlayMode;
using Shared::Foundation::RelayCommand;
using Shared::Types::Async::SharedTask;
namespace Keys = AppData::Settings::Keys;

namespace {

// Serves as the starting title, as the title after a document was made and as the fallback in
// FileTitle.
const QString NewDocumentTitle = QStringLiteral("New Document");

} // namespace

// Gives the names in the order of the sizes, with none left out, because the dialog selects a size
// by its index in this list and SetSelectedPageSizeIndex uses that index on the sizes themselves.
QStringList PaperSizeNames(const QList<Shared::Document::PaperSize>& sizes)
{
    Converters::PaperSizeConverter converter;
    // The converter asks this function whether to write sizes in metric units, so the names follow
    // the application's setting.
    converter.IsMetric = &Converters::PaperSizeConverter::ApplicationIsMetric;
    QStringList names;
    for (const auto& size : sizes)
        names.append(converter.Convert(QVariant::fromValue(size), QVariant()).toString());
    return names;
}

namespace {

} // namespace

// Two steps are needed because weak_from_this gives an empty pointer while the constructor runs.
// Initialize takes such a pointer at its start, so it can be called only after make_shared has
// returned.
std::shared_ptr<BlankDocumentViewModel> BlankDocumentViewModel::Create(Services services)
{
    auto viewModel = std::make_shared<BlankDocumentViewModel>(PrivateToken{}, std::move(services));
    viewModel->_initialization = viewModel->Initialize();
    // Defaults applied at once came in before these: no reactions for them.
    const std::weak_ptr<BlankDocumentViewModel> weak = viewModel;
    // The handlers hold the object weakly. A strong pointer stored in the object's own
    // PropertyChanged would keep it alive for good.
    viewModel->_selfChanged = viewModel->PropertyChanged.Subscribe([weak](const QString& name) {
        if (auto self = weak.lock())
            self->OnSelfPropertyChanged(name);
    });
    viewModel->_serviceChanged = viewModel->_s.DocumentTemplateService->PropertyChanged.Subscribe([weak](const QString& name) {
        if (auto self = weak.lock())
            self->OnDocumentTemplateServicePropertyChanged(name);
    });
    return viewModel;
}

BlankDocumentViewModel::BlankDocumentViewModel(PrivateToken, Services services)
    : _s(std::move(services)), _title(NewDocumentTitle), _customColor(DefaultCustomColor)
{
    // Pickers is not checked here. DoSelectPageTemplate and DoSelectBackgroundColor test its
    // functions before they use them.
    Guard::IsNotNull(_s.DocumentHostService, "documentHostService");
    Guard::IsNotNull(_s.DocumentController, "documentController");
    Guard::IsNotNull(_s.ParentWindowService, "parentWindowService");
    Guard::IsNotNull(_s.ThemeApplicatorService, "themeApplicatorService");
    Guard::IsNotNull(_s.DocumentTemplateService, "documentTemplateService");
    Guard::IsNotNull(_s.ModalService, "modalService");
    Guard::IsNotNull(_s.UIThreadService, "uiThreadService");
    Guard::IsNotNull(_s.Analytics, "analytics");
    Guard::IsNotNull(_s.Campaign, "campaign");
    Guard::IsNotNull(_s.AppSettings, "appSettings");
    Guard::IsNotNull(_s.CanvasSettings, "canvasSettings");
    Guard::IsNotNull(_s.Screen, "appModelUI");
    Guard::IsNotNull(_s.Dialogs, "dialogService");

    // The commands belong to this object, so capturing plain this is enough for the lambdas.
    // DoCreate outlasts the click and takes its own strong reference.
    _commandCreate = std::make_unique<RelayCommand<void>>(
        [this] { Shared::Types::Async::FireAndForget(DoCreate(), QStringLiteral("Unable to create the document")); },
        [this] { return CanCreate(); });
    _commandSaveDefaults = std::make_unique<RelayCommand<void>>([this] { DoSaveDefaults(); });
    _selectBackgroundColorCommand = std::make_unique<RelayCommand<void>>([this] { DoSelectBackgroundColor(); });
    _selectPageTemplateCommand = std::make_unique<RelayCommand<void>>([this] { DoSelectPageTemplate(); },
                                                                      [this] { return CanSelectPageTemplate(); });

    _pageSizeOptions = Data::PageOptionsStatics::PageSizes();
    _selectedPageSize = PaperSize::A4();
    // Each standard template becomes one holder that lives in its category. Selection is later
    // matched by pointer, so code that selects a standard pattern must use these holders and not
    // make an equal one.
    for (const auto& [type, modes] : _s.DocumentTemplateService->StandardTemplates()) {
        auto category = std::make_shared<OverlayCategory>();
        category->Type = type;
        for (const auto mode : modes)
            category->Overlays.append(OverlayHolder::Standard(mode));
        _backgroundPatterns.append(std::move(category));
    }
    // The default is the first overlay of the first category, and the last category is marked as
    // such.
    if (!_backgroundPatterns.isEmpty()) {
        _backgroundPatterns.last()->IsLast = true;
        if (!_backgroundPatterns.first()->Overlays.isEmpty())
            _defaultBackgroundPattern = _backgroundPatterns.first()->Overlays.first();
    }
    // With no standard templates at all, a holder of its own stands in, so the default and the
    // selected pattern are set from the start.
    if (!_defaultBackgroundPattern)
        _defaultBackgroundPattern = OverlayHolder::Standard(PageOverlayMode::None);
    _selectedBackgroundPattern = _defaultBackgroundPattern;
}

BlankDocumentViewModel::~BlankDocumentViewModel()
{
    _selfChanged.Disconnect();
    _serviceChanged.Disconnect();
}

void BlankDocumentViewModel::SetPageCount(int value)
{
    // Values out of range are pulled to the nearest limit, not refused: 0 becomes MinPageCount if
    // that is 1 or more.
    SetValue(_pageCount, std::clamp(value, MinPageCount, MaxPageCount), "PageCount");
}

int BlankDocumentViewModel::SelectedPageSizeIndex() const
{
    // Gives -1 when the selected size is not among the options.
    return static_cast<int>(_pageSizeOptions.indexOf(_selectedPageSize));
}

void BlankDocumentViewModel::SetSelectedPageSizeIndex(int index)
{
    // An index outside the list, such as the -1 of an empty selection, leaves the size as it was.
    if (index >= 0 && index < _pageSizeOptions.size())
        SetSelectedPageSize(_pageSizeOptions.at(index));
}

void BlankDocumentViewModel::SetSelectedBackgroundPattern(HolderPtr value)
{
    // Null is dropped so that a pattern is selected at all times; DoCreate uses the holder without
    // checking it.
    if (!value)
        return;
    SetValue(_selectedBackgroundPattern, std::move(value), "SelectedBackgroundPattern");
}

void BlankDocumentViewModel::SetSelectedColorOption(std::optional<ColorOption> value)
{
    if (_selectedColorOption == value)
        return;
    _selectedColorOption = std::move(value);
    RaisePropertyChanged("SelectedColorOption");
}

void BlankDocumentViewModel::SetLockSelectedTemplate(bool value)
{
    // The lock does two things: Initialize leaves the selected pattern alone while it is set, and
    // the picker command is refreshed so that its condition is asked again.
    if (_lockSelectedTemplate == value)
        return;
    SetValue(_lockSelectedTemplate, value, "LockSelectedTemplate");
    _selectPageTemplateCommand->Refresh();
}

void BlankDocumentViewModel::SetIsCreating(bool value)
{
    SetValue(_isCreating, value, "IsCreating");
}

QUrl BlankDocumentViewModel::PreviewPicture() const
{
    const int mode = _selectedBackgroundPattern ? static_cast<int>(_selectedBackgroundPattern->OverlayMode()) : 0;
    // The size options are stored unturned; landscape is applied by swapping the sides only where
    // a size is used, here and in DoCreate.
    const PaperSize page = _isLandscape ? _selectedPageSize.WithSwappedWidthAndHeight() : _selectedPageSize;
    return QUrl(QStringLiteral("image://pageoverlay/%1/%2/%3x%4")
                    .arg(mode)
                    .arg(PageColor().Value(), 8, 16, QLatin1Char('0'))
                    .arg(page.Dimensions().Width())
                    .arg(page.Dimensions().Height()));
}

BlankDocumentViewModel::ColorComponents BlankDocumentViewModel::PageColor() const
{
    // No chosen colour means opaque white. A custom option does not carry the colour itself; it is
    // read from _customColor.
    if (!_selectedColorOption)
        return ColorComponents(0xFFFFFFFFu);
    return _selectedColorOption->IsCustomColor() ? _customColor : _selectedColorOption->Color();
}

// Makes a title usable as a file name. Slashes, backslashes and control or format characters
// become underscores, so "Q1/Q2" gives "Q1_Q2". Trimming comes after the replacing: a leading tab
// is a control character and ends up as an underscore, while leading spaces are cut off.
QString BlankDocumentViewModel::FileTitle(const QString& title)
{
    QString safe;
    safe.reserve(title.size());
    for (const QChar c : title) {
        const bool forbidden = c == QLatin1Char('/') || c == QLatin1Char('\\') || c.category() == QChar::Other_Control ||
                               c.category() == QChar::Other_Format;
        safe.append(forbidden ? QLatin1Char('_') : c);
    }
    safe = safe.trimmed();
    // Only dots would name the folder itself or its parent.
    if (safe.isEmpty() || std::all_of(safe.cbegin(), safe.cend(), [](QChar c) { return c == QLatin1Char('.'); }))
        return NewDocumentTitle;
    return safe;
}

// Finds the holder for a saved mode number. It returns the category's own holder, which
// OnSelfPropertyChanged can then find by pointer; a number that no category has gives the default
// pattern.
BlankDocumentViewModel::HolderPtr BlankDocumentViewModel::StandardHolderFor(int overlayMode) const
{
    for (const auto& category : _backgroundPatterns) {
        for (const auto& holder : category->Overlays) {
            if (static_cast<int>(holder->OverlayMode()) == overlayMode)
                return holder;
        }
    }
    return _defaultBackgroundPattern;
}

// Loads the saved defaults. If the wait is over at once, this runs to its end before Create has
// subscribed, so the values that normally follow from a change are also set here by hand.
SharedTask<void> BlankDocumentViewModel::Initialize()
{
    // The service and settings are copied to locals and the object is held weakly, so waiting for
    // the service does not keep a closed dialog's view model alive.
    const std::weak_ptr<BlankDocumentViewModel> weak = weak_from_this();
    auto templates = _s.DocumentTemplateService;
    auto settings = _s.AppSettings;
    auto waiting = templates->WaitForInitialization();
    co_await std::move(waiting);
    // Members may be touched only after this check. From here on self holds the object until the
    // coroutine ends.
    auto self = weak.lock();
    if (!self)
        co_return;

    SetTitle(settings->Get(Keys::DefaultBlankTitle));
    const auto savedType = static_cast<Shared::Document::PageType>(settings->Get(Keys::DefaultBlankPageType));
    const auto size = std::find_if(_pageSizeOptions.cbegin(), _pageSizeOptions.cend(),
                                   [savedType](const PaperSize& s) { return s.Type() == savedType; });
    // A saved type of no sheet would give pages of no size.
    SetSelectedPageSize(size != _pageSizeOptions.cend() ? *size : PaperSize::A4());
    // Cut down while still unsigned: a saved 4294967295 becomes MaxPageCount, whereas cast to int
    // first it would turn into -1 and end up as MinPageCount. SetPageCount takes care of the lower
    // limit.
    SetPageCount(static_cast<int>(std::min<std::uint32_t>(settings->Get(Keys::DefaultBlankPageCount), MaxPageCount)));
    SetIsLandscape(settings->Get(Keys::DefaultBlankIsLandscape));

    const int savedPattern = settings->Get(Keys::DefaultBlankPattern);
    const QString templateId = settings->Get(Keys::DefaultCustomTemplateId);
    HolderPtr holder;
    // A non-empty id means the saved pattern was a custom template; an empty one leads straight to
    // the standard holder further down.
    if (!templateId.isEmpty()) {
        auto reading = templates->GetTemplateThumbnail(templateId);
        QByteArray thumbnail;
        try {
            thumbnail = co_await std::move(reading);
        } catch (...) {
            // A failed read is only logged. The thumbnail stays empty, which gives a null picture
            // below, the same as bytes that are no image.
            Logger::WithException(std::current_exception()).AsError(QStringLiteral("Unable to read the saved template")).Write();
        }
        self = weak.lock();
        if (!self)
            co_return;
        const QImage picture = QImage::fromData(thumbnail);
        if (picture.isNull()) {
            // Without a picture the saved id and name are cleared, so the next dialog does not
            // look for this template again. The holder stays null and the saved mode picks a
            // standard pattern instead.
            settings->Set(Keys::DefaultCustomTemplateId, QString());
            settings->Set(Keys::DefaultCustomTemplateName, QString());
        } else {
            // The saved mode goes into the custom holder too, as DoCreate passes the holder's mode
            // on for custom templates as well.
            holder = std::make_shared<OverlayHolder>(templateId, static_cast<PageOverlayMode>(savedPattern));
            holder->SetTitle(settings->Get(Keys::DefaultCustomTemplateName));
            // One published picture serves all three places. SyncPreviewPageImageSize later looks
            // it up by this address to learn its size.
            const QUrl published = TemplatePictures::Publish(picture);
            holder->SetPreviewImage(published);
            holder->SetListImage(published);
            holder->SetComboImage(published);
        }
    }
    if (!holder)
        holder = StandardHolderFor(savedPattern);
    // A template the opener preset and locked stays.
    if (!_lockSelectedTemplate)
        SetSelectedBackgroundPattern(holder);

    const ColorComponents savedColor(settings->Get(Keys::DefaultBlankColor));
    const auto& all = templates->AllColorOptions();
    // Only the colour value was saved, so the option is found again by comparing colours, and the
    // first match wins.
    const auto match = std::find_if(all.cbegin(), all.cend(), [&](const ColorOption& o) { return o.Color() == savedColor; });
    if (match != all.cend()) {
        SetSelectedColorOption(*match);
    } else {
        const auto standard = templates->StandardColorOptions();
        if (standard.isEmpty()) {
            Logger::AsError(QStringLiteral("Unable to find saved custom color in options.")).Write();
        } else {
            // A colour that matches no option is kept in _customColor, with the first standard
            // option selected. PageColor reads _customColor only if the selected option is a
            // custom one.
            SetSelectedColorOption(standard.first());
            _customColor = savedColor;
        }
    }
    // This flag has to be set before the size is worked out, because SyncPreviewPageImageSize
    // returns at once while it is false.
    SetIsCustomTemplateSelected(_selectedBackgroundPattern && _selectedBackgroundPattern->IsCustomTemplate());
    SyncPreviewPageImageSize();
    // Must stay last. With the handlers subscribed, selecting the pattern sets IsPattern to true
    // and selecting the colour sets it to false, and either would overwrite the saved value.
    SetIsPattern(settings->Get(Keys::DefaultBlankIsPattern));
}

void BlankDocumentViewModel::OnSelfPropertyChanged(const QString& propertyName)
{
    if (propertyName == u"IsCreating") {
        _commandCreate->Refresh();
    } else if (propertyName == u"SelectedBackgroundPattern") {
        // Leaves at most one category with a selection: the one that contains the holder keeps it
        // and the others are cleared. A custom template is in no category, so it clears them all.
        for (const auto& category : _backgroundPatterns)
            category->SetSelectedHolder(category->Overlays.contains(_selectedBackgroundPattern) ? _selectedBackgroundPattern
                                                                                               : nullptr);
        // The choice changed last decides the mode: a pattern turns IsPattern on, a colour turns
        // it off.
        SetIsPattern(true);
        SetIsCustomTemplateSelected(_selectedBackgroundPattern && _selectedBackgroundPattern->IsCustomTemplate());
        SyncPreviewPageImageSize();
        RaisePropertyChanged("PreviewPicture");
        RaisePropertyChanged("TemplateImage");
        RaisePropertyChanged("CustomPreviewImage");
    } else if (propertyName == u"SelectedColorOption" || propertyName == u"CustomColor") {
        SetIsPattern(false);
        RaisePropertyChanged("PreviewPicture");
        RaisePropertyChanged("PageColor");
    } else if (propertyName == u"IsLandscape" || propertyName == u"SelectedPageSize") {
        RaisePropertyChanged("PreviewPicture");
    }
}

void BlankDocumentViewModel::OnDocumentTemplateServicePropertyChanged(const QString& propertyName)
{
    const std::weak_ptr<BlankDocumentViewModel> weak = weak_from_this();
    if (propertyName == u"SelectedColorOption") {
        // The change is taken over on the UI thread. The colour is read when the queued call runs,
        // so after several quick changes the latest one is used.
        auto queued = _s.UIThreadService->InvokeAsync([weak] {
            if (auto self = weak.lock())
                self->SetSelectedColorOption(self->_s.DocumentTemplateService->SelectedColorOption());
        }, true);
        Shared::Types::Async::FireAndForget(std::move(queued), QStringLiteral("Unable to take the page colour"));
    } else if (propertyName == u"RemovedTemplateId") {
        // When the template in use is deleted, the dialog falls back to the default pattern, as
        // its file could no longer be fetched in DoCreate.
        if (_selectedBackgroundPattern &&
            _selectedBackgroundPattern->TemplateId() == _s.DocumentTemplateService->RemovedTemplateId())
            SetSelectedBackgroundPattern(_defaultBackgroundPattern);
    }
}

void BlankDocumentViewModel::SyncPreviewPageImageSize()
{
    if (!_isCustomTemplateSelected || !_selectedBackgroundPattern)
        return;
    // A picture that is not found has width 0, and the preview then keeps its previous size.
    const QImage picture = TemplatePictures::Find(_selectedBackgroundPattern->PreviewImage());
    if (picture.width() <= 0)
        return;
    const QSize fitted = BitmapImageExtensions::GetFitDimensions(picture.size(), PreviewMaxWidth, PreviewMaxHeight);
    SetValue(_previewPageCustomWidth, fitted.width(), "PreviewPageCustomWidth");
    SetValue(_previewPageCustomHeight, fitted.height(), "PreviewPageCustomHeight");
}

// Writes the keys that Initialize reads. The title is stored as typed; FileTitle is applied only
// when a document is made. With no colour chosen, the saved colour stays as it was.
void BlankDocumentViewModel::DoSaveDefaults()
{
    auto& settings = *_s.AppSettings;
    settings.Set(Keys::DefaultBlankTitle, _title);
    settings.Set(Keys::DefaultBlankPageType, static_cast<std::uint8_t>(_selectedPageSize.Type()));
    settings.Set(Keys::DefaultBlankPageCount, static_cast<std::uint32_t>(_pageCount));
    settings.Set(Keys::DefaultBlankIsLandscape, _isLandscape);
    settings.Set(Keys::DefaultBlankIsPattern, _isPattern);
    if (_selectedBackgroundPattern) {
        settings.Set(Keys::DefaultBlankPattern, static_cast<std::int32_t>(_selectedBackgroundPattern->OverlayMode()));
        // Initialize takes any non-empty id as a custom template, so this is written for standard
        // patterns too, to replace the id of a template saved before.
        settings.Set(Keys::DefaultCustomTemplateId, _selectedBackgroundPattern->TemplateId());
        settings.Set(Keys::DefaultCustomTemplateName, _selectedBackgroundPattern->Title());
    }
    if (_selectedColorOption)
        settings.Set(Keys::DefaultBlankColor, PageColor().Value());
}

void BlankDocumentViewModel::DoSelectPageTemplate()
{
    if (!CanSelectPageTemplate() || !_s.Pickers.TemplatePickers || !_s.Pickers.TemplatePickerView)
        return;
    auto picker = _s.Pickers.TemplatePickers();
    if (!picker)
        return;
    const std::weak_ptr<BlankDocumentViewModel> weak = weak_from_this();
    // The picker holds this callback, so it refers to the view model weakly. Picking a template
    // selects it and goes back from the picker to this dialog.
    picker->SetSetBackgroundPatternAction([weak](const HolderPtr& holder) {
        auto self = weak.lock();
        if (!self)
            return;
        self->SetSelectedBackgroundPattern(holder);
        self->_s.ModalService->GoBack();
    });
    picker->SyncSelectedTemplate();
    auto page = _s.Pickers.TemplatePickerView(picker);
    if (page)
        Shared::Types::Async::FireAndForget(_s.ModalService->ShowModal(std::move(page), false),
                                            QStringLiteral("Unable to show the template picker"));
}

// The colour picker gets no callback, unlike the template picker. A new colour arrives through the
// template service's SelectedColorOption notice.
void BlankDocumentViewModel::DoSelectBackgroundColor()
{
    if (!_s.Pickers.ColorPickers || !_s.Pickers.ColorPickerView)
        return;
    auto picker = _s.Pickers.ColorPickers();
    if (!picker)
        return;
    auto page = _s.Pickers.ColorPickerView(std::move(picker));
    if (page)
        Shared::Types::Async::FireAndForget(_s.ModalService->ShowModal(std::move(page), false),
                                            QStringLiteral("Unable to show the colour picker"));
}

SharedTask<void> BlankDocumentViewModel::DoCreate()
{
    // Stops a second run while one is waiting, which would make the document twice.
    if (_isCreating)
        co_return;
    SetIsCreating(true);
    // Keeps the object alive across the awaits, since the code after them goes on using its
    // members.
    auto self = shared_from_this();
    using CampaignUseCountType = Shared::Canvas::Model::Services::Settings::CampaignUseCountType;
    using Enumerations::EnumerationsExtensions;
    std::shared_ptr<::Kestrova::Services::IDocumentHost> host;
    // C++ does not allow co_await inside a catch block, so the error is stored and dealt with
    // after the try, where the message can be awaited.
    std::exception_ptr failure;
    try {
        const PaperSize size = _isLandscape ? _selectedPageSize.WithSwappedWidthAndHeight() : _selectedPageSize;
        // Colour option and pattern are copied before the first await, so a change made in the
        // meantime does not mix with the document being made.
        const auto option = _selectedColorOption;
        const HolderPtr holder = _selectedBackgroundPattern;
        // The counters are only collected here and raised after the document is shown, so a failed
        // attempt does not count. The analytics event, in contrast, is sent for each attempt.
        std::vector<CampaignUseCountType> counters = EnumerationsExtensions::GetCampaignUseCountTypes(_selectedPageSize.Type()).ToVector();
        _s.Analytics->TrackEvent(Enumerations::AnalyticsCategory::PROSequenceTracking,
                                 QStringLiteral("SelectCreateDocumentBlank"), std::nullopt);
        for (const auto type : EnumerationsExtensions::GetCampaignCreateDocumentUseCountTypes(holder->OverlayMode()).ToVector())
            counters.push_back(type);
        const QString title = FileTitle(_title);
        const auto pages = static_cast<std::uint32_t>(std::clamp(_pageCount, MinPageCount, MaxPageCount));

        ::Kestrova::Services::IDocumentsController::ContextDocResponse response =
            ::Kestrova::Services::IDocumentsController::ContextDocResponse::Create(Controllers::ContextResponseType::None);
        if (holder->IsCustomTemplate()) {
            // A custom template supplies its own file and no page colour is passed; the standard
            // branch sends the overlay mode and the colour instead.
            auto reading = _s.DocumentTemplateService->GetTemplateFile(holder->TemplateId());
            auto file = co_await std::move(reading);
            if (!file)
                throw std::runtime_error("the template's file is missing");
            auto creating = _s.DocumentController->CreateNewPdfAndContextDoc(file, title, pages, size, holder->OverlayMode());
            response = co_await std::move(creating);
        } else {
            auto creating = _s.DocumentController->CreateNewPdfAndContextDoc(title, pages, size, holder->OverlayMode(), PageColor());
            response = co_await std::move(creating);
        }
        // A response that reports success but carries no document is treated as a failure too.
        if (!response.IsSuccessful() || !response.Result())
            throw std::runtime_error("the document was not made");
        const auto document = response.Result();
        host = _s.DocumentHostService->CreateWithDocument(document);
        if (!host)
            throw std::runtime_error("the document's tab was not made");
        _s.Campaign->TrackCreateDocumentEvent(Enumerations::CampaignLocation::BlankDocument);
        // A negative result means the tab could not be shown; throwing leads to the clean-up
        // below, which removes the host made just before.
        if (_s.ParentWindowService->SetDocumentHostById(document->DocId()) < 0)
            throw std::runtime_error("the document's tab was not shown");
        if (option) {
            for (const auto type : option->GetCampaignCreateDocumentUseCountTypes().ToVector())
                counters.push_back(type);
        }
        SetIsCreating(false);
        // Only title and page count go back to their starting values; size, pattern and colour
        // keep what was chosen.
        SetPageCount(1);
        SetTitle(NewDocumentTitle);
        _s.Screen->CloseActiveModalView();
        for (const auto type : counters)
            _s.CanvasSettings->IncrementUseCountByType(type);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!failure)
        co_return;
    Logger::WithException(failure).AsError(QStringLiteral("Unable to create the blank document")).Write();
    // A tab half made goes again; the dialog stays open to try once more.
    if (host) {
        // Has its own try, so that a failed removal does not prevent the reset of IsCreating and
        // the message to the user.
        try {
            _s.DocumentHostService->Remove(host);
        } catch (...) {
            Logger::WithException(std::current_exception()).AsError(QStringLiteral("Unable to remove the new tab")).Write();
        }
    }
    SetIsCreating(false);
    using Shared::Services::Localization::Localizer;
    auto telling = _s.Dialogs->ShowMessageOkOnly(Localizer::LocalizeByKeyOrDefault(QStringLiteral("NewDocumentFailedTitle")),
                                                 Localizer::LocalizeByKeyOrDefault(QStringLiteral("NewDocumentFailedMessage")));
    co_await std::move(telling);
}

// The table is built once, at the first call, and shared by all instances, so its functions take
// the view model as a parameter. Its names must match the strings raised on a change. Some entries
// differ from the member of the same name: SelectedPageSize is an index into PageSizeNames, and
// the selected pattern and colour appear as their names.
const Shared::Foundation::Qml::BindingTable<BlankDocumentViewModel>& BlankDocumentViewModel::Bindings()
{
    using VM = BlankDocumentViewModel;
    static const auto table =
        Shared::Foundation::Qml::BindingTable<VM>()
            .Property("Title", &VM::Title, &VM::SetTitle)
            .Property("PageCount", &VM::PageCount, &VM::SetPageCount)
            .Property("MinPageCount", [](const VM&) { return MinPageCount; })
            .Property("MaxPageCount", [](const VM&) { return MaxPageCount; })
            .Property("PageSizeNames", [](const VM& vm) { return PaperSizeNames(vm.PageSizeOptions()); })
            .Property("SelectedPageSize", &VM::SelectedPageSizeIndex, &VM::SetSelectedPageSizeIndex)
            .Property("IsLandscape", &VM::IsLandscape, &VM::SetIsLandscape)
            .Property("IsPattern", &VM::IsPattern)
            .Property("IsCustomTemplateSelected", &VM::IsCustomTemplateSelected)
            .Property("IsCreating", &VM::IsCreating)
            .Property("LockSelectedTemplate", &VM::LockSelectedTemplate)
            .Property("PreviewPicture", &VM::PreviewPicture)
            .Property("SelectedBackgroundPattern", [](const VM& vm) {
                const auto& h = vm.SelectedBackgroundPattern();
                return h ? (h->IsCustomTemplate() ? h->Title() : h->OverlayName()) : QString();
            })
            .Property("TemplateImage", [](const VM& vm) {
                const auto& h = vm.SelectedBackgroundPattern();
                return h ? h->ComboImage() : QUrl();
            })
            .Property("CustomPreviewImage", [](const VM& vm) {
                const auto& h = vm.SelectedBackgroundPattern();
                return h && h->IsCustomTemplate() ? h->PreviewImage() : QUrl();
            })
            .Property("PreviewPageCustomWidth", &VM::PreviewPageCustomWidth)
            .Property("PreviewPageCustomHeight", &VM::PreviewPageCustomHeight)
            .Property("SelectedColorOption", [](const VM& vm) {
                return vm.SelectedColorOption() ? vm.SelectedColorOption()->Name() : QString();
            })
            .Property("PageColor", [](const VM& vm) {
                const auto c = vm.PageColor();
                return QColor(c.Red(), c.Green(), c.Blue(), c.Alpha());
            })
            .Command("CommandCreate", &VM::CommandCreate)
            .Command("CommandSaveDefaults", &VM::CommandSaveDefaults)
            .Command("SelectBackgroundColorCommand", &VM::SelectBackgroundColorCommand)
            .Command("SelectPageTemplateCommand", &VM::SelectPageTemplateCommand);
    return table;
}

} // namespace Kestrova::Views::Dashboard::v2::BlankDocument
