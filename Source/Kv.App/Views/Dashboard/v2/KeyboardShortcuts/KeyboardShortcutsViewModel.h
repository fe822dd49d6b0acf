#pragma once

#include "Kv.App/Services/Keyboard/ShortcutKeyEnums.h"
#include "Kv.App/Views/Dashboard/v2/KeyboardShortcuts/IShortcutDuplicateCheck.h"
#include "Kv.App/Views/Dashboard/v2/KeyboardShortcuts/ShortcutGroup.h"

#include "Kv.Shared.Foundation/NotifyBase2.h"
#include "Kv.Shared.Foundation/Qml/BindingTable.h"
#include "Kv.Shared.Foundation/RelayCommand.h"
#include "Kv.Shared.Services.UI/Keyboard/ICustomKeyboardShortcutService.h"
#include "Kv.Shared.Services.UI/Keyboard/IShortcutKeyCommandsFactory.h"
#include "Kv.Shared.Types/Async/SharedTask.h"
#include "Kv.Shared.Types/Collections/ObservableCollection.h"
#include "Kv.Shared.Types/Framework/EventConnection.h"

#include <QByteArray>
#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace Kestrova::Services {
class IDialogService;
}

namespace Kestrova::Views::Dashboard::v2::KeyboardShortcuts {

class EditKeyboardShortcutViewModel;

// The keyboard-shortcut screen: every combination of every keyboard
// context, one row per command and combination, in four blocks of coloured
// sections and a grey list of everything else. Rebuilt whenever the custom
// shortcuts change. Lives on its window's UI thread; made by make_shared.
class KeyboardShortcutsViewModel final : public Shared::Foundation::NotifyBase2,
                                         public IShortcutDuplicateCheck,
                                         public std::enable_shared_from_this<KeyboardShortcutsViewModel>
{
public:
    using ShortcutKeyCommand = Services::Keyboard::ShortcutKeyCommand;
    using ShortcutKeyContext = Services::Keyboard::ShortcutKeyContext;
    using ICustomService = Shared::Services::Keyboard::ICustomKeyboardShortcutService<ShortcutKeyCommand>;
    using ICommandsFactory = Shared::Services::Keyboard::IShortcutKeyCommandsFactory<ShortcutKeyContext, ShortcutKeyCommand>;
    using EditViewModelFactory =
        std::function<std::shared_ptr<EditKeyboardShortcutViewModel>(const IShortcutDuplicateCheck& duplicateCheck)>;
    // A colour of the application's theme by its key; none when the theme
    // has no colour under that key.
    using ThemeColourLookup = std::function<std::optional<QColor>(const QString& key)>;
    using BlockCollection = Shared::Types::Collections::ObservableCollection<std::shared_ptr<ShortcutList>>;
    using RowCollection = Shared::Types::Collections::ObservableCollection<std::shared_ptr<Shortcut>>;

    static constexpr const char* ResetAllTitle = "Reset all keyboard shortcuts to defaults?";
    static constexpr const char* ResetAllMessage =
        "Are you sure you want to reset all keyboard shortcuts back to the defaults?";
    // Drawn where a theme colour is missing.
    static inline const QColor FallbackGrey = QColor(0x9E, 0x9E, 0x9E);
    // The document builder's own section colour.
    static inline const QColor DocBuilderOrange = QColor(0xFF, 0xAE, 0x43, 0xFF);

    // Throws ArgumentNullException naming "customKeyboardShortcutService",
    // "shortcutKeyCommandsFactory", "dialogService" or "editViewModelFactory".
    // Without a colour lookup the application theme's palette is read.
    KeyboardShortcutsViewModel(std::shared_ptr<ICustomService> customKeyboardShortcutService,
                               std::shared_ptr<ICommandsFactory> shortcutKeyCommandsFactory,
                               std::shared_ptr<Services::IDialogService> dialogService,
                               const EditViewModelFactory& editViewModelFactory, ThemeColourLookup themeColours = {});
    ~KeyboardShortcutsViewModel() override;

    BlockCollection Groups;
    RowCollection EverythingElse;

    bool IsEditMode() const { return _isEditMode; }
    void SetIsEditMode(bool value) { SetValue(_isEditMode, value, "IsEditMode"); }
    const std::shared_ptr<EditKeyboardShortcutViewModel>& GetEditKeyboardShortcutViewModel() const
    {
        return _editKeyboardShortcutViewModel;
    }

    Shared::Foundation::RelayCommand<> EditModeCommand{[this] { DoEditMode(); }};
    Shared::Foundation::RelayCommand<> ResetAllCommand{[this] { DoResetAll(); }};
    // This screen's own: rows reach it through the page, so a screen open in
    // another window never edits through this one.
    Shared::Foundation::RelayCommand<std::shared_ptr<Shortcut>> EditShortcutCommand{
        [this](const std::shared_ptr<Shortcut>& row) { DoEditShortcut(row); }};

    void Load();
    void DoEditMode();
    void DoEditShortcut(const std::shared_ptr<Shortcut>& row);
    // Asks first; a yes removes every custom shortcut, whose change notice
    // reloads the screen.
    void DoResetAll();
    Shared::Types::Async::SharedTask<void> DoResetAllAsync();

    bool IsDuplicate(const std::shared_ptr<Shortcut>& shortcut, std::shared_ptr<Shortcut>& conflicting) const override;

    // Every row of the last load, in table order.
    const std::vector<std::shared_ptr<Shortcut>>& ShortcutLookup() const { return _shortcutLookup; }

    static const Shared::Foundation::Qml::BindingTable<KeyboardShortcutsViewModel>& Bindings();

private:
    struct SectionDefinition
    {
        const char* TitleKey;
        const char* ColourKey;
        std::vector<ShortcutKeyCommand> Commands;
    };
    // The rows of each command in the order the commands first appeared.
    using Cutlets = std::vector<std::pair<ShortcutKeyCommand, QList<std::shared_ptr<Shortcut>>>>;

    static const std::vector<SectionDefinition>& Sections();
    static std::optional<QColor> ApplicationThemeColour(const QString& key);
    static void Colour(Shortcut& row, const QColor& colour);
    // What a row or block shows: equal signatures draw alike.
    static QByteArray Signature(const Shortcut& row);
    static QByteArray Signature(const ShortcutList& block);

    std::shared_ptr<ShortcutGroup> CreateShortCutGroup(const QString& titleKey, const QColor& colour,
                                                       const std::vector<ShortcutKeyCommand>& commands);
    QColor ThemeColour(const QString& key, QStringList& missing) const;

    std::shared_ptr<ICustomService> _customKeyboardShortcutService;
    std::shared_ptr<ICommandsFactory> _shortcutKeyCommandsFactory;
    std::shared_ptr<Services::IDialogService> _dialogService;
    ThemeColourLookup _themeColours;
    bool _isEditMode = false;
    std::shared_ptr<EditKeyboardShortcutViewModel> _editKeyboardShortcutViewModel;
    Cutlets _cutlets;
    std::vector<std::shared_ptr<Shortcut>> _shortcutLookup;
    Shared::Types::Framework::EventConnection _customShortcutsChanged;
};

} // namespace Kestrova::Views::Dashboard::v2::KeyboardShortcuts
