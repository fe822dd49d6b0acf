#pragma once

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QString>

#include <cstdio>

namespace Kestrova::Testing {

// Keeps a picture as folder/name for a person to look at, written under a
// name of its own and renamed over, so the plain and the locale run of a test
// never leave half of one picture and half of the other.
inline bool KeepImage(const QImage& image, const QString& folder, const QString& name)
{
    if (image.isNull() || !QDir().mkpath(folder))
        return false;
    const QString kept = QDir(folder).filePath(name);
    const QString part = kept + QStringLiteral(".%1.part").arg(QCoreApplication::applicationPid());
    const QByteArray format = QFileInfo(name).suffix().toLatin1();
    if (!image.save(part, format.isEmpty() ? "PNG" : format.constData())) {
        QFile::remove(part);
        return false;
    }
    return std::rename(QFile::encodeName(part).constData(), QFile::encodeName(kept).constData()) == 0;
}

} // namespace Kestrova::Testing
