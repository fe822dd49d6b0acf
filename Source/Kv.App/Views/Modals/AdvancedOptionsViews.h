#pragma once

#include <memory>

class QQmlEngine;
class QQuickItem;

namespace Kestrova::Services {
class IDialogOperation;
}

namespace Kestrova::Views::Modals {

// The view of a save-as or print options form, bound to it and placed under
// parent; the view owns its binding. Null for any other form.
QQuickItem* CreateAdvancedOptionsView(QQmlEngine& engine, const std::shared_ptr<Services::IDialogOperation>& form,
                                      QQuickItem* parent);

} // namespace Kestrova::Views::Modals
