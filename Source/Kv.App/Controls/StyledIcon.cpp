/*
 * Draws an SVG file in two colours chosen at run time. Setting the source or the colour schedules
 * a repaint; paint then asks Render for an image in device pixels and stretches it over the item.
 * Render reads the file anew on each call and swaps the colours in the SVG text before parsing, so
 * no state is kept between paints.
 */
#include "Kv.App/Controls/StyledIcon.h"

#include "Kv.Shared.Services.UI/Controls/Design.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QPainter>
#include <QQuickWindow>
#include <QtQml/qqml.h>

#include <mutex>

namespace Kestrova::Controls {

using Shared::Services::Controls::Design;

namespace {

// Turns "qrc:/a/b.svg" into ":/a/b.svg", the form QFile opens. A URL that is neither qrc nor a
// local file gives an empty string, which Render answers with a null image.
QString LocalPath(const QUrl& url)
{
    if (url.scheme() == QStringLiteral("qrc"))
        return QStringLiteral(":") + url.path();
    return url.isLocalFile() ? url.toLocalFile() : QString();
}

} // namespace

StyledIcon::StyledIcon(QQuickItem* parent) : QQuickPaintedItem(parent) {}

void StyledIcon::Register()
{
    static std::once_flag once;
    std::call_once(once, [] { qmlRegisterType<StyledIcon>("Kestrova.Controls", 1, 0, "StyledIcon"); });
}

void StyledIcon::SetSource(const QUrl& value)
{
    if (_source == value)
        return;
    _source = value;
    Q_EMIT iconChanged();
    update();
}

void StyledIcon::SetColor(const QColor& value)
{
    if (_color == value)
        return;
    _color = value;
    Q_EMIT iconChanged();
    update();
}

QImage StyledIcon::Render(QSize size) const
{
    const QString path = LocalPath(_source);
    if (path.isEmpty() || size.isEmpty())
        return {};
    QFile file(path);
    // Icons are a few hundred bytes; anything far larger is no icon of ours.
    constexpr qint64 MaximumIconBytes = 256 * 1024;
    if (!file.open(QIODevice::ReadOnly) || file.size() > MaximumIconBytes)
        return {};
    QByteArray svg = file.readAll();
    const QColor accent = Design::GetAccentBrush(this);
    svg.replace("currentColor", _color.name(QColor::HexRgb).toLatin1());
    // The match is on exact bytes, so a drawing must write this colour in lower case. Without a
    // valid accent the icon falls back to one colour.
    svg.replace("#ff00ff", (accent.isValid() ? accent : _color).name(QColor::HexRgb).toLatin1());
    QBuffer buffer(&svg);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "svg");
    reader.setScaledSize(size);
    return reader.read();
}

void StyledIcon::paint(QPainter* painter)
{
    // At a ratio of 1.5 a 24x24 item renders 36x36 pixels, drawn back into 24x24 units, which
    // keeps edges sharp.
    const QSize pixels = (size() * (window() ? window()->effectiveDevicePixelRatio() : 1.0)).toSize();
    const QImage image = Render(pixels);
    if (!image.isNull())
        painter->drawImage(boundingRect(), image);
}

} // namespace Kestrova::Controls
