#pragma once

#include <QColor>
#include <QImage>
#include <QQuickPaintedItem>
#include <QUrl>

namespace Kestrova::Controls {

// An SVG icon that an icon style fills in (`source`, `color`, size). The
// drawing's "currentColor" becomes `color` and its "#ff00ff" the element's
// Design accent brush, so one drawing serves every colour pair.
class StyledIcon : public QQuickPaintedItem
{
    Q_OBJECT
    Q_PROPERTY(QUrl source READ Source WRITE SetSource NOTIFY iconChanged)
    Q_PROPERTY(QColor color READ Color WRITE SetColor NOTIFY iconChanged)

public:
    explicit StyledIcon(QQuickItem* parent = nullptr);

    // Makes the type known to QML (import Kestrova.Controls).
    static void Register();

    QUrl Source() const { return _source; }
    void SetSource(const QUrl& value);
    QColor Color() const { return _color; }
    void SetColor(const QColor& value);

    // The drawing at the given size with the current colours; null when
    // there is no readable source.
    QImage Render(QSize size) const;
    void paint(QPainter* painter) override;

Q_SIGNALS:
    void iconChanged();

private:
    QUrl _source;
    QColor _color{Qt::black};
};

} // namespace Kestrova::Controls
