#include "Kv.Shared.Services.UI/Controls/TemplateEngine.h"

#include <QCoreApplication>
#include <QPointer>

namespace Kestrova::Shared::Services::Controls {

namespace {

QPointer<QQmlEngine>& Shared()
{
    static QPointer<QQmlEngine> shared;
    return shared;
}

// Run as the application object begins to go, while the event loops still
// turn: the engine's picture loader stops its thread through them, and an
// engine left to the application's children waited for that thread forever.
void ReleaseShared()
{
    delete Shared().data();
}

} // namespace

QQmlEngine* TemplateEngine::For(QObject* item)
{
    if (auto* own = item ? qmlEngine(item) : nullptr)
        return own;
    auto& shared = Shared();
    if (!shared) {
        shared = new QQmlEngine(QCoreApplication::instance());
        qAddPostRoutine(&ReleaseShared);
    }
    return shared;
}

} // namespace Kestrova::Shared::Services::Controls
