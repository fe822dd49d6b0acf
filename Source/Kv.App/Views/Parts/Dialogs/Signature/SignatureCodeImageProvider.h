#pragma once

#include <QImage>
#include <QQuickImageProvider>
#include <QString>

class QQmlEngine;

namespace Kestrova::Views::Parts::Dialogs {

// The phone-signing codes for "image://signaturecode/<key>": a picture is
// published once and shown by its key. Only the last few are kept, as a
// run shows one code at a time.
class SignatureCodeImageProvider final : public QQuickImageProvider
{
public:
    static constexpr const char* ProviderId = "signaturecode";
    static constexpr int Kept = 4;

    SignatureCodeImageProvider();

    // The picture's address; empty for a null picture.
    static QString Publish(const QImage& picture);
    // Adds the provider to the engine once.
    static void Install(QQmlEngine& engine);

    QImage requestImage(const QString& id, QSize* size, const QSize& requestedSize) override;
};

} // namespace Kestrova::Views::Parts::Dialogs
