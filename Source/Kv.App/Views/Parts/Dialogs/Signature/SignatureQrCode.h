#pragma once

#include <QImage>
#include <QString>

namespace Kestrova::Views::Parts::Dialogs {

// The phone-signing address as a QR code: error correction level Q, the
// version the text needs, 20 pixels a module with a four-module margin,
// shown in a 1024 by 1024 picture.
class SignatureQrCode
{
public:
    static constexpr int PixelsPerModule = 20;
    static constexpr int Margin = 4;
    static constexpr int Side = 1024;

    // A null picture for an empty address or one the code cannot hold.
    static QImage Render(const QString& address);
};

} // namespace Kestrova::Views::Parts::Dialogs
