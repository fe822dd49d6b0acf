#include "Kv.App/Controls/IconPresenter.h"

#include <QQmlContext>
#include <QQmlEngine>

namespace Kestrova::Controls {

IconPresenter::IconPresenter(QQuickItem* parent) : QQuickItem(parent) {}

void IconPresenter::SetIcon(KestrovaIcon value)
{
    if (_icon == value)
        return;
    _icon = value;
    Q_EMIT iconChanged();
    OnIconChanged(value);
}

void IconPresenter::SetConverter(IconConverter* value)
{
    if (_converter == value)
        return;
    _converter = value;
    OnIconChanged(_icon);
}

void IconPresenter::SetForeground(QColor value)
{
    if (_foreground == value)
        return;
    _foreground = value;
    Q_EMIT foregroundChanged();
}

void IconPresenter::OnIconChanged(KestrovaIcon newValue)
{
    SetTemplate(_converter ? _converter->Convert(newValue) : nullptr);
}

void IconPresenter::SetTemplate(QQmlComponent* component)
{
    if (_template == component && (_root || !component))
        return;
    _template = component;
    delete _root;
    if (!component || !component->isReady())
        return;
    QQmlContext* context = qmlContext(this);
    if (!context)
        context = component->engine()->rootContext();
    QObject* created = component->createWithInitialProperties({{"control", QVariant::fromValue(this)}}, context);
    _root = qobject_cast<QQuickItem*>(created);
    if (!_root) {
        delete created;
        return;
    }
    _root->setParent(this);
    _root->setParentItem(this);
    _root->setSize(size());
}

void IconPresenter::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    if (_root)
        _root->setSize(newGeometry.size());
}

} // namespace Kestrova::Controls
