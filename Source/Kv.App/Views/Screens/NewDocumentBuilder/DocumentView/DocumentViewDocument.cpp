/*
 * Backs one card of the documents list: it reads file details and the page range from its run and
 * makes a small image of the run's first page. Create builds the card and then starts Initialize,
 * a coroutine that gets the thumbnail bytes from the cache, decodes them, and stores the image
 * only if the card still exists. A failure there is logged and leaves the card without a
 * thumbnail.
 */
#include "Kv.App/Views/Screens/NewDocumentBuilder/DocumentView/DocumentViewDocument.h"

#include "Kv.App/Views/Screens/NewDocumentBuilder/Data/ThumbCacheHelpers.h"
#include "Kv.DataModel/Cloud/Extensions/StreamExtensions.h"
#include "Kv.Shared.Canvas.Model/Services/Thumbnail/ThumbCache.h"
#include "Kv.Shared.Diagnostics/Guard.h"
#include "Kv.Shared.Diagnostics/InvalidOperationException.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"
#include "Kv.Shared.Services/Storage/ByteStream.h"

#include <QBuffer>

namespace Kestrova::DocumentBuilder::Views {

using Shared::Types::Async::SharedTask;

std::shared_ptr<DocumentViewDocument> DocumentViewDocument::Create(DocBuilderDocumentPtr document)
{
    // Two steps, because weak_from_this gives a usable pointer only once make_shared has finished.
    // Started from the constructor, Initialize would hold an empty pointer and drop its result.
    auto card = std::make_shared<DocumentViewDocument>(Token{}, std::move(document));
    card->_initialized = card->Initialize();
    return card;
}

DocumentViewDocument::DocumentViewDocument(Token, DocBuilderDocumentPtr document)
{
    Shared::Diagnostics::Guard::IsNotNull(document, "document");
    _model = std::move(document);
    // Has to follow the null check, since the model is dereferenced here.
    _thumbCache = Data::ThumbCacheHelpers::GetThumbCache(*_model);
}

int DocumentViewDocument::FirstPage() const
{
    // Uses the page's own number, not its place in the run: a run holding source pages 4, 5 and 6
    // gives 4 here, 6 from LastPage, and the range "(4 - 6)". An empty run shows "(1 - 1)".
    return _model->Pages().isEmpty() ? 1 : static_cast<int>(_model->Pages().first()->PageNumber());
}

int DocumentViewDocument::LastPage() const
{
    return _model->Pages().isEmpty() ? 1 : static_cast<int>(_model->Pages().last()->PageNumber());
}

QString DocumentViewDocument::PageRange() const
{
    return QStringLiteral("(%1 - %2)").arg(FirstPage()).arg(LastPage());
}

SharedTask<void> DocumentViewDocument::Initialize()
{
    // The card may go while its thumbnail is made; the result is then dropped.
    const std::weak_ptr<DocumentViewDocument> weak = weak_from_this();
    // Local copies live in the coroutine's frame, so the cache and the run outlast the card while
    // the work is suspended. Past the first await, card members are reached only through the
    // locked pointer.
    const auto cache = _thumbCache;
    const auto run = _model;
    try {
        if (run->Pages().isEmpty())
            co_return;
        // Does not reach the caller: the handler below catches it and logs it.
        if (!run->CacheDirectory())
            throw Shared::Diagnostics::InvalidOperationException(QStringLiteral("The run has no thumbnail folder."));
        auto getting = cache->GetThumb(run->Pages().first()->PageNumber(), MaxThumbnailWidth, MaxThumbnailHeight);
        const QByteArray bytes = co_await std::move(getting);
        auto buffer = std::make_unique<QBuffer>();
        buffer->setData(bytes);
        buffer->open(QIODevice::ReadOnly);
        // The cache was asked for at most 50 by 70, and the decoder is given half of each, 25 by
        // 35.
        auto decoding = Kestrova::Extensions::StreamExtensions::CreateSizedBitmapFromStream(
            std::make_shared<Shared::Services::Storage::ByteStream>(std::move(buffer)),
            MaxThumbnailWidth / ThumbnailMultiplier, MaxThumbnailHeight / ThumbnailMultiplier);
        QImage image = co_await std::move(decoding);
        // Locked after the last await, so the card cannot go between this check and the updates
        // below.
        const auto self = weak.lock();
        if (!self)
            co_return;
        self->_thumbnail = std::move(image);
        self->RaisePropertyChanged("Thumbnail");
        // Integer division of the decoded image's real size: a width of 25 is published as 12.
        self->SetValue(self->_thumbnailWidth, self->_thumbnail.width() / 2, "ThumbnailWidth");
        self->SetValue(self->_thumbnailHeight, self->_thumbnail.height() / 2, "ThumbnailHeight");
    } catch (...) {
        // Nothing shows a card that went; its source may have closed with it.
        if (weak.expired())
            co_return;
        Shared::Diagnostics::Logging::Logger::AsError(QStringLiteral("Unable to intialize thumbnail"))
            .WithException(std::current_exception())
            .WithProperty(QStringLiteral("Operation"), QStringLiteral("Initialize"))
            .Write();
    }
}

const Shared::Foundation::Qml::BindingTable<DocumentViewDocument>& DocumentViewDocument::Bindings()
{
    using VM = DocumentViewDocument;
    // Built on the first call and shared by all cards. Only IsVisible has a setter; the lambdas
    // convert values to types that QML can take, such as the color theme to an int.
    static const auto table =
        Shared::Foundation::Qml::BindingTable<VM>()
            .Property("FileName", &VM::FileName)
            .Property("FilePath", &VM::FilePath)
            .Property("FileSize", [](const VM& vm) { return static_cast<qulonglong>(vm.FileSize()); })
            .Property("FileDate", &VM::FileDate)
            .Property("ColorTheme", [](const VM& vm) { return static_cast<int>(vm.ColorTheme()); })
            .Property("PageCount", &VM::PageCount)
            .Property("PageRange", &VM::PageRange)
            .Property("IsVisible", &VM::IsVisible, &VM::SetIsVisible)
            .Property("Thumbnail", [](const VM& vm) { return QVariant::fromValue(vm.Thumbnail()); })
            .Property("ThumbnailWidth", &VM::ThumbnailWidth)
            .Property("ThumbnailHeight", &VM::ThumbnailHeight);
    return table;
}

} // namespace Kestrova::DocumentBuilder::Views
