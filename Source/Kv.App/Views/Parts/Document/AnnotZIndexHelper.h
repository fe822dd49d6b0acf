#pragma once

#include "Kv.Shared.Canvas.Model/Commands/ElementMoveZIndexRequest.h"

#include <QList>

#include <cstdint>
#include <memory>

namespace Kestrova::Shared::Document::Elements {
class IDocumentElement;
}

namespace Kestrova::Views::Parts::Document {

enum class ZDirection : std::int32_t {
    BringToFront = 0,
    BringForward = 1,
    SendBackward = 2,
    SendToBack = 3,
};

// Turns a page's z-indices into one move request per selected annotation.
// The lists are the hit list (markups overlapping the selection, usually
// the selection itself among them), the page list (every annotation of the
// page) and the selection, each in the order the page gave.
class AnnotZIndexHelper
{
public:
    using Request = ::Kestrova::Shared::Canvas::Model::Commands::ElementMoveZIndexRequest;
    using ElementList = QList<std::shared_ptr<::Kestrova::Shared::Document::Elements::IDocumentElement>>;

    AnnotZIndexHelper() = delete;

    // Local documents: z-indices are list positions, compared as whole
    // numbers. Every request has the same target; the requests come in
    // selection order. Throws ArgumentOutOfRangeException ("direction").
    static QList<Request> CreateLocalElementMoveZIndexRequests(const QList<float>& intersectZIndexList,
                                                               const QList<float>& pageAnnotsList,
                                                               const ElementList& selectedElements,
                                                               ZDirection direction);

    // Cloud documents: the selection is spread evenly into the gap its
    // direction gives, in selection order. When the gap has no room left for
    // distinct floats and the page's elements are given (page order), the
    // whole page is re-spaced instead: otherwise the selection would take
    // its neighbours' z-indices, and the order other clients read would be
    // undefined. Throws ArgumentOutOfRangeException ("direction").
    static QList<Request> CreateCloudElementMoveZIndexRequests(const QList<float>& intersectZIndexList,
                                                               const QList<float>& pageAnnotsList,
                                                               const ElementList& selectedElements,
                                                               ZDirection direction,
                                                               const ElementList& pageElements = {});

    static QList<Request> BringElementsToFrontRequests(const QList<float>& intersectZIndexList,
                                                       const QList<float>& pageAnnotsList, const ElementList& elements);
    static QList<Request> BringElementsForwardRequests(const QList<float>& intersectZIndexList,
                                                       const QList<float>& pageAnnotsList, const ElementList& elements);
    static QList<Request> SendElementsBackwardRequests(const QList<float>& intersectZIndexList,
                                                       const QList<float>& pageAnnotsList, const ElementList& elements);
    static QList<Request> SendElementsToBackRequest(const QList<float>& intersectZIndexList,
                                                    const QList<float>& pageAnnotsList, const ElementList& elements);

    // Appends element i the target lower + (i + 1) * (upper - lower) / (n + 1).
    static QList<Request>& CreateElementTargetZIndex(const ElementList& elements, float maxZIndexValue,
                                                     float minZIndexValue, QList<Request>& results);

    // Every page element re-numbered 1024 apart, the selection (in selection
    // order) placed just above the unselected ones whose z-index is at most
    // lower.
    static QList<Request> RespacePage(const ElementList& pageElements, const ElementList& selection, float lower);
};

} // namespace Kestrova::Views::Parts::Document
