#pragma once

#include <QString>
#include <QUrl>

namespace Kestrova::Views::Diagnostics::ImageIcons {

// One icon of the gallery: a packaged symbol (its key and drawing) or a file
// (its full path, no drawing). Items are told apart by identity.
class ImageIconViewItem final
{
public:
    ImageIconViewItem(QString key, QUrl image) : _key(std::move(key)), _image(std::move(image)) {}
    explicit ImageIconViewItem(QString key) : _key(std::move(key)) {}

    const QString& Key() const { return _key; }
    // Empty for a file.
    const QUrl& Image() const { return _image; }

private:
    QString _key;
    QUrl _image;
};

} // namespace Kestrova::Views::Diagnostics::ImageIcons
