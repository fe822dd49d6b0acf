#pragma once

#include "Kv.DataModel/Enumerations/Enums.h"

#include "Kv.Shared.Canvas/KestrovaCanvas/DocumentViewerServices.h"
#include "Kv.Shared.Canvas.Model/Data/Storage/UserFile.h"
#include "Kv.Shared.Foundation/LightweightBitmap.h"
#include "Kv.Shared.Types/Async/SharedTask.h"

#include <QDateTime>
#include <QList>
#include <QMarginsF>
#include <QPointF>
#include <QSizeF>
#include <QString>
#include <QUrl>

#include <functional>
#include <memory>
#include <optional>

class QQuickItem;
class QScreen;

namespace Kestrova::Views::Workspace {

// What the workspace view does beside its chrome: the radial menu's place,
// the protractor's scale, dropped files, the sound controls' margins, the
// store rating's answer and the document's bitmap.
class WorkspaceViewInteraction final
{
public:
    static constexpr double RadialOpenPadding = 121;
    static constexpr double RadialClosedPadding = 21;
    static constexpr double RadialPositionOffset = 200;
    static constexpr double RadialRestingY = 155;

    WorkspaceViewInteraction() = delete;

    // Radial menu.
    static QPointF RadialRestingPosition(double windowWidth);
    static double RadialFlickPadding(bool isRadialOpen);
    // A finger's double tap brings the menu when the setting asks for it;
    // every other double tap is the viewer's.
    static bool IsRadialMenuDoubleTap(Shared::Canvas::KestrovaCanvas::DoubleTapAction action, bool isTouch);

    // The protractor's guides: the viewer's zoom over the display's device
    // pixel ratio; a ratio that is not a positive number counts as 1.
    static double ProtractorScaleFactor(double viewerScale, double devicePixelRatio);

    // Sound controls' margins by the toolbar's place.
    struct SoundMargins
    {
        QMarginsF Recorder;
        QMarginsF Player;
    };
    static SoundMargins SoundControlMargins(Enumerations::ToolbarDockState state);

    // Dropped data: local files whose name ends in ".pdf" in any case;
    // folders and everything else are left out.
    static bool IsDroppablePdf(const QUrl& url);
    static QList<QUrl> DroppablePdfs(const QList<QUrl>& urls);
    using OpenFile = std::function<void(std::shared_ptr<Shared::Canvas::Model::Data::Storage::UserFile>, bool select)>;
    // Opens each droppable file in order, the last one selected; a file that
    // fails is logged and the next one still opens. Answers how many started.
    static int OnDrop(const QList<QUrl>& urls, const OpenFile& openFile);

    // The platform store's answer to one rating request.
    enum class InAppRatingStoreFlowResponse
    {
        Submitted = 0,
        AbortedOrError = 1,
        ErrorGeneric = 2,
    };
    // From the response's JSON text and whether the request carried an
    // extended error; a text that is no JSON object counts as aborted.
    // errorDetails receives "errorDetails" of an internal error.
    static InAppRatingStoreFlowResponse ClassifyStoreResponse(const QString& responseText, bool hasExtendedError,
                                                              QString* errorDetails = nullptr);
    // There is no platform store here: the dialog answers at once.
    static Shared::Types::Async::SharedTask<InAppRatingStoreFlowResponse> ShowStoreRatingReviewDialog();
    // The store's dialog, shown again once after an internal error of the
    // store; answers how often it showed.
    using ShowStoreDialog = std::function<Shared::Types::Async::SharedTask<InAppRatingStoreFlowResponse>()>;
    static Shared::Types::Async::SharedTask<int> RunStoreRatingReview(ShowStoreDialog showDialog);
    // Where a rating form sits: centred on the document's column.
    static QPointF RatingFormTranslate(const QList<double>& columnWidthsBeforeDocument, QSizeF document,
                                       QSizeF formFirstScreen, bool isPrompt);

    // Whether the pop-over message beside the explorer may show now.
    struct PopOverState
    {
        bool IsForcedToShow = false;
        QDateTime Now;
        QDateTime CampaignEnd;
        bool NeverShowAgain = false;
        std::optional<QDateTime> LastShown;
        bool WasInteractedWith = false;
    };
    static constexpr double PopOverReminderPeriodInDays = 3;
    static bool IsPopOverShowAllowed(const PopOverState& state);

    // The document area's pixels at its actual size times the window's
    // device pixel ratio: B, G, R, A bytes (premultiplied), rows top down.
    // Fails when the item is not in a shown window.
    static Shared::Types::Async::SharedTask<Shared::Foundation::LightweightBitmap> GetDocumentAsBitmap(QQuickItem* document);
};

} // namespace Kestrova::Views::Workspace
