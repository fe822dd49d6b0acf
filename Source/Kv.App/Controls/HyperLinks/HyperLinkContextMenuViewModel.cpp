/*
 * Runs a document link's pop-up menu: it shows the destination, changes border style, thickness
 * and colour, deletes the link or follows it. SwitchView puts up one style panel at a time, and a
 * choice made there passes through its handler to CommitEdit and on to Commit, which edits in the
 * background. Edits, deletion and following run as coroutines holding a shared pointer to the view
 * model, so a shared_ptr must own it. The canvas's edit mode hides or restores the menu, and
 * Deactivate cuts the subscriptions made here. Bindings lists what the markup can read, set and
 * call.
 */
#include "Kv.App/Controls/HyperLinks/HyperLinkContextMenuViewModel.h"

#include "Kv.App/Controls/DocumentViewer/Tools/Helpers/BackgroundEdit.h"
#include "Kv.App/Controls/DocumentViewer/Tools/ViewerToolPorts.h"
#include "Kv.App/Controls/HyperLinks/HyperLinkAddress.h"
#include "Kv.App/Controls/HyperLinks/HyperLinkMenuHost.h"
#include "Kv.App/Controls/HyperLinks/Panels/BorderPanelViewModel.h"
#include "Kv.App/Controls/HyperLinks/Panels/ColorPanelViewModel.h"
#include "Kv.App/Controls/HyperLinks/Panels/HyperLinksTemplateSelector.h"
#include "Kv.App/Controls/HyperLinks/Panels/ThicknessPanelViewModel.h"
#include "Kv.App/Services/IDialogService.h"
#include "Kv.App/Services/INavigationService.h"

#include "Kv.DataModel/AppData/App/Settings/AppSettings.h"
#include "Kv.DataModel/Services/Campaign/ICampaign.h"
#include "Kv.Shared.Canvas.Model/Data/ContextDoc/IDataEditor.h"
#include "Kv.Shared.Canvas.Model/UI/State/ICanvasModelUI.h"
#include "Kv.Shared.Diagnostics/Guard.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"
#include "Kv.Shared.Document/Annotations/IDocumentLink.h"
#include "Kv.Shared.Document/IPage.h"
#include "Kv.Shared.Services/Localization/Localizer.h"
#include "Kv.Shared.Types/Async/FireAndForget.h"

#include <QColor>

namespace Kestrova::Controls::HyperLinks {

using Shared::Canvas::Model::UI::State::EditMode;
using Shared::Diagnostics::Guard;
using Shared::Diagnostics::Logging::Logger;
using Shared::Document::Enumerations::LinkType;
using Shared::Services::Localization::Localizer;
using Shared::Types::Async::SharedTask;

namespace {

QString HyperLinkMenuText(const char* key)
{
    return Localizer::LocalizeByKeyOrDefault(QString::fromLatin1(key), {});
}

QString HyperLinkThicknessText(int points)
{
    return QStringLiteral("%1pt").arg(points);
}

} // namespace

// The commands only capture this and call shared_from_this when they run, which works only once a
// shared_ptr owns the object. They must therefore not be executed from within the constructor.
HyperLinkContextMenuViewModel::HyperLinkContextMenuViewModel(Services services, Link link, Editor editor,
                                                             std::shared_ptr<IHyperLinkMenuHost> viewer,
                                                             HyperLinkContextMenuOption option)
    : CommandDelete([this] { Shared::Types::Async::FireAndForget(DoDelete(), QStringLiteral("DoDelete")); }),
      CommandInvokeDestination(
          [this] { Shared::Types::Async::FireAndForget(DoInvokeLink(), QStringLiteral("DoInvokeLink")); }),
      _services(std::move(services)), _link(std::move(link)), _editor(std::move(editor)), _viewer(std::move(viewer)),
      _option(option)
{
    Guard::IsNotNull(_services.NavigationService, "navigationService");
    Guard::IsNotNull(_services.DialogService, "dialogService");
    Guard::IsNotNull(_services.CanvasModelUI, "canvasModelUI");
    Guard::IsNotNull(_services.AppSettings, "appSettings");
    Guard::IsNotNull(_services.LinkPrompt, "linkPrompt");
    Guard::IsNotNull(_services.HyperlinkPanelViewModelFactory, "hyperlinkPanelViewModelFactory");
    // Each of the three edit makers is called without a further test when a style is chosen, so
    // one missing is enough to fail. The guard is given null on purpose, to report them together
    // under one name.
    if (!_services.Look.BorderStyle || !_services.Look.Thickness || !_services.Look.StrokeColor)
        Guard::IsNotNull(nullptr, "look");
    Guard::IsNotNull(_link, "link");
    // Needs the link checked just above, since it reads the link's type at once.
    UpdateUI();
    // The two options always start as opposites. They are written straight to the fields, before
    // OnOwnPropertyChanged is subscribed, so the pairing logic does not run for the starting
    // values.
    if (_services.AppSettings->Get(AppData::Settings::Keys::IsFollowLinkOnClick)) {
        _selectedClickOption = HyperLinkMenuText("_LinkGoToLink");
        _selectedCtrlClickOption = HyperLinkMenuText("_LinkToOption");
    } else {
        _selectedClickOption = HyperLinkMenuText("_LinkToOption");
        _selectedCtrlClickOption = HyperLinkMenuText("_LinkGoToLink");
    }
    // The factory may return null; the menu then works without an editing panel, and later uses of
    // _panel test for it.
    _panel = _services.HyperlinkPanelViewModelFactory(_link, _editor);
    if (_panel) {
        _panelClosed = _panel->OnClose.Subscribe([this] { SetIsHyperLinkPanelVisible(false); });
        // An update made in the panel ends editing as a whole: the selection is cleared, the
        // pop-ups close and the destination text is read again.
        _panelUpdated = _panel->OnElementUpdated.Subscribe([this] { DoExitEditMode(); });
        _selectedThicknessText = HyperLinkThicknessText(static_cast<int>(_panel->SelectedBorderThickness()));
    }
    SetOpenDirection(_option.StylePanelOpenDirection());
    SetHyperlinkPanelDirection(_option.HyperLinkPanelOpenDirection());
    _canvasChanged = _services.CanvasModelUI->PropertyChanged.Subscribe(
        [this](const QString& name) { OnCanvasPropertyChanged(name); });
    // Subscribed last, so that nothing the constructor sets is taken for a user's choice.
    _ownChanged = PropertyChanged.Subscribe([this](const QString& name) { OnOwnPropertyChanged(name); });
}

HyperLinkContextMenuViewModel::~HyperLinkContextMenuViewModel() = default;

QStringList HyperLinkContextMenuViewModel::HyperLinkClickOptions()
{
    return {HyperLinkMenuText("_LinkGoToLink"), HyperLinkMenuText("_LinkToOption")};
}

// Rereads the link and refreshes the destination text and icon. It runs at construction and again
// whenever edit mode ends, because the link may point elsewhere by then.
void HyperLinkContextMenuViewModel::UpdateUI()
{
    switch (_link->LinkType()) {
    case LinkType::Website:
        SetValue(_linkDestination, _link->Uri().toString(), "LinkDestination");
        SetValue(_isGlobeIcon, true, "IsGlobeIcon");
        break;
    case LinkType::Page: {
        // The number is optional: a target on page 5 gives the label, a space and "5", while a
        // link without one gives the label and the space alone.
        const auto target = _link->TargetPageNumber();
        SetValue(_linkDestination,
                 HyperLinkMenuText("_LinkContextMenuPage") + QLatin1Char(' ')
                     + (target ? QString::number(*target) : QString()),
                 "LinkDestination");
        SetValue(_isGlobeIcon, false, "IsGlobeIcon");
        break;
    }
    case LinkType::AreaInDocument:
        SetValue(_linkDestination, HyperLinkMenuText("_LinkContextMenuArea"), "LinkDestination");
        SetValue(_isGlobeIcon, false, "IsGlobeIcon");
        break;
    default:
        SetValue(_linkDestination, HyperLinkMenuText("_LinkContextMenuUnknown"), "LinkDestination");
        break;
    }
}

// Only Top moves the pop-ups above the link; every other direction uses the same offset of 26. The
// offsets are plain fields that raise no change, so the constructor sets them before a view can
// bind to them.
void HyperLinkContextMenuViewModel::SetOpenDirection(HyperLinkMenuOpenDirection direction)
{
    const bool top = direction == HyperLinkMenuOpenDirection::Top;
    StylePopupVerticalOffset = top ? -95 : 26;
    StyleOptionsPopupVerticalOffset = top ? -121 : 26;
    LinkBehaviourPopupVerticalOffset = top ? -178 : 26;
    HyperLinkPanelPopupVerticalOffset = top ? -150 : 26;
}

// Only Right and Left are handled; Top and Bottom leave the horizontal offset as it was.
void HyperLinkContextMenuViewModel::SetHyperlinkPanelDirection(HyperLinkMenuOpenDirection direction)
{
    if (direction == HyperLinkMenuOpenDirection::Right)
        HyperLinkPanelPopupHorizontalOffset = -220;
    else if (direction == HyperLinkMenuOpenDirection::Left)
        HyperLinkPanelPopupHorizontalOffset = 0;
}

// Keeps the click and Ctrl+click options opposite, whichever of them was set. Setting click to "go
// to link" sets Ctrl+click to the other text, whose own change asks for "go to link" again. That
// is the value already held, so the exchange depends on the setters raising nothing for an
// unchanged value.
void HyperLinkContextMenuViewModel::OnOwnPropertyChanged(const QString& name)
{
    const QString goTo = HyperLinkMenuText("_LinkGoToLink");
    const QString toOption = HyperLinkMenuText("_LinkToOption");
    if (name == QStringLiteral("SelectedClickOption"))
        SetSelectedCtrlClickOption(_selectedClickOption == toOption ? goTo : toOption);
    else if (name == QStringLiteral("SelectedCtrlClickOption"))
        SetSelectedClickOption(_selectedCtrlClickOption == toOption ? goTo : toOption);
}

void HyperLinkContextMenuViewModel::DoCommitClickSettings()
{
    // One flag is enough to store both options, since the Ctrl+click option is the opposite. The
    // test compares localized texts, so the option must hold exactly the text of the same key.
    _services.AppSettings->Set(AppData::Settings::Keys::IsFollowLinkOnClick,
                               _selectedClickOption == HyperLinkMenuText("_LinkGoToLink"));
    SetIsLinkClickOptionPanelVisible(false);
}

void HyperLinkContextMenuViewModel::DoEnterEditMode()
{
    auto& selected = _services.CanvasModelUI->SelectedAnnotations();
    const auto element = std::dynamic_pointer_cast<Shared::Document::Elements::IDocumentElement>(_link);
    if (!element)
        return;
    // Removing the link first makes the Add a real change even when it was already selected, and
    // keeps it from being listed twice.
    selected.Remove(element);
    selected.Add(element);
}

// Also the first step of a deletion, so it must work whether or not any panel is open.
void HyperLinkContextMenuViewModel::DoExitEditMode()
{
    _services.CanvasModelUI->SelectedAnnotations().Clear();
    SetIsHyperLinkPanelVisible(false);
    SetIsStyleOptionPopupVisible(false);
    UpdateUI();
}

// While the user picks a target page or area, the menu is hidden and the selection emptied. Back
// in mode None, the menu returns and the link is selected again. Other modes change nothing.
void HyperLinkContextMenuViewModel::OnCanvasPropertyChanged(const QString& name)
{
    if (name != QStringLiteral("ActiveEditMode"))
        return;
    const EditMode mode = _services.CanvasModelUI->ActiveEditMode();
    auto& selected = _services.CanvasModelUI->SelectedAnnotations();
    if (mode == EditMode::None) {
        SetValue(_isControlVisible, true, "IsControlVisible");
        if (const auto element = std::dynamic_pointer_cast<Shared::Document::Elements::IDocumentElement>(_link))
            selected.Add(element);
    } else if (mode == EditMode::PageSelection || mode == EditMode::AreaSelection) {
        SetValue(_isControlVisible, false, "IsControlVisible");
        selected.Clear();
    }
}

void HyperLinkContextMenuViewModel::SetCurrentPanel(std::shared_ptr<Shared::Foundation::NotifyBase2> panel)
{
    // The old panel's subscription is cut first, so that a late choice there cannot edit the link.
    // Callers must therefore connect _styleChosen after this call, not before.
    _styleChosen.Disconnect();
    _currentPanel = std::move(panel);
    // All these values derive from _currentPanel, so they change together; a name left out would
    // keep its bindings on the previous panel.
    for (const char* name : {"CurrentPanel", "BorderPanel", "ThicknessPanel", "ColorPanel", "CurrentPanelKind", "CurrentPanelTemplate"})
        PropertyChanged.Raise(QString::fromLatin1(name));
}

// Opens the style panel for a name in any letter case; an unknown name leaves the current panel in
// place. Each panel is new and is given the link's present value before its choice signal is
// connected, so that filling it in cannot start an edit.
void HyperLinkContextMenuViewModel::SwitchView(const QString& name)
{
    const QString key = name.toLower();
    if (key == QStringLiteral("linestyle")) {
        auto panel = std::make_shared<BorderPanelViewModel>();
        panel->SetSelectedBorderStyle(_link->BorderStyle());
        SetCurrentPanel(panel);
        _styleChosen = panel->UserInputTriggeredStyleChange.Subscribe(
            [this](const BorderPanelViewModel&, BorderPanelViewModel::Value value) { OnBorderStyleChosen(value); });
    } else if (key == QStringLiteral("thicknessstyle")) {
        auto panel = std::make_shared<ThicknessPanelViewModel>();
        panel->SetSelectedBorderThickness(
            static_cast<ThicknessPanelViewModel::Value>(static_cast<int>(_link->StrokeThickness())));
        SetCurrentPanel(panel);
        _styleChosen = panel->UserInputTriggeredStyleChange.Subscribe(
            [this](const ThicknessPanelViewModel&, ThicknessPanelViewModel::Value value) { OnThicknessChosen(value); });
    } else if (key == QStringLiteral("colourstyle")) {
        auto panel = std::make_shared<ColorPanelViewModel>();
        panel->SetSelectedColor(_link->StrokeColor());
        SetCurrentPanel(panel);
        _styleChosen = panel->UserInputTriggeredStyleChange.Subscribe(
            [this](const ColorPanelViewModel&, ColorPanelViewModel::Value value) { OnColorChosen(value); });
    }
}

void HyperLinkContextMenuViewModel::OnBorderStyleChosen(Shared::Document::Enumerations::LinkAnnotationBorderStyle style)
{
    // Choosing the style the link already has makes no edit; the thickness and colour handlers
    // follow the same rule.
    if (style == _link->BorderStyle())
        return;
    CommitEdit(_services.Look.BorderStyle(_link, style));
}

void HyperLinkContextMenuViewModel::OnThicknessChosen(Shared::Canvas::Tools::Model::LinkBorderThickness thickness)
{
    const int points = static_cast<int>(thickness);
    if (points == static_cast<int>(_link->StrokeThickness()))
        return;
    CommitEdit(_services.Look.Thickness(_link, points));
    // The text follows the choice at once, without waiting for the background edit: 3 points show
    // as "3pt". If the edit fails, the text is not set back; the failure appears in ErrorMessage.
    SetValue(_selectedThicknessText, HyperLinkThicknessText(points), "SelectedThicknessText");
}

void HyperLinkContextMenuViewModel::OnColorChosen(Shared::Types::Color::ColorComponents color)
{
    // Only red, green and blue are edited: the link keeps its alpha.
    const auto current = _link->StrokeColor();
    if (color.Red() == current.Red() && color.Green() == current.Green() && color.Blue() == current.Blue())
        return;
    CommitEdit(_services.Look.StrokeColor(_link, color.Red(), color.Green(), color.Blue()));
    // The SelectedColor binding reads its value from the editing panel, so the panel has to learn
    // of a colour chosen here.
    if (_panel)
        _panel->SetSelectedColor(color);
}

void HyperLinkContextMenuViewModel::CommitEdit(std::shared_ptr<Shared::Document::IAnnotationEditArgs> edit)
{
    if (!edit)
        return;
    // The shared pointer passed along keeps the view model alive until the edit ends, even if the
    // menu is closed meanwhile.
    Shared::Types::Async::FireAndForget(Commit(shared_from_this(), {std::move(edit)}), QStringLiteral("CommitEdit"));
}

// Takes self by value because a coroutine copies its parameters into its own frame; a plain this
// could dangle after the first co_await. Without an editor it ends quietly.
SharedTask<void> HyperLinkContextMenuViewModel::Commit(std::shared_ptr<HyperLinkContextMenuViewModel> self,
                                                       QList<std::shared_ptr<Shared::Document::IAnnotationEditArgs>> edits)
{
    const auto editor = self->_editor;
    if (!editor)
        co_return;
    try {
        // The background work captures the editor and the edits, not the view model, whose state
        // is touched only outside that work.
        const auto editing = RunEditInBackground([editor, edits] { editor->EditAnnots(edits); });
        co_await editing;
        // A successful edit clears the message of an earlier failed one.
        self->SetErrorMessage({});
    } catch (...) {
        // The task is started without anyone awaiting its result, so a failure is handled here:
        // logged in detail and shown as a short message.
        Logger::WithException(std::current_exception())
            .AsError(QStringLiteral("Unable to edit link"))
            .WithProperty(QStringLiteral("Operation"), QStringLiteral("CommitEdit"))
            .Write();
        self->SetErrorMessage(QStringLiteral("Unable to edit link"));
    }
}

SharedTask<void> HyperLinkContextMenuViewModel::DoDelete()
{
    return Delete(shared_from_this());
}

SharedTask<void> HyperLinkContextMenuViewModel::Delete(std::shared_ptr<HyperLinkContextMenuViewModel> self)
{
    // The link leaves the selection and the panels close before the deletion starts, so that
    // neither still refers to an element being removed. This happens even if there turns out to be
    // nothing to delete.
    self->DoExitEditMode();
    const auto editor = self->_editor;
    const auto element = std::dynamic_pointer_cast<Shared::Document::Elements::IDocumentElement>(self->_link);
    if (!editor || !element)
        co_return;
    try {
        const auto deleting = RunEditInBackground([editor, element] { editor->DeleteElements({element}); });
        co_await deleting;
    } catch (...) {
        Logger::WithException(std::current_exception())
            .AsError(QStringLiteral("Unable to edit link"))
            .WithProperty(QStringLiteral("Operation"), QStringLiteral("DoDelete"))
            .Write();
        self->SetErrorMessage(QStringLiteral("Unable to edit link"));
    }
}

SharedTask<void> HyperLinkContextMenuViewModel::DoInvokeLink()
{
    return InvokeLink(shared_from_this());
}

// Follows the link by its type: a website is launched or prompted for, other links move the
// viewer. A website link with an empty address is not launched but falls through to the page
// lookup below.
SharedTask<void> HyperLinkContextMenuViewModel::InvokeLink(std::shared_ptr<HyperLinkContextMenuViewModel> self)
{
    const auto& link = self->_link;
    const QUrl address = link->Uri();
    if (link->LinkType() == LinkType::Website && !address.isEmpty()) {
        // The one rule for a document's address: asked first unless the
        // user chose not to be, and only web and mail addresses open.
        if (self->_services.AppSettings->Get(AppData::Settings::Keys::HasAcceptedExternalLinkRedirection)
            && HyperLinkAddress::IsSafeToOpen(address)) {
            const auto launching = self->_services.NavigationService->LaunchUri(address);
            co_await launching;
        } else {
            const auto prompting = self->_services.LinkPrompt->ShowSecurityWarningPrompt(address);
            co_await prompting;
        }
        co_return;
    }
    const auto target = link->TargetPage();
    // Without a target page the user gets a message, and neither the click tracking nor
    // OnDestinationClicked follows.
    if (!target) {
        const auto showing = self->_services.DialogService->ShowMessageOkOnly(HyperLinkMenuText("InvalidPageLinkTitle"),
                                                                              HyperLinkMenuText("InvalidPageLinkMessage"));
        co_await showing;
        co_return;
    }
    if (self->_viewer) {
        if (link->LinkType() == LinkType::AreaInDocument)
            self->_viewer->GotoPageDestinationArea(target->PageNumber(), link->DestinationArea());
        else
            self->_viewer->GotoPage(target->PageNumber());
    }
    // The viewer and the campaign service are both optional. The click is tracked and announced
    // even when there is no viewer to move; website links have returned earlier and do neither.
    if (self->_services.Campaign)
        self->_services.Campaign->TrackHyperlinkClick();
    self->OnDestinationClicked.Raise();
}

// Ends the menu's work by cutting its subscriptions and shutting down the editing panel. A second
// call finds no panel and only repeats the disconnects and the notification.
void HyperLinkContextMenuViewModel::Deactivate()
{
    _canvasChanged.Disconnect();
    _ownChanged.Disconnect();
    _styleChosen.Disconnect();
    // Moving the panel out leaves _panel empty, and its signals are cut before it is deactivated,
    // so that a close or update raised on the way out cannot call back into this object.
    if (auto panel = std::move(_panel)) {
        _panelClosed.Disconnect();
        _panelUpdated.Disconnect();
        panel->Deactivate();
    }
    // Raised after _panel is emptied, so that a binding reading it again gets null and lets go of
    // the old panel.
    PropertyChanged.Raise(QStringLiteral("HyperLinkPanelViewModel"));
}

const Shared::Foundation::Qml::BindingTable<HyperLinkContextMenuViewModel>& HyperLinkContextMenuViewModel::Bindings()
{
    using VM = HyperLinkContextMenuViewModel;
    // Built once and shared by all instances, which is why each entry takes the view model as an
    // argument. Entries with a second accessor can be set from the markup; the others are
    // read-only. The names must match those raised through PropertyChanged, or a bound value would
    // not refresh.
    static const auto table =
        Shared::Foundation::Qml::BindingTable<VM>()
            .Property("LinkDestination", &VM::LinkDestination)
            .Property("IsGlobeIcon", &VM::IsGlobeIcon)
            .Property("IsControlVisible", &VM::IsControlVisible)
            .Property("IsStylePopupVisible", &VM::IsStylePopupVisible, &VM::SetIsStylePopupVisible)
            .Property("IsStyleOptionPopupVisible", &VM::IsStyleOptionPopupVisible, &VM::SetIsStyleOptionPopupVisible)
            .Property("IsHyperLinkPanelVisible", &VM::IsHyperLinkPanelVisible, &VM::SetIsHyperLinkPanelVisible)
            .Property("IsLinkClickOptionPanelVisible", &VM::IsLinkClickOptionPanelVisible,
                      &VM::SetIsLinkClickOptionPanelVisible)
            .Property("SelectedClickOption", &VM::SelectedClickOption, &VM::SetSelectedClickOption)
            .Property("SelectedCtrlClickOption", &VM::SelectedCtrlClickOption, &VM::SetSelectedCtrlClickOption)
            .Property("SelectedThicknessText", &VM::SelectedThicknessText)
            .Property("HyperLinkClickOptions", [](const VM&) { return HyperLinkClickOptions(); })
            .Property("ErrorMessage", &VM::ErrorMessage)
            .Property("StylePopupVerticalOffset", [](const VM& vm) { return vm.StylePopupVerticalOffset; })
            .Property("StyleOptionsPopupVerticalOffset", [](const VM& vm) { return vm.StyleOptionsPopupVerticalOffset; })
            .Property("LinkBehaviourPopupVerticalOffset", [](const VM& vm) { return vm.LinkBehaviourPopupVerticalOffset; })
            .Property("HyperLinkPanelPopupVerticalOffset",
                      [](const VM& vm) { return vm.HyperLinkPanelPopupVerticalOffset; })
            .Property("HyperLinkPanelPopupHorizontalOffset",
                      [](const VM& vm) { return vm.HyperLinkPanelPopupHorizontalOffset; })
            .Property("SelectedColor",
                      [](const VM& vm) {
                          // Without an editing panel the colour is an invalid QColor rather than
                          // black by choice.
                          return vm._panel ? QColor::fromRgba(vm._panel->SelectedColor().Value()) : QColor();
                      })
            .Property("CurrentPanelKind",
                      [](const VM& vm) {
                          // The kind is worked out from the panel's actual type, so it cannot
                          // disagree with _currentPanel; with no panel it is an empty text. For
                          // the same reason at most one of the three panel entries below is
                          // non-null at a time.
                          if (std::dynamic_pointer_cast<BorderPanelViewModel>(vm._currentPanel))
                              return QStringLiteral("BorderPanel");
                          if (std::dynamic_pointer_cast<ThicknessPanelViewModel>(vm._currentPanel))
                              return QStringLiteral("ThicknessPanel");
                          if (std::dynamic_pointer_cast<ColorPanelViewModel>(vm._currentPanel))
                              return QStringLiteral("ColorPanel");
                          return QString();
                      })
            .Property("CurrentPanelTemplate",
                      [](const VM& vm) { return HyperLinksTemplateSelector().SelectTemplateCore(vm._currentPanel); })
            .ViewModel("HyperLinkPanelViewModel", [](VM& vm) { return vm._panel; })
            .ViewModel("BorderPanel", [](VM& vm) { return std::dynamic_pointer_cast<BorderPanelViewModel>(vm._currentPanel); })
            .ViewModel("ThicknessPanel",
                       [](VM& vm) { return std::dynamic_pointer_cast<ThicknessPanelViewModel>(vm._currentPanel); })
            .ViewModel("ColorPanel", [](VM& vm) { return std::dynamic_pointer_cast<ColorPanelViewModel>(vm._currentPanel); })
            .Command("CommandSwitchView", &VM::CommandSwitchView)
            .Command("CommandEdit", &VM::CommandEdit)
            .Command("CommandBack", &VM::CommandBack)
            .Command("CommandDelete", &VM::CommandDelete)
            .Command("CommandEditLink", &VM::CommandEditLink)
            .Command("CommandEditApperance", &VM::CommandEditApperance)
            .Command("CommandSaveClickSettings", &VM::CommandSaveClickSettings)
            .Command("CommandToggleClickSettingsPanel", &VM::CommandToggleClickSettingsPanel)
            .Command("CommandInvokeDestination", &VM::CommandInvokeDestination);
    return table;
}

} // namespace Kestrova::Controls::HyperLinks
