/*
 * Defers a release by moving the owner into an empty call queued on the application object;
 * destroying that call drops it.
 */
#include "Kv.Shared.Types/Framework/Held.h"

#include <QCoreApplication>
#include <QMetaObject>

namespace Kestrova::Shared::Types::Framework {

void ReleaseLater(std::shared_ptr<const void> last)
{
    if (!last)
        return;
    auto* app = QCoreApplication::instance();
    if (!app)
        return;
    QMetaObject::invokeMethod(app, [last = std::move(last)]() {}, Qt::QueuedConnection);
}

} // namespace Kestrova::Shared::Types::Framework
