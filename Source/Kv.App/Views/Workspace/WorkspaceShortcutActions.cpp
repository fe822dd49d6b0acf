/*
 * Builds the tables that map keyboard shortcut commands to the actions they run, one for ordinary
 * work and a small one for hyperlink mode. Small lambda makers turn a member pointer into an
 * action: it finds the workspace, document view or recorder when the key is pressed and does
 * nothing if that is missing. The workspace and the canvas are held weakly, so a table does not
 * keep them alive and the entries that need them fall silent once they are gone. The side bar,
 * chrome cycling and diagnostics targets are captured while the table is built.
 */
#include "Kv.App/Views/Workspace/WorkspaceShortcutActions.h"

#include "Kv.App/Services/IDiagnosticService.h"
#include "Kv.App/Services/ISoundService.h"
#include "Kv.App/Views/Workspace/Chrome/ILeftSideBarCommands.h"
#include "Kv.App/Views/Workspace/WorkspaceViewModel.h"

#include "Kv.Shared.Foundation/ICommand.h"

#include "Kv.Shared.Canvas.Model/UI/State/ICanvasModelUI.h"
#include "Kv.Shared.Types/Async/FireAndForget.h"

#include <numbers>

namespace Kestrova::Views::Workspace {

using Services::Keyboard::ShortcutKeyCommand;
using Services::Keyboard::ShortcutKeyContext;

WorkspaceShortcutActionSet MakeWorkspaceShortcutActions(const std::shared_ptr<WorkspaceViewModel>& workspace,
                                                        std::optional<WorkspaceShortcutTargets> given)
{
    // Targets passed in win over those of the workspace; with neither, they stay unset and the
    // entries that need them do nothing.
    WorkspaceShortcutTargets targets;
    if (given)
        targets = std::move(*given);
    else if (workspace && workspace->ShortcutTargets())
        targets = *workspace->ShortcutTargets();
    // A null workspace is accepted: the weak pointer is then empty and entries that go through run
    // do nothing. A strong pointer here would keep the workspace alive for as long as the table
    // exists.
    const std::weak_ptr<WorkspaceViewModel> weak = workspace;
    const auto run = [weak](auto action) {
        // Locking for the whole call keeps the workspace alive while the action runs, even if the
        // action releases the last other reference.
        return [weak, action] {
            if (auto self = weak.lock())
                action(*self);
        };
    };
    const auto command = [run](auto member) {
        return run([member](WorkspaceViewModel& self) {
            // A shortcut has no greyed-out button in front of it, so the command's own condition
            // is asked at each press, and a command that cannot run now is passed over in silence.
            // The member pointer names a command object inside the view model.
            Shared::Foundation::ICommand& relay = self.*member;
            if (relay.CanExecute({}))
                relay.Execute({});
        });
    };
    // A command taking a number: a favourite's index or a tool type.
    const auto commandWith = [run](auto member, int argument) {
        return run([member, argument](WorkspaceViewModel& self) {
            // The same number goes to both the check and the call, so a command can refuse one
            // index and accept another: favourite 3 asks CanExecute with 3, then runs Execute with
            // 3.
            Shared::Foundation::ICommand& relay = self.*member;
            if (relay.CanExecute(QVariant(argument)))
                relay.Execute(QVariant(argument));
        });
    };
    // Nothing without a document view.
    const auto view = [run](auto member) {
        return run([member](WorkspaceViewModel& self) {
            // The document view is fetched at each press, so a table built once acts on whichever
            // view the workspace has at that time. The pointer is dereferenced first because the
            // standard smart pointers have no pointer-to-member operator.
            if (const auto documentVM = self.DocumentVM())
                ((*documentVM).*member)();
        });
    };
    // The window's recorder; nothing before it is set.
    const auto recorder = [run](auto member) {
        return run([member](WorkspaceViewModel& self) {
            if (const auto& sound = self.SoundService())
                ((*sound).*member)();
        });
    };
    // Five degrees either way.
    constexpr double rotationStep = 5.0 * std::numbers::pi / 180.0;

    using VM = WorkspaceViewModel;
    using DVM = IDocumentViewModel;
    // Entries made by command or commandWith respect CanExecute; those made by view or recorder,
    // or written out with run, call the method directly and leave any further condition to it or
    // to the lambda.
    WorkspaceShortcutActionSet::CommandActions actions{
        {ShortcutKeyCommand::Print, command(&VM::CommandPrint)},
        {ShortcutKeyCommand::Save, command(&VM::CommandSave)},
        {ShortcutKeyCommand::SaveAs, command(&VM::CommandSaveAs)},
        {ShortcutKeyCommand::Undo, run([](VM& self) { self.DoUndo(); })},
        {ShortcutKeyCommand::Redo, run([](VM& self) { self.DoRedo(); })},
        {ShortcutKeyCommand::Delete, view(&DVM::DeleteSelectedElements)},
        {ShortcutKeyCommand::Copy, view(&DVM::AddSelectedElementsToCopyBuffer)},
        {ShortcutKeyCommand::Paste, view(&DVM::PasteClipboardContents)},
        {ShortcutKeyCommand::Cut, view(&DVM::CutSelectedElementsToCopyBuffer)},
        {ShortcutKeyCommand::GoBackInHistory, run([](VM& self) {
             if (self.CanMovePageBack() && self.DocumentVM())
                 self.DocumentVM()->UndoPageNavigation();
         })},
        {ShortcutKeyCommand::GoForwardInHistory, run([](VM& self) {
             if (self.CanMovePageForward() && self.DocumentVM())
                 self.DocumentVM()->RedoPageNavigation();
         })},
        {ShortcutKeyCommand::NextDocument, command(&VM::CommandNextDocument)},
        {ShortcutKeyCommand::PreviousDocument, command(&VM::CommandPreviousDocument)},
        {ShortcutKeyCommand::CloseCurrentDocument, command(&VM::CommandCloseDocument)},
        {ShortcutKeyCommand::CloseAllDocuments, command(&VM::CommandCloseAllDocuments)},
        {ShortcutKeyCommand::ScrollUp, view(&DVM::ScrollUp)},
        {ShortcutKeyCommand::ScrollDown, view(&DVM::ScrollDown)},
        {ShortcutKeyCommand::ScrollLeft, view(&DVM::ScrollLeft)},
        {ShortcutKeyCommand::ScrollRight, view(&DVM::ScrollRight)},
        {ShortcutKeyCommand::ScrollUpLarge, view(&DVM::ScrollUpLarge)},
        {ShortcutKeyCommand::ScrollDownLarge, view(&DVM::ScrollDownLarge)},
        {ShortcutKeyCommand::ScrollLeftLarge, view(&DVM::ScrollLeftLarge)},
        {ShortcutKeyCommand::ScrollRightLarge, view(&DVM::ScrollRightLarge)},
        {ShortcutKeyCommand::NextPage, view(&DVM::GotoNextPage)},
        {ShortcutKeyCommand::PreviousPage, view(&DVM::GotoPreviousPage)},
        {ShortcutKeyCommand::FirstPage, view(&DVM::GotoFirstPage)},
        {ShortcutKeyCommand::LastPage, view(&DVM::GotoEndPage)},
        {ShortcutKeyCommand::ScrollViewportUp, view(&DVM::ScrollViewportUp)},
        {ShortcutKeyCommand::ScrollViewportDown, view(&DVM::ScrollViewportDown)},
        {ShortcutKeyCommand::ScrollViewportRight, view(&DVM::ScrollViewportRight)},
        {ShortcutKeyCommand::ScrollViewportLeft, view(&DVM::ScrollViewportLeft)},
        {ShortcutKeyCommand::ZoomIn, view(&DVM::ZoomIn)},
        {ShortcutKeyCommand::ZoomOut, view(&DVM::ZoomOut)},
        {ShortcutKeyCommand::ResetZoom, view(&DVM::ZoomReset)},
        {ShortcutKeyCommand::RotatePagesPositively, run([](VM& self) {
             // rotationStep is a constexpr local, so the lambda can read it without capturing it.
             // Five degrees come to about 0.0873 radians, here with a plus sign and in the next
             // entry with a minus.
             if (const auto documentVM = self.DocumentVM())
                 documentVM->RotatePages(rotationStep);
         })},
        {ShortcutKeyCommand::RotatePagesNegatively, run([](VM& self) {
             if (const auto documentVM = self.DocumentVM())
                 documentVM->RotatePages(-rotationStep);
         })},
        {ShortcutKeyCommand::ShowOpenFileDialog, command(&VM::CommandOpenFilesBrowser)},
        {ShortcutKeyCommand::ShowShareDocument, command(&VM::CommandShowShare)},
        {ShortcutKeyCommand::ToggleFavourites, run([](VM& self) { self.DoToggleToolbar(); })},
        {ShortcutKeyCommand::ToggleVisualDebuggingTool, view(&DVM::ToggleVisualDebuggingTool)},
        {ShortcutKeyCommand::TogglePanTool, run([](VM& self) { self.DoTogglePanTool(); })},
        {ShortcutKeyCommand::HoldingPanTool, run([](VM& self) { self.DoHoldingPanTool(); })},
        {ShortcutKeyCommand::ReleasePanTool, run([](VM& self) { self.DoReleasePanTool(); })},
        {ShortcutKeyCommand::SetEditModeOnPageIndicator, run([](VM& self) { self.DoSetEditModeOnPageIndicator(); })},
        {ShortcutKeyCommand::ReopenPreviousClosedDocument, command(&VM::CommandReopenPreviousClosedDocument)},
        {ShortcutKeyCommand::NewWindow, run([](VM& self) { self.DoCreateNewWindow(); })},
        {ShortcutKeyCommand::NewTab, run([](VM& self) { self.DoAddDocument(); })},
        {ShortcutKeyCommand::BringToFront, view(&DVM::BringSelectedAnnotsToFront)},
        {ShortcutKeyCommand::BringForward, view(&DVM::BringSelectedAnnotsForward)},
        {ShortcutKeyCommand::SendToBack, view(&DVM::SendSelectedAnnotsToBack)},
        {ShortcutKeyCommand::SendBackward, view(&DVM::SendSelectedAnnotsBackward)},
        {ShortcutKeyCommand::CycleChromeItemState, [cycle = std::move(targets.CycleChromeItemState)] {
             // Captured by the entry itself and not passed through run, so it works without the
             // workspace. Moving it out of targets leaves LeftSideBar untouched, which is read
             // further down.
             if (cycle)
                 cycle();
         }},
        {ShortcutKeyCommand::ToggleDiagnosticsView, [diagnostics = std::move(targets.Diagnostics)] {
             // A key action returns nothing that could be awaited, so the task is handed off
             // together with a text for its failure.
             if (diagnostics)
                 Shared::Types::Async::FireAndForget(diagnostics->ShowDiagnosticWindow(),
                                                     QStringLiteral("Unable to show the diagnostics"));
         }},
        {ShortcutKeyCommand::ToggleStartStopRecording, recorder(&Services::ISoundService::ToggleStartStopRecording)},
        {ShortcutKeyCommand::TogglePauseResumeRecording,
         recorder(&Services::ISoundService::TogglePauseResumeRecording)},
        {ShortcutKeyCommand::CloseRecording, recorder(&Services::ISoundService::CloseRecording)},
        {ShortcutKeyCommand::ToggleUtilityBar, run([](VM& self) { self.DoToggleUtilityBar(); })},
        {ShortcutKeyCommand::ToggleFullscreen, command(&VM::CommandToggleFullscreen)},
        {ShortcutKeyCommand::ShowHelp, command(&VM::CommandShowHelp)},
        {ShortcutKeyCommand::ShowShortcuts, command(&VM::CommandShowShortcuts)},
        {ShortcutKeyCommand::ShowSettings, command(&VM::CommandShowSettings)},
        {ShortcutKeyCommand::ShowWorkspace, command(&VM::CommandShowWorkspace)},
        {ShortcutKeyCommand::SelectSnapshotTool,
         commandWith(&VM::CommandSelectSpecificTool, static_cast<int>(Shared::Canvas::Tools::Model::KvPdfToolType::Snapshot))},
        {ShortcutKeyCommand::SelectRedactionTool,
         commandWith(&VM::CommandSelectSpecificTool, static_cast<int>(Shared::Canvas::Tools::Model::KvPdfToolType::Redaction))},
    };
    // The side bar's menus; nothing without the bar.
    const auto sideBar = [bar = targets.LeftSideBar,
                          weak](Shared::Foundation::ICommand& (Chrome::ILeftSideBarCommands::*member)()) {
        return [bar, member, weak] {
            if (!bar)
                return;
            // The member is a getter here, not a data member as for the view model's commands, so
            // the command is fetched anew at each press.
            Shared::Foundation::ICommand& relay = ((*bar).*member)();
            if (relay.CanExecute({}))
                relay.Execute({});
            // The menu is revealed even when the command could not run, and after it, so the
            // choice of menu is made first.
            if (auto self = weak.lock())
                self->RevealNavigationMenuFromShortcut();
        };
    };
    actions.emplace(ShortcutKeyCommand::ShowBookmarks, sideBar(&Chrome::ILeftSideBarCommands::ShowBookmarksCommand));
    actions.emplace(ShortcutKeyCommand::ShowMarkupHistory, sideBar(&Chrome::ILeftSideBarCommands::ShowMarkupCommand));
    actions.emplace(ShortcutKeyCommand::ShowSearch, sideBar(&Chrome::ILeftSideBarCommands::ShowSearchCommand));
    // The ten favourite keys select the favourite of their index.
    for (int index = 0; index < 10; ++index) {
        // This relies on the ten enumerators following one another without gaps from
        // SelectFavTool0: index 3 gives the key three places on and passes 3 to the command.
        const auto key = static_cast<ShortcutKeyCommand>(static_cast<int>(ShortcutKeyCommand::SelectFavTool0) + index);
        actions.emplace(key, commandWith(&VM::CommandSelectFavTool, index));
    }
    return WorkspaceShortcutActionSet(ShortcutKeyContext::Workspace, std::move(actions));
}

WorkspaceShortcutActionSet CreateKeyboardShortcutContextHyperLinkMode(
    const std::shared_ptr<Shared::Canvas::Model::UI::State::ICanvasModelUI>& canvasModel)
{
    // Weak for the same reason as the workspace above: the table does not keep the canvas alive,
    // and with no canvas, null from the start or gone since, the key does nothing.
    const std::weak_ptr<Shared::Canvas::Model::UI::State::ICanvasModelUI> weak = canvasModel;
    WorkspaceShortcutActionSet::CommandActions actions{
        {ShortcutKeyCommand::ShowWorkspace, [weak] {
             // Leaves the current edit mode by setting it to None; the full table binds the same
             // shortcut to CommandShowWorkspace instead.
             if (auto canvas = weak.lock())
                 canvas->SetActiveEditMode(Shared::Canvas::Model::UI::State::EditMode::None);
         }},
    };
    // Uses the same Workspace context as the full table but holds this one entry, so no other
    // command has an action in it.
    return WorkspaceShortcutActionSet(ShortcutKeyContext::Workspace, std::move(actions));
}

} // namespace Kestrova::Views::Workspace
