#pragma once

#include "Kv.Shared.Document/Enums.h"
#include "Kv.Shared.Document/PaperSize.h"

#include <QList>

#include <functional>
#include <memory>
#include <optional>

namespace Kestrova::Shared::Document {

class IPage;

// The conditions of a page search; every condition set narrows the result.
class PageSearchQuery
{
public:
    using PagePtr = std::shared_ptr<IPage>;
    using Predicate = std::function<bool(const PagePtr&)>;

    PageSearchQuery() = default;
    explicit PageSearchQuery(Predicate predicate) : _predicate(std::move(predicate)) {}

    void Rotation(PageRotation rotation) { _rotation = rotation; }
    // Exact, so a landscape page does not match a portrait size.
    void PaperSize(const Document::PaperSize& size) { _paperSize = size; }
    void HasAnnotations()
    {
        _anyAnnotations = true;
        _noAnnotations = false;
    }
    void HasNoAnnotations()
    {
        _noAnnotations = true;
        _anyAnnotations = false;
    }

    bool IsAnyAnnotations() const { return _anyAnnotations; }
    bool IsNoAnnotations() const { return _noAnnotations; }

    // The matching pages in source order.
    QList<PagePtr> Run(const QList<PagePtr>& source) const;

private:
    std::optional<PageRotation> _rotation;
    std::optional<Document::PaperSize> _paperSize;
    bool _anyAnnotations = false;
    bool _noAnnotations = false;
    Predicate _predicate;
};

} // namespace Kestrova::Shared::Document
