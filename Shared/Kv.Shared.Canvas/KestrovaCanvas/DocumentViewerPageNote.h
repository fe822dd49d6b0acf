#pragma once

#include <QQuickPaintedItem>
#include <QString>

namespace Kestrova::Shared::Canvas::KestrovaCanvas {

// A short note shown across the top of a page, over its content, and read
// by screen readers as a text: what a person should know about how the page
// is drawn. It takes the width of the item it is put in and no input.
class DocumentViewerPageNote final : public QQuickPaintedItem
{
public:
    DocumentViewerPageNote(const QString& text, QQuickItem* parent);

    const QString& Text() const { return _text; }
    void paint(QPainter* painter) override;

private:
    void Place();

    QString _text;
};

} // namespace Kestrova::Shared::Canvas::KestrovaCanvas
