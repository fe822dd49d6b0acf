/*
 * Encodes the address as UTF-8, paints each dark module as a square inside a white margin and
 * scales the result to a fixed size.
 */
#include "Kv.App/Views/Parts/Dialogs/Signature/SignatureQrCode.h"

#include <qrencode.h>

#include <QPainter>

#include <memory>

namespace Kestrova::Views::Parts::Dialogs {

QImage SignatureQrCode::Render(const QString& address)
{
    if (address.isEmpty())
        return {};
    const QByteArray text = address.toUtf8();
    // Version 0 lets the library choose the smallest version that fits, and the deleter frees the
    // code on each way out.
    const std::unique_ptr<QRcode, decltype(&QRcode_free)> code(
        QRcode_encodeString(text.constData(), 0, QR_ECLEVEL_Q, QR_MODE_8, 1), &QRcode_free);
    if (!code || code->width <= 0)
        return {};
    // A code 21 modules wide gives 21 + 2 * 4 = 29 modules, so 580 pixels a side before scaling to
    // 1024.
    const int modules = code->width + 2 * Margin;
    QImage picture(modules * PixelsPerModule, modules * PixelsPerModule, QImage::Format_RGB32);
    picture.fill(Qt::white);
    {
        QPainter painter(&picture);
        for (int y = 0; y < code->width; ++y) {
            for (int x = 0; x < code->width; ++x) {
                // Only the lowest bit tells dark from light; the library uses the higher bits for
                // other marks.
                if (code->data[y * code->width + x] & 1)
                    painter.fillRect((x + Margin) * PixelsPerModule, (y + Margin) * PixelsPerModule, PixelsPerModule,
                                     PixelsPerModule, Qt::black);
            }
        }
    }
    // Fast scaling does not blend pixels, so the module edges stay pure black and white.
    return picture.scaled(Side, Side, Qt::IgnoreAspectRatio, Qt::FastTransformation);
}

} // namespace Kestrova::Views::Parts::Dialogs
