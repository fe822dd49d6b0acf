#pragma once

#include <QObject>

namespace Kestrova::Shared::Canvas::KestrovaCanvas::VisualLayerSystem {

// The invert layer's background. Qt Quick cannot sample what lies behind
// an item (and the software renderer has no shaders), so the brush draws
// nothing: while the invert layer exists the pages and their layers take
// their inverted paths, which gives the same picture.
class BackdropInvertBrush final : public QObject
{
    Q_OBJECT

public:
    explicit BackdropInvertBrush(QObject* parent = nullptr) : QObject(parent) {}

    // Whether the brush is in use (between OnConnected and OnDisconnected).
    bool IsConnected() const { return _isConnected; }
    void OnConnected() { _isConnected = true; }
    void OnDisconnected() { _isConnected = false; }

private:
    bool _isConnected = false;
};

} // namespace Kestrova::Shared::Canvas::KestrovaCanvas::VisualLayerSystem
