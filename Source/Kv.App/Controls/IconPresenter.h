#pragma once

#include "Kv.App/Controls/IconConverter.h"
#include "Kv.App/Controls/Enums.h"

#include <QColor>
#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqml.h>

namespace Kestrova::Controls {

// What icon templates read of the element they draw for: in QML
// `IconPresenter.iconSizeDips` and the like (import Kestrova.Controls).
class IconPresenterAttached : public QObject
{
    Q_OBJECT
    Q_PROPERTY(Kestrova::Controls::KestrovaIcon attachedIcon MEMBER AttachedIcon NOTIFY changed)
    Q_PROPERTY(double iconSizeDips MEMBER IconSizeDips NOTIFY changed)
    Q_PROPERTY(QColor iconForeground MEMBER IconForeground NOTIFY changed)
    Q_PROPERTY(QColor iconBackground MEMBER IconBackground NOTIFY changed)
    Q_PROPERTY(QColor selectedIconForeground MEMBER SelectedIconForeground NOTIFY changed)
    Q_PROPERTY(QColor selectedIconBackground MEMBER SelectedIconBackground NOTIFY changed)

public:
    using QObject::QObject;

    KestrovaIcon AttachedIcon = KestrovaIcon::Blank;
    double IconSizeDips = 0;
    QColor IconForeground{Qt::white};
    QColor IconBackground{Qt::black};
    QColor SelectedIconForeground{Qt::white};
    QColor SelectedIconBackground{Qt::black};

Q_SIGNALS:
    void changed();
};

// Shows one icon by swapping in the component its converter maps to the
// icon (none without a converter or a mapping). The component sees the
// presenter as its `control` and fills it.
class IconPresenter : public QQuickItem
{
    Q_OBJECT
    QML_ATTACHED(IconPresenterAttached)
    Q_PROPERTY(Kestrova::Controls::KestrovaIcon icon READ Icon WRITE SetIcon NOTIFY iconChanged)
    Q_PROPERTY(QColor foreground READ Foreground WRITE SetForeground NOTIFY foregroundChanged)
    Q_PROPERTY(Kestrova::Controls::IconConverter* converter READ Converter WRITE SetConverter NOTIFY converterChanged)

public:
    explicit IconPresenter(QQuickItem* parent = nullptr);

    KestrovaIcon Icon() const { return _icon; }
    void SetIcon(KestrovaIcon value);
    IconConverter* Converter() const { return _converter; }
    void SetConverter(IconConverter* value);
    QColor Foreground() const { return _foreground; }
    void SetForeground(QColor value);

    // Makes the presenter and its attached values known to QML.
    static void Register();
    static IconPresenterAttached* qmlAttachedProperties(QObject* element);

    // Plain reads and writes of an element's attached values; an element
    // that never had one answers the default (Blank, 0, white on black).
    static KestrovaIcon GetAttachedIcon(const QObject* element);
    static void SetAttachedIcon(QObject* element, KestrovaIcon value);
    static double GetIconSizeDips(const QObject* element);
    static void SetIconSizeDips(QObject* element, double value);
    static QColor GetIconForeground(const QObject* element);
    static void SetIconForeground(QObject* element, const QColor& value);
    static QColor GetIconBackground(const QObject* element);
    static void SetIconBackground(QObject* element, const QColor& value);
    static QColor GetSelectedIconForeground(const QObject* element);
    static void SetSelectedIconForeground(QObject* element, const QColor& value);
    static QColor GetSelectedIconBackground(const QObject* element);
    static void SetSelectedIconBackground(QObject* element, const QColor& value);

    QQmlComponent* Template() const { return _template; }
    QQuickItem* TemplateRoot() const { return _root; }

Q_SIGNALS:
    void iconChanged();
    void foregroundChanged();
    void converterChanged();

protected:
    void OnIconChanged(KestrovaIcon newValue);
    // Shows the current icon again through the new converter.
    void OnConverterChanged();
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
