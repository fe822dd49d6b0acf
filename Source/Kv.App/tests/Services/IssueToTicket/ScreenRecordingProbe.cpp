// A window recorded as an issue report records it, for the screen recording
// test: shown on the display it is given, it changes colour as it is
// recorded through the ticket dialog's own recording service for two
// seconds, then waits for the file to be closed and says where it is.
#include "Kv.App/Services/IssueToTicket/ScreenCaptureService.h"
#include "Kv.App/Services/IssueToTicket/WindowRecordingSource.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPainter>
#include <QRasterWindow>
#include <QThread>
#include <QTimer>

#include <cstdio>
#include <functional>

namespace screen_recording_probe {

using namespace Kestrova::Services::IssueToTicket;

class ChangingWindow final : public QRasterWindow
{
public:
    ChangingWindow()
    {
        connect(&_tick, &QTimer::timeout, this, [this] {
            _hue = (_hue + 29) % 360;
            update();
        });
        _tick.start(100);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(QRect(QPoint(), size()), QColor::fromHsv(_hue, 200, 230));
    }

private:
    QTimer _tick;
    int _hue = 0;
};

bool Wait(const std::function<bool()>& done, int milliseconds)
{
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < milliseconds)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    return done();
}

int Run(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    ChangingWindow window;
    window.setTitle(QStringLiteral("Kestrova recording probe"));
    window.setGeometry(40, 40, 320, 240);
    window.show();
    window.requestActivate();
    if (!Wait([&] { return window.isExposed(); }, 10000)) {
        std::fprintf(stderr, "the window was never shown\n");
        return 3;
    }
    ScreenCaptureService service(std::make_shared<WindowRecordingSource>(&WindowRecordingSource::FrontWindow),
                                 QString::fromLocal8Bit(argv[1]));
    auto starting = service.StartCapture();
    Wait([&] { return starting.IsCompleted(); }, 5000);
    Wait([] { return false; }, 2000);
    const auto file = service.StopCapture();
    if (!file) {
        std::fprintf(stderr, "no recording was started\n");
        return 4;
    }
    // The stop closes the file's last fragment a moment later.
    qint64 size = -1;
    Wait([&] {
        const qint64 now = QFileInfo(*file).size();
        const bool settled = now > 0 && now == size;
        size = now;
        if (!settled)
            QThread::msleep(300);
        return settled;
    }, 10000);
    std::printf("recorded %s\n", qPrintable(*file));
    std::fflush(stdout);
    return 0;
}

} // namespace screen_recording_probe

int main(int argc, char** argv)
{
    return screen_recording_probe::Run(argc, argv);
}
