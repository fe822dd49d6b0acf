#pragma once

#include <memory>

class QQmlEngine;
class QQuickItem;

namespace Kestrova::Services {
class IDialogOperation;
}

namespace Kestrova::Views::Parts::Dialogs {

// The signature bank's form or the simple signature form, bound to the form
// and placed under parent; null for any other form or when the markup fails.
// The bank's form starts filling its list as it is shown.
QQuickItem* CreateSignatureFormView(QQmlEngine& engine, const std::shared_ptr<Services::IDialogOperation>& form,
                                    QQuickItem* parent);

} // namespace Kestrova::Views::Parts::Dialogs
