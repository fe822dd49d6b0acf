#include "Kv.App/Behaviors/SetFocusAction.h"

namespace Kestrova::Behaviors {

QVariant SetFocusAction::Execute(QObject*, const QVariant&)
{
    if (!_target)
        return false;
    _target->forceActiveFocus(static_cast<Qt::FocusReason>(_focusState));
    return _target->hasActiveFocus();
}

} // namespace Kestrova::Behaviors
