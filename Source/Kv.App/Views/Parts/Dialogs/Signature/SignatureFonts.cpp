/*
 * Finds, registers and caches the fonts for typed signatures. Family() looks in its cache and on a
 * miss calls Load(), which tries the folders in order and returns the name the font file itself
 * reports, or else the plain family. Either result is cached, so a missing font is logged once and
 * not looked for again while the program runs.
 */
#include "Kv.App/Views/Parts/Dialogs/Signature/SignatureFonts.h"

#include "Kv.App/BuildConfiguration.h"

#include "Kv.Shared.Diagnostics/Logging/Logger.h"

#include <QCoreApplication>
#include <QDir>
#include <QFontDatabase>
#include <QHash>
#include <QMutex>

namespace Kestrova::Views::Parts::Dialogs {

namespace {

// The npm packages' file of the Latin subset, by family.
QString FileOf(const QString& family)
{
    // "Herr Von Muellerhoff" becomes "herr-von-muellerhoff", and arg() puts it in both places of
    // the path.
    const QString slug = family.toLower().replace(QLatin1Char(' '), QLatin1Char('-'));
    return QStringLiteral("@fontsource/%1/files/%1-latin-400-normal.woff2").arg(slug);
}

QString Load(const QString& family)
{
    for (const QString& folder : SignatureFonts::Folders()) {
        const QString path = QDir(folder).filePath(FileOf(family));
        if (!QFile::exists(path))
            continue;
        // A file that exists but does not load does not end the search; the next folder is tried.
        const int id = QFontDatabase::addApplicationFont(path);
        const QStringList families = id >= 0 ? QFontDatabase::applicationFontFamilies(id) : QStringList();
        if (!families.isEmpty())
            return families.first();
    }
    Shared::Diagnostics::Logging::Logger::AsWarning(QStringLiteral("A signature font is missing; the plain one is used"))
        .WithProperty(QStringLiteral("Font"), family)
        .Write();
    return QString::fromLatin1(SignatureFonts::Plain);
}

} // namespace

QStringList SignatureFonts::Folders()
{
    QStringList folders;
    // When set, this folder comes before the others, so its copy of a font wins.
    const QString variable = qEnvironmentVariable("KESTROVA_SIGNATURE_FONTS");
    if (!variable.isEmpty())
        folders.append(variable);
    const QString app = QCoreApplication::applicationDirPath();
    folders.append(QDir(app).filePath(QStringLiteral("fonts")));
    folders.append(QDir(app).filePath(QStringLiteral("../../tools/fonts/node_modules")));
    folders.append(QStringLiteral(KV_SIGNATURE_FONTS_DIR));
    return folders;
}

QString SignatureFonts::Family(const char* font)
{
    static QMutex mutex;
    static QHash<QString, QString> loaded;
    // Held through Load() as well, so two threads asking for the same font cannot register it
    // twice.
    const QMutexLocker lock(&mutex);
    const QString family = QString::fromLatin1(font);
    auto found = loaded.find(family);
    if (found == loaded.end())
        found = loaded.insert(family, Load(family));
    return found.value();
}

} // namespace Kestrova::Views::Parts::Dialogs
