#pragma once

#include <QMatrix4x4>
#include <QPointer>
#include <QQuickItem>

#include <memory>

namespace Kestrova::Controls {

// A fixed matrix on an item (the Matrix4x4 transform of QML, from C++).
class QuickMatrixTransform final : public QQuickTransform
{
    Q_OBJECT

public:
    explicit QuickMatrixTransform(QObject* parent = nullptr);

    QMatrix4x4 Matrix() const { return _matrix; }
    void SetMatrix(const QMatrix4x4& matrix);
    void applyTo(QMatrix4x4* matrix) const override;

private:
    QMatrix4x4 _matrix;
};

// The item a placing tool's hover preview lives in. It moves from one
// page's overlay to another's and holds at most one element; the overlay
// works in page units with y up, so the host flips y (and turns by the
// page's rotation) to show its content upright. UI thread only.
class PreviewHost
{
public:
    PreviewHost();
    ~PreviewHost();
    PreviewHost(const PreviewHost&) = delete;
    PreviewHost& operator=(const PreviewHost&) = delete;

    QQuickItem* Item() const { return _item.get(); }
    // The host's one child; the host owns it. Null clears.
    void SetContent(std::unique_ptr<QQuickItem> content);
    QQuickItem* Content() const { return _content; }
    // The y flip times the turn by rotationDegrees.
    void SetRotation(double rotationDegrees);
    QMatrix4x4 Matrix() const { return _transform->Matrix(); }

    void AttachTo(QQuickItem* overlay);
    void Detach();
    QQuickItem* Overlay() const { return _item->parentItem(); }
    void MoveTo(double x, double y);

private:
    std::unique_ptr<QQuickItem> _item;
    QPointer<QuickMatrixTransform> _transform;
    QPointer<QQuickItem> _content;
};

} // namespace Kestrova::Controls
