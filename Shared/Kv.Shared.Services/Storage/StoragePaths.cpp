/*
 * Compares and builds paths as text alone, without looking at the disk. The inside test rests on
 * RelativeTo, which normalises both paths and compares them component by component.
 */
#include "Kv.Shared.Services/Storage/StoragePaths.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

namespace Kestrova::Shared::Services::Storage {

namespace {

QStringList Components(const QString& normalized)
{
    return normalized.split(QLatin1Char('/'), Qt::SkipEmptyParts);
}

} // namespace

QString StoragePaths::Normalize(const QString& path)
{
    // A relative path is taken against the process's current directory, so the result depends on
    // it.
    return QDir::cleanPath(QDir::isAbsolutePath(path) ? path : QDir::current().absoluteFilePath(path));
}

bool StoragePaths::IsInside(const QString& folder, const QString& path)
{
    return !RelativeTo(folder, path).isEmpty();
}

bool StoragePaths::IsContainedName(const QString& name)
{
    if (name.isEmpty() || QDir::isAbsolutePath(name))
        return false;
    const auto parts = name.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    if (parts.isEmpty())
        return false;
    return std::none_of(parts.begin(), parts.end(), [](const QString& part) { return part == QLatin1String(".."); });
}

bool StoragePaths::IsPlainName(const QString& name)
{
    return !name.isEmpty() && !name.contains(QLatin1Char('/')) && name != QLatin1String(".")
        && name != QLatin1String("..");
}

QString StoragePaths::RelativeTo(const QString& folder, const QString& path)
{
    const QStringList base = Components(Normalize(folder));
    const QStringList full = Components(Normalize(path));
    // Equal length also fails: a folder is not inside itself.
    if (full.size() <= base.size())
        return {};
    for (qsizetype i = 0; i < base.size(); ++i) {
        if (full[i] != base[i])
            return {};
    }
    // "/d/Sub" has two components, so "/d/Sub/x/y.txt" gives "x/y.txt".
    return full.mid(base.size()).join(QLatin1Char('/'));
}

QString StoragePaths::NumberedName(const QString& name, int number)
{
    // The extension is what follows the last dot, unless the dot starts the name.
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    // "a.tar.gz" with 2 becomes "a.tar (2).gz"; ".conf" has its dot at 0 and becomes ".conf (2)".
    const QString stem = dot > 0 ? name.left(dot) : name;
    const QString extension = dot > 0 ? name.mid(dot) : QString();
    // One arg call fills all places in a single pass, so a "%1" inside the name stays as it is.
    return QStringLiteral("%1 (%2)%3").arg(stem, QString::number(number), extension);
}

} // namespace Kestrova::Shared::Services::Storage
