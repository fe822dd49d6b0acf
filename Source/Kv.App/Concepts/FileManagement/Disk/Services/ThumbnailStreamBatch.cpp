/*
 * Collects the images made for one source file and gives each a name built from the access token
 * and its size. The constructor refuses missing inputs, and each added image then lands in two
 * places under one name: the map from size to address and the list of bytes with names.
 */
#include "Kv.App/Concepts/FileManagement/Disk/Services/ThumbnailStreamBatch.h"

#include "Kv.Shared.Diagnostics/ArgumentException.h"
#include "Kv.Shared.Diagnostics/ArgumentNullException.h"

namespace Kestrova::FileManagement {

using Shared::Diagnostics::ArgumentNullException;

ThumbnailStreamBatch::ThumbnailStreamBatch(UriOfFile uriOfFile, QString sourceFileAccessToken, QString fileName)
    : _uriOfFile(std::move(uriOfFile)), _accessToken(std::move(sourceFileAccessToken)), _fileName(std::move(fileName))
{
    if (!_uriOfFile)
        throw ArgumentNullException(QStringLiteral("applicationFileOperations"));
    if (_accessToken.isNull())
        throw ArgumentNullException(QStringLiteral("sourceFileAccessToken"));
    if (_fileName.isNull())
        throw ArgumentNullException(QStringLiteral("fileName"));
}

void ThumbnailStreamBatch::AddThumbnailStream(QByteArray stream, QSize dimensions)
{
    if (_uriByDimensionsMap.contains(dimensions))
        throw Shared::Diagnostics::ArgumentException(QStringLiteral("An item with the same key has already been added."));
    // Token abc and a 200 by 100 image give abc.200x100.png; both collections must carry this same
    // name.
    const QString name = QStringLiteral("%1.%2x%3.png").arg(_accessToken).arg(dimensions.width()).arg(dimensions.height());
    _uriByDimensionsMap.emplace(dimensions, _uriOfFile(name));
    _streamDetails.emplace_back(std::move(stream), name);
}

} // namespace Kestrova::FileManagement
