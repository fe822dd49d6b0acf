#pragma once

#include "Kv.Shared.Document/Annotations/Enums.h"
#include "Kv.Shared.Document/IDocument.h"

#include "Kv.Shared.Types/Geometry/Rectangle2D.h"

#include <QList>
#include <QString>

#include <functional>
#include <memory>
#include <ostream>
#include <string>

namespace Kestrova::Testing::Document {

// An annotation a conformance document starts with, as if read from its file.
struct SeedAnnotation
{
    std::uint32_t page = 1;
    Shared::Document::Annotations::AnnotationType type = Shared::Document::Annotations::AnnotationType::Rectangle;
    Shared::Types::Geometry::Rectangle2D bounds;
    QString id;
};

struct DocumentSeed
{
    // Media boxes, one per page.
    QList<Shared::Types::Geometry::Rectangle2D> pages;
    QList<SeedAnnotation> annotations;
};

// What an implementation of the document contract gives the conformance
// suite: an initialised document made from a seed, and a way to keep the
// document's write lock held while work runs on the calling thread.
struct DocumentImplementation
{
    std::string name;
    std::function<std::shared_ptr<Shared::Document::IDocument>(const DocumentSeed&)> open;
    std::function<void(Shared::Document::IDocument&, const std::function<void()>&)> runInsideWrite;

    friend std::ostream& operator<<(std::ostream& out, const DocumentImplementation& implementation)
    {
        return out << implementation.name;
    }
};

} // namespace Kestrova::Testing::Document
