/*
 * Declares modal content whose QML face is made in the constructor and shown through Item(), and
 * whose subscription to theme changes comes and goes with the face's window.
 */
#pragma once

#include "Kv.App/Services/Modal/IModalContent.h"

#include <QPointer>
#include <QQuickItem>

#include <memory>

namespace Kestrova::Themes::Rebrand::ThemeSystem::Services::UI {
class IThemeApplicatorService;
}

namespace Kestrova::Views::Screens {

// What is new in this release: a stretched modal at most 1000 wide that
// follows the application's theme.
class WhatsNewScreen final : public Services::Modal::IModalContent,
                             public Services::Modal::IModalHasViewProperties,
                             public Services::Modal::INotifyModalTheme
{
public:
    using IThemeApplicatorService = Themes::Rebrand::ThemeSystem::Services::UI::IThemeApplicatorService;
    static constexpr double MaxWidth = 1000;

    // Throws ArgumentNullException ("themeApplicator").
    explicit WhatsNewScreen(std::shared_ptr<IThemeApplicatorService> themeApplicator);
    ~WhatsNewScreen() override;

    // Null when the face did not load or has since been destroyed, as the QPointer clears itself.
    QQuickItem* Item() const override { return _item; }
    AppData::UI::ModalViewProperties ViewProperties() const override;
    Services::Modal::ElementTheme RequestedTheme() const override { return Services::Modal::ElementTheme::Default; }

private:
    std::shared_ptr<IThemeApplicatorService> _themeApplicator;
    QPointer<QQuickItem> _item;
    // Connected only while the face is in a window; its handler captures this, so the destructor
    // disconnects it.
    Shared::Types::Framework::EventConnection _themeChangeCompleted;
    QMetaObject::Connection _windowChanged;
};

} // namespace Kestrova::Views::Screens
