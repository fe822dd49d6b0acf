/*
 * Wraps one engine page: it caches the boxes, rotation, default matrix and extracted text, and
 * rotates or draws the page on request. Text extraction, thumbnails and the annotation test first
 * ask the document for a read scope and give an empty answer without one. _mutex guards the cached
 * rotation, matrix and text. The page must already be owned by a shared_ptr when Attach,
 * ExtractText, Rasterize or NotifyPageLayoutChanged runs, since they take shared or weak pointers
 * to it. Dispose gives up the annotation cache, the text and the engine page.
 */
#include "Kv.Document.Sdk/SdkPage.h"

#include "Kv.Document.Sdk/SdkDocument.h"
#include "Kv.Document.Sdk/SdkEngine.h"
#include "Kv.Document.Sdk/SdkExtensions/SdkExtensions.h"
#include "Kv.Document.Sdk/SdkPageAnnotationCache.h"
#include "Kv.Document.Sdk/SdkServices/ISdkPdfRasterizerService.h"
#include "Kv.Document.Sdk/SdkServices/SdkServiceLocator.h"

#include "Kestrova.PDF.SDK.UWP/PdfPageRenderParams.h"
#include "Kestrova.PDF.SDK.UWP/PdfPageView.h"
#include "Kestrova.PDF.SDK.UWP/PdsTextLine.h"
#include "Kestrova.PDF.SDK.UWP/PdsTextLineList.h"
#include "Kestrova.PDF.SDK.UWP/PdsWord.h"
#include "Kestrova.PDF.SDK.UWP/PdsWordList.h"
#include "Kestrova.PDF.SDK.UWP/PsImage.h"

#include "Kv.Shared.Diagnostics/ArgumentOutOfRangeException.h"
#include "Kv.Shared.Diagnostics/Exception.h"
#include "Kv.Shared.Diagnostics/Guard.h"
#include "Kv.Shared.Diagnostics/Logging/LogProperties.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"
#include "Kv.Shared.Document/Enumerations/EnumerationExtensions.h"
#include "Kv.Shared.Document/Elements/ITextElement.h"
#include "Kv.Shared.Document/Text/TextExtractBuilder.h"

#include <QBuffer>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace Kestrova::Sdk {

using Shared::Diagnostics::ArgumentOutOfRangeException;
using Shared::Diagnostics::Exception;
using Shared::Diagnostics::Guard;
using Shared::Diagnostics::Logging::Logger;
using Shared::Diagnostics::Logging::LogProperties;
using Shared::Diagnostics::Logging::SeverityLevel;

SdkPage::SdkPage(const std::shared_ptr<SdkDocument>& document, PdfPage sdkPage) : _document(document)
{
    sdkPage.CheckBaseObj();
    // Shifts the engine's number by one, so 0 becomes page 1.
    _pageNumber = static_cast<std::uint32_t>(sdkPage.GetNumber() + 1);
    _bounds = SdkExtensions::ToPortable(sdkPage.GetMediaBox());
    const PdfRect crop = sdkPage.GetCropBox();
    const Rectangle2D cropBounds = SdkExtensions::ToPortable(crop);
    // A crop box without dimensions gives way to the media box, so CropBounds and CropPaperSize
    // still describe the page.
    _cropBounds = cropBounds.HasDimensions() ? cropBounds : _bounds;
    _rotation = SdkExtensions::ToPortableRotation(sdkPage.GetRotate());
    // Moved in only after the reads above, because sdkPage must not be read once moved from.
    // ReadDefaultMatrix works through _sdkPage and so has to follow.
    _sdkPage.emplace(std::move(sdkPage));
    ReadDefaultMatrix();
}

SdkPage::~SdkPage() { _textCacheSubscription.Disconnect(); }

// Kept out of the constructor because weak_from_this is empty until a shared_ptr owns the page.
// The handler holds a weak pointer, so the subscription does not keep the page alive.
void SdkPage::Attach()
{
    if (auto document = _document.lock()) {
        std::weak_ptr<SdkPage> weak = weak_from_this();
        _textCacheSubscription = document->TextCacheInvalidated.Subscribe([weak] {
            if (auto page = weak.lock())
                page->OnTextCacheInvalidated();
        });
    }
}

// Run at construction and again after each SetRotation, as the matrix depends on the page's
// rotation. It takes _mutex itself, so a caller must not hold it.
void SdkPage::ReadDefaultMatrix()
{
    auto view = _sdkPage->AcquirePageView(1.0f, 0);
    if (!view)
        throw Exception(QStringLiteral("The engine gave no page view."));
    const Matrix2D matrix = SdkExtensions::ToPortable(view->GetDeviceMatrix());
    // The matrix is already copied out, so the view can go before the lock is taken.
    view->Dispose();
    std::lock_guard hold(_mutex);
    _defaultMatrix = matrix;
}

std::shared_ptr<Shared::Document::IDocument> SdkPage::Document() const { return _document.lock(); }

// Returns an optional that holds a default label, not an empty optional.
std::optional<Shared::Document::PageLabel> SdkPage::PageLabel() const { return Shared::Document::PageLabel(); }

SdkPage::PageRotation SdkPage::Rotation() const
{
    std::lock_guard hold(_mutex);
    return _rotation;
}

// Taken from the media box without regard to rotation: a turned page reports the same width and
// height. Invalid bounds give 0 by 0.
Shared::Document::PaperSize SdkPage::PaperSize() const
{
    const bool valid = _bounds.IsValid();
    return Shared::Document::PaperSize(Shared::Types::Numerics::UDouble(valid ? _bounds.MaxX() - _bounds.MinX() : 0),
                                       Shared::Types::Numerics::UDouble(valid ? _bounds.MaxY() - _bounds.MinY() : 0));
}

Shared::Document::PaperSize SdkPage::CropPaperSize() const
{
    const bool valid = _cropBounds.IsValid();
    return Shared::Document::PaperSize(
        Shared::Types::Numerics::UDouble(valid ? _cropBounds.MaxX() - _cropBounds.MinX() : 0),
        Shared::Types::Numerics::UDouble(valid ? _cropBounds.MaxY() - _cropBounds.MinY() : 0));
}

SdkPage::Matrix2D SdkPage::DefaultMatrix() const
{
    std::lock_guard hold(_mutex);
    return _defaultMatrix;
}

// Once the document is gone this is an empty scope, so callers test the scope before they touch
// the engine page.
SdkLockScope SdkPage::GetReadLock() const
{
    auto document = _document.lock();
    return document ? document->GetReadLock("GetReadLock") : SdkLockScope();
}

// The engine page is turned first, then the cached rotation, then the matrix, and listeners hear
// of it last, so they find all three in step.
void SdkPage::SetRotation(PageRotation absoluteRotation, bool raise)
{
    const PdfRotate degrees = SdkExtensions::ToSdk(absoluteRotation);
    if (!_sdkPage)
        throw Exception(QStringLiteral("Invalid object"));
    _sdkPage->SetRotate(degrees);
    {
        // The inner block ends the lock before ReadDefaultMatrix locks the same mutex; holding on
        // would deadlock.
        std::lock_guard hold(_mutex);
        _rotation = absoluteRotation;
    }
    ReadDefaultMatrix();
    if (raise)
        NotifyPageLayoutChanged();
}

// Works out the absolute rotation from the cached one and leaves the writing to SetRotation, whose
// rules on scope and raising apply here too.
void SdkPage::Rotate(PageRotation rotation, Shared::Types::Geometry::Enumerations::RotationDirection direction, bool raise)
{
    SetRotation(Shared::Document::Enumerations::PageRotationExtensions::Rotate(Rotation(), rotation, direction), raise);
}

void SdkPage::NotifyPageLayoutChanged() { LayoutChanged.Raise(shared_from_this()); }

// Asks the engine directly, without building the annotation cache. No scope, no engine page or a
// disposed page all read as false.
bool SdkPage::HasAnnotations() const
{
    SdkLockScope scope = GetReadLock();
    if (!scope || !_sdkPage || IsDisposed())
        return false;
    return _sdkPage->GetNumAnnots() > 0;
}

// Only drops the text; the next ExtractText builds it again. The timestamp moves as well, so a
// caller comparing it can tell that its text is out of date.
void SdkPage::OnTextCacheInvalidated()
{
    std::lock_guard hold(_mutex);
    _rootText.reset();
    _rootTextTimestamp = QDateTime::currentDateTime();
}

QDateTime SdkPage::RootTextCacheLastUpdatedTimestamp() const
{
    std::lock_guard hold(_mutex);
    return _rootTextTimestamp;
}

std::shared_ptr<Shared::Document::Elements::ITextElement> SdkPage::ExtractText()
{
    {
        // Cached text is returned before a read scope is asked for, so it is available even when
        // none can be had. The lock ends here so that the extraction runs without it.
        std::lock_guard hold(_mutex);
        if (_rootText)
            return _rootText;
    }
    Shared::Document::Text::TextExtractBuilder builder(shared_from_this());
    SdkLockScope scope = GetReadLock();
    if (!scope || !_sdkPage || IsDisposed())
        return nullptr;
    auto words = _sdkPage->AcquireWordList(-1);
    if (!words)
        return nullptr;
    // The lines are built over the word list, so the words must stay alive while the lines are in
    // use.
    auto lines = _sdkPage->AcquireTextLineList(&*words, 0);
    if (!lines)
        return nullptr;
    const std::int32_t lineCount = lines->GetNumTextLines();
    for (std::int32_t l = 0; l < lineCount; ++l) {
        auto line = lines->GetTextLine(l);
        if (!line)
            continue;
        // The engine gives no flow or paragraph ids: one of each.
        builder.BeginLine(0, 0);
        const std::int32_t wordCount = line->GetNumWords();
        for (std::int32_t w = 0; w < wordCount; ++w) {
            auto word = line->GetWord(w);
            if (!word)
                continue;
            builder.BeginWord();
            const QString text = word->GetText();
            const std::int32_t glyphs = word->GetNumChars();
            // A mismatch is logged and extraction goes on. The glyph count drives the loop below:
            // 3 glyphs with the text "ab" give a, b and a null character, while 2 glyphs with
            // "abc" drop the c.
            if (glyphs != text.size())
                Logger::Write(SeverityLevel::Warning, QStringLiteral("GlyphCount does not match text length"),
                              LogProperties{{QStringLiteral("GlyphCount"), QString::number(glyphs)},
                                            {QStringLiteral("TextLength"), QString::number(text.size())},
                                            {QStringLiteral("Text"), text}});
            for (std::int32_t k = 0; k < glyphs; ++k) {
                PdfRect box;
                try {
                    box = word->GetCharBBox(k);
                } catch (...) {
                    // Wraps the engine's error with the glyph's position and keeps the original as
                    // the cause. The whole extraction fails and nothing is cached.
                    throw Exception(QStringLiteral("Unable to retrieve quad points, index=%1, GlyphCount=%2, Text=%3")
                                        .arg(k)
                                        .arg(glyphs)
                                        .arg(text),
                                    std::current_exception());
                }
                // An upright box given as four corners: bottom left, bottom right, top right, top
                // left.
                const Shared::Types::Geometry::TextQuad2D quad(
                    {box.left, box.bottom}, {box.right, box.bottom}, {box.right, box.top}, {box.left, box.top});
                builder.CommitCharacter(quad, k < text.size() ? text[k] : QChar(0));
            }
            builder.CommitWord();
        }
        builder.CommitLine();
    }
    auto root = builder.ExtractRoot();
    // Released in reverse order of acquiring, lines before the words they were built over.
    lines->Dispose();
    words->Dispose();
    std::lock_guard hold(_mutex);
    // A null root leaves the cache empty, so the next call tries again.
    _rootText = root;
    _rootTextTimestamp = root ? root->CreationTimestamp() : QDateTime::currentDateTime();
    return root;
}

Shared::Types::Async::SharedTask<std::shared_ptr<Shared::Document::ImageContent>>
SdkPage::Rasterize(Rectangle2D bounds, double scale, bool includeAnnotations, bool highlightForms, std::stop_token token)
{
    // A disposed page gives null without reaching the rasterizer. Otherwise the service receives a
    // shared pointer, which keeps the page object alive for as long as it holds it.
    if (IsDisposed())
        co_return nullptr;
    auto rendering = Services::Sdk::SdkServiceLocator::Rasterizer()->Rasterize(shared_from_this(), bounds, scale,
                                                                                  includeAnnotations, highlightForms,
                                                                                  std::move(token));
    co_return co_await std::move(rendering);
}

QImage SdkPage::RenderThumbnailImage(std::uint32_t width, std::uint32_t height, bool includeAnnotations, bool invertColor)
{
    Guard::IsPositive(width, "width");
    Guard::IsPositive(height, "height");
    // Each side is capped on its own, so 5000 x 100 becomes 4096 x 100. The page is fitted to the
    // capped size and keeps its aspect.
    width = std::min(width, MaxThumbnailSide);
    height = std::min(height, MaxThumbnailSide);
    // A read scope, so a page operation cannot release the engine page
    // while it draws.
    SdkLockScope scope = GetReadLock();
    if (!scope)
        return {};
    if (!_sdkPage)
        throw Exception(QStringLiteral("Invalid object"));
    try {
        const PdfRect crop = _sdkPage->GetCropBox();
        // With equal left and right edges the crop box has no width and nothing would be drawn, so
        // the media box stands in.
        const Rectangle2D box = crop.left == crop.right ? _bounds : SdkExtensions::ToPortable(crop);
        // At 90 or 270 degrees the remainder is 90, and the box's width and height swap to match
        // the page as shown.
        const bool turned = _sdkPage->GetRotate() % 180 != 0;
        const double pageWidth = turned ? box.MaxY() - box.MinY() : box.MaxX() - box.MinX();
        const double pageHeight = turned ? box.MaxX() - box.MinX() : box.MaxY() - box.MinY();
        QImage canvas(static_cast<int>(width), static_cast<int>(height), QImage::Format_ARGB32_Premultiplied);
        canvas.fill(Qt::white);
        // A page without area skips the drawing and leaves a white canvas.
        if (pageWidth > 0 && pageHeight > 0) {
            // The smaller ratio makes both sides fit. For a 600 x 800 page in 300 x 300 the ratios
            // are 0.5 and 0.375; 0.375 wins and the page is drawn 225 x 300.
            const double fit = std::min(width / pageWidth, height / pageHeight);
            // Rounding could take a very thin page to 0 pixels, so each side keeps at least 1.
            const int drawnWidth = std::max(1, static_cast<int>(std::lround(pageWidth * fit)));
            const int drawnHeight = std::max(1, static_cast<int>(std::lround(pageHeight * fit)));
            const PdfSDK sdk = SdkEngine::Instance();
            auto image = sdk.CreateImage(drawnWidth, drawnHeight, kImageDIBFormatArgb);
            if (!image)
                throw Exception(sdk.GetError());
            // Shared with the render parameters while this function keeps its own hold, as the
            // pixels are read back after the drawing.
            auto shared = std::make_shared<PsImage>(std::move(*image));
            PdfPageRenderParams params;
            params.image = shared;
            *params.matrix = SdkExtensions::ToSdk(DefaultMatrix() * Matrix2D::CreateScale(fit));
            *params.clip_box = SdkExtensions::ToSdk(box);
            params.render_flags = includeAnnotations ? kRenderAnnot : 0;
            if (!_sdkPage->DrawContent(params))
                throw Exception(sdk.GetError());
            // The rows are read out before the image is disposed.
            const QImage drawn = shared->ReadRows(drawnWidth, drawnHeight, kImageDIBFormatArgb);
            shared->Dispose();
            QPainter painter(&canvas);
            // Centred with integer division: 225 in 300 leaves 75, so the page starts at x = 37
            // and the odd pixel falls on the right.
            painter.drawImage(QPoint((static_cast<int>(width) - drawnWidth) / 2, (static_cast<int>(height) - drawnHeight) / 2),
                              drawn);
        }
        // Applies to the whole canvas, so the white margins turn black along with the page.
        if (invertColor)
            canvas.invertPixels();
        return canvas;
    } catch (...) {
        // Logged here and thrown on, so the caller still has to handle the failure.
        SdkExtensions::Log(std::current_exception());
        throw;
    }
}

Shared::Types::Async::SharedTask<QByteArray> SdkPage::RenderThumbnail(std::uint32_t width, std::uint32_t height,
                                                                      bool includeAnnotations, bool invertColor,
                                                                      std::stop_token token)
{
    Guard::IsPositive(width, "width");
    Guard::IsPositive(height, "height");
    // The token is looked at only here; a stop requested later does not interrupt the drawing.
    if (token.stop_requested())
        co_return QByteArray();
    const QImage image = RenderThumbnailImage(width, height, includeAnnotations, invertColor);
    // A null image means that no read scope was given; it becomes an empty array instead of a PNG.
    if (image.isNull())
        co_return QByteArray();
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    co_return png;
}

void SdkPage::Dispose()
{
    // The exchange lets only the first call through, even when two threads dispose at once.
    if (_isDisposed.exchange(true))
        return;
    std::shared_ptr<SdkPageAnnotationCache> cache;
    {
        // The cache is moved out under its mutex and disposed after the lock ends, so its own
        // teardown does not run with _cacheMutex held.
        std::lock_guard hold(_cacheMutex);
        cache = std::move(_annotationCache);
    }
    if (cache)
        cache->Dispose();
    std::optional<PdfPage> engine;
    {
        std::lock_guard hold(_mutex);
        _rootText.reset();
        engine = std::move(_sdkPage);
        // A moved-from optional still counts as holding a value, so it needs the reset for later
        // _sdkPage tests to see no page.
        _sdkPage.reset();
    }
    // Released here: the engine keeps a page it still lends out.
    if (engine && engine->IsLive())
        engine->Release();
}

} // namespace Kestrova::Sdk
