#pragma once

class QAccessibleInterface;
class QObject;
class QString;

namespace Kestrova::Themes::Behaviours {

// What a screen reader is told of an item's state follows what a person
// sees and can do: an item inside a faded-out part (its own opacity is
// not zero, an ancestor's is) is not showing, nor is one behind an open
// dialog (ModalFocusRule); a disabled control says it is disabled. Qt
// Quick looks at the item's own opacity and says nothing of its enabled
// state. Installed once on the application.
class ScreenReaderStates final
{
public:
    // Installs it; later calls do nothing.
    static void Install();

    // The accessibility factory's step: makes an item's interface with the
    // states above; null for what is no accessible item.
    static QAccessibleInterface* Factory(const QString& className, QObject* object);
};

} // namespace Kestrova::Themes::Behaviours
