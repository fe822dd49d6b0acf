#pragma once

#include "Kv.Shared.Services.UI/Controls/TemplatedControl.h"

#include <QColor>
#include <QPointer>
#include <QVector3D>

#include <functional>
#include <memory>
#include <vector>

namespace Kestrova::Shared::Canvas::Effects {
class DropShadow;
}

namespace Kestrova::Controls {

// Runs a callback on a signal reached only by name (the notify signal of a
// private Qt Quick class's property).
class SignalFollower : public QObject
{
    Q_OBJECT

public:
    SignalFollower(QObject* sender, const QMetaMethod& signal, std::function<void()> callback);

private Q_SLOTS:
    void Notify();

private:
    std::function<void()> _callback;
};

// Shows its content over a drop shadow shaped like it: the alpha of an
// image, shape or text, or for a panel one shadow per child at the child's
// place. A templated control without a mask is looked through to its only
// child. Parts: "PART_ShadowContainer" (holds the shadow) under
// "PART_ContentContainer" (holds the content). The shadows are CPU-made
// images.
class DropShadowPresenter : public Shared::Services::Controls::TemplatedControl
{
    Q_OBJECT
    Q_PROPERTY(QQuickItem* content READ Content WRITE SetContent NOTIFY contentChanged)
    Q_PROPERTY(double shadowRadius READ ShadowRadius WRITE SetShadowRadius NOTIFY shadowChanged)
    Q_PROPERTY(QColor shadowColor READ ShadowColor WRITE SetShadowColor NOTIFY shadowChanged)
    Q_PROPERTY(double shadowOpacity READ ShadowOpacity WRITE SetShadowOpacity NOTIFY shadowChanged)
    Q_PROPERTY(double shadowOffsetX READ ShadowOffsetX WRITE SetShadowOffsetX NOTIFY shadowChanged)
    Q_PROPERTY(double shadowOffsetY READ ShadowOffsetY WRITE SetShadowOffsetY NOTIFY shadowChanged)
    Q_PROPERTY(double shadowOffsetZ READ ShadowOffsetZ WRITE SetShadowOffsetZ NOTIFY shadowChanged)

public:
    static constexpr double DefaultShadowRadius = 5;
    static constexpr double DefaultShadowOpacity = 1;
    static constexpr double DefaultShadowOffsetX = 0;
    static constexpr double DefaultShadowOffsetY = 0;
    static constexpr double DefaultShadowOffsetZ = 0;
    static constexpr quint32 DefaultShadowColorCode = 0xFF000000u;
    static inline const QString PART_ShadowContainer = QStringLiteral("PART_ShadowContainer");
    static inline const QString PART_ContentContainer = QStringLiteral("PART_ContentContainer");

    // The shadow of one element or panel; disposing takes its visuals and
    // size subscriptions away.
    class DropShadowItemBase
    {
    public:
        explicit DropShadowItemBase(QQuickItem* element);
        DropShadowItemBase(const DropShadowItemBase&) = delete;
        DropShadowItemBase& operator=(const DropShadowItemBase&) = delete;
        virtual ~DropShadowItemBase();

        QQuickItem* Element() const { return _element; }
        // The item that carries the shadow.
        virtual QQuickItem* Visual() const = 0;
        virtual QColor Color() const = 0;
        virtual void SetColor(QColor value) = 0;
        virtual float Radius() const = 0;
        virtual void SetRadius(float value) = 0;
        // The visual's place (x, y) and stacking (z).
        QVector3D Offset() const { return _offset; }
        void SetOffset(QVector3D value);
        // The shadows this item draws, nested panels included.
        virtual std::vector<Shared::Canvas::Effects::DropShadow*> Shadows() const = 0;

        void Dispose();

        // A panel item for a panel; else an element item for an element with
        // a mask; else the same for its only child, and so on down.
        static std::unique_ptr<DropShadowItemBase> TryCreate(QQuickItem* element);

    protected:
        virtual void OnSizeChanged();
        virtual void OnDispose() {}
        void Subscribe();

    private:
        QPointer<QQuickItem> _element;
        QVector3D _offset;
        QMetaObject::Connection _widthChanged;
        QMetaObject::Connection _heightChanged;
        bool _disposed = false;
    };

    explicit DropShadowPresenter(QQuickItem* parent = nullptr);
    ~DropShadowPresenter() override;

    QQuickItem* Content() const { return _content; }
    void SetContent(QQuickItem* value);

    double ShadowRadius() const { return _shadowRadius; }
    void SetShadowRadius(double value);
    QColor ShadowColor() const { return _shadowColor; }
    void SetShadowColor(QColor value);
    double ShadowOpacity() const { return _shadowOpacity; }
    void SetShadowOpacity(double value);
    double ShadowOffsetX() const { return _offset.x(); }
    void SetShadowOffsetX(double value);
    double ShadowOffsetY() const { return _offset.y(); }
    void SetShadowOffsetY(double value);
    double ShadowOffsetZ() const { return _offset.z(); }
    void SetShadowOffsetZ(double value);

    // The current shadow item, or null.
    DropShadowItemBase* Item() const { return _item.get(); }

Q_SIGNALS:
    void contentChanged();
    void shadowChanged();

protected:
    void OnApplyTemplate() override;

private:
    void UpdateMask();
    void ReplaceItem(std::unique_ptr<DropShadowItemBase> item);
    void SetOffsetComponent(int index, double value);

    QPointer<QQuickItem> _shadowContainer;
    QPointer<QQuickItem> _contentContainer;
    QPointer<QQuickItem> _content;
    std::unique_ptr<DropShadowItemBase> _item;
    double _shadowRadius = DefaultShadowRadius;
    QColor _shadowColor;
    double _shadowOpacity = DefaultShadowOpacity;
    QVector3D _offset{float(DefaultShadowOffsetX), float(DefaultShadowOffsetY), float(DefaultShadowOffsetZ)};
};

} // namespace Kestrova::Controls
