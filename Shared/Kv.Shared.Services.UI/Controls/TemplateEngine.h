#pragma once

#include <QQmlEngine>

namespace Kestrova::Shared::Services::Controls {

// The engine that builds templates of controls made from C++ (they have no
// engine of their own): one per process, on the UI thread. It is released as
// the application object begins to go, before the application's children.
class TemplateEngine
{
public:
    static QQmlEngine* For(QObject* item);
};

} // namespace Kestrova::Shared::Services::Controls
