/*
 * Declares the state and commands that the bar's markup binds to. Plain getters return cached
 * values, which private handlers refresh from the shared canvas, chrome and operations objects.
 * The commands sit in one vector filled by the constructor, and named accessors reach them by
 * position.
 */
#pragma once

#include "Kv.Shared.Foundation/NotifyBase2.h"
#include "Kv.Shared.Foundation/Qml/BindingTable.h"
#include "Kv.Shared.Foundation/RelayCommand.h"
#include "Kv.Shared.Types/Framework/EventConnection.h"

#include <QString>

#include <memory>
#include <vector>

namespace Kestrova::AppData::Chrome {
class AppChromeState;
}
namespace Kestrova::Shared::Canvas::Model::UI::State {
class ICanvasModelUI;
}
namespace Kestrova::Views::Workspace {
class WorkspaceOperationsViewItem;
class WorkspaceViewModel;
}

namespace Kestrova::Views::UtilityBar {

// The strip of the active document's utilities: undo and redo, the page
// history, previous and next page with the typed page number, the page
// manager, zoom, page settings, snapping, touch, full screen and its
// drawer. Its page input's edit mode and the canvas's follow each other.
// One per window; its subscriptions last as long as the window. UI thread.
class UtilityBarViewModel final : public Shared::Foundation::NotifyBase2
{
public:
    using Command = Shared::Foundation::RelayCommand<>;
    using ICanvasModelUI = Shared::Canvas::Model::UI::State::ICanvasModelUI;

    // Throws ArgumentNullException naming the first missing one.
    UtilityBarViewModel(std::shared_ptr<ICanvasModelUI> canvasModelUI,
                        std::shared_ptr<AppData::Chrome::AppChromeState> appModelChrome,
                        std::shared_ptr<Workspace::WorkspaceOperationsViewItem> workspaceOperations,
                        std::shared_ptr<Workspace::WorkspaceViewModel> workspaceViewModel);
    // Defined in the source file, where the types that are only declared above are complete.
    ~UtilityBarViewModel() override;

    static const Shared::Foundation::Qml::BindingTable<UtilityBarViewModel>& Bindings();

    // Returns the shared pointer by reference; the constructor has refused null, and nothing here
    // replaces it later.
    const std::shared_ptr<Workspace::WorkspaceOperationsViewItem>& WorkspaceOperations() const { return _operations; }
    const std::shared_ptr<Workspace::WorkspaceViewModel>& WorkspaceViewModel() const { return _workspace; }
    const QString& OfPageCountText() const { return _ofPageCountText; }
    bool IsEditModePageIndicator() const { return _isEditModePageIndicator; }
    // Called for the page input through the binding and for the canvas by OnCanvasChanged. The
    // notification it raises leads to OnOwnPropertyChanged, which writes the mode to the canvas.
    void SetIsEditModePageIndicator(bool value) { SetValue(_isEditModePageIndicator, value, "IsEditModePageIndicator"); }
    bool IsDrawerOpen() const { return _isDrawerOpen; }
    // Not bound as a setter: the two drawer commands call it, and its notification updates the
    // separators.
    void SetIsDrawerOpen(bool value) { SetValue(_isDrawerOpen, value, "IsDrawerOpen"); }
    bool IsFullScreenToggleAvailable() const { return _isFullScreenToggleAvailable; }
    bool IsUndoRedoSeparatorVisible() const { return _isUndoRedoSeparatorVisible; }
    bool IsFullScreenToggleSeparatorVisible() const { return _isFullScreenToggleSeparatorVisible; }
    bool IsSnappingEnabled() const { return _isSnappingEnabled; }

    // Each index has to match the place of the command's add call in the constructor. The vector
    // is read without a bounds check, so a new command needs both its call and its accessor.
    Command& FloatUtilitiesCommand() { return *_commands[0]; }
    Command& UndoCommand() { return *_commands[1]; }
    Command& RedoCommand() { return *_commands[2]; }
    Command& HistoryBackCommand() { return *_commands[3]; }
    Command& HistoryForwardCommand() { return *_commands[4]; }
    Command& PagePreviousCommand() { return *_commands[5]; }
    Command& PageNextCommand() { return *_commands[6]; }
    Command& ShowPageManagerCommand() { return *_commands[7]; }
    Command& ExpandDrawerCommand() { return *_commands[8]; }
    Command& CollapseDrawerCommand() { return *_commands[9]; }
    Command& ToggleSnappingCommand() { return *_commands[10]; }

private:
    void OnCanvasChanged(const QString& name);
    void OnChromeChanged(const QString& name);
    // Receives this object's own notifications, including those raised by the Synchronise methods,
    // so a value it sets must not lead back to itself without end.
    void OnOwnPropertyChanged(const QString& name);
    void SynchroniseOfPageCountText();
    void SynchroniseIsFullScreenToggleAvailable();
    void SynchroniseSeparators();
    void SynchroniseIsSnappingEnabled();

    // Shared with other owners; all four are checked for null once, in the constructor.
    std::shared_ptr<ICanvasModelUI> _canvas;
    std::shared_ptr<AppData::Chrome::AppChromeState> _chrome;
    std::shared_ptr<Workspace::WorkspaceOperationsViewItem> _operations;
    std::shared_ptr<Workspace::WorkspaceViewModel> _workspace;

    // Cached results: change them through SetValue with the matching property name, or the markup
    // is not told.
    QString _ofPageCountText;
    bool _isEditModePageIndicator = false;
    bool _isDrawerOpen = false;
    bool _isFullScreenToggleAvailable = false;
    bool _isUndoRedoSeparatorVisible = false;
    bool _isFullScreenToggleSeparatorVisible = false;
    bool _isSnappingEnabled = false;

    // Each command has its own allocation, so references returned by the accessors stay valid
    // while the vector grows.
    std::vector<std::unique_ptr<Command>> _commands;
    // Declared last and therefore destroyed first, before the commands and shared objects that the
    // handlers use.
    std::vector<Shared::Types::Framework::EventConnection> _connections;
};

} // namespace Kestrova::Views::UtilityBar
