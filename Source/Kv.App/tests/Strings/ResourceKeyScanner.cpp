/*
 * Reads C++ and QML sources as plain text, with regular expressions and bracket matching instead
 * of a parser, and lists the literals that reach a text look-up as keys. Add blanks the comments
 * and stores the text with its folder; the analysis waits for Uses, so helpers are recognised
 * across files whatever order they were added in. Uses gathers definitions and declarations, works
 * out which argument positions carry keys until no more turn up, then goes through the sources
 * again for literals in those positions and in names that hold keys. Blanking keeps the text's
 * length, so offsets still give true line numbers.
 */
#include "Strings/ResourceKeyScanner.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <vector>

namespace Kestrova::Testing {

namespace {

// A string literal as the sources write one, its text captured.
const QString kScannerLiteral = QStringLiteral(
    R"re((?:(?:QStringLiteral|QString::fromLatin1|QString::fromUtf8|QLatin1String|QLatin1StringView|QString)\s*\(\s*|u8?)?"((?:[^"\\\n]|\\.)*)")re");
// Has no capturing group of its own. A pattern that brackets it and appends kScannerLiteral gets
// the name as capture 1 and the literal as capture 2, which Uses relies on.
const QString kScannerHolderNames =
    QStringLiteral("\\w*(?:Title|Subtitle|SubTitle|Message|Text|Label|Description|Caption|Header|Tooltip|ToolTip|"
                   "Content|Resource)Key");

// Matches anywhere in the name, in both spellings, so Localize, Localise and
// LocalizeByKeyOrDefault all count. Callers pass the word right before a '(', so in
// "Localizer::Localize(" it is the second word that is tested.
bool IsLookUpName(const QString& name)
{
    static const QRegularExpression lookUp(QStringLiteral("[Ll]ocali[sz]"));
    return lookUp.match(name).hasMatch();
}

// Deliberately loose: a parameter that merely contains "key" is harmless, since it counts only
// once Uses sees it passed on in a key position.
bool IsKeyParameter(const QString& name)
{
    return name.contains(QLatin1String("key")) || name.contains(QLatin1String("Key"));
}

// The index past a literal that starts at i ('"' or '\'').
qsizetype ScannerSkipLiteral(const QString& text, qsizetype i)
{
    // The caller guarantees that i is on a quote, so it is read without a range check.
    const QChar quote = text[i];
    // A raw string ends at its own delimiter, not at the next quote: for R"re(a"b)re" the end
    // sought is )re", and the quote between a and b is passed over. Without its end the literal
    // takes the rest of the text.
    if (quote == u'"' && i > 0 && text[i - 1] == u'R') {
        const qsizetype open = text.indexOf(u'(', i);
        if (open < 0)
            return text.size();
        const QString end = u')' + text.mid(i + 1, open - i - 1) + u'"';
        const qsizetype close = text.indexOf(end, open);
        return close < 0 ? text.size() : close + end.size();
    }
    qsizetype j = i + 1;
    while (j < text.size() && text[j] != quote) {
        // Steps over the escaped character as well, so \" does not end the literal.
        if (text[j] == u'\\')
            ++j;
        else if (text[j] == u'\n')
            break;
        ++j;
    }
    // An unclosed literal stops at the line break, so a stray quote costs one line and not the
    // rest of the file. The min is needed because an escape at the very end can push j past the
    // text.
    return std::min(j + 1, text.size());
}

// The index of the bracket that closes the one at open, or -1.
qsizetype ScannerMatchingClose(const QString& text, qsizetype open)
{
    const QChar opening = text[open];
    const QChar closing = opening == u'(' ? u')' : opening == u'{' ? u'}' : u']';
    // Counts one kind of bracket and ignores the others, which is enough for balanced code.
    // Brackets inside literals are jumped over, or a ")" in a message would close the call early.
    int depth = 0;
    for (qsizetype i = open; i < text.size();) {
        const QChar c = text[i];
        // An apostrophe right after a letter or digit, as in 1'000, does not open a literal.
        if (c == u'"' || (c == u'\'' && !(i > 0 && text[i - 1].isLetterOrNumber()))) {
            i = ScannerSkipLiteral(text, i);
            continue;
        }
        if (c == opening)
            ++depth;
        else if (c == closing && --depth == 0)
            return i;
        ++i;
    }
    return -1;
}

// Text is kept untrimmed so that Offset, an index into the text the call was read from, is exactly
// where it starts.
struct ScannerArgument
{
    QString Text;
    qsizetype Offset;
};

// The arguments of the call whose '(' is at open, split at its own commas.
QList<ScannerArgument> ScannerArguments(const QString& text, qsizetype open)
{
    QList<ScannerArgument> arguments;
    const qsizetype close = ScannerMatchingClose(text, open);
    if (close < 0)
        return arguments;
    // Here the three kinds of bracket share one depth, so the commas in g(a, b), {1, 2} or a
    // lambda's capture list do not split the outer call.
    int depth = 0;
    qsizetype start = open + 1;
    for (qsizetype i = open + 1; i < close;) {
        const QChar c = text[i];
        if (c == u'"' || (c == u'\'' && !text[i - 1].isLetterOrNumber())) {
            i = ScannerSkipLiteral(text, i);
            continue;
        }
        if (c == u'(' || c == u'[' || c == u'{')
            ++depth;
        else if (c == u')' || c == u']' || c == u'}')
            --depth;
        else if (c == u',' && depth == 0) {
            arguments.append({text.mid(start, i - start), start});
            start = i + 1;
        }
        ++i;
    }
    // "f()" gives no arguments, while "f(a, )" gives two, the last one blank, because a comma has
    // already shown that there is a second place.
    if (!text.mid(start, close - start).trimmed().isEmpty() || !arguments.isEmpty())
        arguments.append({text.mid(start, close - start), start});
    return arguments;
}

int ScannerLineOf(const std::vector<qsizetype>& breaks, qsizetype offset)
{
    return static_cast<int>(std::upper_bound(breaks.begin(), breaks.end(), offset) - breaks.begin()) + 1;
}

// Parameters keeps one entry for each parameter, empty where no name could be read, so an index
// into it is also the argument position in a call. Body includes its braces.
struct ScannerDefinition
{
    QString Folder;
    QString Name;
    QStringList Parameters;
    QString Body;
};

// Without this, "if (key) {" would look like the definition of a function named "if".
bool IsScannerKeyword(const QString& name)
{
    static const QSet<QString> keywords{QStringLiteral("if"),     QStringLiteral("while"),  QStringLiteral("for"),
                                        QStringLiteral("switch"), QStringLiteral("return"), QStringLiteral("catch"),
                                        QStringLiteral("sizeof"), QStringLiteral("decltype")};
    return keywords.contains(name);
}

// Finds functions and named lambdas that have a body and at least one key parameter. A lambda goes
// by the variable it is assigned to, since that is the name its callers use.
QList<ScannerDefinition> ScannerDefinitionsOf(const QString& folder, const QString& text)
{
    static const QRegularExpression signature(QStringLiteral("\\b(\\w+)\\s*\\("));
    static const QRegularExpression lambda(QStringLiteral("\\b(\\w+)\\s*=\\s*\\[[^\\]]*\\]\\s*\\("));
    // What may stand between the parameter list and the body: qualifiers, a trailing return type
    // and a constructor's initialisers. A call is followed by something else and so drops out.
    static const QRegularExpression tail(QStringLiteral(
        "^\\s*(?:const\\s*)?(?:noexcept\\s*)?(?:(?:override|final|mutable)\\s*)*(?:->\\s*[\\w:<>,\\s*&]+)?\\s*(?::[^{;]*)?\\{"));
    static const QRegularExpression trailingName(QStringLiteral("(\\w+)\\s*$"));
    QList<ScannerDefinition> definitions;
    for (const QRegularExpression* shape : {&signature, &lambda}) {
        for (auto it = shape->globalMatch(text); it.hasNext();) {
            const auto match = it.next();
            const QString name = match.captured(1);
            if (IsScannerKeyword(name))
                continue;
            // Both shapes end with the '(', so the last matched character is the opening bracket.
            const qsizetype open = match.capturedEnd(0) - 1;
            const qsizetype close = ScannerMatchingClose(text, open);
            if (close < 0)
                continue;
            const auto body = tail.match(text.mid(close + 1, 300));
            if (!body.hasMatch())
                continue;
            QStringList parameters;
            bool anyKey = false;
            for (const auto& argument : ScannerArguments(text, open)) {
                // Cuts off a default value first: "QVariantList args = {}" becomes "QVariantList
                // args ", whose last word is the name.
                const auto named = trailingName.match(argument.Text.section(u'=', 0, 0));
                const QString parameter = named.hasMatch() ? named.captured(1) : QString();
                anyKey = anyKey || IsKeyParameter(parameter);
                parameters.append(parameter);
            }
            if (!anyKey)
                continue;
            // The tail was matched from close + 1 and ends with the '{'. In "f(k) {" close is 3
            // and the match is 2 long, so the body opens at 3 + 1 + 2 - 1 = 5.
            const qsizetype bodyOpen = close + 1 + body.capturedEnd(0) - 1;
            const qsizetype bodyClose = ScannerMatchingClose(text, bodyOpen);
            if (bodyClose < 0)
                continue;
            definitions.append({folder, name, parameters, text.mid(bodyOpen, bodyClose - bodyOpen + 1)});
        }
    }
    return definitions;
}

using ScannerWrappers = QHash<QString, QSet<int>>;

QString ScannerWrapperId(const QString& folder, const QString& name)
{
    return folder + u'|' + name;
}

// The argument positions that carry a key when name is called from folder. A look-up takes its key
// first; other names combine what their own folder defines with what declarations say for all
// folders, stored under "*". An unknown name gives an empty set.
QSet<int> ScannerKeyPositions(const ScannerWrappers& wrappers, const QString& folder, const QString& name)
{
    if (IsLookUpName(name))
        return {0};
    return wrappers.value(ScannerWrapperId(folder, name)) + wrappers.value(ScannerWrapperId(QStringLiteral("*"), name));
}

// Declared functions (interfaces included) whose parameters name the text
// they take as a key ("titleKey", "messageKey"): a key wherever they are
// called.
void AddScannerDeclaredKeys(const QString& text, ScannerWrappers& wrappers)
{
    static const QRegularExpression declaration(QStringLiteral("\\b(\\w+)\\s*\\("));
    static const QRegularExpression ending(
        QStringLiteral("^\\s*(?:const\\s*)?(?:noexcept\\s*)?(?:(?:override|final)\\s*)*(?:=\\s*0\\s*)?[;{]"));
    // The type in front is required, which keeps a plain call such as "Show(titleKey);" from
    // passing for a declaration. A bare "key" does not match either, so such helpers stay within
    // their folder.
    static const QRegularExpression keyParameter(
        QStringLiteral("(?:QString|char|QStringView|QAnyStringView)\\b[^,]*?\\b(\\w*(?:[Tt]itle|[Ss]ubtitle|[Mm]essage|[Tt]ext|"
                       "[Cc]aption|[Dd]escription|[Hh]eader|[Ll]abel|[Cc]ontent|[Tt]ooltip|[Bb]utton|[Cc]onfirm|"
                       "[Cc]ancel|[Rr]esource)Key)\\s*(?:=.*)?$"));
    for (auto it = declaration.globalMatch(text); it.hasNext();) {
        const auto match = it.next();
        if (IsScannerKeyword(match.captured(1)))
            continue;
        const qsizetype open = match.capturedEnd(0) - 1;
        const qsizetype close = ScannerMatchingClose(text, open);
        if (close < 0 || !ending.match(text.mid(close + 1, 80)).hasMatch())
            continue;
        const auto arguments = ScannerArguments(text, open);
        for (int i = 0; i < arguments.size(); ++i)
            if (keyParameter.match(arguments[i].Text.trimmed()).hasMatch())
                wrappers[ScannerWrapperId(QStringLiteral("*"), match.captured(1))].insert(i);
    }
}

} // namespace

QString ResourceKeyScanner::WithoutComments(const QString& text)
{
    // Writes spaces over comments instead of removing them, so each remaining character keeps its
    // offset and line.
    QString out = text;
    for (qsizetype i = 0; i < out.size();) {
        const QChar c = out[i];
        // Literals are passed over first, so the "//" of an address in a string starts no comment.
        if (c == u'"' || (c == u'\'' && !(i > 0 && out[i - 1].isLetterOrNumber()))) {
            i = ScannerSkipLiteral(out, i);
        } else if (c == u'/' && i + 1 < out.size() && out[i + 1] == u'/') {
            while (i < out.size() && out[i] != u'\n')
                out[i++] = u' ';
        } else if (c == u'/' && i + 1 < out.size() && out[i + 1] == u'*') {
            while (i < out.size() && !(out[i] == u'*' && i + 1 < out.size() && out[i + 1] == u'/')) {
                if (out[i] != u'\n')
                    out[i] = u' ';
                ++i;
            }
            for (int k = 0; k < 2 && i < out.size(); ++k)
                out[i++] = u' ';
        } else {
            ++i;
        }
    }
    return out;
}

void ResourceKeyScanner::Add(const QString& path, const QString& text)
{
    const qsizetype slash = path.lastIndexOf(u'/');
    _sources.append({path, slash < 0 ? QString() : path.left(slash), WithoutComments(text)});
}

QList<ResourceKeyScanner::Use> ResourceKeyScanner::Uses() const
{
    static const QRegularExpression call(QStringLiteral("\\b(\\w+)\\s*\\("));
    // The literal must be the whole argument; a literal joined to something else is not a complete
    // key. The optional ')' closes a wrapper such as QStringLiteral(.
    static const QRegularExpression literalOnly(QStringLiteral("^\\s*") + kScannerLiteral + QStringLiteral("\\s*\\)?\\s*$"));
    static const QRegularExpression holder(QStringLiteral("\\b(") + kScannerHolderNames +
                                           QStringLiteral(")\\b\\s*(?:=|\\{|\\()\\s*") + kScannerLiteral);
    // A local named for the text it will show ("title", "failureMessage")
    // given a literal that reads as a key, not as a sentence.
    static const QRegularExpression local(
        QStringLiteral("\\b([a-z_]\\w*(?:[Tt]itle|[Mm]essage|[Dd]escription|[Cc]aption|[Hh]eader|[Ll]abel|[Tt]ooltip))\\s*=\\s*") +
        kScannerLiteral);
    // One word with at least two capitalised parts: "PasteFailedMessage" passes, "Failed" and
    // "Unable to read the list" do not.
    static const QRegularExpression keyShaped(QStringLiteral("^_?[A-Z][a-z0-9]+(?:[A-Z][A-Za-z0-9]*)+$"));
    static const QRegularExpression giver(QStringLiteral("\\b(") + kScannerHolderNames +
                                          QStringLiteral(")\\s*\\(\\s*\\)[^;{}]*\\{\\s*return\\s+") + kScannerLiteral);

    // Helpers that hand a key parameter on, followed until none is added.
    QList<ScannerDefinition> definitions;
    for (const Source& source : _sources)
        definitions += ScannerDefinitionsOf(source.Folder, source.Text);
    ScannerWrappers wrappers;
    for (const Source& source : _sources)
        AddScannerDeclaredKeys(source.Text, wrappers);
    // A helper listed before the one it calls is recognised only on a later pass, hence the
    // repetition. It ends because positions are only ever added, and a definition has a limited
    // number of parameters.
    for (bool grew = true; grew;) {
        grew = false;
        for (const ScannerDefinition& definition : definitions) {
            for (int i = 0; i < definition.Parameters.size(); ++i) {
                const QString& parameter = definition.Parameters[i];
                if (!IsKeyParameter(parameter))
                    continue;
                // The parameter must be passed on unchanged, at most wrapped in a string
                // conversion. Its name consists of word characters, so it needs no escaping in the
                // pattern.
                const QRegularExpression passed(
                    QStringLiteral("^\\s*(?:(?:QString::fromLatin1|QString::fromUtf8|QStringLiteral|QLatin1String|QString)\\s*\\(\\s*)?") +
                    parameter + QStringLiteral("\\s*\\)?\\s*$"));
                for (auto it = call.globalMatch(definition.Body); it.hasNext();) {
                    const auto match = it.next();
                    const QSet<int> positions = ScannerKeyPositions(wrappers, definition.Folder, match.captured(1));
                    if (positions.isEmpty())
                        continue;
                    const auto arguments = ScannerArguments(definition.Body, match.capturedEnd(0) - 1);
                    for (const int position : positions) {
                        if (position >= arguments.size() || !passed.match(arguments[position].Text).hasMatch())
                            continue;
                        // May be the same entry that positions was read from, when a helper calls
                        // itself; positions is a separate set, so inserting here does not disturb
                        // the loop.
                        QSet<int>& known = wrappers[ScannerWrapperId(definition.Folder, definition.Name)];
                        if (!known.contains(i)) {
                            known.insert(i);
                            grew = true;
                        }
                    }
                }
            }
        }
    }

    QList<Use> uses;
    for (const Source& source : _sources) {
        std::vector<qsizetype> breaks;
        for (qsizetype i = source.Text.indexOf(u'\n'); i >= 0; i = source.Text.indexOf(u'\n', i + 1))
            breaks.push_back(i);
        for (auto it = call.globalMatch(source.Text); it.hasNext();) {
            const auto match = it.next();
            const QSet<int> positions = ScannerKeyPositions(wrappers, source.Folder, match.captured(1));
            if (positions.isEmpty())
                continue;
            const auto arguments = ScannerArguments(source.Text, match.capturedEnd(0) - 1);
            for (const int position : positions) {
                if (position >= arguments.size())
                    continue;
                const auto literal = literalOnly.match(arguments[position].Text);
                if (literal.hasMatch() && !literal.captured(1).isEmpty())
                    uses.append({literal.captured(1), source.Path,
                                 ScannerLineOf(breaks, arguments[position].Offset), match.captured(1)});
            }
        }
        for (const QRegularExpression* shape : {&holder, &giver, &local}) {
            for (auto it = shape->globalMatch(source.Text); it.hasNext();) {
                const auto match = it.next();
                // Names ending in plain "Message" or "Title" often hold finished sentences, so
                // only this shape has to look like a key. The other two already say "Key" in the
                // name.
                if (shape == &local && !keyShaped.match(match.captured(2)).hasMatch())
                    continue;
                if (!match.captured(2).isEmpty())
                    uses.append({match.captured(2), source.Path, ScannerLineOf(breaks, match.capturedStart(0)),
                                 match.captured(1)});
            }
        }
    }
    return uses;
}

} // namespace Kestrova::Testing
