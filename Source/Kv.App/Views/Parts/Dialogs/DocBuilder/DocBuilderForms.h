#pragma once

#include <memory>

class QQmlEngine;
class QQuickItem;

namespace Kestrova::Services {
class IDialogOperation;
}

namespace Kestrova::Views::Parts::Dialogs::DocBuilder {

// The builder's progress form (which starts its build once shown) or its
// filter form, bound to the form and placed under parent; null for any
// other form. A markup error throws InvalidOperationException.
QQuickItem* CreateDocBuilderFormView(QQmlEngine& engine, const std::shared_ptr<Services::IDialogOperation>& form,
                                     QQuickItem* parent);

} // namespace Kestrova::Views::Parts::Dialogs::DocBuilder
