#pragma once

#include <QImage>
#include <QQuickPaintedItem>

namespace Kestrova::Views::Dashboard::v2::Common {

// A person's picture cut to a circle; without a picture, a plain circle.
// QML: ProfilePicture { picture: viewModel.ProfilePic } from
// "Kestrova.Sharing".
class ProfilePicture : public QQuickPaintedItem
{
    Q_OBJECT
    Q_PROPERTY(QImage picture READ Picture WRITE SetPicture NOTIFY pictureChanged)

public:
    explicit ProfilePicture(QQuickItem* parent = nullptr);

    const QImage& Picture() const { return _picture; }
    void SetPicture(const QImage& value);
    void paint(QPainter* painter) override;

    // Once per process.
    static void Register();

Q_SIGNALS:
    void pictureChanged();

private:
    QImage _picture;
};

} // namespace Kestrova::Views::Dashboard::v2::Common
