/*
 * The rig builds the chain a utility bar needs, from settings through chrome and display state to
 * the shared UI model, the workspace operations and the workspace view model, and MakeBar joins
 * them. The same Display, Chrome and UI objects are handed to the operations and the bar, so a
 * test can change state on one side and read it on the other. A test usually sets the chrome and
 * calls ShowPages first, then makes the bar, then acts on it.
 */
#pragma once

// One window's utility bar over a workspace of fakes: the page count, the
// canvas's edit mode and the chrome state are the test's; each workspace
// operation the bar runs is noted by name.
#include "Views/Workspace/Chrome/ChromeItemFakes.h"
#include "Views/Workspace/WorkspaceFakes.h"

#include "Kv.App/Views/UtilityBar/UtilityBarViewModel.h"

#include "Kv.DataModel/AppData/App/Chrome/AppChromeState.h"
#include "Kv.DataModel/AppData/UI/AppModelUI.h"
#include "Kv.DataModel/AppData/UI/Display/ActiveScreenState.h"
#include "Kv.DataModel/Services/Tools/ToolbarState.h"
#include "Kv.Shared.Canvas.Model/UI/Pointer/CanvasPointerState.h"

#include <QTemporaryDir>

namespace Kestrova::Views::UtilityBar::Testing {

// The operation callbacks keep the address of the rig and of its Calls list, so the rig must stay
// where it was built and outlive any use of the operations.
class UtilityBarRig
{
public:
    UtilityBarRig()
    {
        Chrome->FinaliseConstruction(std::make_shared<::Kestrova::Services::NullCampaign>());
        UI = std::make_shared<AppData::UI::AppModelUI>(Settings, Display, std::make_shared<AppData::UI::ActiveScreenState>(),
                                                       Chrome, std::make_shared<Shared::Canvas::Model::UI::Pointer::CanvasPointerState>(),
                                                       std::make_shared<::Kestrova::Services::Tools::ToolbarState>());
        Workspace::WorkspaceOperations ops;
// Gives each operation in the list a callback that takes any arguments, appends the property's own
// name and returns a default value of its result type. Running undo, for example, appends "DoUndo"
// and does nothing else.
#define KV_NOTED_UTILITY_OPERATION(type, property, parameter)                                                    \
    ops.property = [calls = &Calls](auto&&...) {                                                                 \
        calls->append(QStringLiteral(#property));                                                                \
        return typename type::result_type();                                                                     \
    };
        KV_WORKSPACE_OPERATIONS(KV_NOTED_UTILITY_OPERATION)
#undef KV_NOTED_UTILITY_OPERATION
        ops.DoWarnCancelRecordingInProgress = [] { return Answer(); };
        // Assigned after the macro ran, so these answers win over any it stored under the same
        // name, and asking them adds nothing to Calls. UndoAllowed is read at each call, so a test
        // can change it after the bar is made.
        ops.CanUndo = [this] { return UndoAllowed; };
        ops.CanRedo = [] { return false; };
        Operations = std::make_shared<Workspace::WorkspaceOperationsViewItem>(
            std::make_shared<::Kestrova::Services::TouchScreen>(), Display, std::make_shared<::Kestrova::Services::FakeWindowFacade>(),
            std::make_shared<::Kestrova::Services::InlineUIThreadService>(), UI, Settings, std::move(ops));
        WorkspaceViewModel = Workspace.MakeViewModel();
    }

    // A shown document of that many pages.
    void ShowPages(int32_t count)
    {
        // The pages get their count and become available before the host and the display receive
        // them, so whoever reacts to the new document finds it complete. The active page is set
        // last, once there is a document for it to belong to.
        Pages->SetPageCount(count);
        Pages->SetIsAvailable(true);
        Host->SetModel(Pages);
        Display->SetDocumentHost(Host);
        Display->SetActivePageNumber(1);
        // The window's workspace shows the same document, as in the app.
        Workspace.display->SetDocumentHost(Host);
        // Workspace has a display of its own, separate from Display, so the page number has to be
        // set on both.
        Workspace.display->SetActivePageNumber(1);
    }

    // Each call makes a new bar over the same shared state, as that state stands at the time of
    // the call.
    std::shared_ptr<UtilityBarViewModel> MakeBar()
    {
        return std::make_shared<UtilityBarViewModel>(UI, Chrome, Operations, WorkspaceViewModel);
    }

    // A coroutine that finishes at once with true, so an operation that first warns about a
    // recording in progress is told yes.
    static Shared::Types::Async::SharedTask<bool> Answer() { co_return true; }

    // Declared before Settings because default member initialisers run in this order and the
    // settings' file paths come from it. It is also destroyed after the members below, and takes
    // the directory with it.
    QTemporaryDir Folder;
    QStringList Calls;
    bool UndoAllowed = false;
    std::shared_ptr<AppData::Settings::AppSettings> Settings = std::make_shared<AppData::Settings::AppSettings>(
        Folder.filePath(QStringLiteral("local.json")), Folder.filePath(QStringLiteral("roaming.json")));
    // Built from Settings, so it must stay below it.
    std::shared_ptr<AppData::Chrome::AppChromeState> Chrome = std::make_shared<AppData::Chrome::AppChromeState>(Settings);
    std::shared_ptr<AppData::UI::DocumentHostDisplay> Display = std::make_shared<AppData::UI::DocumentHostDisplay>();
    // Null until the constructor body fills it, as are Operations and WorkspaceViewModel, since
    // they need objects that are put together there.
    std::shared_ptr<AppData::UI::AppModelUI> UI;
    std::shared_ptr<Workspace::WorkspaceOperationsViewItem> Operations;
    Workspace::Testing::WorkspaceWindow Workspace;
    std::shared_ptr<Workspace::WorkspaceViewModel> WorkspaceViewModel;
    std::shared_ptr<Workspace::Chrome::Testing::ChromeHost> Host =
        std::make_shared<Workspace::Chrome::Testing::ChromeHost>(QStringLiteral("Five.pdf"));
    std::shared_ptr<::Kestrova::Services::FakeDisplayedPages> Pages = std::make_shared<::Kestrova::Services::FakeDisplayedPages>();
};

} // namespace Kestrova::Views::UtilityBar::Testing
