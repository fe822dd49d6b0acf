#include "Kv.App/Platform/PluginWarmUp.h"

#include "Kv.Shared.Types/Async/ThreadPool.h"

#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QImageReader>
#include <QLibraryInfo>
#include <QPluginLoader>

namespace Kestrova::App::Platform {

QStringList PluginWarmUp::Modules()
{
    // What the window's QML imports, with the modules those import in turn.
    return {QStringLiteral("QtQml/WorkerScript"),         QStringLiteral("QtQuick/Window"),
            QStringLiteral("QtQuick/Templates"),          QStringLiteral("QtQuick/Controls"),
            QStringLiteral("QtQuick/Controls/impl"),      QStringLiteral("QtQuick/Controls/Basic"),
            QStringLiteral("QtQuick/Controls/Fusion"),    QStringLiteral("QtQuick/Controls/Fusion/impl"),
            QStringLiteral("QtQuick/Layouts"),            QStringLiteral("QtQuick/Shapes")};
}

QStringList PluginWarmUp::ModulePlugins(const QString& importRoot, const QString& module)
{
    const QDir folder(QDir(importRoot).filePath(module));
    QFile qmldir(folder.filePath(QStringLiteral("qmldir")));
    QStringList plugins;
    if (!qmldir.open(QIODevice::ReadOnly | QIODevice::Text))
        return plugins;
    // "[optional] plugin NAME [PATH]": the library libNAME.so beside the
    // qmldir (the engine loads an optional one too when it is there).
    while (!qmldir.atEnd()) {
        QList<QByteArray> words = qmldir.readLine().simplified().split(' ');
        if (!words.isEmpty() && words.first() == "optional")
            words.removeFirst();
        if (words.size() < 2 || words.first() != "plugin" || words.at(1).contains('/'))
            continue;
        const QString library = folder.filePath(QStringLiteral("lib%1.so").arg(QString::fromUtf8(words.at(1))));
        if (QFile::exists(library))
            plugins << library;
    }
    return plugins;
}

void PluginWarmUp::Start()
{
    auto& pool = Shared::Types::Async::ThreadPool::Instance();
    // The font database reads the system's font configuration once, under
    // its own lock, before the first font is added or text laid out.
    pool.Post([] { QFontDatabase::families(); });
    pool.Post([] {
        const QString imports = QLibraryInfo::path(QLibraryInfo::QmlImportsPath);
        for (const QString& module : Modules()) {
            for (const QString& library : ModulePlugins(imports, module)) {
                // Kept loaded: the engine loads the same library and keeps it.
                QPluginLoader loader(library);
                loader.load();
            }
        }
        QImageReader::supportedImageFormats();
        // The network reachability back-ends, which the network service
        // loads while the services are made.
        const QDir network(QDir(QLibraryInfo::path(QLibraryInfo::PluginsPath)).filePath(QStringLiteral("networkinformation")));
        for (const QString& name : network.entryList({QStringLiteral("*.so")}, QDir::Files)) {
            QPluginLoader loader(network.filePath(name));
            loader.load();
        }
    });
}

} // namespace Kestrova::App::Platform
