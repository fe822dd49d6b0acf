#pragma once

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QString>

#include <cstdio>

namespace Kestrova::Testing {

// Keeps a copy of source as folder/name for a person to look at. The plain
// and the locale run of a test write the same name at once: each copies
// under a name of its own and renames it over, so the kept file is always
// one whole copy.
inline bool KeepArtifact(const QString& source, const QString& folder, const QString& name)
{
    if (!QDir().mkpath(folder))
        return false;
    const QString kept = QDir(folder).filePath(name);
    const QString part = kept + QStringLiteral(".%1.part").arg(QCoreApplication::applicationPid());
    QFile::remove(part);
    if (!QFile::copy(source, part))
        return false;
    return std::rename(QFile::encodeName(part).constData(), QFile::encodeName(kept).constData()) == 0;
}

} // namespace Kestrova::Testing
