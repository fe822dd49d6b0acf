#include "Kv.App/Views/Screens/NewDocumentBuilder/PagesGridThumbnail.h"

#include "Kv.Shared.Types/Async/TimeSource.h"

#include <QCoreApplication>
#include <QPointer>

namespace Kestrova::Views::Screens::NewDocumentBuilder {

QVariant PagesGridThumbnail::ImageHandlerValue() const
{
    return _pending ? QVariant::fromValue(_pending) : QVariant();
}

void PagesGridThumbnail::SetImageHandlerValue(const QVariant& value)
{
    const bool isHandler = value.metaType() == QMetaType::fromType<CreateImageHandler>();
    if (!isHandler && !_pending)
        return;
    const std::uint64_t generation = ++_handOverGeneration;
    _pending = isHandler ? value.value<CreateImageHandler>() : CreateImageHandler();
    Q_EMIT imageHandlerChanged();
    // Clearing, or refreshing a thumbnail already shown, happens at once.
    if (!_pending || ImageHandler()) {
        HandOver();
        return;
    }
    QPointer<PagesGridThumbnail> self = this;
    Shared::Types::Async::TimeSource::Current()->Schedule(HandOverDelay, [self, generation] {
        // The timer fires off the UI thread: the hand-over happens there, and
        // only there is the thumbnail checked.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [self, generation] {
                if (self && self->_handOverGeneration == generation)
                    self->HandOver();
            },
            Qt::QueuedConnection);
    });
}

void PagesGridThumbnail::HandOver()
{
    if (!_pending && !ImageHandler())
        return;
    SetImageHandler(_pending);
}

} // namespace Kestrova::Views::Screens::NewDocumentBuilder
