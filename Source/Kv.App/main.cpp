#include "Kv.App/Platform/TerminationSignals.h"
#include "Kv.Shared.Services/Localization/LocalizationService.h"
#include "Kv.Shared.Services/Localization/Localizer.h"

#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QUrl>

#include <memory>

int main(int argc, char* argv[])
{
    QGuiApplication app(argc, argv);
    QGuiApplication::setApplicationName(QStringLiteral("Kestrova"));
    QGuiApplication::setOrganizationName(QStringLiteral("Kestrova"));

    Kestrova::App::Platform::TerminationSignals termination;
    Kestrova::Shared::Services::Localization::Localizer::SetService(
        std::make_shared<Kestrova::Shared::Services::Localization::LocalizationService>());

    QQmlApplicationEngine engine;
    QObject::connect(
        &engine, &QQmlApplicationEngine::objectCreationFailed, &app,
        [] { QCoreApplication::exit(1); }, Qt::QueuedConnection);
    engine.load(QUrl(QStringLiteral("qrc:/Kestrova/App/MainWindow.qml")));
    if (engine.rootObjects().isEmpty())
        return 1;

    return QGuiApplication::exec();
}
