#include "Kv.App/Views/Workspace/KeptItemGrab.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSGRendererInterface>
#include <QThread>

#include <private/qquickitem_p.h>
#include <private/qquickwindow_p.h>
#include <private/qsgadaptationlayer_p.h>
#include <private/qsgcontext_p.h>

#include <memory>

namespace Kestrova::Views::Workspace {

namespace {

// The window's layer, made on its first grab and dropped with the window's
// scene graph.
class KeptLayer final : public QObject
{
public:
    explicit KeptLayer(QQuickWindow* window) : QObject(window)
    {
        setObjectName(Name());
        connect(window, &QQuickWindow::sceneGraphInvalidated, this, &KeptLayer::Drop, Qt::DirectConnection);
    }
    ~KeptLayer() override { Drop(); }

    static QString Name() { return QStringLiteral("KvKeptItemGrabLayer"); }

    static KeptLayer* Of(QQuickWindow* window)
    {
        if (auto* kept = window->findChild<KeptLayer*>(Name(), Qt::FindDirectChildrenOnly))
            return kept;
        return new KeptLayer(window);
    }

    QSGLayer* Layer(QQuickWindow* window)
    {
        if (!_layer) {
            QSGRenderContext* context = QQuickWindowPrivate::get(window)->context;
            if (!context || !context->isValid() || !context->sceneGraphContext())
                return nullptr;
            _layer = context->sceneGraphContext()->createLayer(context);
            // Painted on request only; it keeps its image between grabs.
            if (_layer)
                _layer->setLive(false);
        }
        return _layer;
    }

    void Drop()
    {
        delete _layer;
        _layer = nullptr;
    }

private:
    QSGLayer* _layer = nullptr;
};

struct Grab
{
    QPointer<QQuickItem> Item;
    QSGLayer* Layer = nullptr;
    QSize Target;
    qreal Ratio = 1;
    QSizeF ItemSize;
    bool Started = false;
    QImage Image;
};

} // namespace

QImage GrabItemIntoKeptLayer(QQuickItem* item, QSize targetSize)
{
    QQuickWindow* window = item ? item->window() : nullptr;
    if (!window || targetSize.isEmpty() || QThread::currentThread() != window->thread())
        return {};
    QSGRendererInterface* renderer = window->rendererInterface();
    if (!renderer || renderer->graphicsApi() != QSGRendererInterface::Software)
        return {};
    KeptLayer* kept = KeptLayer::Of(window);

    auto grab = std::make_shared<Grab>();
    grab->Item = item;
    grab->Target = targetSize;
    grab->Ratio = window->effectiveDevicePixelRatio();
    grab->ItemSize = item->size();
    // The item gets a root node of its own at the next synchronisation; the
    // layer renders from it once the frame is drawn.
    QQuickItemPrivate::get(item)->refFromEffectItem(false);
    const auto sync = QObject::connect(
        window, &QQuickWindow::beforeSynchronizing, kept,
        [grab, kept, window]() {
            if (QThread::currentThread() != kept->thread() || !grab->Item)
                return;
            grab->Layer = kept->Layer(window);
            if (grab->Layer) {
                grab->Layer->setItem(QQuickItemPrivate::get(grab->Item)->itemNode());
                grab->Started = true;
            }
        },
        Qt::ConnectionType(Qt::DirectConnection | Qt::SingleShotConnection));
    const auto rendered = QObject::connect(
        window, &QQuickWindow::afterRendering, kept,
        [grab, kept]() {
            if (QThread::currentThread() != kept->thread() || !grab->Started || !grab->Layer || !grab->Item)
                return;
            // Without its root node the layer would hand back its last image.
            if (!QQuickItemPrivate::get(grab->Item)->rootNode())
                return;
            QSGLayer* layer = grab->Layer;
            layer->setDevicePixelRatio(grab->Ratio);
            layer->setRect(QRectF(0, grab->ItemSize.height(), grab->ItemSize.width(), -grab->ItemSize.height()));
            layer->setSize(grab->Target);
            // The item's root node is new for every grab: always paint.
            layer->markDirtyTexture();
            layer->scheduleUpdate();
            layer->updateTexture();
            grab->Image = layer->toImage();
            // Nothing but this grab's image may point into the window's nodes.
            layer->setItem(nullptr);
        },
        Qt::ConnectionType(Qt::DirectConnection | Qt::SingleShotConnection));
    item->update();
    // The software scene graph draws the frame while it handles this.
    QEvent request(QEvent::UpdateRequest);
    QCoreApplication::sendEvent(window, &request);
    QObject::disconnect(sync);
    QObject::disconnect(rendered);
    if (grab->Item)
        QQuickItemPrivate::get(grab->Item)->derefFromEffectItem(false);
    if (grab->Image.size() != targetSize)
        return {};
    return std::move(grab->Image);
}

} // namespace Kestrova::Views::Workspace
