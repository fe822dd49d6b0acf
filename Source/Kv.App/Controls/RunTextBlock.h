#pragma once

#include "Kv.App/Controls/Enums.h"

#include <QColor>
#include <QFont>
#include <QList>
#include <QQuickPaintedItem>
#include <QTextCharFormat>
#include <QTextDocument>

namespace Kestrova::Controls {

// Draws runs of text, each with its own character format, laid out as one
// text block: wrapping, alignment, line height, a line limit and trimming.
// Text is trimmed where it has more lines than the limit or, unwrapped, is
// wider than the block; the block's height never trims (it follows the
// text). Unset members of a run's format take the block's font and colour.
class RunTextBlock : public QQuickPaintedItem
{
    Q_OBJECT
    Q_PROPERTY(QFont font READ Font WRITE SetFont NOTIFY layoutChanged)
    Q_PROPERTY(QColor color READ Color WRITE SetColor NOTIFY layoutChanged)
    Q_PROPERTY(bool truncated READ IsTextTrimmed NOTIFY truncatedChanged)

public:
    struct Run
    {
        QString Text;
        QTextCharFormat Format;
    };

    explicit RunTextBlock(QQuickItem* parent = nullptr);

    void SetRuns(QList<Run> runs);
    const QList<Run>& Runs() const { return _runs; }
    // The text drawn, the ellipsis included.
    QString ShownText() const;
    QFont Font() const { return _font; }
    void SetFont(const QFont& value);
    QColor Color() const { return _color; }
    void SetColor(const QColor& value);
    void SetTextWrapping(TextWrapping value);
    void SetTextAlignment(TextAlignment value);
    void SetTextTrimming(TextTrimming value);
    // 0 keeps the font's own line height.
    void SetLineHeight(double value);
    // 0 shows every line.
    void SetMaxLines(int value);
    void SetTextLineBounds(TextLineBounds value);
    void SetLineStackingStrategy(LineStackingStrategy value);
    // Whether an ellipsis trimmed the text.
    bool IsTextTrimmed() const { return _isTextTrimmed; }
    // The lines laid out (after a line limit or trimming).
    int LineCount() const { return _shownLines; }

    void paint(QPainter* painter) override;

Q_SIGNALS:
    void layoutChanged();
    void truncatedChanged();

protected:
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;

private:
    void Relayout();
    // Lays the first `characters` characters out (all when negative), with
    // an ellipsis after them when asked.
    void Build(qsizetype characters, bool ellipsis);
    double TextWidth() const;
    int TotalLines() const;
    // The bottom of the given number of lines.
    double HeightOfLines(int lines) const;
    bool Fits(double availableWidth) const;

    QList<Run> _runs;
    QFont _font;
    QColor _color = QColor(0x1a, 0x1a, 0x1a);
    TextWrapping _wrapping = TextWrapping::NoWrap;
    TextAlignment _alignment = TextAlignment::Left;
    TextTrimming _trimming = TextTrimming::None;
    double _lineHeight = 0;
    int _maxLines = 0;
    TextLineBounds _lineBounds = TextLineBounds::Full;
    LineStackingStrategy _stacking = LineStackingStrategy::MaxHeight;
    QTextDocument _document;
    bool _isTextTrimmed = false;
    int _shownLines = 0;
    double _shownHeight = 0;
    double _topTrim = 0;
    bool _inLayout = false;
};

} // namespace Kestrova::Controls
