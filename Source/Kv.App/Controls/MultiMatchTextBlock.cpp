/*
 * Splits a text at numbered tags into runs and has a child text block draw each run in the style
 * of the match template its tag names. Changes to the text, the tag affixes, the default style or
 * the template collection go through ApplyText, which splits the whole text again. Layout
 * properties go through ApplyLayout, which only hands stored values on. Both keep working before
 * the control template exists, because the fields hold the state and OnApplyTemplate replays it
 * into the block it creates. FollowHost then keeps the sizes of the template part and the block in
 * step.
 */
#include "Kv.App/Controls/MultiMatchTextBlock.h"

#include <QFont>
#include <QRegularExpression>

namespace Kestrova::Controls {

MultiMatchTextBlock::MultiMatchTextBlock(QQuickItem* parent)
    : TemplatedControl(QUrl(QStringLiteral("qrc:/Kestrova/App/Themes/Generic/MultiMatchTextBlock.qml")), parent)
{
    // The number of templates decides which tags count, so adding or removing one can turn literal
    // text into a span or back; a restyle alone would not be enough.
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

namespace {

// Returns whether the value changed, so the setters below neither signal nor touch the block for
// an equal value.
template<typename T>
bool SetMultiMatchLayout(T& field, T value)
{
    if (field == value)
        return false;
    field = value;
    return true;
}

} // namespace

// All these properties share the layoutChanged signal, so bindings to each of them are evaluated
// again when one changes.
#define KV_MULTI_MATCH_SETTER(Name, Type, field)                                                                         \
    void MultiMatchTextBlock::Set##Name(Type value)                                                                    \
    {                                                                                                                  \
        if (!SetMultiMatchLayout(field, value))                                                                        \
            return;                                                                                                    \
        Q_EMIT layoutChanged();                                                                                        \
        ApplyLayout();                                                                                                 \
    }

KV_MULTI_MATCH_SETTER(TextWrapping, TextWrapping, _wrapping)
KV_MULTI_MATCH_SETTER(TextAlignment, TextAlignment, _alignment)
KV_MULTI_MATCH_SETTER(TextTrimming, TextTrimming, _trimming)
KV_MULTI_MATCH_SETTER(LineHeight, double, _lineHeight)
KV_MULTI_MATCH_SETTER(MaxLines, int, _maxLines)
KV_MULTI_MATCH_SETTER(TextLineBounds, TextLineBounds, _lineBounds)
KV_MULTI_MATCH_SETTER(LineStackingStrategy, LineStackingStrategy, _stacking)

#undef KV_MULTI_MATCH_SETTER

void MultiMatchTextBlock::OnApplyTemplate()
{
    // The part may be missing from a newly applied template. Deleting the old block clears the
    // QPointer, so _block is then null and the Apply methods skip drawing. On the first call this
    // deletes null, which does nothing.
    delete _block.data();
    _host = GetTemplateChild<QQuickItem>(QStringLiteral("PART_TextBlock"));
    if (_host) {
        _block = new RunTextBlock(_host);
        // Sizes travel both ways: the host's actual size goes down to the block, and the block's
        // implicit size goes up to the host.
        connect(_host, &QQuickItem::widthChanged, this, &MultiMatchTextBlock::FollowHost);
        connect(_host, &QQuickItem::heightChanged, this, &MultiMatchTextBlock::FollowHost);
        connect(_block, &RunTextBlock::layoutChanged, this, &MultiMatchTextBlock::FollowHost);
        // The text block's own trimming is the control's.
        connect(_block, &RunTextBlock::truncatedChanged, this, [this] {
            if (!_block || _block->IsTextTrimmed() == _isTextTrimmed)
                return;
            _isTextTrimmed = _block->IsTextTrimmed();
            Q_EMIT isTextTrimmedChanged();
        });
    }
    // Hands over whatever was set while there was no block.
    ApplyLayout();
    ApplyText();
}

void MultiMatchTextBlock::ApplyLayout()
{
    if (!_block)
        return;
    _block->SetTextWrapping(_wrapping);
    _block->SetTextAlignment(_alignment);
    _block->SetTextTrimming(_trimming);
    _block->SetLineHeight(_lineHeight);
    _block->SetMaxLines(_maxLines);
    _block->SetTextLineBounds(_lineBounds);
    _block->SetLineStackingStrategy(_stacking);
}

void MultiMatchTextBlock::FollowHost()
{
    if (!_host || !_block)
        return;
    // A host without an explicit size takes on its implicit one, so its size is read only after
    // both implicit values are set.
    _host->setImplicitWidth(_block->implicitWidth());
    _host->setImplicitHeight(_block->implicitHeight());
    _block->setSize(_host->size());
}

// Scans left to right and collects plain characters until a complete span is found. With one
// template and the default tags, "Find {:0:}this{:/0:} here" gives "Find " (-1), "this" (0) and "
// here" (-1). The inside of a span is not scanned, so tags nested in it stay as text in its run.
QList<TextRun> MultiMatchTextBlock::Split(const QString& text, const QString& prefix, const QString& suffix,
                                         int templateCount)
{
    QList<TextRun> runs;
    QString plain;
    // Ends the pending plain run; nothing is added when it is empty, as between two adjacent
    // spans.
    const auto flush = [&] {
        if (!plain.isEmpty())
            runs.push_back({plain, -1});
        plain.clear();
    };
    // \G ties the match to the offset given to match(), so the digits must follow the prefix
    // directly. Without it, digits further along the text would be found.
    static const QRegularExpression digits(QStringLiteral("\\G\\d+"));
    const qsizetype length = text.size();
    qsizetype i = 0;
    while (i < length) {
        // An empty prefix or suffix turns tagging off. Each failed check here and below consumes
        // one character only, so a real tag starting at the next character is still found.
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
        // Digits that overflow an int leave ok false, and the tag stays text.
        const int number = match.captured().toInt(&ok);
        // A tag without a template is no tag: it shows as it is written.
        if (!ok || number < 0 || number >= templateCount) {
            plain += text[i++];
            continue;
        }
        const qsizetype innerAt = numberAt + match.capturedLength() + suffix.size();
        // Built from the digits as written, not from the number: "{:01:}" selects template 1 but
        // is closed by "{:/01:}", not by "{:/1:}".
        const QString closing = prefix + u'/' + match.captured() + suffix;
        const qsizetype closeAt = text.indexOf(closing, innerAt);
        if (closeAt < 0) {
            plain += text[i++];
            continue;
        }
        flush();
        runs.push_back({text.mid(innerAt, closeAt - innerAt), number});
        // In "Find {:0:}this{:/0:} here" the tag is at 5, the inner text at 10 and the closing tag
        // at 14; that tag is 6 long, so the scan goes on at 20.
        i = closeAt + closing.size();
    }
    flush();
    return runs;
}

QTextCharFormat MultiMatchTextBlock::Format(const TextRunStyle& style)
{
    // Only what the style sets resolves; the rest comes from the block.
    QFont font;
    // Each setter below marks its property in this mask, and FontPropertiesSpecifiedOnly copies
    // just the marked ones into the format.
    font.setResolveMask(0);
    if (!style.FontFamily.isEmpty())
        font.setFamilies({style.FontFamily});
    // Rounds to whole pixels, so 12.5 becomes 13; the lower bound keeps 0.4 from becoming 0, which
    // QFont rejects.
    if (style.FontSize > 0)
        font.setPixelSize(std::max(1, int(std::lround(style.FontSize))));
    if (style.FontStretch > 0)
        font.setStretch(std::clamp(style.FontStretch, 1, 4000));
    if (style.FontWeight > 0)
        font.setWeight(QFont::Weight(std::clamp(style.FontWeight, 1, 1000)));
    // Italics and decorations can only be switched on here; false or no flag leaves the block's
    // own setting.
    if (style.IsItalic)
        font.setItalic(true);
    if (style.CharacterSpacing != 0)
        font.setLetterSpacing(QFont::AbsoluteSpacing, style.CharacterSpacing);
    if (style.Decorations & TextRunStyle::Underline)
        font.setUnderline(true);
    if (style.Decorations & TextRunStyle::Strikethrough)
        font.setStrikeOut(true);
    QTextCharFormat format;
    format.setFont(font, QTextCharFormat::FontPropertiesSpecifiedOnly);
    if (style.Foreground.isValid())
        format.setForeground(style.Foreground);
    return format;
}

QString MultiMatchTextBlock::PlainText() const
{
    QString plain;
    for (const TextRun& run : _runs)
        plain += run.Text;
    return plain;
}

void MultiMatchTextBlock::ApplyText()
{
    // Taken before the runs are replaced, so a change that leaves the visible text alone, such as
    // a new default style, does not signal.
    const QString before = PlainText();
    _runs = Split(_text, _prefix, _suffix, _matchTemplates.Count());
    if (PlainText() != before)
        Q_EMIT plainTextChanged();
    // Without match templates the text block keeps what it shows.
    if (_matchTemplates.IsEmpty() || !_block)
        return;
    QList<RunTextBlock::Run> drawn;
    drawn.reserve(_runs.size());
    // Split was given the current template count, so a number it returns is a valid index here.
    for (const TextRun& run : _runs)
        drawn.push_back({run.Text, Format(run.Template >= 0 ? _matchTemplates.At(run.Template) : _defaultTemplate)});
    _block->SetRuns(std::move(drawn));
}

} // namespace Kestrova::Controls
