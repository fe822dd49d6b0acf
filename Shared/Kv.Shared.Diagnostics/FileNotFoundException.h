#pragma once

#include "Kv.Shared.Diagnostics/IOException.h"

namespace Kestrova::Shared::Diagnostics {

// The file asked for is not there (or not where it may be looked for).
// FileName() is the name or path as the caller gave it.
class FileNotFoundException : public IOException
{
public:
    explicit FileNotFoundException(QString message = {}, QString fileName = {},
                                   std::exception_ptr innerException = nullptr)
        : IOException(message, Compose(message, fileName), std::move(innerException))
        , _fileName(std::move(fileName))
    {
    }

    const QString& FileName() const noexcept { return _fileName; }

private:
    static QString Compose(const QString& message, const QString& fileName)
    {
        return fileName.isEmpty() ? message : message + QStringLiteral(" (File '%1')").arg(fileName);
    }

    QString _fileName;
};

} // namespace Kestrova::Shared::Diagnostics
