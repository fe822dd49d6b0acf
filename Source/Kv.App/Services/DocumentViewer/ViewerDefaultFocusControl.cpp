/*
 * Gives focus to the remembered control and reports whether it arrived.
 */
#include "Kv.App/Services/DocumentViewer/ViewerDefaultFocusControl.h"

#include <QQuickItem>

namespace Kestrova::Services::DocumentViewer {

bool ViewerDefaultFocusControl::FocusDefaultControl() const
{
    auto* item = qobject_cast<QQuickItem*>(_control.data());
    // The cast also yields null for a destroyed control or a non-visual object.
    if (!item || !item->window())
        return false;
    item->forceActiveFocus(Qt::OtherFocusReason);
    return item->hasActiveFocus();
}

} // namespace Kestrova::Services::DocumentViewer
