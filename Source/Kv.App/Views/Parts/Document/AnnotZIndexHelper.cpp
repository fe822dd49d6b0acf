#include "Kv.App/Views/Parts/Document/AnnotZIndexHelper.h"

#include "Kv.App/Views/Parts/Document/ZIndexArrange.h"

#include "Kv.Shared.Diagnostics/ArgumentOutOfRangeException.h"
#include "Kv.Shared.Document/Elements/IDocumentElement.h"

#include <algorithm>
#include <cmath>

namespace Kestrova::Views::Parts::Document {

namespace {

using Request = AnnotZIndexHelper::Request;
using ElementList = AnnotZIndexHelper::ElementList;

QList<float> ZIndices(const ElementList& elements)
{
    QList<float> result;
    result.reserve(elements.size());
    for (const auto& element : elements)
        result.append(element->ZIndex());
    return result;
}

[[noreturn]] void ThrowDirection(ZDirection direction)
{
    throw Shared::Diagnostics::ArgumentOutOfRangeException(QStringLiteral("direction"),
                                                           QVariant(static_cast<int>(direction)), {});
}

// Truncation toward zero, as a whole number.
long long Whole(float value)
{
    return static_cast<long long>(std::trunc(value));
}

QList<Request> FromRange(const ElementList& elements, ZIndexArrange::Range range, bool emptyRangeMovesNothing)
{
    QList<Request> results;
    if (emptyRangeMovesNothing && range.first == 0.0f && range.second == 0.0f)
        return results;
    return AnnotZIndexHelper::CreateElementTargetZIndex(elements, range.second, range.first, results);
}

// Strictly rising and strictly inside the gap.
bool Fits(const QList<Request>& requests, ZIndexArrange::Range range)
{
    float previous = range.first;
    for (const auto& request : requests) {
        if (!(request.TargetZIndex > previous))
            return false;
        previous = request.TargetZIndex;
    }
    return previous < range.second || requests.isEmpty();
}

} // namespace

QList<Request>& AnnotZIndexHelper::CreateElementTargetZIndex(const ElementList& elements, float maxZIndexValue,
                                                             float minZIndexValue, QList<Request>& results)
{
    const float step = (maxZIndexValue - minZIndexValue) / static_cast<float>(elements.size() + 1);
    for (qsizetype i = 0; i < elements.size(); ++i)
        results.append({elements[i], minZIndexValue + static_cast<float>(i + 1) * step});
    return results;
}

QList<Request> AnnotZIndexHelper::CreateLocalElementMoveZIndexRequests(const QList<float>& intersectZIndexList,
                                                                       const QList<float>& pageAnnotsList,
                                                                       const ElementList& selectedElements,
                                                                       ZDirection direction)
{
    const bool towardFront = direction == ZDirection::BringToFront || direction == ZDirection::BringForward;
    if (!towardFront && direction != ZDirection::SendBackward && direction != ZDirection::SendToBack)
        ThrowDirection(direction);
    const auto& x = intersectZIndexList.size() > selectedElements.size() ? intersectZIndexList : pageAnnotsList;
    if (selectedElements.isEmpty() || x.isEmpty())
        return {};

    const auto selected = ZIndices(selectedElements);
    const float a = towardFront ? *std::max_element(selected.begin(), selected.end())
                                : *std::min_element(selected.begin(), selected.end());
    const float top = *std::max_element(x.begin(), x.end());
    const float bottom = *std::min_element(x.begin(), x.end());
    float t = a;
    switch (direction) {
    case ZDirection::BringToFront:
        t = top;
        break;
    case ZDirection::BringForward:
        t = Whole(a) == Whole(top) ? a : a + 1;
        break;
    case ZDirection::SendBackward:
        t = Whole(a) == Whole(bottom) ? a : a - 1;
        break;
    case ZDirection::SendToBack:
        t = bottom;
        break;
    }
    if (Whole(t) == Whole(a))
        return {};

    // The document takes each element out and puts it in at t in turn, in
    // selection order.
    QList<Request> results;
    for (const auto& element : selectedElements)
        results.append({element, t});
    return results;
}

QList<Request> AnnotZIndexHelper::CreateCloudElementMoveZIndexRequests(const QList<float>& intersectZIndexList,
                                                                       const QList<float>& pageAnnotsList,
                                                                       const ElementList& selectedElements,
                                                                       ZDirection direction,
                                                                       const ElementList& pageElements)
{
    ZIndexArrange arrange(intersectZIndexList, pageAnnotsList, ZIndices(selectedElements));
    QList<Request> results;
    ZIndexArrange::Range range;
    switch (direction) {
    case ZDirection::BringToFront:
        results = BringElementsToFrontRequests(intersectZIndexList, pageAnnotsList, selectedElements);
        range = arrange.Get_BringToFront_ZIndexRange();
        break;
    case ZDirection::BringForward:
        results = BringElementsForwardRequests(intersectZIndexList, pageAnnotsList, selectedElements);
        range = arrange.Get_BringForward_ZIndexRange();
        break;
    case ZDirection::SendBackward:
        results = SendElementsBackwardRequests(intersectZIndexList, pageAnnotsList, selectedElements);
        range = arrange.Get_SendBackward_ZIndexRange();
        break;
    case ZDirection::SendToBack:
        results = SendElementsToBackRequest(intersectZIndexList, pageAnnotsList, selectedElements);
        range = arrange.Get_SendToBack_ZIndexRange();
        break;
    default:
        ThrowDirection(direction);
    }
    if (!results.isEmpty() && !Fits(results, range) && !pageElements.isEmpty())
        return RespacePage(pageElements, selectedElements, range.first);
    return results;
}

QList<Request> AnnotZIndexHelper::RespacePage(const ElementList& pageElements, const ElementList& selection,
                                              float lower)
{
    ElementList below;
    ElementList above;
    for (const auto& element : pageElements) {
        if (selection.contains(element))
            continue;
        (element->ZIndex() <= lower ? below : above).append(element);
    }
    ElementList order = below;
    order.append(selection);
    order.append(above);
    QList<Request> results;
    for (qsizetype i = 0; i < order.size(); ++i)
        results.append({order[i], static_cast<float>((i + 1) * ZIndexArrange::IncrementStep)});
    return results;
}

QList<Request> AnnotZIndexHelper::BringElementsToFrontRequests(const QList<float>& intersectZIndexList,
                                                               const QList<float>& pageAnnotsList,
                                                               const ElementList& elements)
{
    ZIndexArrange arrange(intersectZIndexList, pageAnnotsList, ZIndices(elements));
    return FromRange(elements, arrange.Get_BringToFront_ZIndexRange(), false);
}

QList<Request> AnnotZIndexHelper::BringElementsForwardRequests(const QList<float>& intersectZIndexList,
                                                               const QList<float>& pageAnnotsList,
                                                               const ElementList& elements)
{
    ZIndexArrange arrange(intersectZIndexList, pageAnnotsList, ZIndices(elements));
    return FromRange(elements, arrange.Get_BringForward_ZIndexRange(), true);
}

QList<Request> AnnotZIndexHelper::SendElementsBackwardRequests(const QList<float>& intersectZIndexList,
                                                               const QList<float>& pageAnnotsList,
                                                               const ElementList& elements)
{
    ZIndexArrange arrange(intersectZIndexList, pageAnnotsList, ZIndices(elements));
    return FromRange(elements, arrange.Get_SendBackward_ZIndexRange(), true);
}

QList<Request> AnnotZIndexHelper::SendElementsToBackRequest(const QList<float>& intersectZIndexList,
                                                            const QList<float>& pageAnnotsList,
                                                            const ElementList& elements)
{
    ZIndexArrange arrange(intersectZIndexList, pageAnnotsList, ZIndices(elements));
    return FromRange(elements, arrange.Get_SendToBack_ZIndexRange(), false);
}

} // namespace Kestrova::Views::Parts::Document
