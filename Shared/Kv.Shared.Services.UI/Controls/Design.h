#pragma once

#include <QColor>
#include <QMarginsF>
#include <QObject>
#include <QQmlComponent>
#include <qqml.h>

namespace Kestrova::Shared::Services::Controls {

// The values Design carries on one element.
class DesignAttached : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QColor accentBrush MEMBER AccentBrush NOTIFY changed)
    Q_PROPERTY(double cornerRadius MEMBER CornerRadius NOTIFY changed)
    Q_PROPERTY(QColor hoverBackground MEMBER HoverBackground NOTIFY changed)
    Q_PROPERTY(double innerOpacity MEMBER InnerOpacity NOTIFY changed)
    Q_PROPERTY(QMarginsF innerPadding MEMBER InnerPadding NOTIFY changed)
    Q_PROPERTY(QQmlComponent* innerTemplate MEMBER InnerTemplate NOTIFY changed)
    Q_PROPERTY(bool isClearEnabled MEMBER IsClearEnabled NOTIFY changed)
    Q_PROPERTY(double radiusX MEMBER RadiusX NOTIFY changed)
    Q_PROPERTY(double radiusY MEMBER RadiusY NOTIFY changed)
    Q_PROPERTY(QColor selectedBackground MEMBER SelectedBackground NOTIFY changed)
    Q_PROPERTY(QColor selectedForeground MEMBER SelectedForeground NOTIFY changed)

public:
    using QObject::QObject;

    QColor AccentBrush;
    double CornerRadius = 0;
    QColor HoverBackground;
    double InnerOpacity = 1.0;
    QMarginsF InnerPadding;
    QQmlComponent* InnerTemplate = nullptr;
    bool IsClearEnabled = false;
    double RadiusX = 0;
    double RadiusY = 0;
    QColor SelectedBackground;
    QColor SelectedForeground;

Q_SIGNALS:
    void changed();
};

// Styling values that templates set and read on any element: in QML
// `import Kestrova.Controls` then `Design.accentBrush: ...` and
// `item.Design.accentBrush`; in C++ the Get and Set pairs. An element that
// never had a value answers the default (InnerOpacity 1, the rest empty or
// zero). A brush is a QColor and a corner radius one radius for all corners.
class Design : public QObject
{
    Q_OBJECT
    QML_ATTACHED(DesignAttached)

public:
    // Makes the attached type known to QML; called by every templated control.
    static void Register();
    static DesignAttached* qmlAttachedProperties(QObject* element);

    static QColor GetAccentBrush(const QObject* element);
    static void SetAccentBrush(QObject* element, const QColor& value);
    static double GetCornerRadius(const QObject* element);
    static void SetCornerRadius(QObject* element, double value);
    static QColor GetHoverBackground(const QObject* element);
    static void SetHoverBackground(QObject* element, const QColor& value);
    static double GetInnerOpacity(const QObject* element);
    static void SetInnerOpacity(QObject* element, double value);
    static QMarginsF GetInnerPadding(const QObject* element);
    static void SetInnerPadding(QObject* element, const QMarginsF& value);
    static QQmlComponent* GetInnerTemplate(const QObject* element);
    static void SetInnerTemplate(QObject* element, QQmlComponent* value);
    static bool GetIsClearEnabled(const QObject* element);
    static void SetIsClearEnabled(QObject* element, bool value);
    static double GetRadiusX(const QObject* element);
    static void SetRadiusX(QObject* element, double value);
    static double GetRadiusY(const QObject* element);
    static void SetRadiusY(QObject* element, double value);
    static QColor GetSelectedBackground(const QObject* element);
    static void SetSelectedBackground(QObject* element, const QColor& value);
    static QColor GetSelectedForeground(const QObject* element);
    static void SetSelectedForeground(QObject* element, const QColor& value);
};

} // namespace Kestrova::Shared::Services::Controls
