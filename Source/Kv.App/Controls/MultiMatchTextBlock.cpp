#include "Kv.App/Controls/MultiMatchTextBlock.h"

#include <QRegularExpression>

namespace Kestrova::Controls {

MultiMatchTextBlock::MultiMatchTextBlock(QQuickItem* parent)
    : TemplatedControl(QUrl(QStringLiteral("qrc:/Kestrova/App/Themes/Generic/MultiMatchTextBlock.qml")), parent)
{
    _templatesChanged = _matchTemplates.CollectionChanged.Subscribe([this](const auto&) { ApplyText(); });
}

void MultiMatchTextBlock::SetText(const QString& value)
{
    if (_text == value)
        return;
    _text = value;
    Q_EMIT textChanged();
    ApplyText();
}

void MultiMatchTextBlock::SetMatchTagPrefix(const QString& value)
{
    if (_prefix == value)
        return;
    _prefix = value;
    Q_EMIT matchTagPrefixChanged();
    ApplyText();
}

void MultiMatchTextBlock::SetMatchTagSuffix(const QString& value)
{
    if (_suffix == value)
        return;
    _suffix = value;
    Q_EMIT matchTagSuffixChanged();
    ApplyText();
}

void MultiMatchTextBlock::SetDefaultTemplate(const TextRunStyle& value)
{
    if (_defaultTemplate == value)
        return;
    _defaultTemplate = value;
    ApplyText();
}

void MultiMatchTextBlock::OnApplyTemplate()
{
    _textBlock = GetTemplateChild<QQuickItem>(QStringLiteral("PART_TextBlock"));
    ApplyText();
}

QList<TextRun> MultiMatchTextBlock::Split(const QString& text, const QString& prefix, const QString& suffix,
                                         int templateCount)
{
    QList<TextRun> runs;
    QString plain;
    const auto flush = [&] {
        if (!plain.isEmpty())
            runs.push_back({plain, -1});
        plain.clear();
    };
    static const QRegularExpression digits(QStringLiteral("\\G\\d+"));
    const qsizetype length = text.size();
    qsizetype i = 0;
    while (i < length) {
        if (text[i] == u'\\' && i + 1 < length) {
            if (text[i + 1] == u'\\') {
                plain += u'\\';
                i += 2;
                continue;
            }
            if (!prefix.isEmpty() && QStringView(text).mid(i + 1).startsWith(prefix)) {
                plain += prefix;
                i += 1 + prefix.size();
                continue;
            }
        }
        if (prefix.isEmpty() || suffix.isEmpty() || !QStringView(text).mid(i).startsWith(prefix)) {
            plain += text[i++];
            continue;
        }
        const qsizetype numberAt = i + prefix.size();
        const auto match = digits.match(text, numberAt);
        if (!match.hasMatch() || !QStringView(text).mid(numberAt + match.capturedLength()).startsWith(suffix)) {
            plain += text[i++];
            continue;
        }
        bool ok = false;
        const int number = match.captured().toInt(&ok);
        // A tag without a template is no tag: it shows as it is written.
        if (!ok || number < 0 || number >= templateCount) {
            plain += text[i++];
            continue;
        }
        const qsizetype innerAt = numberAt + match.capturedLength() + suffix.size();
        const QString closing = prefix + u'/' + match.captured() + suffix;
        // The first closing tag that is not escaped.
        qsizetype closeAt = text.indexOf(closing, innerAt);
        while (closeAt >= 0) {
            qsizetype slashes = 0;
            while (closeAt - slashes - 1 >= innerAt && text[closeAt - slashes - 1] == u'\\')
                ++slashes;
            if (slashes % 2 == 0)
                break;
            closeAt = text.indexOf(closing, closeAt + 1);
        }
        if (closeAt < 0) {
            plain += text[i++];
            continue;
        }
        flush();
        const QString inner = text.mid(innerAt, closeAt - innerAt);
        // Escapes inside the span read the same way as outside it.
        for (const TextRun& part : Split(inner, prefix, QString(), 0))
            runs.push_back({part.Text, number});
        i = closeAt + closing.size();
    }
    flush();
    return runs;
}

QString MultiMatchTextBlock::Escape(const QString& text, const QString& prefix)
{
    QString escaped = text;
    escaped.replace(u'\\', QStringLiteral("\\\\"));
    if (!prefix.isEmpty())
        escaped.replace(prefix, u'\\' + prefix);
    return escaped;
}

QString MultiMatchTextBlock::StyleOpen(const TextRunStyle& style)
{
    QStringList css;
    if (style.Foreground.isValid())
        css << QStringLiteral("color:%1").arg(style.Foreground.name(QColor::HexArgb));
    if (!style.FontFamily.isEmpty())
        css << QStringLiteral("font-family:'%1'").arg(QString(style.FontFamily).remove(u'\'').toHtmlEscaped());
    if (style.FontSize > 0)
        css << QStringLiteral("font-size:%1px").arg(style.FontSize);
    if (style.FontWeight > 0)
        css << QStringLiteral("font-weight:%1").arg(style.FontWeight);
    if (style.IsItalic)
        css << QStringLiteral("font-style:italic");
    if (style.CharacterSpacing != 0)
        css << QStringLiteral("letter-spacing:%1px").arg(style.CharacterSpacing);
    return QStringLiteral("<span style=\"%1\">").arg(css.join(u';'));
}

void MultiMatchTextBlock::ApplyText()
{
    _runs = Split(_text, _prefix, _suffix, _matchTemplates.Count());
    // Without match templates the text block keeps what it shows.
    if (_matchTemplates.IsEmpty())
        return;
    QString styled;
    for (const TextRun& run : _runs) {
        const TextRunStyle& style = run.Template >= 0 ? _matchTemplates.At(run.Template) : _defaultTemplate;
        styled += StyleOpen(style) + run.Text.toHtmlEscaped() + QStringLiteral("</span>");
    }
    if (styled != _styledText) {
        _styledText = styled;
        Q_EMIT styledTextChanged();
    }
    if (_textBlock)
        _textBlock->setProperty("text", _styledText);
}

} // namespace Kestrova::Controls
