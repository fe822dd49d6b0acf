#pragma once

#include "Kv.App/Controls/IconConverter.h"
#include "Kv.App/Controls/Enums.h"

#include <QColor>
#include <QPointer>
#include <QQuickItem>

namespace Kestrova::Controls {

// Shows one icon by swapping in the component its converter maps to the
// icon (none without a converter or a mapping). The component sees the
// presenter as its `control` and fills it.
class IconPresenter : public QQuickItem
{
    Q_OBJECT
    Q_PROPERTY(Kestrova::Controls::KestrovaIcon icon READ Icon WRITE SetIcon NOTIFY iconChanged)
    Q_PROPERTY(QColor foreground READ Foreground WRITE SetForeground NOTIFY foregroundChanged)

public:
    explicit IconPresenter(QQuickItem* parent = nullptr);

    KestrovaIcon Icon() const { return _icon; }
    void SetIcon(KestrovaIcon value);
    IconConverter* Converter() const { return _converter; }
    void SetConverter(IconConverter* value);
    QColor Foreground() const { return _foreground; }
    void SetForeground(QColor value);

    QQmlComponent* Template() const { return _template; }
    QQuickItem* TemplateRoot() const { return _root; }

Q_SIGNALS:
    void iconChanged();
    void foregroundChanged();

protected:
    void OnIconChanged(KestrovaIcon newValue);
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;

private:
    void SetTemplate(QQmlComponent* component);

    KestrovaIcon _icon = KestrovaIcon::Blank;
    QPointer<IconConverter> _converter;
    QColor _foreground{Qt::black};
    QPointer<QQmlComponent> _template;
    QPointer<QQuickItem> _root;
};

} // namespace Kestrova::Controls
