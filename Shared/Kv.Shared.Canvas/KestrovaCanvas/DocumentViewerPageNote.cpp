/*
 * Paints a word-wrapped text on a dark rounded box inside its parent item, and measures itself
 * again whenever the parent's width changes.
 */
#include "Kv.Shared.Canvas/KestrovaCanvas/DocumentViewerPageNote.h"

#include "Kv.Shared.Services.UI/Controls/AccessibleItem.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPainter>

namespace Kestrova::Shared::Canvas::KestrovaCanvas {

namespace {

constexpr double NoteMargin = 8;
constexpr double NotePadding = 8;

} // namespace

DocumentViewerPageNote::DocumentViewerPageNote(const QString& text, QQuickItem* parent)
    : QQuickPaintedItem(parent), _text(text)
{
    setObjectName(QStringLiteral("DocumentViewerPageNote"));
    setAntialiasing(true);
    using ::Kestrova::Shared::Services::Controls::AccessibleItem;
    AccessibleItem::SetRole(*this, QAccessible::StaticText);
    AccessibleItem::SetDefaultName(*this, text);
    // Only the parent's width matters, as the height follows from the wrapped text. With no parent
    // the note has zero width.
    if (parent)
        connect(parent, &QQuickItem::widthChanged, this, [this] { Place(); });
    Place();
}

void DocumentViewerPageNote::Place()
{
    const QQuickItem* parent = parentItem();
    // A parent 200 wide gives a note 184 wide and 168 for the text. A parent narrower than both
    // margins gives 0, and the wrap width below is kept at 1 or more. The 1e6 height leaves the
    // text room to wrap in full.
    const double width = parent ? std::max(0.0, parent->width() - 2 * NoteMargin) : 0.0;
    const QFontMetricsF metrics(QGuiApplication::font());
    const QRectF text = metrics.boundingRect(QRectF(0, 0, std::max(1.0, width - 2 * NotePadding), 1e6),
                                             Qt::TextWordWrap, _text);
    setPosition({NoteMargin, NoteMargin});
    setSize({width, text.height() + 2 * NotePadding});
    update();
}

void DocumentViewerPageNote::paint(QPainter* painter)
{
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(Qt::NoPen);
    painter->setBrush(QColor(32, 32, 32, 220));
    painter->drawRoundedRect(QRectF(0, 0, width(), height()), 4, 4);
    painter->setPen(Qt::white);
    painter->setFont(QGuiApplication::font());
    // The same padding and font as in Place, so the text wraps here as it was measured there.
    painter->drawText(QRectF(NotePadding, NotePadding, width() - 2 * NotePadding, height() - 2 * NotePadding),
                      Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignVCenter, _text);
}

} // namespace Kestrova::Shared::Canvas::KestrovaCanvas
