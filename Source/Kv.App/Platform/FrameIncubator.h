#pragma once

#include <QObject>
#include <QPointer>
#include <QQmlIncubationController>
#include <QTimer>

#include <chrono>

class QQuickWindow;

namespace Kestrova::App::Platform {

// Makes the engine's asynchronous objects (an asynchronous Loader's item, a
// view's delegates beyond its edges) in one slice after each frame of the
// window, so making views never holds a frame for long. An engine without a
// controller makes them at once, inside the frame that asked.
class FrameIncubator final : public QObject, public QQmlIncubationController {
public:
    // At most 3 ms a frame: a scrolled frame's own work stays under 8 ms.
    static constexpr std::chrono::milliseconds DefaultSlice{3};

    explicit FrameIncubator(QQuickWindow* window, std::chrono::milliseconds slice = DefaultSlice);

    QQuickWindow* Window() const { return _window; }

protected:
    void incubatingObjectCountChanged(int count) override;

private:
    void Step();
    void AskForFrame();

    QPointer<QQuickWindow> _window;
    std::chrono::milliseconds _slice;
    // A hidden or unexposed window draws no frames: then the slices go on
    // from this timer.
    QTimer _noFrame;
    bool _stepping = false;
};

} // namespace Kestrova::App::Platform
