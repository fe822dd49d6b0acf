#pragma once

#include "Kv.App/Services/Keyboard/ShortcutKeyEnums.h"
#include "Kv.App/Views/Dashboard/v2/KeyboardShortcuts/IAcceleratorKeySource.h"
#include "Kv.App/Views/Dashboard/v2/KeyboardShortcuts/IShortcutDuplicateCheck.h"
#include "Kv.App/Views/Dashboard/v2/KeyboardShortcuts/Shortcut.h"

#include "Kv.Shared.Foundation/Qml/BindingTable.h"
#include "Kv.Shared.Foundation/RelayCommand.h"
#include "Kv.Shared.Foundation/ViewModelBase2.h"
#include "Kv.Shared.Services.UI/Keyboard/ICustomKeyboardShortcutService.h"
#include "Kv.Shared.Services.UI/Keyboard/IKeyboardInputProvider.h"
#include "Kv.Shared.Services/Keyboard/IKeyboardShortcutManager.h"
#include "Kv.Shared.Types/Framework/EventConnection.h"

#include <QString>

#include <memory>

namespace Kestrova::Services {
class IUIThreadService;
}

namespace Kestrova::Views::Dashboard::v2::KeyboardShortcuts {

// The dialog that rebinds one command. While it shows, the window's
// shortcuts are off and every key pressed becomes the new combination.
// Lives on its window's UI thread as long as the screen that made it; made
// by make_shared.
class EditKeyboardShortcutViewModel final : public Shared::Foundation::ViewModelBase2,
                                            public std::enable_shared_from_this<EditKeyboardShortcutViewModel>
{
public:
    using ShortcutKeyCommand = Services::Keyboard::ShortcutKeyCommand;
    using ICustomService = Shared::Services::Keyboard::ICustomKeyboardShortcutService<ShortcutKeyCommand>;
    using IShortcutManager =
        Shared::Services::Keyboard::IKeyboardShortcutManager<Services::Keyboard::ShortcutKeyContext, ShortcutKeyCommand>;

    static constexpr const char* KeyInUseTextKey = "KeyCombinationAlreadyExists";

    // The duplicate check must outlive the dialog (the screen owns both).
    // Throws ArgumentNullException naming "keyboardShortcutManager" or
    // "keyboardInputProvider". Without acceleratorKeys only ordinary key
    // presses are captured.
    EditKeyboardShortcutViewModel(std::shared_ptr<ICustomService> customKeyboardShortcutService,
                                  const IShortcutDuplicateCheck* duplicateCheck,
                                  std::shared_ptr<IShortcutManager> keyboardShortcutManager,
                                  std::shared_ptr<Services::IUIThreadService> uiThreadService,
                                  std::shared_ptr<Shared::Services::Keyboard::IKeyboardInputProvider> keyboardInputProvider,
                                  std::shared_ptr<IAcceleratorKeySource> acceleratorKeys = nullptr);
    ~EditKeyboardShortcutViewModel() override;

    Shared::Foundation::RelayCommand<> CloseCommand{[this] { DoClose(); }};
    Shared::Foundation::RelayCommand<> ResetCommand{[this] { DoReset(); }};
    Shared::Foundation::RelayCommand<> UpdateCommand{[this] { DoUpdate(); }, [this] { return DoUpdateCanExecute(); }};

    bool IsVisible() const { return _isVisible; }
    void SetIsVisible(bool value) { SetValue(_isVisible, value, "IsVisible"); }
    bool IsShortcutKeyValid() const { return _isShortcutKeyValid; }
    bool IsShortcutKeyInUse() const { return _isShortcutKeyInUse; }
    const QString& ShortcutKeyInUseDescription() const { return _shortcutKeyInUseDescription; }
    const std::shared_ptr<Shortcut>& SelectedShortcut() const { return _selectedShortcut; }
    void SetSelectedShortcut(std::shared_ptr<Shortcut> value) { SetValue(_selectedShortcut, std::move(value), "SelectedShortcut"); }
    const std::shared_ptr<Shortcut>& OriginalShortcut() const { return _originalShortcut; }
    void SetOriginalShortcut(std::shared_ptr<Shortcut> value) { SetValue(_originalShortcut, std::move(value), "OriginalShortcut"); }

    void DoClose();
    // Hands the new combination to the custom shortcuts without waiting,
    // then closes.
    void DoUpdate();
    // First undoes a capture; on the opened combination proposes the
    // command's default when it is a custom one.
    void DoReset();
    bool DoUpdateCanExecute() const;

    // Whether the capture is on (the window's shortcuts off).
    bool IsCapturing() const { return _isCapturing; }

    static const Shared::Foundation::Qml::BindingTable<EditKeyboardShortcutViewModel>& Bindings();

private:
    void OnOwnPropertyChanged(const QString& propertyName);
    void UpdateValidity();
    void OpenCapture();
    void CloseCapture();
    void OnKeyDown(QObject* sender, Shared::Services::Keyboard::KeyRoutedEventArgs& args);
    void Dispatcher_AcceleratorKeyActivated(QObject* sender, AcceleratorKeyEventArgs& args);
    // A new row of the selected command with the key and the modifiers held
    // in state; none for a combination without any key.
    std::shared_ptr<Shortcut> Capture(Shared::Services::Keyboard::VirtualKey key,
                                      const Shared::Services::Keyboard::IKeyStateSource& state) const;

    std::shared_ptr<ICustomService> _customKeyboardShortcutService;
    const IShortcutDuplicateCheck* _duplicateCheck;
    std::shared_ptr<IShortcutManager> _keyboardShortcutManager;
    std::shared_ptr<Services::IUIThreadService> _uiThreadService;
    std::shared_ptr<Shared::Services::Keyboard::IKeyboardInputProvider> _keyboardInputProvider;
    std::shared_ptr<IAcceleratorKeySource> _acceleratorKeys;

    bool _isVisible = false;
    bool _isShortcutKeyValid = false;
    bool _isShortcutKeyInUse = false;
    QString _shortcutKeyInUseDescription;
    std::shared_ptr<Shortcut> _selectedShortcut;
    std::shared_ptr<Shortcut> _originalShortcut;
    bool _isCapturing = false;

    Shared::Types::Framework::EventConnection _ownPropertyChanged;
    Shared::Types::Framework::EventConnection _keyDown;
    Shared::Types::Framework::EventConnection _acceleratorKeyActivated;
};

} // namespace Kestrova::Views::Dashboard::v2::KeyboardShortcuts
