#pragma once

#include "Kv.App/Controls/Enums.h"
#include "Kv.App/Controls/RunTextBlock.h"

#include "Kv.Shared.Services.UI/Controls/TemplatedControl.h"
#include "Kv.Shared.Types/Collections/ObservableCollection.h"
#include "Kv.Shared.Types/Framework/Event.h"

#include <QColor>
#include <QList>
#include <QPointer>
#include <QString>

namespace Kestrova::Controls {

// How one run of text is drawn; unset members take the text block's own.
struct TextRunStyle
{
    enum Decoration : int
    {
        NoDecorations = 0,
        Underline = 1,
        Strikethrough = 2,
    };

    QColor Foreground;
    QString FontFamily;
    double FontSize = 0;
    // Percent of the normal width (QFont::Stretch); 0 keeps the block's.
    int FontStretch = 0;
    int FontWeight = 0;
    bool IsItalic = false;
    double CharacterSpacing = 0;
    // Decoration flags.
    int Decorations = NoDecorations;

    bool operator==(const TextRunStyle&) const = default;
};

// A piece of the split text: Template is the match template's number, or
// -1 for plain text and for a number that has no template.
struct TextRun
{
    QString Text;
    int Template = -1;

    bool operator==(const TextRun&) const = default;
};

// Text with tagged spans, each drawn like one of the match templates: with
// the default tags, "Find {:0:}this{:/0:} here" draws "this" like template 0.
// Part "PART_TextBlock", the item the styled runs are drawn in; the layout
// properties pass through to it.
class MultiMatchTextBlock : public Shared::Services::Controls::TemplatedControl
{
    Q_OBJECT
    Q_PROPERTY(QString text READ Text WRITE SetText NOTIFY textChanged)
    Q_PROPERTY(QString matchTagPrefix READ MatchTagPrefix WRITE SetMatchTagPrefix NOTIFY matchTagPrefixChanged)
    Q_PROPERTY(QString matchTagSuffix READ MatchTagSuffix WRITE SetMatchTagSuffix NOTIFY matchTagSuffixChanged)
    Q_PROPERTY(Kestrova::Controls::TextWrapping textWrapping READ GetTextWrapping WRITE SetTextWrapping NOTIFY layoutChanged)
    Q_PROPERTY(Kestrova::Controls::TextAlignment textAlignment READ GetTextAlignment WRITE SetTextAlignment NOTIFY layoutChanged)
    Q_PROPERTY(Kestrova::Controls::TextTrimming textTrimming READ GetTextTrimming WRITE SetTextTrimming NOTIFY layoutChanged)
    Q_PROPERTY(double lineHeight READ LineHeight WRITE SetLineHeight NOTIFY layoutChanged)
    Q_PROPERTY(int maxLines READ MaxLines WRITE SetMaxLines NOTIFY layoutChanged)
    Q_PROPERTY(Kestrova::Controls::TextLineBounds textLineBounds READ GetTextLineBounds WRITE SetTextLineBounds
                   NOTIFY layoutChanged)
    Q_PROPERTY(Kestrova::Controls::LineStackingStrategy lineStackingStrategy READ GetLineStackingStrategy
                   WRITE SetLineStackingStrategy NOTIFY layoutChanged)
    Q_PROPERTY(bool isTextTrimmed READ IsTextTrimmed NOTIFY isTextTrimmedChanged)
    Q_PROPERTY(QString plainText READ PlainText NOTIFY plainTextChanged)

public:
    static inline const QString DefaultPrefix = QStringLiteral("{:");
    static inline const QString DefaultSuffix = QStringLiteral(":}");

    explicit MultiMatchTextBlock(QQuickItem* parent = nullptr);

    QString Text() const { return _text; }
    void SetText(const QString& value);
    QString MatchTagPrefix() const { return _prefix; }
    void SetMatchTagPrefix(const QString& value);
    QString MatchTagSuffix() const { return _suffix; }
    void SetMatchTagSuffix(const QString& value);
    TextRunStyle DefaultTemplate() const { return _defaultTemplate; }
    void SetDefaultTemplate(const TextRunStyle& value);
    // Every change applies the text again.
    Shared::Types::Collections::ObservableCollection<TextRunStyle>& MatchTemplates() { return _matchTemplates; }

    TextWrapping GetTextWrapping() const { return _wrapping; }
    void SetTextWrapping(TextWrapping value);
    TextAlignment GetTextAlignment() const { return _alignment; }
    void SetTextAlignment(TextAlignment value);
    TextTrimming GetTextTrimming() const { return _trimming; }
    void SetTextTrimming(TextTrimming value);
    double LineHeight() const { return _lineHeight; }
    void SetLineHeight(double value);
    int MaxLines() const { return _maxLines; }
    void SetMaxLines(int value);
    TextLineBounds GetTextLineBounds() const { return _lineBounds; }
    void SetTextLineBounds(TextLineBounds value);
    LineStackingStrategy GetLineStackingStrategy() const { return _stacking; }
    void SetLineStackingStrategy(LineStackingStrategy value);
    // Whether the text block ended its text with an ellipsis.
    bool IsTextTrimmed() const { return _isTextTrimmed; }

    // The runs of the current text, and their text without tags.
    const QList<TextRun>& Runs() const { return _runs; }
    QString PlainText() const;
    // The item that draws them, once the template is applied.
    RunTextBlock* TextBlock() const { return _block; }

    // Splits text at the tagged spans. A tag whose number is not below
    // templateCount and an unclosed span stay text, tags and all.
    static QList<TextRun> Split(const QString& text, const QString& prefix, const QString& suffix, int templateCount);
    // The character format a run style gives: only the members it sets.
    static QTextCharFormat Format(const TextRunStyle& style);

Q_SIGNALS:
    void textChanged();
    void matchTagPrefixChanged();
    void matchTagSuffixChanged();
    void layoutChanged();
    void isTextTrimmedChanged();
    void plainTextChanged();

protected:
    void OnApplyTemplate() override;

private:
    void ApplyText();
    void ApplyLayout();
    void FollowHost();

    QString _text;
    QString _prefix = DefaultPrefix;
    QString _suffix = DefaultSuffix;
    TextRunStyle _defaultTemplate;
    Shared::Types::Collections::ObservableCollection<TextRunStyle> _matchTemplates;
    Shared::Types::Framework::EventConnection _templatesChanged;
    QList<TextRun> _runs;
    TextWrapping _wrapping = TextWrapping::NoWrap;
    TextAlignment _alignment = TextAlignment::Left;
    TextTrimming _trimming = TextTrimming::None;
    double _lineHeight = 0;
    int _maxLines = 0;
    TextLineBounds _lineBounds = TextLineBounds::Full;
    LineStackingStrategy _stacking = LineStackingStrategy::MaxHeight;
    bool _isTextTrimmed = false;
    QPointer<QQuickItem> _host;
    QPointer<RunTextBlock> _block;
};

} // namespace Kestrova::Controls
