#include "Kv.App/Views/Workspace/WorkspaceShortcutActions.h"

#include "Kv.App/Views/Workspace/WorkspaceViewModel.h"


namespace Kestrova::Views::Workspace {

using Services::Keyboard::ShortcutKeyCommand;
using Services::Keyboard::ShortcutKeyContext;

WorkspaceShortcutActionSet MakeWorkspaceShortcutActions(const std::shared_ptr<WorkspaceViewModel>& workspace)
{
    const std::weak_ptr<WorkspaceViewModel> weak = workspace;
    const auto run = [weak](auto action) {
        return [weak, action] {
            if (auto self = weak.lock())
                action(*self);
        };
    };
    const auto command = [run](auto member) {
        return run([member](WorkspaceViewModel& self) {
            Shared::Foundation::ICommand& relay = self.*member;
            if (relay.CanExecute({}))
                relay.Execute({});
        });
    };
    WorkspaceShortcutActionSet::CommandActions actions{
        {ShortcutKeyCommand::Save, command(&WorkspaceViewModel::CommandSave)},
        {ShortcutKeyCommand::Undo, run([](WorkspaceViewModel& self) { self.DoUndo(); })},
        {ShortcutKeyCommand::Redo, run([](WorkspaceViewModel& self) { self.DoRedo(); })},
        {ShortcutKeyCommand::NextDocument, command(&WorkspaceViewModel::CommandNextDocument)},
        {ShortcutKeyCommand::PreviousDocument, command(&WorkspaceViewModel::CommandPreviousDocument)},
        {ShortcutKeyCommand::CloseCurrentDocument, command(&WorkspaceViewModel::CommandCloseDocument)},
        {ShortcutKeyCommand::CloseAllDocuments, command(&WorkspaceViewModel::CommandCloseAllDocuments)},
    };
    return WorkspaceShortcutActionSet(ShortcutKeyContext::Workspace, std::move(actions));
}

} // namespace Kestrova::Views::Workspace
