#pragma once

#include <QObject>
#include <QPointer>
#include <QQuickItem>

#include <functional>
#include <vector>

class QQuickWindow;

namespace Kestrova::Views::Workspace {

// Keeps Tab and Shift+Tab inside the window's topmost open modal: a form,
// a modal container or a dialog leaves the title bar, the rail and the
// toolbar behind it out of reach until it closes. Popups fence their own
// focus and are left alone.
class ModalFocusTrap final : public QObject
{
public:
    // The modal roots that are open now, topmost first; an empty list
    // traps nothing.
    using OpenModals = std::function<std::vector<QQuickItem*>()>;

    // Follows the window item is shown in.
    ModalFocusTrap(QQuickItem& anchor, OpenModals openModals, QObject* parent = nullptr);
    ~ModalFocusTrap() override;

    // The modal Tab stays in, or null.
    QQuickItem* ActiveModal() const;
    // The focusable item Tab (forward) or Shift+Tab reaches next inside
    // modal, from the item that has the focus now; null when it has none.
    static QQuickItem* NextInside(QQuickItem& modal, QQuickItem* from, bool forward);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Watch(QQuickWindow* window);

    QPointer<QQuickItem> _anchor;
    OpenModals _openModals;
    QPointer<QQuickWindow> _window;
    QMetaObject::Connection _windowChanged;
};

} // namespace Kestrova::Views::Workspace
