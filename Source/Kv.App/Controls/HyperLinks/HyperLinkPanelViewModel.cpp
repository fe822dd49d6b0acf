/*
 * Turns the panel's choices into a link edit. Changes to its own properties go to
 * OnOwnPropertyChanged, which keeps the page number and its text in step and switches the save
 * button. Changes of the canvas's edit mode go to OnEditModeChanged, which closes a new link's
 * modal when a pick starts, then saves or brings the panel back when it ends. The button and the
 * pick meet in DoCreateLink and DoUpdateLink, where _isSaving lets one save run at a time. A save
 * that succeeds ends in DoClose, which must drop the subscriptions before it resets the edit mode.
 */
#include "Kv.App/Controls/HyperLinks/HyperLinkPanelViewModel.h"

#include "Kv.App/Controls/DocumentViewer/Tools/Helpers/BackgroundEdit.h"
#include "Kv.App/Controls/HyperLinks/HyperLinkAddress.h"
#include "Kv.App/Services/Modal/IModalService.h"

#include "Kv.DataModel/AppData/App/Settings/AppSettings.h"
#include "Kv.DataModel/AppData/UI/Display/ActiveScreenState.h"
#include "Kv.DataModel/AppData/UI/Display/IDocumentHost.h"
#include "Kv.DataModel/AppData/UI/Display/IDocumentHostDisplay.h"
#include "Kv.DataModel/AppData/UI/SelectionState.h"
#include "Kv.Shared.Canvas.Model/Data/ContextDoc/IDataEditor.h"
#include "Kv.Shared.Canvas.Model/UI/State/ICanvasModelUI.h"
#include "Kv.Shared.Diagnostics/Guard.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"
#include "Kv.Shared.Document/Annotations/IDocumentLink.h"
#include "Kv.Shared.Document/Data/DataLink.h"
#include "Kv.Shared.Document/Enumerations/EnumerationExtensions.h"
#include "Kv.Shared.Services/Localization/Localizer.h"
#include "Kv.Shared.Types/Async/FireAndForget.h"

#include <QColor>

namespace Kestrova::Controls::HyperLinks {

using Shared::Canvas::Model::UI::State::EditMode;
using Shared::Diagnostics::Guard;
using Shared::Diagnostics::Logging::Logger;
using Shared::Services::Localization::Localizer;
using Shared::Types::Async::SharedTask;

namespace {

QString HyperLinkPanelText(const char* key)
{
    return Localizer::LocalizeByKeyOrDefault(QString::fromLatin1(key), {});
}

// One factory shared by all panels, made on first use. It stays empty until SetModalViewFactory
// runs, so the caller has to test it before the call.
HyperLinkPanelViewModel::ModalViewFactory& HyperLinkPanelModalViewFactory()
{
    static HyperLinkPanelViewModel::ModalViewFactory factory;
    return factory;
}

} // namespace

// Both public constructors delegate here, so the checks run before either one touches a service.
// The editor is not checked: without one, CreateLink and UpdateLink return without doing anything.
HyperLinkPanelViewModel::HyperLinkPanelViewModel(Services services, Editor editor)
    : CommandSave([this] { Save(); }, false), _services(std::move(services)), _editor(std::move(editor)),
      _selectedLinkType(HyperLinkPanelText("Website"))
{
    // The checks read the members because the parameter has already been moved from.
    Guard::IsNotNull(_services.ModalService, "modalService");
    Guard::IsNotNull(_services.CanvasModelUI, "canvasModelUI");
    Guard::IsNotNull(_services.SelectionState, "selectionState");
    Guard::IsNotNull(_services.AppSettings, "appSettings");
    Guard::IsNotNull(_services.Display, "display");
    Guard::IsNotNull(_services.Screen, "screen");
    _display = _services.Display;
}

HyperLinkPanelViewModel::HyperLinkPanelViewModel(Services services, std::shared_ptr<Shared::Document::IPage> page,
                                                 Shared::Types::Geometry::Rectangle2D bound, Editor editor)
    : HyperLinkPanelViewModel(std::move(services), std::move(editor))
{
    _page = std::move(page);
    _bounds = bound;
    _isApperanceSectionVisible = true;
    _saveButtonText = HyperLinkPanelText("_LinkCreate");
    // Runs inside a constructor, where shared_from_this() would throw, so nothing Activate calls
    // directly may use it.
    Activate();
}

HyperLinkPanelViewModel::HyperLinkPanelViewModel(Services services,
                                                 std::shared_ptr<Shared::Document::Annotations::IDocumentLink> link,
                                                 Editor editor)
    : HyperLinkPanelViewModel(std::move(services), std::move(editor))
{
    Guard::IsNotNull(link, "link");
    _link = std::move(link);
    // An existing link keeps its look, so the section for changing it is hidden; UpdateLink copies
    // the look from the link to match.
    _isApperanceSectionVisible = false;
    const LinkType type = _link->LinkType();
    // Another type of link leaves the choice at Website, set by the delegated constructor.
    if (type == LinkType::Website || type == LinkType::Page || type == LinkType::AreaInDocument)
        _selectedLinkType = Shared::Document::Enumerations::LinkTypeExtensions::ToFriendlyName(type);
    _selectedColor = _link->StrokeColor();
    const int thickness = static_cast<int>(_link->StrokeThickness());
    // The thickness is cut to a whole number first, so 2.7 counts as 2. One outside Thin to Thick
    // leaves the default, Thin.
    if (thickness >= static_cast<int>(BorderThickness::Thin) && thickness <= static_cast<int>(BorderThickness::Thick))
        _selectedBorderThickness = static_cast<BorderThickness>(thickness);
    // A thickness of 0 means no border, whatever style the link itself names.
    _selectedBorderStyle = _link->StrokeThickness() == 0 ? BorderStyle::None : _link->BorderStyle();
    _selectedHighLightMode = _link->HighLightMode();
    _saveButtonText = HyperLinkPanelText("_LinkUpdate");
    Activate();
}

HyperLinkPanelViewModel::~HyperLinkPanelViewModel() = default;

void HyperLinkPanelViewModel::SetModalViewFactory(ModalViewFactory factory)
{
    HyperLinkPanelModalViewFactory() = std::move(factory);
}

QStringList HyperLinkPanelViewModel::LinkTypes()
{
    // The order matters: ChosenLinkType turns the position in this list into the type. The texts
    // must also differ, since a search for a repeated one stops at the first.
    return {HyperLinkPanelText("Website"), HyperLinkPanelText("Page"), HyperLinkPanelText("Areaindocument")};
}

void HyperLinkPanelViewModel::Activate()
{
    // Dropping the old connections first lets Activate be called again without leaving a second
    // handler behind.
    Deactivate();
    // Both handlers hold a bare this, so the connections must not outlive the panel.
    _ownChanged = PropertyChanged.Subscribe([this](const QString& name) { OnOwnPropertyChanged(name); });
    _canvasChanged = _services.CanvasModelUI->PropertyChanged.Subscribe(
        [this](const QString& name) { OnCanvasPropertyChanged(name); });
    if (!_link)
        return;
    // An existing link can be saved as it stands. This comes before the switch because setting the
    // page there can run RefreshSaveButton, which decides anew.
    CommandSave.SetIsEnabled(true);
    switch (_link->LinkType()) {
    case LinkType::Website:
        // Written straight to the field, so no change is reported and the stored address is not
        // validated at this point.
        _webAddress = _link->Uri().toString();
        break;
    case LinkType::Page:
    case LinkType::AreaInDocument:
        // A link without a target page starts at page 1. The setter is used so that the number box
        // text follows.
        SetSelectedPage(_link->TargetPageNumber().value_or(1));
        break;
    }
}

void HyperLinkPanelViewModel::Deactivate()
{
    _ownChanged.Disconnect();
    _canvasChanged.Disconnect();
}

int HyperLinkPanelViewModel::PageCount() const
{
    // Without a host or a model the count is 0, which makes every page number invalid and stops
    // DoIncrementPage.
    const auto& host = _display->DocumentHost();
    const auto model = host ? host->DocumentModel() : nullptr;
    return model ? model->PageCount() : 0;
}

void HyperLinkPanelViewModel::OnOwnPropertyChanged(const QString& name)
{
    // The names must equal those the setters pass to SetValue; a name changed in one place alone
    // would silently stop the refresh.
    if (name == QStringLiteral("WebAddress") || name == QStringLiteral("SelectedLinkType")) {
        RefreshSaveButton();
    } else if (name == QStringLiteral("SelectedPage")) {
        RefreshSaveButton();
        // Page and text feed each other: page 7 writes "7", which reads back as 7, so both settle
        // on the same number.
        SetNumberBoxInput(QString::number(_selectedPage));
    } else if (name == QStringLiteral("NumberBoxInput") && !_numberBoxInput.isEmpty()) {
        // Text that is no number leaves the page as it is.
        bool ok = false;
        const int page = _numberBoxInput.toInt(&ok);
        if (ok)
            SetSelectedPage(page);
    }
}

std::optional<HyperLinkPanelViewModel::LinkType> HyperLinkPanelViewModel::ChosenLinkType() const
{
    // The choice is held as localized text, so it is looked up among the localized names: the
    // second entry, the page text, gives index 1. Text that is not in the list gives no type.
    const int index = static_cast<int>(LinkTypes().indexOf(_selectedLinkType));
    if (index < 0)
        return std::nullopt;
    return Shared::Document::Enumerations::LinkTypeExtensions::ToLinkType(index);
}

void HyperLinkPanelViewModel::RefreshSaveButton()
{
    // An area target, or no type at all, leaves the button off; an area link is saved when its
    // pick ends, which does not ask the button. While a save runs the button stays off whatever
    // the input.
    const auto type = ChosenLinkType();
    bool enabled = false;
    if (type == LinkType::Website)
        enabled = ValidateWebAddress(_webAddress);
    else if (type == LinkType::Page)
        enabled = ValidatePageNumber();
    CommandSave.SetIsEnabled(enabled && !_isSaving);
}

bool HyperLinkPanelViewModel::ValidateWebAddress(const QString& address)
{
    return HyperLinkAddress::ValidateWebAddress(address);
}

bool HyperLinkPanelViewModel::ValidatePageNumber() const
{
    // Typed text that is no number is no page, whatever page was before.
    bool typedNumber = true;
    // Empty text passes this test and leaves the decision to _selectedPage.
    if (!_numberBoxInput.isEmpty())
        (void)_numberBoxInput.toInt(&typedNumber);
    // In a document of 10 pages, 10 passes and 11 does not. Text with a leading zero, such as
    // "05", is refused although it reads as 5.
    return typedNumber && _selectedPage >= 1 && _selectedPage <= PageCount()
           && !_numberBoxInput.startsWith(QLatin1Char('0'));
}

QString HyperLinkPanelViewModel::AddHttpProtocol(const QString& address) const
{
    // CreateLink and UpdateLink have returned by now if there is no type; for other callers a
    // missing type counts as Page, so the address is not handled as a website's.
    return HyperLinkAddress::AddHttpProtocol(address, ChosenLinkType().value_or(LinkType::Page));
}

void HyperLinkPanelViewModel::DoIncrementPage()
{
    // Stops at the last page: with 10 pages, 9 becomes 10 and 10 stays.
    if (_selectedPage < PageCount())
        SetSelectedPage(_selectedPage + 1);
}

void HyperLinkPanelViewModel::DoDecrementPage()
{
    if (_selectedPage > 1)
        SetSelectedPage(_selectedPage - 1);
}

void HyperLinkPanelViewModel::DoSelectPage()
{
    // Must come before the mode change: that change closes a new link's modal, which may have held
    // the last reference to the panel.
    _pickHold = shared_from_this();
    _services.CanvasModelUI->SetActiveEditMode(EditMode::PageSelection);
    _services.SelectionState->SetIsCreateLink(IsEditMode());
}

void HyperLinkPanelViewModel::DoSelectArea()
{
    _pickHold = shared_from_this();
    _services.CanvasModelUI->SetActiveEditMode(EditMode::AreaSelection);
    _services.SelectionState->SetIsCreateLink(IsEditMode());
}

void HyperLinkPanelViewModel::OnCanvasPropertyChanged(const QString& name)
{
    if (name == QStringLiteral("ActiveEditMode"))
        Shared::Types::Async::FireAndForget(OnEditModeChanged(shared_from_this()),
                                            QStringLiteral("HyperLinkPanelViewModel.OnEditModeChanged"));
}

// Static, with the panel passed by value: the coroutine keeps its own reference across each await,
// where a bare this could be left dangling.
SharedTask<void> HyperLinkPanelViewModel::OnEditModeChanged(std::shared_ptr<HyperLinkPanelViewModel> self)
{
    // Read once, so the branches below judge the change that started this call even if the mode
    // moves on during an await.
    const EditMode mode = self->_services.CanvasModelUI->ActiveEditMode();
    auto& selection = *self->_services.SelectionState;
    if (mode == EditMode::None) {
        // The pick is over; self keeps the panel for the rest of this call.
        self->_pickHold.reset();
        // Page 0 and an empty area mean nothing was picked. Whatever is still in the selection
        // state counts as a pick, which is why a successful save clears it.
        if (selection.SelectedPage() != 0 || selection.SelectedArea()) {
            // Picking page 4 sets _selectedPage to 4 before the save reads it. An area picked
            // without a page leaves the number alone.
            if (selection.SelectedPage() != 0)
                self->SetSelectedPage(selection.SelectedPage());
            const auto saving = self->IsEditMode() ? self->DoUpdateLink() : self->DoCreateLink();
            co_await saving;
        } else if (!self->IsEditMode()) {
            // The pick was left without a target: the panel comes back.
            if (const auto& factory = HyperLinkPanelModalViewFactory()) {
                // Needed for a new link alone, because its modal was closed when the pick began;
                // in edit mode the panel was not closed.
                const auto shown = self->_services.ModalService->ShowModal(factory(self), false);
                co_await shown;
            }
        }
    }
    if (mode == EditMode::PageSelection || mode == EditMode::AreaSelection) {
        // The modal would stand between the user and the page to pick from.
        if (!self->IsEditMode())
            self->_services.Screen->CloseActiveModalView();
        // The tip appears for area picks, unless the user has dismissed it before or another tip
        // is already showing.
        if (mode == EditMode::AreaSelection
            && !self->_services.AppSettings->Get(AppData::Settings::Keys::HasDismissedContextTipHyperlinkArea)
            && self->_services.Screen->ActiveContextTip() == AppData::UI::ContextTipType::None)
            self->_services.Screen->SetActiveContextTip(AppData::UI::ContextTipType::HyperLinkArea);
    }
}

void HyperLinkPanelViewModel::Save()
{
    Shared::Types::Async::FireAndForget(IsEditMode() ? DoUpdateLink() : DoCreateLink(),
                                        QStringLiteral("HyperLinkPanelViewModel.Save"));
}

SharedTask<void> HyperLinkPanelViewModel::DoCreateLink()
{
    return CreateLink(shared_from_this());
}

SharedTask<void> HyperLinkPanelViewModel::DoUpdateLink()
{
    return UpdateLink(shared_from_this());
}

SharedTask<void> HyperLinkPanelViewModel::CreateLink(std::shared_ptr<HyperLinkPanelViewModel> self)
{
    // Returns without an error message: a save is already running, or there is no editor or no
    // page to put the link on.
    if (self->_isSaving || !self->_editor || !self->_page)
        co_return;
    const auto type = self->ChosenLinkType();
    if (!type)
        co_return;
    using Shared::Document::Data::DataLink;
    const BorderStyle style = self->_selectedBorderStyle;
    // A style of None wins over the chosen thickness and stores 0, which the edit constructor
    // reads back as no border.
    const float thickness = style == BorderStyle::None ? 0.0f : static_cast<float>(self->_selectedBorderThickness);
    std::optional<Shared::Types::Geometry::Rectangle2D> area;
    if (*type == LinkType::AreaInDocument)
        area = self->_services.SelectionState->SelectedArea();
    // Set before the refresh, which reads it to switch the button off.
    self->_isSaving = true;
    self->RefreshSaveButton();
    // The flag carries the outcome past the catch, so _isSaving is reset in one place for success
    // and failure alike.
    bool created = false;
    try {
        auto record = DataLink::CreateNew(
            self->_page, self->_bounds, *type,
            Shared::Document::Enumerations::AnnotationBorderStyleExtensions::ToDashPattern(style), self->_selectedColor,
            style, self->_selectedHighLightMode, thickness, self->_selectedPage, self->AddHttpProtocol(self->_webAddress),
            area);
        // The background work gets its own copies of the editor pointer and the record, so it
        // never reaches into the panel from another thread.
        const auto editor = self->_editor;
        const auto adding = RunEditInBackground([editor, record] { editor->AddAnnotation(record); });
        co_await adding;
        created = true;
    } catch (...) {
        Logger::WithException(std::current_exception())
            .AsError(QStringLiteral("Unable to create links"))
            .WithProperty(QStringLiteral("Operation"), QStringLiteral("DoCreateLink"))
            .Write();
    }
    self->_isSaving = false;
    if (!created) {
        self->SetErrorMessage(QStringLiteral("Unable to create links"));
        // After a failure the panel stays open with its input, and the button comes back if that
        // input is valid. After a success it is not refreshed, as the panel closes.
        self->RefreshSaveButton();
        co_return;
    }
    self->SetErrorMessage({});
    // Closing comes before clearing, so subscribers to OnClose still find the picked page or area
    // in the selection state.
    self->DoClose();
    self->ClearSelectionState();
}

SharedTask<void> HyperLinkPanelViewModel::UpdateLink(std::shared_ptr<HyperLinkPanelViewModel> self)
{
    if (self->_isSaving || !self->_editor || !self->_link)
        co_return;
    const auto type = self->ChosenLinkType();
    if (!type)
        co_return;
    using Shared::Document::Data::DataLink;
    // A reference to the panel's member, valid across the await because self keeps the panel
    // alive; the lambda below copies the pointer.
    const auto& link = self->_link;
    self->_isSaving = true;
    self->RefreshSaveButton();
    bool updated = false;
    try {
        DataLink record(link, false);
        record.SetLinkType(*type);
        record.SetWebAddress(self->AddHttpProtocol(self->_webAddress));
        record.SetTargetPage(self->_selectedPage);
        // The look comes from the link and not from the panel's fields, so an edit changes the
        // target and leaves colour, style and highlight as they were.
        record.SetStrokeColor(link->StrokeColor());
        record.SetStrokeThickness(link->StrokeThickness());
        record.SetBorderStyle(link->BorderStyle());
        record.SetHighLightMode(link->HighLightMode());
        record.SetDashedPattern(
            Shared::Document::Enumerations::AnnotationBorderStyleExtensions::ToDashPattern(link->BorderStyle()));
        // The link's present area is kept unless an area link has a newly picked one, so saving
        // without a new pick does not lose the old target.
        std::optional<Shared::Types::Geometry::Rectangle2D> area = link->DestinationArea();
        if (*type == LinkType::AreaInDocument && self->_services.SelectionState->SelectedArea())
            area = self->_services.SelectionState->SelectedArea();
        record.SetDestinationArea(area);
        // The one choice of look that overrides the link: None sets the thickness to 0, after the
        // link's own value was copied above.
        if (self->_selectedBorderStyle == BorderStyle::None)
            record.SetStrokeThickness(0);
        const auto editor = self->_editor;
        const auto updating = RunEditInBackground([editor, link, record] { editor->UpdateLink(link, record); });
        co_await updating;
        updated = true;
    } catch (...) {
        Logger::WithException(std::current_exception())
            .AsError(QStringLiteral("Unable to edit link"))
            .WithProperty(QStringLiteral("Operation"), QStringLiteral("DoUpdateLink"))
            .Write();
    }
    self->_isSaving = false;
    if (!updated) {
        self->SetErrorMessage(QStringLiteral("Unable to edit link"));
        self->RefreshSaveButton();
        co_return;
    }
    self->SetErrorMessage({});
    // Raised before DoClose, so subscribers hear of the change before OnClose.
    self->OnElementUpdated.Raise();
    self->DoClose();
    self->ClearSelectionState();
}

void HyperLinkPanelViewModel::ClearSelectionState()
{
    // An empty area and page 0 are the values OnEditModeChanged reads as no pick; a leftover one
    // would start a save the next time the mode returns to None.
    _services.SelectionState->SetSelectedArea(std::nullopt);
    _services.SelectionState->SetSelectedPage(0);
}

void HyperLinkPanelViewModel::DoClose()
{
    // Must come first: with the canvas handler still connected, setting the mode to None below
    // would look like the end of a pick and start another save or show the panel again.
    Deactivate();
    _services.CanvasModelUI->SetActiveEditMode(EditMode::None);
    // Edit mode closes no modal here; its end is announced through OnClose.
    if (!IsEditMode())
        _services.Screen->CloseActiveModalView();
    OnClose.Raise();
}

const Shared::Foundation::Qml::BindingTable<HyperLinkPanelViewModel>& HyperLinkPanelViewModel::Bindings()
{
    using VM = HyperLinkPanelViewModel;
    // Built once, on the first call, and shared by all panels. Enumerations cross to the view as
    // whole numbers and colours as QColor.
    static const auto table =
        Shared::Foundation::Qml::BindingTable<VM>()
            .Property("SelectedLinkType", &VM::SelectedLinkType, &VM::SetSelectedLinkType)
            .Property("LinkTypes", [](const VM&) { return LinkTypes(); })
            .Property("WebAddress", &VM::WebAddress, &VM::SetWebAddress)
            .Property("SelectedPage", &VM::SelectedPage, &VM::SetSelectedPage)
            .Property("NumberBoxInput", &VM::NumberBoxInput, &VM::SetNumberBoxInput)
            .Property("PageCount", &VM::PageCount)
            .Property(
                "SelectedColor", [](const VM& vm) { return QColor::fromRgba(vm._selectedColor.Value()); },
                [](VM& vm, const QColor& value) { vm.SetSelectedColor(Shared::Types::Color::ColorComponents(value.rgba())); })
            .Property(
                "SelectedBorderStyle", [](const VM& vm) { return static_cast<int>(vm._selectedBorderStyle); },
                [](VM& vm, int value) {
                    // A number outside 0 to 3, such as 4, is dropped and the old style stays, so
                    // the cast does not produce a style outside that range.
                    if (value >= 0 && value <= 3)
                        vm.SetSelectedBorderStyle(static_cast<BorderStyle>(value));
                })
            .Property(
                "SelectedBorderThickness", [](const VM& vm) { return static_cast<int>(vm._selectedBorderThickness); },
                [](VM& vm, int value) {
                    // The thickness range starts at 1: a 0 from the view is ignored, because no
                    // border is chosen through the style.
                    if (value >= 1 && value <= 3)
                        vm.SetSelectedBorderThickness(static_cast<BorderThickness>(value));
                })
            .Property("SaveButtonText", &VM::SaveButtonText)
            .Property("IsApperanceSectionVisible", &VM::IsApperanceSectionVisible)
            .Property("IsApperanceStyleSectionVisible", &VM::IsApperanceStyleSectionVisible)
            .Property("ErrorMessage", &VM::ErrorMessage)
            .Command("CommandSave", &VM::CommandSave)
            .Command("CommandClose", &VM::CommandClose)
            .Command("CommandSelectPage", &VM::CommandSelectPage)
            .Command("CommandSelectArea", &VM::CommandSelectArea)
            .Command("CommandIncrementPage", &VM::CommandIncrementPage)
            .Command("CommandDecrementPage", &VM::CommandDecrementPage)
            .Command("CommandCollapsedApperanceSection", &VM::CommandCollapsedApperanceSection);
    return table;
}

} // namespace Kestrova::Controls::HyperLinks
