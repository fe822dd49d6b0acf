#pragma once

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
    QColor Foreground;
    QString FontFamily;
    double FontSize = 0;
    int FontWeight = 0;
    bool IsItalic = false;
    double CharacterSpacing = 0;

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
// Part "PART_TextBlock", a Text item that gets the styled runs.
class MultiMatchTextBlock : public Shared::Services::Controls::TemplatedControl
{
    Q_OBJECT
    Q_PROPERTY(QString text READ Text WRITE SetText NOTIFY textChanged)
    Q_PROPERTY(QString matchTagPrefix READ MatchTagPrefix WRITE SetMatchTagPrefix NOTIFY matchTagPrefixChanged)
    Q_PROPERTY(QString matchTagSuffix READ MatchTagSuffix WRITE SetMatchTagSuffix NOTIFY matchTagSuffixChanged)
    Q_PROPERTY(QString styledText READ StyledText NOTIFY styledTextChanged)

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

    // The runs of the current text; the last applied styled text.
    const QList<TextRun>& Runs() const { return _runs; }
    const QString& StyledText() const { return _styledText; }

    // Splits text at the tagged spans. A tag whose number is not below
    // templateCount, an unclosed span and a backslash-escaped prefix stay text.
    static QList<TextRun> Split(const QString& text, const QString& prefix, const QString& suffix, int templateCount);
    // Text from outside (a document's words) made safe to put between tags:
    // its backslashes and prefixes are escaped, so it never opens a span.
    static QString Escape(const QString& text, const QString& prefix = DefaultPrefix);

Q_SIGNALS:
    void textChanged();
    void matchTagPrefixChanged();
    void matchTagSuffixChanged();
    void styledTextChanged();

protected:
    void OnApplyTemplate() override;

private:
    void ApplyText();
    static QString StyleOpen(const TextRunStyle& style);

    QString _text;
    QString _prefix = DefaultPrefix;
    QString _suffix = DefaultSuffix;
    TextRunStyle _defaultTemplate;
    Shared::Types::Collections::ObservableCollection<TextRunStyle> _matchTemplates;
    Shared::Types::Framework::EventConnection _templatesChanged;
    QList<TextRun> _runs;
    QString _styledText;
    QPointer<QQuickItem> _textBlock;
};

} // namespace Kestrova::Controls
