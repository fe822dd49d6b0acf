/*
 * Turns resource keys into texts in the current language, filling arguments into the stored
 * pattern. A look-up picks the language, loads that language's table on first use and falls back
 * to the first language in the list when the text is missing or empty. The mutex guards the
 * override and the table cache; the root and the language list are const after construction and
 * are read without it. The mutex is not recursive, so CurrentLanguage and TableOf take no lock
 * themselves and rely on Lookup holding it.
 */
#include "Kv.Shared.Services/Localization/LocalizationService.h"

#include "Kv.Shared.Diagnostics/ArgumentException.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"
#include "Kv.Shared.Types/Numerics/CompositeFormatter.h"

#include <QDir>
#include <QFile>
#include <QLocale>

#include <nlohmann/json.hpp>

#include <vector>

namespace Kestrova::Shared::Services::Localization {

using Diagnostics::Logging::Logger;
using Types::Numerics::CompositeFormatter;
using Types::Numerics::FormatArgument;

namespace {

QString ResourceFile(const QString& root, const QString& language)
{
    return root + u'/' + language + QStringLiteral("/Resources.json");
}

// A folder counts as a language only when it holds a Resources.json. Folders come sorted by name,
// then English moves to the front: de-DE, en-US, fr-FR becomes en-US, de-DE, fr-FR. Lookup takes
// the first entry as its fallback, so the order matters.
QStringList FindLanguages(const QString& root)
{
    QStringList languages;
    const QString english = QString::fromLatin1(LocalizationService::DefaultLanguage);
    for (const QString& folder : QDir(root).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
        if (QFile::exists(ResourceFile(root, folder)))
            languages.append(folder);
    }
    if (languages.removeOne(english))
        languages.prepend(english);
    return languages;
}

// Integers widen to 64 bits with their signedness kept. Types not listed, dates among them, reach
// the formatter as QVariant's own text, which is empty when there is no string conversion.
FormatArgument ToArgument(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::Bool:
        return FormatArgument(value.toBool());
    case QMetaType::Int:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::SChar:
        return FormatArgument(value.toLongLong());
    case QMetaType::UInt:
    case QMetaType::ULong:
    case QMetaType::ULongLong:
    case QMetaType::UShort:
    case QMetaType::UChar:
        return FormatArgument(value.toULongLong());
    case QMetaType::Double:
        return FormatArgument(value.toDouble());
    case QMetaType::Float:
        return FormatArgument(value.toFloat());
    default:
        return FormatArgument(value.toString());
    }
}

QString Format(const QString& pattern, const QVariantList& args)
{
    std::vector<FormatArgument> arguments;
    arguments.reserve(static_cast<size_t>(args.size()));
    for (const QVariant& arg : args)
        arguments.push_back(ToArgument(arg));
    return CompositeFormatter::FormatArguments(QLocale(), pattern, arguments);
}

} // namespace

// The language list is built from the member, which works because _resourceRoot is declared before
// _languages and so is initialized first.
LocalizationService::LocalizationService(QString resourceRoot)
    : _resourceRoot(std::move(resourceRoot)), _languages(FindLanguages(_resourceRoot))
{
}

QString LocalizationService::LocalizeByKeyOrDefault(const QString& key, const QVariantList& args)
{
    const QString text = Lookup(key);
    // Without arguments the pattern is returned unformatted, so braces in it stay as they are.
    if (args.isEmpty())
        return text.isEmpty() ? key : text;

    QVariantList localized;
    localized.reserve(args.size());
    for (const QVariant& arg : args) {
        // The nested call passes no arguments, so the recursion stops one level down; a string
        // that is no key comes back unchanged.
        if (arg.typeId() == QMetaType::QString)
            localized.append(LocalizeByKeyOrDefault(arg.toString(), {}));
        else
            localized.append(arg);
    }
    const QString result = Format(text.isEmpty() ? key : text, localized);
    return result.isEmpty() ? key : result;
}

// Suits arguments such as file names, which the other method would replace if they happened to
// equal a key.
QString LocalizationService::LocalizeByKeyOrDefaultRaw(const QString& key, const QVariantList& args)
{
    const QString text = Lookup(key);
    const QString result = Format(text.isEmpty() ? key : text, args);
    return result.isEmpty() ? key : result;
}

void LocalizationService::SetLanguageOverride(const QString& languageCode)
{
    // The check comes before any change, so a rejected code leaves both the override and the
    // default locale as they were. The match is exact, including case.
    if (!languageCode.isEmpty() && !_languages.contains(languageCode))
        throw Diagnostics::ArgumentException(QStringLiteral("Specified language code ") + languageCode
                                             + QStringLiteral(" is not supported."));
    {
        const std::lock_guard lock(_mutex);
        _override = languageCode;
    }
    QLocale::setDefault(languageCode.isEmpty() ? QLocale::system() : QLocale(languageCode));
}

QString LocalizationService::GetLanguageOverride()
{
    const std::lock_guard lock(_mutex);
    return _override;
}

QStringList LocalizationService::GetSupportedLanguageCodes()
{
    return _languages;
}

QString LocalizationService::CurrentLanguage() const
{
    if (!_override.isEmpty())
        return _override;
    // The default locale's language: the exact code, else the first folder
    // of the same language ("de" for "de-AT").
    const QString wanted = QLocale().bcp47Name();
    if (_languages.contains(wanted))
        return wanted;
    const QString language = wanted.section(u'-', 0, 0);
    // Since English leads the list, a locale of en-AU gets en-US even when an en-GB folder exists.
    for (const QString& code : _languages) {
        if (code.section(u'-', 0, 0).compare(language, Qt::CaseInsensitive) == 0)
            return code;
    }
    return QString::fromLatin1(DefaultLanguage);
}

QString LocalizationService::Lookup(const QString& key)
{
    const std::lock_guard lock(_mutex);
    const QString language = CurrentLanguage();
    QString text = TableOf(language).value(key);
    // TableOf returns a reference into _tables that a later insert may invalidate; copying the
    // text out first makes the second call possible.
    if (text.isEmpty() && !_languages.isEmpty() && language != _languages.first())
        text = TableOf(_languages.first()).value(key);
    return text;
}

const LocalizationService::Table& LocalizationService::TableOf(const QString& language)
{
    if (const auto found = _tables.constFind(language); found != _tables.cend())
        return *found;

    // The table is stored even when it stays empty, so a missing or unreadable file is tried, and
    // a malformed one logged, once per language. Later changes to the file are not picked up.
    Table table;
    QFile file(ResourceFile(_resourceRoot, language));
    if (_languages.contains(language) && file.open(QIODevice::ReadOnly)) {
        const QByteArray bytes = file.readAll();
        // With exceptions turned off, malformed JSON gives a discarded value, which is not an
        // object and so ends in the warning below.
        const auto json = nlohmann::json::parse(bytes.cbegin(), bytes.cend(), nullptr, false);
        if (json.is_object()) {
            for (const auto& [key, value] : json.items()) {
                if (value.is_string())
                    table.insert(QString::fromStdString(key), QString::fromStdString(value.get<std::string>()));
            }
        } else {
            Logger::AsWarning(QStringLiteral("Unable to read the string resources"))
                .WithProperty(QStringLiteral("language"), language)
                .Write();
        }
    }
    return *_tables.insert(language, std::move(table));
}

} // namespace Kestrova::Shared::Services::Localization
