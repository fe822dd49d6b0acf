#pragma once

#include <QImage>
#include <QQuickItem>

namespace Kestrova::Views::Workspace::Chrome {

// A still picture of a side menu, shown while the menu slides away with
// nothing to show. Holds the one picture last given; a null picture shows
// nothing. UI thread only.
class FrozenMenuPicture final : public QQuickItem
{
    Q_OBJECT

public:
    explicit FrozenMenuPicture(QQuickItem* parent = nullptr);

    const QImage& Picture() const { return _picture; }
    // The picture in device pixels, shown at its size divided by scale.
    void SetPicture(QImage picture, double scale);
    void Clear();

protected:
    QSGNode* updatePaintNode(QSGNode* oldNode, UpdatePaintNodeData* data) override;

private:
    QImage _picture;
    bool _changed = false;
};

} // namespace Kestrova::Views::Workspace::Chrome
