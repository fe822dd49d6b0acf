/*
 * Answers small questions for the workspace view and runs a few flows for it: geometry and
 * margins, opening dropped files, judging a store answer, timing a pop-over, and capturing a
 * QQuickItem as raw pixels. The plain calculations depend on their arguments alone. Dropped urls
 * pass through IsDroppablePdf and DroppablePdfs before OnDrop hands them on one by one.
 * GetDocumentAsBitmap is the longest path: it has three ways of obtaining an image, tried in turn,
 * and then copies the pixels into a per-thread buffer that the result shares.
 */
#include "Kv.App/Views/Workspace/WorkspaceViewInteraction.h"

#include "Kv.App/Views/Workspace/KeptItemGrab.h"

#include "Kv.Shared.Canvas.Model/Data/Storage/UserPdfFile.h"
#include "Kv.Shared.Diagnostics/InvalidOperationException.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"
#include "Kv.Shared.Services.UI/Storage/FileWrapper.h"
#include "Kv.Shared.Types/Async/TaskCompletionSource.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QQuickItem>
#include <QQuickItemGrabResult>
#include <QQuickWindow>

#include <cmath>
#include <cstring>

namespace Kestrova::Views::Workspace {

using Enumerations::ToolbarDockState;
using Shared::Diagnostics::Logging::Logger;
using Shared::Foundation::LightweightBitmap;
using Shared::Types::Async::SharedTask;
using Shared::Types::Async::TaskCompletionSource;

// Only x follows the window: a width of 1000 gives (800, 155).
QPointF WorkspaceViewInteraction::RadialRestingPosition(double windowWidth)
{
    return {windowWidth - RadialPositionOffset, RadialRestingY};
}

double WorkspaceViewInteraction::RadialFlickPadding(bool isRadialOpen)
{
    return isRadialOpen ? RadialOpenPadding : RadialClosedPadding;
}

bool WorkspaceViewInteraction::IsRadialMenuDoubleTap(Shared::Canvas::KestrovaCanvas::DoubleTapAction action,
                                                     bool isTouch)
{
    return isTouch && action == Shared::Canvas::KestrovaCanvas::DoubleTapAction::Menu;
}

double WorkspaceViewInteraction::ProtractorScaleFactor(double viewerScale, double devicePixelRatio)
{
    // An infinite ratio would otherwise shrink the guides to 0, and a ratio of zero would divide
    // by zero. A zoom of 1.5 gives 0.75 at ratio 2, and stays 1.5 at ratio 0.
    const double ratio = std::isfinite(devicePixelRatio) && devicePixelRatio > 0 ? devicePixelRatio : 1.0;
    return viewerScale / ratio;
}

WorkspaceViewInteraction::SoundMargins WorkspaceViewInteraction::SoundControlMargins(ToolbarDockState state)
{
    // QMarginsF takes left, top, right, bottom. The two top states enlarge the top margins;
    // DockedLeft enlarges the left ones instead, to 96 and 32, and keeps the top at 60. A state
    // not listed takes the default.
    switch (state) {
    case ToolbarDockState::FloatingTop:
        return {QMarginsF(60, 120, 0, 0), QMarginsF(0, 120, 0, 0)};
    case ToolbarDockState::DockedTop:
        return {QMarginsF(60, 96, 0, 0), QMarginsF(0, 120, 0, 0)};
    case ToolbarDockState::DockedLeft:
        return {QMarginsF(96, 60, 0, 0), QMarginsF(32, 60, 0, 0)};
    default:
        return {QMarginsF(60, 60, 0, 0), QMarginsF(0, 60, 0, 0)};
    }
}

bool WorkspaceViewInteraction::IsDroppablePdf(const QUrl& url)
{
    if (!url.isLocalFile())
        return false;
    const QFileInfo info(url.toLocalFile());
    // The length test drops a file called just ".pdf" (4 characters), while "a.PDF" passes with 5.
    // The name alone cannot tell a folder called "x.pdf" from a file, so isDir asks the disk.
    return !info.isDir() && info.fileName().endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive) &&
           info.fileName().size() > 4;
}

QList<QUrl> WorkspaceViewInteraction::DroppablePdfs(const QList<QUrl>& urls)
{
    QList<QUrl> files;
    for (const QUrl& url : urls) {
        if (IsDroppablePdf(url))
            files.append(url);
    }
    return files;
}

int WorkspaceViewInteraction::OnDrop(const QList<QUrl>& urls, const OpenFile& openFile)
{
    if (!openFile)
        return 0;
    const QList<QUrl> files = DroppablePdfs(urls);
    int started = 0;
    // The list is already filtered, so the last index marks the last PDF and not the last dropped
    // item: of a.pdf, b.pdf and c.txt, b.pdf is opened with the select flag.
    for (qsizetype i = 0; i < files.size(); ++i) {
        try {
            auto file = Shared::Canvas::Model::Data::Storage::UserPdfFile::Create(
                std::make_shared<Shared::Services::Storage::FileWrapper>(files[i].toLocalFile(),
                                                                         Shared::Services::Storage::StorageType::External));
            openFile(std::move(file), i == files.size() - 1);
            ++started;
        } catch (...) {
            Logger::Write(std::current_exception(), true, QStringLiteral("Failed to drag and drop file."));
        }
    }
    return started;
}

WorkspaceViewInteraction::InAppRatingStoreFlowResponse
WorkspaceViewInteraction::ClassifyStoreResponse(const QString& responseText, bool hasExtendedError,
                                                QString* errorDetails)
{
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(responseText.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError || !document.isObject()) {
        Logger::AsInformation(QStringLiteral("Store rating screen aborted")).Write();
        return InAppRatingStoreFlowResponse::AbortedOrError;
    }
    const QJsonObject object = document.object();
    const QString status = object.value(QStringLiteral("status")).toString();
    // A "success" that comes with an extended error is not taken as submitted; it falls through to
    // AbortedOrError at the end.
    if (!hasExtendedError && status == QLatin1String("success")) {
        Logger::AsInformation(QStringLiteral("Store rating (and maybe review) submitted")).Write();
        return InAppRatingStoreFlowResponse::Submitted;
    }
    // A bare "aborted" is an ordinary abort; only the extra "errorDetails" key makes it an
    // internal error, the one answer RunStoreRatingReview retries. The caller's errorDetails is
    // written on this path alone.
    if (status == QLatin1String("aborted") && object.contains(QStringLiteral("errorDetails"))) {
        const QJsonValue details = object.value(QStringLiteral("errorDetails"));
        const QString text = details.isString() ? details.toString()
                                                : QString::fromUtf8(QJsonDocument(details.toObject()).toJson(
                                                      QJsonDocument::Compact));
        if (errorDetails)
            *errorDetails = text;
        Logger::AsError(QStringLiteral("Store rating screen had an internal error: ") + text).Write();
        return InAppRatingStoreFlowResponse::ErrorGeneric;
    }
    Logger::AsInformation(QStringLiteral("Store rating screen aborted")).Write();
    return InAppRatingStoreFlowResponse::AbortedOrError;
}

SharedTask<WorkspaceViewInteraction::InAppRatingStoreFlowResponse> WorkspaceViewInteraction::ShowStoreRatingReviewDialog()
{
    co_return ClassifyStoreResponse(QString(), true);
}

SharedTask<int> WorkspaceViewInteraction::RunStoreRatingReview(ShowStoreDialog showDialog)
{
    if (!showDialog)
        co_return 0;
    int shown = 0;
    // One retry means two showings at most. After a first ErrorGeneric the counter drops to 0 and
    // the loop goes on; after a second it drops to -1 and the loop ends with shown at 2. Another
    // answer ends it at once.
    int retriesRemaining = 1;
    for (;;) {
        auto showing = showDialog();
        const InAppRatingStoreFlowResponse response = co_await std::move(showing);
        ++shown;
        if (response != InAppRatingStoreFlowResponse::ErrorGeneric)
            break;
        if (--retriesRemaining < 0)
            break;
    }
    co_return shown;
}

QPointF WorkspaceViewInteraction::RatingFormTranslate(const QList<double>& columnWidthsBeforeDocument, QSizeF document,
                                                      QSizeF formFirstScreen, bool isPrompt)
{
    double offset = 0;
    for (double width : columnWidthsBeforeDocument)
        offset += width;
    // With columns of 200 and 50 before a document of 1000 by 800, a form of 400 by 300 gets x =
    // 300 + 250 = 550. Its y is 250, or 24 for the prompt.
    const double x = (document.width() - formFirstScreen.width()) * 0.5 + offset;
    // The prompt sits at the top; the later forms in the middle.
    const double y = isPrompt ? 24 : (document.height() - formFirstScreen.height()) * 0.5;
    return {x, y};
}

bool WorkspaceViewInteraction::IsPopOverShowAllowed(const PopOverState& state)
{
    // The order of the tests matters: forcing beats even an ended campaign, and an ended campaign
    // or a refusal beats the reminder. A message that was shown but not interacted with may show
    // again at once; the waiting period applies only after an interaction.
    if (state.IsForcedToShow)
        return true;
    if (state.Now > state.CampaignEnd)
        return false;
    if (state.NeverShowAgain)
        return false;
    if (!state.LastShown || !state.LastShown->isValid())
        return true;
    if (!state.WasInteractedWith)
        return true;
    // The days are fractional: 72 hours give exactly 3 and pass, 71 hours give about 2.96 and do
    // not.
    const double days = double(state.LastShown->msecsTo(state.Now)) / (24.0 * 3600 * 1000);
    return days >= PopOverReminderPeriodInDays;
}

namespace {

// The last bitmap's bytes, written again once nobody holds them any more: a
// window-sized buffer freshly mapped for every capture costs more in page
// faults than the copy into it. UI thread only.
QByteArray& FrameBuffer(qsizetype size)
{
    thread_local QByteArray kept;
    // The buffer is reused only when the size matches and no earlier bitmap still shares it.
    // Otherwise a new one is made, so a bitmap handed out before keeps its pixels.
    if (kept.size() != size || !kept.isDetached())
        kept = QByteArray(size, Qt::Uninitialized);
    return kept;
}

SharedTask<QImage> GrabItem(QQuickItem* item, QSize targetSize)
{
    auto grab = item->grabToImage(targetSize);
    if (!grab)
        co_return QImage();
    // The grab is made by the window's next frame; render that frame now
    // instead of waiting for the display's next update.
    if (QQuickWindow* window = item->window()) {
        QEvent request(QEvent::UpdateRequest);
        QCoreApplication::sendEvent(window, &request);
    }
    TaskCompletionSource<QImage> done;
    auto ready = done.Task();
    // The handler captures the grab, which keeps the result object alive until its image is ready.
    // Afterwards it disconnects and lets the grab go, since a result held by its own connection
    // would otherwise never be freed.
    auto connection = std::make_shared<QMetaObject::Connection>();
    *connection = QObject::connect(grab.data(), &QQuickItemGrabResult::ready, [grab, done, connection]() mutable {
        done.TrySetResult(grab->image());
        QObject::disconnect(*connection);
        grab.reset();
    });
    co_return co_await std::move(ready);
}

} // namespace

SharedTask<LightweightBitmap> WorkspaceViewInteraction::GetDocumentAsBitmap(QQuickItem* document)
{
    // The item can be destroyed while the grab is awaited; the QPointer then turns null, which the
    // fallback below checks before using it.
    QPointer<QQuickItem> item = document;
    if (!item || !item->window() || !item->window()->isVisible())
        throw Shared::Diagnostics::InvalidOperationException(QStringLiteral("The document is not shown."));
    const qreal ratio = item->window()->effectiveDevicePixelRatio();
    // The actual size: a declared one may be unset.
    const QSize target(qRound(item->width() * ratio), qRound(item->height() * ratio));
    if (target.isEmpty())
        throw Shared::Diagnostics::InvalidOperationException(QStringLiteral("The document has no size."));
    // The kept layer is tried first because it needs no waiting. A null image leads to the
    // asynchronous grab, and a null or wrongly sized result of that leads to the window's own
    // frame.
    QImage image = GrabItemIntoKeptLayer(item, target);
    if (image.isNull()) {
        auto grabbing = GrabItem(item, target);
        image = co_await std::move(grabbing);
    }
    if (image.isNull() || image.size() != target) {
        if (!item || !item->window())
            throw Shared::Diagnostics::InvalidOperationException(QStringLiteral("The document is no longer shown."));
        // The window's frame, cut to the document's rectangle.
        const QImage whole = item->window()->grabWindow();
        const QRectF scene = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
        // Scene coordinates are logical, so they are scaled to device pixels: x = 100 at ratio 1.5
        // starts at pixel 150. The intersection cuts off what lies outside the window.
        const QRect pixels = QRect(qRound(scene.x() * ratio), qRound(scene.y() * ratio), target.width(),
                                   target.height()) &
                             whole.rect();
        image = whole.copy(pixels);
    }
    if (image.isNull())
        throw Shared::Diagnostics::InvalidOperationException(QStringLiteral("The document could not be rendered."));
    // An opaque frame (0xffRRGGBB) already holds premultiplied bytes.
    if (image.format() != QImage::Format_RGB32)
        image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    LightweightBitmap bitmap;
    // The size comes from the image and not from target, because the cut from the window's frame
    // can be smaller.
    bitmap.Width = image.width();
    bitmap.Height = image.height();
    const qsizetype rowBytes = qsizetype(image.width()) * 4;
    // Each pixel is one 32-bit word 0xAARRGGBB: B, G, R, A in memory here.
    static_assert(Q_BYTE_ORDER == Q_LITTLE_ENDIAN);
    QByteArray& buffer = FrameBuffer(rowBytes * image.height());
    char* out = buffer.data();
    // The result has no padding between rows. An image whose rows are longer than width * 4 bytes
    // must be copied row by row, or the padding would shift each following row.
    if (image.bytesPerLine() == rowBytes) {
        std::memcpy(out, image.constBits(), static_cast<size_t>(rowBytes * image.height()));
    } else {
        for (int y = 0; y < image.height(); ++y)
            std::memcpy(out + rowBytes * y, image.constScanLine(y), static_cast<size_t>(rowBytes));
    }
    // Shared: a holder that writes to it gets its own copy.
    bitmap.Bytes = buffer;
    co_return bitmap;
}

} // namespace Kestrova::Views::Workspace
