/*
 * Lays out a list of formatted text runs in a QTextDocument and paints it, with optional wrapping,
 * line limit, ellipsis and trimmed line bounds. Setters store their value and call Relayout, which
 * rebuilds the document through Build, measures it, searches for the longest text that fits if an
 * ellipsis is asked for, and publishes the implicit size. The results it leaves in the document,
 * _shownHeight and _topTrim are what paint uses, so a change that affects layout has to pass
 * through Relayout before it shows.
 */
#include "Kv.App/Controls/RunTextBlock.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QPainter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextLayout>

#include <algorithm>

namespace Kestrova::Controls {

namespace {

const QString kRunTextEllipsis = QStringLiteral("\u2026");

Qt::Alignment RunTextQtAlignment(TextAlignment value)
{
    switch (value) {
    case TextAlignment::Center:
        return Qt::AlignHCenter;
    case TextAlignment::Right:
        return Qt::AlignRight;
    case TextAlignment::Justify:
        return Qt::AlignJustify;
    case TextAlignment::Left:
        break;
    }
    return Qt::AlignLeft;
}

QTextOption::WrapMode RunTextWrapMode(TextWrapping value)
{
    switch (value) {
    case TextWrapping::Wrap:
        // A word longer than the line breaks inside itself.
        return QTextOption::WrapAtWordBoundaryOrAnywhere;
    case TextWrapping::WrapWholeWords:
        return QTextOption::WordWrap;
    case TextWrapping::NoWrap:
        break;
    }
    return QTextOption::NoWrap;
}

// Every laid-out line of the document, in order.
template<typename Visit>
void ForEachRunTextLine(const QTextDocument& document, Visit&& visit)
{
    auto* layout = document.documentLayout();
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        // A line's own position is relative to its paragraph, so the paragraph's top is handed to
        // the visitor with it.
        const double top = layout->blockBoundingRect(block).top();
        const QTextLayout* lines = block.layout();
        for (int i = 0; lines && i < lines->lineCount(); ++i)
            visit(top, lines->lineAt(i));
    }
}

} // namespace

RunTextBlock::RunTextBlock(QQuickItem* parent) : QQuickPaintedItem(parent)
{
    // The default document margin would be added to the measured height and shift the text from
    // the item's edge.
    _document.setDocumentMargin(0);
    setAntialiasing(true);
    Relayout();
}

void RunTextBlock::SetRuns(QList<Run> runs)
{
    _runs = std::move(runs);
    Relayout();
}

QString RunTextBlock::ShownText() const
{
    return _document.toPlainText();
}

void RunTextBlock::SetFont(const QFont& value)
{
    if (_font == value)
        return;
    _font = value;
    Relayout();
}

void RunTextBlock::SetColor(const QColor& value)
{
    if (_color == value)
        return;
    _color = value;
    Relayout();
}

void RunTextBlock::SetTextWrapping(TextWrapping value)
{
    _wrapping = value;
    Relayout();
}

void RunTextBlock::SetTextAlignment(TextAlignment value)
{
    _alignment = value;
    Relayout();
}

void RunTextBlock::SetTextTrimming(TextTrimming value)
{
    _trimming = value;
    Relayout();
}

void RunTextBlock::SetLineHeight(double value)
{
    // Zero, which negative input becomes, means the font's own line spacing.
    _lineHeight = std::max(0.0, value);
    Relayout();
}

void RunTextBlock::SetMaxLines(int value)
{
    // Zero, which negative input becomes, means no limit.
    _maxLines = std::max(0, value);
    Relayout();
}

void RunTextBlock::SetTextLineBounds(TextLineBounds value)
{
    _lineBounds = value;
    Relayout();
}

void RunTextBlock::SetLineStackingStrategy(LineStackingStrategy value)
{
    _stacking = value;
    Relayout();
}

void RunTextBlock::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry)
{
    QQuickPaintedItem::geometryChange(newGeometry, oldGeometry);
    // Only the width decides where lines break; reacting to height as well would repeat the layout
    // for nothing.
    if (newGeometry.width() != oldGeometry.width())
        Relayout();
}

void RunTextBlock::Build(qsizetype characters, bool ellipsis)
{
    _document.clear();
    _document.setDefaultFont(_font);
    QTextOption option;
    option.setAlignment(RunTextQtAlignment(_alignment));
    option.setWrapMode(RunTextWrapMode(_wrapping));
    _document.setDefaultTextOption(option);

    QTextCursor cursor(&_document);
    QTextBlockFormat block;
    block.setAlignment(RunTextQtAlignment(_alignment));
    if (_lineHeight > 0)
        block.setLineHeight(_lineHeight, _stacking == LineStackingStrategy::MaxHeight ? QTextBlockFormat::MinimumHeight
                                                                                         : QTextBlockFormat::FixedHeight);
    cursor.setBlockFormat(block);
    QTextCharFormat last;
    last.setForeground(_color);
    // A negative count stands for the whole text.
    qsizetype left = characters < 0 ? std::numeric_limits<qsizetype>::max() : characters;
    for (const Run& run : _runs) {
        if (left <= 0)
            break;
        QTextCharFormat format;
        format.setForeground(_color);
        // The run's format is merged last, so a colour of its own replaces the block's colour.
        format.merge(run.Format);
        // The character budget runs across the runs: with 7 left, a run of 5 is taken whole and
        // the next one gives its first 2 characters.
        const QString text = run.Text.left(left);
        left -= text.size();
        // Line breaks in the text start new paragraphs, with the same format.
        cursor.insertText(text, format);
        // The ellipsis takes the format of the last run inserted, or just the plain colour when no
        // run was.
        last = format;
    }
    if (ellipsis)
        cursor.insertText(kRunTextEllipsis, last);
    cursor.movePosition(QTextCursor::Start);
    cursor.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
    // Line breaks in the runs have made further paragraphs; merging over the whole document gives
    // them all the same alignment and line height.
    cursor.mergeBlockFormat(block);
}

double RunTextBlock::TextWidth() const
{
    double widest = 0;
    // The natural width is that of the text itself, whatever width the line was given to fill.
    ForEachRunTextLine(_document, [&widest](double, const QTextLine& line) { widest = std::max(widest, line.naturalTextWidth()); });
    return widest;
}

int RunTextBlock::TotalLines() const
{
    int lines = 0;
    ForEachRunTextLine(_document, [&lines](double, const QTextLine&) { ++lines; });
    return lines;
}

double RunTextBlock::HeightOfLines(int lines) const
{
    // The bottom of the last line shown is the top of the next one.
    int seen = 0;
    double next = -1;
    ForEachRunTextLine(_document, [&](double top, const QTextLine& line) {
        // Lines count from zero, so with 2 lines shown this matches the third, whose top is the
        // height wanted. When there is no such line, the document's full height is used.
        if (seen++ == lines)
            next = top + line.y();
    });
    return next >= 0 ? next : _document.size().height();
}

bool RunTextBlock::Fits(double availableWidth) const
{
    if (_maxLines > 0 && TotalLines() > _maxLines)
        return false;
    // Width matters only without wrapping, as wrapped text overflows by line count instead. The
    // half unit of slack keeps a rounding difference from trimming text that fits.
    return _wrapping != TextWrapping::NoWrap || availableWidth <= 0 || TextWidth() <= availableWidth + 0.5;
}

void RunTextBlock::Relayout()
{
    // Setting the implicit size below can resize the item, and geometryChange would then start
    // another layout inside this one.
    if (_inLayout)
        return;
    _inLayout = true;
    qsizetype total = 0;
    for (const Run& run : _runs)
        total += run.Text.size();

    // The width the text would take on one line per paragraph.
    _document.setTextWidth(-1);
    Build(-1, false);
    // Rounded up, so that a natural width of 120.3 becomes 121 and the text does not wrap for want
    // of a fraction.
    const double natural = std::ceil(TextWidth());
    const double available = width() > 0 ? width() : natural;
    _document.setTextWidth(available);
    Build(-1, false);

    bool trimmed = false;
    const bool ellipsis = _trimming == TextTrimming::CharacterEllipsis || _trimming == TextTrimming::WordEllipsis;
    if (ellipsis && !Fits(available)) {
        // The most characters that fit with the ellipsis after them.
        qsizetype low = 0;
        qsizetype high = total;
        while (low < high) {
            // Rounding up is what ends the search: with low 4 and high 5 the middle is 5, so
            // either low rises to 5 or high drops to 4. Rounded down it would be 4, and a fit
            // would change nothing. If no length fits, low stays 0 and the ellipsis stands alone.
            const qsizetype middle = (low + high + 1) / 2;
            Build(middle, true);
            if (Fits(available))
                low = middle;
            else
                high = middle - 1;
        }
        if (_trimming == TextTrimming::WordEllipsis) {
            QString all;
            for (const Run& run : _runs)
                all += run.Text;
            // Back to the end of the last whole word, when there is one.
            qsizetype end = low;
            // The cut fell inside a word, so it moves back to the word's start, and the loop after
            // it drops the spaces before. In "Hello big world" a cut at 8 goes to 6, then to 5,
            // leaving "Hello".
            if (end < all.size() && !all[end].isSpace()) {
                while (end > 0 && !all[end - 1].isSpace())
                    --end;
            }
            while (end > 0 && all[end - 1].isSpace())
                --end;
            // A first word too long to fit leaves end at 0; the cut inside the word is then kept.
            if (end > 0)
                low = end;
        }
        // The search may have ended on a length that did not fit, so the document is built once
        // more with the chosen one.
        Build(low, true);
        trimmed = true;
    }
    const int lines = TotalLines();
    _shownLines = _maxLines > 0 ? std::min(lines, _maxLines) : lines;
    _shownHeight = HeightOfLines(_shownLines);

    const QFontMetricsF metrics(_font);
    const bool trimTop = _lineBounds == TextLineBounds::TrimToCapHeight || _lineBounds == TextLineBounds::Tight;
    const bool trimBottom = _lineBounds == TextLineBounds::TrimToBaseline || _lineBounds == TextLineBounds::Tight;
    // The space above capital letters: an ascent of 15 and a cap height of 11 give 4, taken off
    // the implicit height here and off the drawing position in paint.
    _topTrim = trimTop ? std::max(0.0, metrics.ascent() - metrics.capHeight()) : 0;
    const double bottomTrim = trimBottom ? metrics.descent() : 0;
    setImplicitWidth(natural);
    setImplicitHeight(std::max(0.0, _shownHeight - _topTrim - bottomTrim));
    // Released before the signals below, so that a handler which changes a property gets a full
    // layout.
    _inLayout = false;
    // Only an ellipsis counts as trimming; lines hidden by the line limit alone do not set the
    // flag.
    if (trimmed != _isTextTrimmed) {
        _isTextTrimmed = trimmed;
        Q_EMIT truncatedChanged();
    }
    Q_EMIT layoutChanged();
    update();
}

void RunTextBlock::paint(QPainter* painter)
{
    painter->save();
    painter->translate(0, -_topTrim);
    QAbstractTextDocumentLayout::PaintContext context;
    // The painter has already been moved, so this rectangle is in document coordinates. Its height
    // ends at the last shown line and cuts off the lines beyond the limit, which are still in the
    // document.
    context.clip = QRectF(0, 0, width() > 0 ? width() : _document.textWidth(), _shownHeight);
    context.palette.setColor(QPalette::Text, _color);
    painter->setClipRect(context.clip);
    _document.documentLayout()->draw(painter, context);
    painter->restore();
}

} // namespace Kestrova::Controls
