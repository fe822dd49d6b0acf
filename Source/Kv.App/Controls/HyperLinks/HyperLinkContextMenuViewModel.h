/*
 * Keeps the state and commands that a link menu's view binds to. Commands either flip visibility
 * flags or call the public Do methods, and flags and texts are written through SetValue together
 * with their property name. Look changes start from a chosen style, thickness or colour, become
 * edit arguments through LookEdits and are handed over as a list to a static task. Deleting and
 * following a link have static tasks of the same shape. These tasks take the view model as a
 * shared_ptr, so it has to be owned by one.
 */
#pragma once

#include "Kv.App/Controls/HyperLinks/HyperLinkContextMenuOption.h"
#include "Kv.App/Controls/HyperLinks/HyperLinkPanelViewModel.h"

#include "Kv.Shared.Foundation/DelegateCommand.h"
#include "Kv.Shared.Foundation/NotifyBase2.h"
#include "Kv.Shared.Foundation/Qml/BindingTable.h"
#include "Kv.Shared.Types/Async/SharedTask.h"
#include "Kv.Shared.Types/Framework/Event.h"
#include "Kv.Shared.Types/Framework/EventConnection.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>

namespace Kestrova::Controls {
class ILinkPromptService;
}
namespace Kestrova::Services {
class ICampaign;
class IDialogService;
class INavigationService;
} // namespace Kestrova::Services
namespace Kestrova::Shared::Document {
class IAnnotationEditArgs;
}

namespace Kestrova::Controls::HyperLinks {

class BorderPanelViewModel;
class ColorPanelViewModel;
class IHyperLinkMenuHost;
class ThicknessPanelViewModel;

// The small menu beside a link: where it leads, follow it, delete it, what
// a click and a Ctrl+click on a link do, and an edit mode that edits the
// target (the editing panel) and the look (line style, thickness, colour).
// UI thread only; edits run on the pool.
class HyperLinkContextMenuViewModel final : public Shared::Foundation::NotifyBase2,
                                            public std::enable_shared_from_this<HyperLinkContextMenuViewModel>
{
public:
    using Link = std::shared_ptr<Shared::Document::Annotations::IDocumentLink>;
    using Editor = HyperLinkPanelViewModel::Editor;
    using PanelFactory = std::function<std::shared_ptr<HyperLinkPanelViewModel>(Link link, Editor editor)>;
    using EditArgs = std::shared_ptr<Shared::Document::IAnnotationEditArgs>;

    // The edits of a link's look as the property panels make them, so the
    // menu changes a link as the panels do: given by the views that own them.
    struct LookEdits
    {
        // Returns the edit as an object instead of reporting that it was applied; applying is a
        // separate step, which CommitEdit and Commit take.
        std::function<EditArgs(const Link& link, Shared::Document::Enumerations::LinkAnnotationBorderStyle style)>
            BorderStyle;
        // Takes points, whereas OnThicknessChosen receives a LinkBorderThickness, so a conversion
        // belongs between the two.
        std::function<EditArgs(const Link& link, double points)> Thickness;
        // Each channel is a whole number from 0 to 255 and there is no alpha. A wider integer has
        // to be brought into range first, since 256 converted to uint8_t becomes 0.
        std::function<EditArgs(const Link& link, std::uint8_t red, std::uint8_t green, std::uint8_t blue)> StrokeColor;
    };

    struct Services
    {
        std::shared_ptr<Kestrova::Services::INavigationService> NavigationService;
        std::shared_ptr<Kestrova::Services::IDialogService> DialogService;
        std::shared_ptr<Shared::Canvas::Model::UI::State::ICanvasModelUI> CanvasModelUI;
        std::shared_ptr<AppData::Settings::AppSettings> AppSettings;
        // Asks before a document's address opens.
        std::shared_ptr<ILinkPromptService> LinkPrompt;
        // Optional.
        std::shared_ptr<Kestrova::Services::ICampaign> Campaign;
        PanelFactory HyperlinkPanelViewModelFactory;
        LookEdits Look;
    };

    // Fails naming "navigationService", "dialogService", "canvasModelUI",
    // "appSettings", "linkPrompt", "hyperlinkPanelViewModelFactory", "look"
    // (any of its edits missing) or "link".
    HyperLinkContextMenuViewModel(Services services, Link link, Editor editor, std::shared_ptr<IHyperLinkMenuHost> viewer,
                                  HyperLinkContextMenuOption option);
    ~HyperLinkContextMenuViewModel() override;

    // The getters that return a reference give the member itself, so the result shows later
    // changes and is valid only while the view model lives. Copy it to keep it longer.
    const Link& GetLink() const { return _link; }
    const std::shared_ptr<HyperLinkPanelViewModel>& GetHyperLinkPanelViewModel() const { return _panel; }
    // A BorderPanelViewModel, ThicknessPanelViewModel or ColorPanelViewModel.
    const std::shared_ptr<Shared::Foundation::NotifyBase2>& CurrentPanel() const { return _currentPanel; }
    const QString& LinkDestination() const { return _linkDestination; }
    bool IsGlobeIcon() const { return _isGlobeIcon; }
    bool IsControlVisible() const { return _isControlVisible; }
    bool IsStylePopupVisible() const { return _isStylePopupVisible; }
    // The property name is passed as plain text, so the compiler does not notice when it stops
    // matching after a rename.
    void SetIsStylePopupVisible(bool value) { SetValue(_isStylePopupVisible, value, "IsStylePopupVisible"); }
    bool IsStyleOptionPopupVisible() const { return _isStyleOptionPopupVisible; }
    void SetIsStyleOptionPopupVisible(bool value)
    {
        SetValue(_isStyleOptionPopupVisible, value, "IsStyleOptionPopupVisible");
    }
    bool IsHyperLinkPanelVisible() const { return _isHyperLinkPanelVisible; }
    void SetIsHyperLinkPanelVisible(bool value) { SetValue(_isHyperLinkPanelVisible, value, "IsHyperLinkPanelVisible"); }
    bool IsLinkClickOptionPanelVisible() const { return _isLinkClickOptionPanelVisible; }
    void SetIsLinkClickOptionPanelVisible(bool value)
    {
        SetValue(_isLinkClickOptionPanelVisible, value, "IsLinkClickOptionPanelVisible");
    }
    const QString& SelectedClickOption() const { return _selectedClickOption; }
    // Accepts any text without comparing it with HyperLinkClickOptions(). Saving the choice is a
    // step of its own, through CommandSaveClickSettings.
    void SetSelectedClickOption(const QString& value) { SetValue(_selectedClickOption, value, "SelectedClickOption"); }
    const QString& SelectedCtrlClickOption() const { return _selectedCtrlClickOption; }
    void SetSelectedCtrlClickOption(const QString& value)
    {
        SetValue(_selectedCtrlClickOption, value, "SelectedCtrlClickOption");
    }
    const QString& SelectedThicknessText() const { return _selectedThicknessText; }
    static QStringList HyperLinkClickOptions();
    // The last edit's failure; empty when none.
    const QString& ErrorMessage() const { return _errorMessage; }

    // These offsets are plain fields, so assigning one announces nothing by itself, unlike the
    // properties that go through SetValue.
    int StylePopupVerticalOffset = 0;
    int StyleOptionsPopupVerticalOffset = 0;
    int LinkBehaviourPopupVerticalOffset = 0;
    int HyperLinkPanelPopupVerticalOffset = 0;
    int HyperLinkPanelPopupHorizontalOffset = 0;

    void UpdateUI();
    void SetOpenDirection(HyperLinkMenuOpenDirection direction);
    void SetHyperlinkPanelDirection(HyperLinkMenuOpenDirection direction);
    void DoEnterEditMode();
    void DoExitEditMode();
    void DoCommitClickSettings();
    void SwitchView(const QString& name);
    Shared::Types::Async::SharedTask<void> DoDelete();
    Shared::Types::Async::SharedTask<void> DoInvokeLink();
    void Deactivate();

    // The command lambdas capture a bare this and do not keep the view model alive, so a command
    // must not run after its owner is gone.
    Shared::Foundation::DelegateCommand<> CommandEdit{[this] { DoEnterEditMode(); }};
    Shared::Foundation::DelegateCommand<> CommandBack{[this] { DoExitEditMode(); }};
    // Declared without an initializer, unlike its neighbours, as is CommandInvokeDestination. The
    // methods behind these two return a task rather than void.
    Shared::Foundation::DelegateCommand<> CommandDelete;
    // The editing panel and the style popup replace each other. With the style popup and its
    // options open, this turns panel, style, options from false, true, true into true, false,
    // false. The flags change one after another, so panel and popup are both true for a moment.
    Shared::Foundation::DelegateCommand<> CommandEditLink{[this] {
        SetIsHyperLinkPanelVisible(true);
        SetIsStylePopupVisible(false);
        SetIsStyleOptionPopupVisible(false);
    }};
    // The reverse of CommandEditLink, except that the style options flag is left as it was.
    Shared::Foundation::DelegateCommand<> CommandEditApperance{[this] {
        SetIsStylePopupVisible(true);
        SetIsHyperLinkPanelVisible(false);
    }};
    Shared::Foundation::DelegateCommand<> CommandSaveClickSettings{[this] { DoCommitClickSettings(); }};
    // Flips the flag on each run, false to true and back, and leaves the other popups alone.
    Shared::Foundation::DelegateCommand<> CommandToggleClickSettingsPanel{
        [this] { SetIsLinkClickOptionPanelVisible(!_isLinkClickOptionPanelVisible); }};
    Shared::Foundation::DelegateCommand<> CommandInvokeDestination;
    // The view's way to SwitchView, with the entered element's name.
    Shared::Foundation::DelegateCommand<QString> CommandSwitchView{[this](const QString& name) { SwitchView(name); }};

    // After the menu went to a place inside the document.
    Shared::Types::Framework::Event<> OnDestinationClicked;

    static const Shared::Foundation::Qml::BindingTable<HyperLinkContextMenuViewModel>& Bindings();

private:
    // The name is the text given to SetValue, so comparisons here depend on the exact spelling
    // used in the setters.
    void OnOwnPropertyChanged(const QString& name);
    void OnCanvasPropertyChanged(const QString& name);
    void OnBorderStyleChosen(Shared::Document::Enumerations::LinkAnnotationBorderStyle style);
    void OnThicknessChosen(Shared::Canvas::Tools::Model::LinkBorderThickness thickness);
    void OnColorChosen(Shared::Types::Color::ColorComponents color);
    void SetCurrentPanel(std::shared_ptr<Shared::Foundation::NotifyBase2> panel);
    // Private although ErrorMessage() is public, so outside code can only read the failure.
    // Passing an empty text clears it.
    void SetErrorMessage(const QString& value) { SetValue(_errorMessage, value, "ErrorMessage"); }
    void CommitEdit(std::shared_ptr<Shared::Document::IAnnotationEditArgs> edit);
    // Static with self by value, so the task has its own share in the view model and does not rely
    // on the menu's other owners. Obtaining self through shared_from_this throws std::bad_weak_ptr
    // while no shared_ptr owns the object, which includes the time inside the constructor.
    static Shared::Types::Async::SharedTask<void>
    Commit(std::shared_ptr<HyperLinkContextMenuViewModel> self,
           QList<std::shared_ptr<Shared::Document::IAnnotationEditArgs>> edits);
    static Shared::Types::Async::SharedTask<void> Delete(std::shared_ptr<HyperLinkContextMenuViewModel> self);
    static Shared::Types::Async::SharedTask<void> InvokeLink(std::shared_ptr<HyperLinkContextMenuViewModel> self);

    // Members are initialised in declaration order, whatever order an initializer list uses.
    // Services, link and editor stand above _panel, so they are ready when the panel is built from
    // them; keep that order.
    Services _services;
    Link _link;
    Editor _editor;
    std::shared_ptr<IHyperLinkMenuHost> _viewer;
    HyperLinkContextMenuOption _option;
    std::shared_ptr<HyperLinkPanelViewModel> _panel;
    std::shared_ptr<Shared::Foundation::NotifyBase2> _currentPanel;
    QString _linkDestination;
    bool _isGlobeIcon = false;
    // Starts true while the popup flags below start false, so a new menu shows itself with nothing
    // unfolded.
    bool _isControlVisible = true;
    bool _isStylePopupVisible = false;
    bool _isStyleOptionPopupVisible = false;
    bool _isHyperLinkPanelVisible = false;
    bool _isLinkClickOptionPanelVisible = false;
    QString _selectedClickOption;
    QString _selectedCtrlClickOption;
    QString _selectedThicknessText;
    QString _errorMessage;
    // The connections come last and are therefore destroyed first, before the state above that
    // their handlers work on. Moving them up would let them outlive those fields.
    Shared::Types::Framework::EventConnection _ownChanged;
    Shared::Types::Framework::EventConnection _canvasChanged;
    Shared::Types::Framework::EventConnection _panelClosed;
    Shared::Types::Framework::EventConnection _panelUpdated;
    Shared::Types::Framework::EventConnection _styleChosen;
};

} // namespace Kestrova::Controls::HyperLinks
