#pragma once

#include <QStringList>

namespace Kestrova::App::Platform {

// Loads, on pool threads, what the first window needs from Qt: the system's
// font configuration, the QML modules' plug-in libraries, the image format
// plug-ins (Qt Quick asks every one of them about its formats at the first
// picture) and the network reachability back-ends. The UI thread then finds
// them ready instead of loading each in turn while the window waits.
class PluginWarmUp
{
public:
    // The QML modules whose plug-ins are loaded, by their import names.
    static QStringList Modules();
    // The plug-in libraries a module's qmldir names under importRoot, or none.
    static QStringList ModulePlugins(const QString& importRoot, const QString& module);
    // Starts the loading and returns at once; call after the application
    // object exists.
    static void Start();
};

} // namespace Kestrova::App::Platform
