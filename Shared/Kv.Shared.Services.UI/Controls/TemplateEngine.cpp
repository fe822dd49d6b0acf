#include "Kv.Shared.Services.UI/Controls/TemplateEngine.h"

#include <QCoreApplication>
#include <QPointer>

namespace Kestrova::Shared::Services::Controls {

QQmlEngine* TemplateEngine::For(QObject* item)
{
    if (auto* own = item ? qmlEngine(item) : nullptr)
        return own;
    static QPointer<QQmlEngine> shared;
    if (!shared)
        shared = new QQmlEngine(QCoreApplication::instance());
    return shared;
}

} // namespace Kestrova::Shared::Services::Controls
