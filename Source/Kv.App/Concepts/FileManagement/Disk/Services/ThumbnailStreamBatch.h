#pragma once

#include <QByteArray>
#include <QSize>
#include <QString>
#include <QUrl>

#include <functional>
#include <map>
#include <utility>
#include <vector>

namespace Kestrova::FileManagement {

// The rendered thumbnails of one file on their way into the thumbnail store.
class ThumbnailStreamBatch
{
public:
    struct SizeOrder
    {
        bool operator()(const QSize& a, const QSize& b) const
        {
            return std::pair(a.width(), a.height()) < std::pair(b.width(), b.height());
        }
    };
    using UriMap = std::map<QSize, QUrl, SizeOrder>;
    // The thumbnail store's address of a file name.
    using UriOfFile = std::function<QUrl(const QString&)>;

    ThumbnailStreamBatch(UriOfFile uriOfFile, QString sourceFileAccessToken, QString fileName);

    // Names the image "<token>.<width>x<height>.png"; a second image of the
    // same size is refused (ArgumentException).
    void AddThumbnailStream(QByteArray stream, QSize dimensions);

    const QString& FileName() const { return _fileName; }
    const std::vector<std::pair<QByteArray, QString>>& StreamDetails() const { return _streamDetails; }
    const UriMap& UriByDimensionsMap() const { return _uriByDimensionsMap; }

private:
    UriOfFile _uriOfFile;
    QString _accessToken;
    QString _fileName;
    std::vector<std::pair<QByteArray, QString>> _streamDetails;
    UriMap _uriByDimensionsMap;
};

} // namespace Kestrova::FileManagement
