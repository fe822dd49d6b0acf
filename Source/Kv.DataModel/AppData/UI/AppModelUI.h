/*
 * Declares the per-window state object that the canvas, the sound-note recorder and the toolbar
 * share, joining two interfaces with change notices. Simple setters hand a field, the new value
 * and a property name to SetValue; setters with further effects, such as a stored setting or an
 * analytics report, are defined out of line. The property names are plain strings that listeners
 * compare, so renaming one means changing its listeners too. Construct the object first, then give
 * it analytics through FinaliseConstruction.
 */
#pragma once

#include "Kv.DataModel/AppData/UI/Display/ActiveScreenState.h"
#include "Kv.DataModel/AppData/UI/Display/DocumentHostDisplay.h"
#include "Kv.DataModel/AppData/UI/IAppRecordingState.h"
#include "Kv.DataModel/Enumerations/Enums.h"

#include "Kv.Shared.Canvas.Model/UI/State/ICanvasModelUI.h"
#include "Kv.Shared.Foundation/NotifyBase2.h"
#include "Kv.Shared.Types/Framework/EventConnection.h"

#include <memory>
#include <vector>

namespace Kestrova::AppData::Chrome {
// Forward declarations are enough for these types, because the class holds them through shared
// pointers and uses their members in the source file alone.
class AppChromeState;
}
namespace Kestrova::AppData::Settings {
class AppSettings;
}
namespace Kestrova::Services {
class IAnalytics;
}
namespace Kestrova::Shared::Canvas::Model::UI::Pointer {
class ICanvasPointerState;
}

namespace Kestrova::AppData::UI {

class IToolbarState;

// A window's user-interface state: the shown document, the modal screen,
// the chrome, the current tool and the selections, the toolbar and the
// recording flags. Setters announce only real changes; the few that mirror a
// setting write it on every call.
class AppModelUI final : public Shared::Canvas::Model::UI::State::ICanvasModelUI,
                         public IAppRecordingState,
                         public Shared::Foundation::NotifyBase2
{
public:
    using KvPdfTool = Shared::Canvas::Tools::Model::KvPdfTool;
    using EditMode = Shared::Canvas::Model::UI::State::EditMode;
    using SelectionModeType = Shared::Canvas::Model::UI::State::SelectionMode;

    // Throws ArgumentNullException naming the first missing dependency. The
    // current tool starts as the first of staticTools (none when empty).
    AppModelUI(std::shared_ptr<Settings::AppSettings> appSettings, std::shared_ptr<DocumentHostDisplay> display,
               std::shared_ptr<ActiveScreenState> screen, std::shared_ptr<Chrome::AppChromeState> chrome,
               std::shared_ptr<Shared::Canvas::Model::UI::Pointer::ICanvasPointerState> pointer,
               std::shared_ptr<IToolbarState> toolbar, const std::vector<std::shared_ptr<KvPdfTool>>& staticTools = {});
    ~AppModelUI() override;
    // Copying is ruled out because the change handlers capture this object's address and the
    // display is given a reference to it. With the copies deleted and a destructor declared, there
    // is no implicit move either.
    AppModelUI(const AppModelUI&) = delete;
    AppModelUI& operator=(const AppModelUI&) = delete;

    // Before the tool selector first changes; throws ArgumentNullException
    // ("analyticsController").
    void FinaliseConstruction(std::shared_ptr<Services::IAnalytics> analytics);

    // These four are never null, since the constructor refuses a missing one and no method
    // replaces them. The references end with this object; copy the pointer to keep a part for
    // longer.
    const std::shared_ptr<DocumentHostDisplay>& Display() const { return _display; }
    const std::shared_ptr<ActiveScreenState>& Screen() const { return _screen; }
    const std::shared_ptr<Chrome::AppChromeState>& Chrome() const { return _chrome; }
    const std::shared_ptr<IToolbarState>& Toolbar() const { return _toolbar; }

    // The canvas state.
    bool IsPageContextMenuOpen() const override { return _isPageContextMenuOpen; }
    // Normally the result of UpdateLightDismiss, which joins the toolbar menu and the overlayed
    // chrome panels.
    bool IsLightDismissMenuPresent() const override { return _isLightDismissMenuPresent; }
    bool IsPageContextMenuRefired() const override { return _isPageContextMenuRefired; }
    bool IsSnappingEnabled() const override { return _isSnappingEnabled; }
    // Hands out the collection itself for changing in place. Such changes do not pass through
    // SetValue, so this class raises no notice for them; the same goes for SelectedText.
    SelectedElements& SelectedAnnotations() override { return _selectedAnnotations; }
    SelectedTexts& SelectedText() override { return _selectedText; }
    SelectionModeType SelectionMode() const override { return _selectionMode; }
    bool IsSelectionTouchMode() const override { return _isSelectionTouchMode; }
    bool IsVirtualShiftKeyVisible() const override { return _isVirtualShiftKeyVisible; }
    bool IsVirtualShiftKeyPressed() const override { return _isVirtualShiftKeyPressed; }
    bool IsMouseCursorHandledBySelection() const override { return _isMouseCursorHandledBySelection; }
    // Returned by value, so the caller's copy keeps the tool alive even if another is chosen
    // meanwhile. Null when the window started without static tools and none has been chosen.
    std::shared_ptr<KvPdfTool> CurrentTool() const override { return _currentTool; }
    // Null until SetCurrentTool first accepts a tool, even when the window started with a current
    // one.
    std::shared_ptr<KvPdfTool> PreviousTool() const override { return _previousTool; }
    bool IsMultiLineToolInProgress() const override { return _isMultiLineToolInProgress; }
    EditMode ActiveEditMode() const override { return _activeEditMode; }
    bool IsShowToolIcon() const override { return _isShowToolIcon; }

    // SetIsPageContextMenuOpen clears this flag on every call, so it has to be set after the menu
    // is opened, not before.
    void SetIsPageContextMenuRefired(bool value) override { SetValue(_isPageContextMenuRefired, value, "IsPageContextMenuRefired"); }
    // Also takes the pointer off the page and resets the refired flag.
    void SetIsPageContextMenuOpen(bool value) override;
    // A value set from outside lasts until the toolbar menu setter or a chrome panel change
    // recomputes the flag.
    void SetIsLightDismissMenuPresent(bool value) override
    {
        SetValue(_isLightDismissMenuPresent, value, "IsLightDismissMenuPresent");
    }
    // Changes the mode alone; the selected annotations and text stay as they are.
    void SetSelectionMode(SelectionModeType value) override { SetValue(_selectionMode, value, "SelectionMode"); }
    void SetIsSelectionTouchMode(bool value) override { SetValue(_isSelectionTouchMode, value, "IsSelectionTouchMode"); }
    void SetIsVirtualShiftKeyVisible(bool value) override
    {
        SetValue(_isVirtualShiftKeyVisible, value, "IsVirtualShiftKeyVisible");
    }
    // Independent of the key's visibility: hiding the key does not release it, and pressing it
    // does not show it.
    void SetIsVirtualShiftKeyPressed(bool value) override
    {
        SetValue(_isVirtualShiftKeyPressed, value, "IsVirtualShiftKeyPressed");
    }
    void SetIsMouseCursorHandledBySelection(bool value) override
    {
        SetValue(_isMouseCursorHandledBySelection, value, "IsMouseCursorHandledBySelection");
    }
    // Ignores null and the tool already chosen; otherwise announces PreviousTool before
    // CurrentTool, so a listener to the first still reads the old current tool.
    void SetCurrentTool(std::shared_ptr<KvPdfTool> tool) override;
    void SetIsMultiLineToolInProgress(bool value) override
    {
        SetValue(_isMultiLineToolInProgress, value, "IsMultiLineToolInProgress");
    }
    void SetActiveEditMode(EditMode value) override { SetValue(_activeEditMode, value, "ActiveEditMode"); }
    void SetIsShowToolIcon(bool value) override;
    void SetIsSnappingEnabled(bool value) override;

    // The toolbar and the shell.
    Enumerations::ToolSelectorType ActiveToolSelector() const { return _activeToolSelector; }
    Enumerations::ToolsDrawerState ToolsDrawerState() const { return _toolsDrawerState; }
    // While this is true, SetToolbarDockState goes on saving the dock state but leaves the last
    // visible state and the toolbox side until the drag ends.
    bool IsToolbarDragging() const { return _isToolbarDragging; }
    bool IsToolbarEnabled() const { return _isToolbarEnabled; }
    // Can be Dragging, a value that is never written to the settings, so the stored state may
    // differ from this one.
    Enumerations::ToolbarDockState ToolbarDockState() const { return _toolbarDockState; }
    bool IsToolbarSpacePanModeActive() const { return _isToolbarSpacePanModeActive; }
    bool IsToolbarMenuOpen() const { return _isToolbarMenuOpen; }
    bool IsPreloadWebView() const { return _isPreloadWebView; }
    void SetActiveToolSelector(Enumerations::ToolSelectorType selector);
    // Passing false also saves the last visible state and the side, even if no drag was under way.
    void SetIsToolbarDragging(bool dragging);
    // Saves any state but Dragging. A left or right state also updates the toolbox side setting
    // when no drag is under way.
    void SetToolbarDockState(Enumerations::ToolbarDockState state);
    // Puts the toolbar on the favourites toolbox side the settings name.
    void FollowToolboxSide();
    // Kept in memory alone: the toolbar starts disabled in each new object until this is called.
    void SetIsToolbarEnabled(bool value) { SetValue(_isToolbarEnabled, value, "IsToolbarEnabled"); }
    void SetIsToolbarSpacePanModeActive(bool value)
    {
        SetValue(_isToolbarSpacePanModeActive, value, "IsToolbarSpacePanModeActive");
    }
    // Recomputes the light-dismiss flag as well, whether or not the value changed.
    void SetIsToolbarMenuOpen(bool open);
    void SetIsPreloadWebView(bool value) { SetValue(_isPreloadWebView, value, "IsPreloadWebView"); }
    // Not stored in the settings, unlike the tool selector; the drawer starts closed.
    void SetToolsDrawerState(Enumerations::ToolsDrawerState value) { SetValue(_toolsDrawerState, value, "ToolsDrawerState"); }

    // The sound-note recorder's state.
    Enumerations::RecordingState RecordingState() const override { return _recordingState; }
    bool IsDocumentAudioInRecording() const override { return _isDocumentAudioInRecording; }
    void SetRecordingState(Enumerations::RecordingState value) override
    {
        SetValue(_recordingState, value, "RecordingState");
    }
    // Announced as "IsDocumentAudioInRecording", which differs from the setter's name; listeners
    // have to match that string. It does not touch RecordingState, so a caller changing both sets
    // each.
    void SetIsAudioRecording(bool value) override
    {
        SetValue(_isDocumentAudioInRecording, value, "IsDocumentAudioInRecording");
    }

private:
    // Runs after the toolbar menu setter and on a change of the left side bar or side menu.
    void UpdateLightDismiss();

    std::shared_ptr<Settings::AppSettings> _settings;
    std::shared_ptr<DocumentHostDisplay> _display;
    std::shared_ptr<ActiveScreenState> _screen;
    std::shared_ptr<Chrome::AppChromeState> _chrome;
    std::shared_ptr<Shared::Canvas::Model::UI::Pointer::ICanvasPointerState> _pointer;
    std::shared_ptr<IToolbarState> _toolbar;
    // Null until FinaliseConstruction, so each use tests it first; tool changes before that go
    // unreported.
    std::shared_ptr<Services::IAnalytics> _analytics;
    // Both connections are declared after the settings and the chrome. Members are destroyed in
    // reverse order, so the connections go while their sources are still held here.
    Shared::Types::Framework::EventConnection _chromeChanges;
    Shared::Types::Framework::EventConnection _settingsChanges;

    // A placeholder default; the constructor replaces it with the stored selector, and does the
    // same for snapping and the tool icon.
    Enumerations::ToolSelectorType _activeToolSelector = Enumerations::ToolSelectorType::RadialMenu;
    Enumerations::ToolsDrawerState _toolsDrawerState = Enumerations::ToolsDrawerState::Closed;
    EditMode _activeEditMode = EditMode::None;
    bool _isSnappingEnabled = false;
    Enumerations::RecordingState _recordingState = Enumerations::RecordingState::StopRecording;
    std::shared_ptr<KvPdfTool> _currentTool;
    std::shared_ptr<KvPdfTool> _previousTool;
    bool _isPreloadWebView = false;
    bool _isToolbarDragging = false;
    bool _isToolbarEnabled = false;
    // Stays in force when the stored number is Dragging or no known state, subject to the toolbox
    // side setting.
    Enumerations::ToolbarDockState _toolbarDockState = Enumerations::ToolbarDockState::FloatingLeft;
    bool _isToolbarSpacePanModeActive = false;
    bool _isLightDismissMenuPresent = false;
    bool _isToolbarMenuOpen = false;
    bool _isShowToolIcon = false;
    bool _isPageContextMenuOpen = false;
    bool _isPageContextMenuRefired = false;
    // Owned by value, so references from SelectedAnnotations and SelectedText must not outlive
    // this object.
    SelectedElements _selectedAnnotations;
    SelectedTexts _selectedText;
    bool _isSelectionTouchMode = false;
    bool _isVirtualShiftKeyVisible = false;
    bool _isVirtualShiftKeyPressed = false;
    SelectionModeType _selectionMode = SelectionModeType::None;
    bool _isDocumentAudioInRecording = false;
    bool _isMouseCursorHandledBySelection = false;
    bool _isMultiLineToolInProgress = false;
};

} // namespace Kestrova::AppData::UI
