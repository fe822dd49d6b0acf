/*
 * Lets the user press a new key combination for an action, checks it and stores it. The object
 * listens to its own PropertyChanged: becoming visible opens the capture, and a new selection runs
 * the validity and duplicate checks that decide whether UpdateCommand may run. Key presses arrive
 * from the keyboard provider or the accelerator source, and both turn them into a selection
 * through Capture. While capturing, the shortcut manager is disabled, so every OpenCapture needs
 * its CloseCapture. Nothing is stored until DoUpdate.
 */
#include "Kv.App/Views/Dashboard/v2/KeyboardShortcuts/EditKeyboardShortcutViewModel.h"

#include "Kv.App/Services/IUIThreadService.h"
#include "Kv.App/Views/Dashboard/v2/KeyboardShortcuts/ShortcutItemData.h"

#include "Kv.Shared.Diagnostics/ArgumentNullException.h"
#include "Kv.Shared.Services.UI/Keyboard/KeyboardUIExtensions.h"
#include "Kv.Shared.Services/Localization/Localizer.h"

namespace Kestrova::Views::Dashboard::v2::KeyboardShortcuts {

using Shared::Diagnostics::ArgumentNullException;
using Shared::Services::Keyboard::IKeyStateSource;
using Shared::Services::Keyboard::KeyboardUIExtensions;
using Shared::Services::Keyboard::KeyRoutedEventArgs;
using Shared::Services::Keyboard::ShortcutKey;
using Shared::Services::Keyboard::VirtualKey;

EditKeyboardShortcutViewModel::EditKeyboardShortcutViewModel(
    std::shared_ptr<ICustomService> customKeyboardShortcutService, const IShortcutDuplicateCheck* duplicateCheck,
    std::shared_ptr<IShortcutManager> keyboardShortcutManager, std::shared_ptr<Services::IUIThreadService> uiThreadService,
    std::shared_ptr<Shared::Services::Keyboard::IKeyboardInputProvider> keyboardInputProvider,
    std::shared_ptr<IAcceleratorKeySource> acceleratorKeys)
    : _customKeyboardShortcutService(std::move(customKeyboardShortcutService))
    , _duplicateCheck(duplicateCheck)
    , _keyboardShortcutManager(std::move(keyboardShortcutManager))
    , _uiThreadService(std::move(uiThreadService))
    , _keyboardInputProvider(std::move(keyboardInputProvider))
    , _acceleratorKeys(std::move(acceleratorKeys))
{
    // Just these two are required, since OpenCapture uses them without a test; the other services
    // are tested for null where they are used.
    if (!_keyboardShortcutManager)
        throw ArgumentNullException(QStringLiteral("keyboardShortcutManager"));
    if (!_keyboardInputProvider)
        throw ArgumentNullException(QStringLiteral("keyboardInputProvider"));
    // The weak pointer is taken at each change and not here, because weak_from_this is still empty
    // while the constructor runs.
    _ownPropertyChanged = PropertyChanged.Subscribe([this](const QString& propertyName) {
        // Without a UI thread service the change is handled at once, on whichever thread raised
        // it.
        if (!_uiThreadService) {
            OnOwnPropertyChanged(propertyName);
            return;
        }
        // Inline on the UI thread; posted from anywhere else.
        _uiThreadService->Invoke(
            [weak = weak_from_this(), propertyName] {
                // A posted call can run after the view model is gone; the lock then fails and the
                // change is dropped.
                if (auto self = weak.lock())
                    self->OnOwnPropertyChanged(propertyName);
            },
            false);
    });
}

EditKeyboardShortcutViewModel::~EditKeyboardShortcutViewModel()
{
    // An editor destroyed while still capturing has to enable the shortcut manager again, and its
    // key handlers hold a plain this, so they must be disconnected before the members go.
    _ownPropertyChanged.Disconnect();
    CloseCapture();
}

void EditKeyboardShortcutViewModel::OnOwnPropertyChanged(const QString& propertyName)
{
    if (propertyName == u"SelectedShortcut") {
        UpdateValidity();
        // Needed even when neither flag changed, because DoUpdateCanExecute also compares the
        // selected key with the original one.
        UpdateCommand.Refresh();
    } else if (propertyName == u"IsVisible") {
        if (_isVisible)
            OpenCapture();
        else
            CloseCapture();
    } else if (propertyName == u"IsShortcutKeyValid" || propertyName == u"IsShortcutKeyInUse") {
        UpdateCommand.Refresh();
    }
}

void EditKeyboardShortcutViewModel::UpdateValidity()
{
    // No selection, or one whose key is None, counts as not valid.
    SetValue(_isShortcutKeyValid, _selectedShortcut && _selectedShortcut->GetShortcutKey().Key() != VirtualKey::None,
             "IsShortcutKeyValid");
    std::shared_ptr<Shortcut> conflicting;
    const bool inUse = _duplicateCheck != nullptr && _duplicateCheck->IsDuplicate(_selectedShortcut, conflicting);
    SetValue(_isShortcutKeyInUse, inUse, "IsShortcutKeyInUse");
    // The text needs the conflicting shortcut for its action's description; if the check reports a
    // duplicate without giving one, the flag is set but the text stays empty.
    const QString description =
        inUse && conflicting ? Shared::Services::Localization::Localizer::LocalizeByKeyOrDefaultRaw(
                                   QString::fromLatin1(KeyInUseTextKey), conflicting->ActionDescription())
                             : QString();
    SetValue(_shortcutKeyInUseDescription, description, "ShortcutKeyInUseDescription");
}

void EditKeyboardShortcutViewModel::OpenCapture()
{
    // The flag pairs each Disable with one Enable, however often visibility is reported.
    if (_isCapturing)
        return;
    _isCapturing = true;
    _keyboardShortcutManager->Disable();
    _keyDown = _keyboardInputProvider->KeyDown.Subscribe(
        [this](QObject* sender, KeyRoutedEventArgs& args) { OnKeyDown(sender, args); });
    // The accelerator source is optional; without it, combinations come from KeyDown alone.
    if (_acceleratorKeys)
        _acceleratorKeyActivated = _acceleratorKeys->AcceleratorKeyActivated.Subscribe(
            [this](QObject* sender, AcceleratorKeyEventArgs& args) { Dispatcher_AcceleratorKeyActivated(sender, args); });
}

void EditKeyboardShortcutViewModel::CloseCapture()
{
    if (!_isCapturing)
        return;
    _isCapturing = false;
    _keyboardShortcutManager->Enable();
    _keyDown.Disconnect();
    _acceleratorKeyActivated.Disconnect();
}

std::shared_ptr<Shortcut> EditKeyboardShortcutViewModel::Capture(VirtualKey key, const IKeyStateSource& state) const
{
    // The row supplies the action the new key is for. The original stands in when nothing is
    // selected, and with neither there is nothing to bind a key to.
    const auto& row = _selectedShortcut ? _selectedShortcut : _originalShortcut;
    if (!row)
        return nullptr;
    // The event gives one key, and the modifiers are read from the given state: K pressed while
    // Control and Shift are down gives K with those two set and Menu (Alt) not.
    const ShortcutKey combination(key, KeyboardUIExtensions::IsKeyDown(state, VirtualKey::Control),
                                  KeyboardUIExtensions::IsKeyDown(state, VirtualKey::Shift),
                                  KeyboardUIExtensions::IsKeyDown(state, VirtualKey::Menu));
    // A modifier let go with nothing else held: no key to show.
    if (combination.IsEmpty())
        return nullptr;
    // A new Shortcut is made for each press, so the original row is not altered.
    return std::make_shared<Shortcut>(row->Action(), combination);
}

void EditKeyboardShortcutViewModel::OnKeyDown(QObject*, KeyRoutedEventArgs& args)
{
    if (auto captured = Capture(args.Key(), *_keyboardInputProvider))
        SetSelectedShortcut(std::move(captured));
    // Handled even when nothing was captured, so that keys pressed in the editor are not acted on
    // further along.
    args.SetHandled(true);
}

void EditKeyboardShortcutViewModel::Dispatcher_AcceleratorKeyActivated(QObject*, AcceleratorKeyEventArgs& args)
{
    const IKeyStateSource& state = *_acceleratorKeys;
    // This path takes combinations made with Alt or Tab down; other keys are left unhandled here
    // and reach OnKeyDown.
    if (!KeyboardUIExtensions::IsKeyDown(state, VirtualKey::Menu) && !KeyboardUIExtensions::IsKeyDown(state, VirtualKey::Tab))
        return;
    auto captured = Capture(args.Key(), state);
    // Unlike in OnKeyDown, a press that gives no combination stays unhandled.
    if (!captured)
        return;
    SetSelectedShortcut(std::move(captured));
    args.SetHandled(true);
}

void EditKeyboardShortcutViewModel::DoClose()
{
    // Hiding comes first: the visibility change ends the capture, so a late key press does not
    // fill the selection again after it is cleared.
    SetIsVisible(false);
    SetSelectedShortcut(nullptr);
}

void EditKeyboardShortcutViewModel::DoUpdate()
{
    // If one of the three is missing nothing is stored, but the editor still closes.
    if (_selectedShortcut && _originalShortcut && _customKeyboardShortcutService) {
        Shared::Services::Keyboard::CustomShortcutKey<ShortcutKeyCommand> binding;
        binding.SetShortcut(_selectedShortcut->GetShortcutKey());
        binding.SetDefault(_originalShortcut->GetShortcutKey());
        binding.SetCommand(_originalShortcut->Action());
        _customKeyboardShortcutService->UpdateShortcutKey(binding);
    }
    DoClose();
}

void EditKeyboardShortcutViewModel::DoReset()
{
    if (!_selectedShortcut || !_originalShortcut)
        return;
    // Resetting works in two steps. Say the original is Ctrl+K, a custom key over the default
    // Ctrl+J, and Ctrl+L is selected: the first reset selects Ctrl+K again, and the next finds the
    // custom binding for Ctrl+K and selects Ctrl+J. Both change the selection alone; DoUpdate
    // still has to store it.
    if (_selectedShortcut->GetShortcutKey() != _originalShortcut->GetShortcutKey()) {
        SetSelectedShortcut(std::make_shared<Shortcut>(_originalShortcut->Action(), _originalShortcut->GetShortcutKey()));
        return;
    }
    if (!_customKeyboardShortcutService)
        return;
    const auto custom = _customKeyboardShortcutService->Find(_selectedShortcut->GetShortcutKey());
    // Find answers an empty binding when there is none.
    if (custom.Shortcut().IsEmpty() && custom.Default().IsEmpty())
        return;
    SetSelectedShortcut(std::make_shared<Shortcut>(custom.Command(), custom.Default()));
}

bool EditKeyboardShortcutViewModel::DoUpdateCanExecute() const
{
    // An unchanged key is refused too, as there would be nothing to store. The flags were set by
    // UpdateValidity, so the command must be refreshed after they change.
    return _selectedShortcut && _originalShortcut &&
           _selectedShortcut->GetShortcutKey() != _originalShortcut->GetShortcutKey() && _isShortcutKeyValid &&
           !_isShortcutKeyInUse;
}

const Shared::Foundation::Qml::BindingTable<EditKeyboardShortcutViewModel>& EditKeyboardShortcutViewModel::Bindings()
{
    using VM = EditKeyboardShortcutViewModel;
    // Built once and shared by all editors. SelectedShortcut goes through ShortcutItemData::Row
    // because the markup reads a row of captions, not the Shortcut itself.
    static const auto table =
        Shared::Foundation::Qml::BindingTable<VM>()
            .Property("IsVisible", &VM::IsVisible)
            .Property("IsShortcutKeyValid", &VM::IsShortcutKeyValid)
            .Property("IsShortcutKeyInUse", &VM::IsShortcutKeyInUse)
            .Property("ShortcutKeyInUseDescription", &VM::ShortcutKeyInUseDescription)
            .Property("SelectedShortcut", [](const VM& self) { return ShortcutItemData::Row(self._selectedShortcut); })
            .Command("CloseCommand", &VM::CloseCommand)
            .Command("ResetCommand", &VM::ResetCommand)
            .Command("UpdateCommand", &VM::UpdateCommand);
    return table;
}

} // namespace Kestrova::Views::Dashboard::v2::KeyboardShortcuts
