// A window recorded as an issue report records it, for the screen recording
// test: shown on the display it is given, it changes colour as it is
// recorded through the ticket dialog's own recording service for two
// seconds, then waits for the file to be closed and says where it is.
#include "Kv.App/Services/IssueToTicket/ScreenCaptureService.h"
#include "Kv.App/Services/IssueToTicket/WindowRecordingSource.h"

#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPainter>
#include <QRasterWindow>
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

// Runs the event loop (the recording's own steps run on it) until done.
bool Wait(const std::function<bool()>& done, int milliseconds)
{
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < milliseconds) {
        QEventLoop loop;
        QTimer::singleShot(20, &loop, &QEventLoop::quit);
        loop.exec();
    }
    return done();
}

// Whether a descriptor of this process still has the file open: the
// recording closes its file once the last fragment is written.
bool OpenHere(const QString& path)
{
    const QString file = QFileInfo(path).canonicalFilePath();
    const QDir descriptors(QStringLiteral("/proc/self/fd"));
    for (const QString& name : descriptors.entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot)) {
        if (QFileInfo(descriptors.filePath(name)).symLinkTarget() == file)
            return true;
    }
    return false;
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
    if (!Wait([&] { return starting.IsCompleted(); }, 20000)) {
        std::fprintf(stderr, "the recording had not started after 20 s\n");
        return 4;
    }
    // The length of the recording, not a wait for anything.
    Wait([] { return false; }, 2000);
    const auto file = service.StopCapture();
    if (!file) {
        std::fprintf(stderr, "no recording was started\n");
        return 4;
    }
    // The stop closes the file's last fragment a moment later.
    if (!Wait([&] { return QFileInfo(*file).size() > 0 && !OpenHere(*file); }, 40000)) {
        std::fprintf(stderr, "the recording's file was still open (or empty) 40 s after the stop: %lld bytes\n",
                     static_cast<long long>(QFileInfo(*file).size()));
        return 5;
    }
    std::printf("recorded %s\n", qPrintable(*file));
    std::fflush(stdout);
    return 0;
}

} // namespace screen_recording_probe

int main(int argc, char** argv)
{
    return screen_recording_probe::Run(argc, argv);
}
