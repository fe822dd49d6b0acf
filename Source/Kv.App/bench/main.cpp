#include <QCoreApplication>
#include <QGuiApplication>
#include <QMetaObject>

#include <benchmark/benchmark.h>

#include <thread>

// The main thread is the UI thread and serves its event queue while the
// benchmarks run on a thread of their own, as pool threads would.
int main(int argc, char** argv)
{
    // The workspace benchmark shows a Qt Quick window: offscreen unless told.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    std::thread runner([&app] {
        benchmark::RunSpecifiedBenchmarks();
        benchmark::Shutdown();
        QMetaObject::invokeMethod(&app, [] { QCoreApplication::quit(); }, Qt::QueuedConnection);
    });
    const int result = app.exec();
    runner.join();
    return result;
}
