#include "Kv.Shared.Diagnostics/UIThreadRegistry.h"
#include "Kv.Shared.Types/Async/ThreadPool.h"

#include "KvTesting/CrashStack.h"

#include <gmock/gmock.h>

#include <QGuiApplication>
#include <QQuickStyle>
#include <QQuickWindow>
#ifdef KV_TEST_WIDGETS
#include <QApplication>
#endif

int main(int argc, char** argv)
{
    Kestrova::Testing::PrintStackOnCrash();
    // Offscreen, with the Basic style: the Material style loses backgrounds
    // under the software renderer.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QQuickStyle::setStyle(QStringLiteral("Basic"));
    // Every window of the process draws on the software scene graph, the
    // in-process app's too, whichever is made first: asked for later, once
    // the first window has set one up, the request is refused with a
    // warning.
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);

    // As the app: every tablet and move sample is delivered, none merged.
    QCoreApplication::setAttribute(Qt::AA_CompressHighFrequencyEvents, false);
    QCoreApplication::setAttribute(Qt::AA_CompressTabletEvents, false);

    // QGuiApplication takes the user's locale (setlocale) like the app does.
    // Tests of the widget dialogs (print, files) run on the widgets
    // application, as the app does.
#ifdef KV_TEST_WIDGETS
    QApplication app(argc, argv);
#else
    QGuiApplication app(argc, argv);
#endif
    // Its thread is the tests' UI thread, as start-up makes it the app's, from
    // the first test on: a flow a test awaits comes back to it. Resumed on a
    // pool thread instead, it ended the test's nested loop from there, and a
    // quit that came before the loop started was lost: the wait never
    // returned.
    Kestrova::Shared::Diagnostics::UIThreadRegistry::Register();
    ::testing::InitGoogleMock(&argc, argv);
    const int result = RUN_ALL_TESTS();
    // Work still on the pools (a finished task's last reference to a
    // document, a pen's commit) ends, and no timer wakes a flow, before the
    // process's statics go.
    Kestrova::Shared::Types::Async::ThreadPool::FinishBeforeExit(std::chrono::seconds(10));
    return result;
}
