#pragma once

#include <QObject>
#include <QPointer>

class QQuickWindow;

namespace Kestrova::Themes::Behaviours {

// The control the keyboard reaches is scrolled into view: a Flickable that
// says scrollsToFocus (a settings page longer than the screen) moves just
// far enough to show it. Lists and grids place their own current item.
// One lives on each window.
class FocusIntoView final : public QObject
{
    Q_OBJECT

public:
    static void Install(QQuickWindow& window);

private:
    explicit FocusIntoView(QQuickWindow& window);
    void Follow();

    QPointer<QQuickWindow> _window;
};

} // namespace Kestrova::Themes::Behaviours
