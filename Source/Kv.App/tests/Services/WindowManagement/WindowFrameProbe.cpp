// A window in our own frame for the window-manager test: the facades over a
// real xcb window, a strip across the top as the drag element, and a close
// handler standing in for the save prompt. It tells its state on stdout.
#include "Kv.App/Services/UIThreadService.h"
#include "Kv.App/Services/WindowManagement/ApplicationWindowFacade.h"
#include "Kv.App/Services/WindowManagement/QuickPlatformWindow.h"
#include "Kv.App/Services/WindowManagement/WindowTitleBarFacade.h"
#include "Kv.App/Themes/ThemeTypes.h"

#include "Kv.Shared.Types/Async/TaskCompletionSource.h"

#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSGRendererInterface>

#include <cstdio>

namespace window_frame_probe {

using namespace Kestrova::Services;
using namespace Kestrova::Services::WindowManagement;

// Flushed after each line because stdout is buffered in blocks when it goes to a pipe, and a
// reader waiting for the line would not see it while the probe runs on.
void Say(const char* line)
{
    std::printf("%s\n", line);
    std::fflush(stdout);
}

int Run(int argc, char** argv)
{
    // Software rendering needs no graphics hardware, which suits a virtual display. The choice has
    // to be made before a window sets up its scene graph.
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    QGuiApplication app(argc, argv);
    Kestrova::Themes::RegisterThemeTypes();
    QQuickWindow window;
    window.setTitle(QStringLiteral("Kestrova frame probe"));
    window.setColor(QColor("#f3f3f3"));
    window.setGeometry(120, 90, 640, 420);

    auto platform = std::make_shared<QuickPlatformWindow>(&window);
    auto titleBar = std::make_shared<WindowTitleBarFacade>(platform);
    auto facade = std::make_shared<ApplicationWindowFacade>(std::make_shared<UIThreadService>(&window), titleBar, true,
                                                            platform);
    QQmlEngine engine;
    QQmlComponent component(&engine);
    component.setData("import QtQuick\nRectangle { color: '#dddddd'\n"
                      "  Rectangle { objectName: 'DragStrip'; width: parent.width; height: 40; color: '#c8c8c8' } }",
                      QUrl(QStringLiteral("qrc:/probe.qml")));
    auto* content = qobject_cast<QQuickItem*>(component.create());
    // A QML error, or a root that is not an item, ends the probe with code 2 and the reason on
    // stderr.
    if (!content) {
        std::fprintf(stderr, "%s\n", qPrintable(component.errorString()));
        return 2;
    }
    facade->SetContent(content);
    titleBar->SetCustomTitleBar(true);
    // The strip is found by the objectName given in the QML above, so the two must stay the same.
    titleBar->SetDragElement(content->findChild<QQuickItem*>(QStringLiteral("DragStrip")));
    auto systemFrame = titleBar->PropertyChanged.Subscribe([&](const QString& name) {
        if (name == u"IsOperatingSystemTitleBarVisible" && titleBar->IsOperatingSystemTitleBarVisible())
            Say("system frame");
    });
    // The save prompt: asked, and the user keeps the window open.
    facade->RegisterCloseWindowHandler([] {
        Say("save prompt");
        Kestrova::Shared::Types::Async::TaskCompletionSource<bool> answer;
        // Answering false refuses the close, so the window stays up after the prompt and further
        // buttons can be tried.
        answer.TrySetResult(false);
        return answer.Task();
    });
    auto shown = facade->Show();
    Q_UNUSED(shown);
    // Said after Show, so a reader that sees this word knows the window has been asked for and
    // which frame it got.
    Say(platform->IsFrameless() ? "frameless" : "framed");
    const int code = app.exec();
    // The facade goes first, as it was built on the title bar.
    facade->Dispose();
    titleBar->Dispose();
    return code;
}

} // namespace window_frame_probe

int main(int argc, char** argv)
{
    return window_frame_probe::Run(argc, argv);
}
