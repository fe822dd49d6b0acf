#pragma once

#include <QObject>

namespace Kestrova::Themes::Behaviours {

// Enter and Return press the focused button, check box or tab, as Space
// does: Qt Quick's buttons take Space alone, and a person who works with
// the keyboard presses Enter. Installed once on the application; every
// window's focused button follows it.
class EnterPressesButtons final : public QObject
{
public:
    using QObject::QObject;

    // Installs one on the running application; later calls do nothing.
    static void Install();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

} // namespace Kestrova::Themes::Behaviours
