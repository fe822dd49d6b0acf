#pragma once

#include "Kv.App/Services/Modal/IModalContent.h"
#include "Kv.App/Views/Dashboard/v2/KeyboardShortcuts/EditKeyboardShortcutView.h"
#include "Kv.App/Views/Dashboard/v2/KeyboardShortcuts/KeyboardShortcutsViewModel.h"

#include "Kv.Shared.Types/Framework/EventConnection.h"

#include <QPointer>
#include <QQuickItem>

#include <memory>

namespace Kestrova::Themes::Rebrand::ThemeSystem::Services::UI {
class IThemeApplicatorService;
}

namespace Kestrova::Views::Dashboard::v2::KeyboardShortcuts {

// The keyboard-shortcut screen as a modal's content, with its editor over
// it. Follows the application theme and tells its modal frame after each
// theme change.
class KeyboardShortcutsView final : public Services::Modal::IModalContent,
                                    public Services::Modal::IModalHasBackNavigationName,
                                    public Services::Modal::INotifyModalTheme
{
public:
    using IThemeApplicatorService = Themes::Rebrand::ThemeSystem::Services::UI::IThemeApplicatorService;

    // Throws ArgumentNullException naming "viewModel" or "themeApplicator".
    KeyboardShortcutsView(std::shared_ptr<KeyboardShortcutsViewModel> viewModel,
                          std::shared_ptr<IThemeApplicatorService> themeApplicator);
    ~KeyboardShortcutsView() override;

    QQuickItem* Item() const override { return _face.data(); }
    QString BackNavigationName() const override { return QStringLiteral("Keyboard shortcuts"); }
    Services::Modal::ElementTheme RequestedTheme() const override { return Services::Modal::ElementTheme::Default; }

    const std::shared_ptr<KeyboardShortcutsViewModel>& ViewModel() const { return _viewModel; }
    const EditKeyboardShortcutView* Editor() const { return _editor.get(); }

private:
    std::shared_ptr<KeyboardShortcutsViewModel> _viewModel;
    std::shared_ptr<IThemeApplicatorService> _themeApplicator;
    QPointer<QQuickItem> _face;
    std::unique_ptr<EditKeyboardShortcutView> _editor;
    Shared::Types::Framework::EventConnection _themeChangeCompleted;
};

} // namespace Kestrova::Views::Dashboard::v2::KeyboardShortcuts
