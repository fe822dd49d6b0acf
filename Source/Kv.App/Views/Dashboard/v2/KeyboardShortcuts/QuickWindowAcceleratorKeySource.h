#pragma once

#include "Kv.App/Views/Dashboard/v2/KeyboardShortcuts/IAcceleratorKeySource.h"

#include <QObject>
#include <QPointer>
#include <QQuickWindow>

#include <unordered_set>

namespace Kestrova::Views::Dashboard::v2::KeyboardShortcuts {

// The accelerator keys of a Qt Quick window. Qt offers every key press to
// the focused item as a shortcut override before any shortcut runs, so each
// press is reported from there; releases are reported as the window gets
// them while Tab is held (Tab's own included). A handled override stops the
// shortcut, a handled release is consumed.
class QuickWindowAcceleratorKeySource final : public QObject, public IAcceleratorKeySource
{
    Q_OBJECT

public:
    // Throws ArgumentNullException ("window").
    explicit QuickWindowAcceleratorKeySource(QQuickWindow* window);
    ~QuickWindowAcceleratorKeySource() override;

    Shared::Services::Keyboard::CoreVirtualKeyStates GetKeyState(Shared::Services::Keyboard::VirtualKey key) const override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool IsOfWindow(QObject* watched) const;

    QPointer<QQuickWindow> _window;
    Qt::KeyboardModifiers _modifiers;
    std::unordered_set<Shared::Services::Keyboard::VirtualKey> _downKeys;
};

} // namespace Kestrova::Views::Dashboard::v2::KeyboardShortcuts
