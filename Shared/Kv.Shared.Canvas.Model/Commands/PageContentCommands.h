#pragma once

#include "Kv.Shared.Canvas.Model/Commands/ICommandDelegate.h"
#include "Kv.Shared.Canvas.Model/Commands/IDocumentCommand.h"

#include "Kv.Shared.Types/Geometry/Rectangle2D.h"
#include "Kv.Shared.Types/Numerics/Range.h"

#include <QList>
#include <QSet>

#include <cstdint>
#include <memory>

namespace Kestrova::Shared::Document {
class IPage;
}
namespace Kestrova::Shared::Document::Annotations {
class IDocumentAnnotation;
}
namespace Kestrova::Shared::Document::Data {
class DataPageElementBase;
}

namespace Kestrova::Shared::Canvas::Model::Commands {

// Removes the annotations of pages; undo adds the records back, ids kept.
class CommandClearPageAnnotations final : public IDocumentCommand
{
public:
    CommandClearPageAnnotations(ICommandDelegate& commandDelegate, std::uint32_t pageNumber);
    CommandClearPageAnnotations(ICommandDelegate& commandDelegate, const Types::Numerics::Range<std::uint32_t>& pages);

    bool IsUndoable() const override { return true; }
    void Apply() override;
    void ApplyInverse() override;
    void UpdateIds(const IdPairs&) override {}

private:
    ICommandDelegate& _cmdDelegate;
    QSet<std::uint32_t> _pages;
    QList<std::shared_ptr<Shared::Document::Data::DataPageElementBase>> _removed;
};

// Burns annotations into the page content; never recorded.
class CommandFlattenAnnotations final : public IDocumentCommand
{
public:
    using AnnotationPtr = std::shared_ptr<Shared::Document::Annotations::IDocumentAnnotation>;

    CommandFlattenAnnotations(ICommandDelegate& commandDelegate, const QList<AnnotationPtr>& annotations);

    bool IsUndoable() const override { return false; }
    void Apply() override;
    // Fails with NotImplementedException.
    void ApplyInverse() override;
    void UpdateIds(const IdPairs&) override {}

private:
    ICommandDelegate& _cmdDelegate;
    QList<AnnotationPtr> _annotations;
};

// Flattens whole pages, form fields only when asked; never recorded.
class CommandFlattenPage final : public IDocumentCommand
{
public:
    CommandFlattenPage(ICommandDelegate& commandDelegate, std::uint32_t pageNumber, bool includeForms);
    CommandFlattenPage(ICommandDelegate& commandDelegate, const Types::Numerics::Range<std::uint32_t>& pages,
                       bool includeForms);

    bool IsUndoable() const override { return false; }
    void Apply() override;
    // Fails with NotImplementedException.
    void ApplyInverse() override;
    void UpdateIds(const IdPairs&) override {}

private:
    ICommandDelegate& _cmdDelegate;
    bool _includeForms;
    QSet<std::uint32_t> _pages;
};

// Deletes the content under each redaction preview, then the previews.
// Never recorded: the editor empties the history after it.
class CommandApplyRedactionPreviews final : public IDocumentCommand
{
public:
    using AnnotationPtr = std::shared_ptr<Shared::Document::Annotations::IDocumentAnnotation>;

    // A null list is refused ("redactionPreviews").
    CommandApplyRedactionPreviews(ICommandDelegate& commandDelegate, const QList<AnnotationPtr>* redactionPreviews);

    bool IsUndoable() const override { return false; }
    void Apply() override;
    void ApplyInverse() override {}
    void UpdateIds(const IdPairs&) override {}

private:
    ICommandDelegate& _cmdDelegate;
    QList<AnnotationPtr> _redactionPreviews;
};

// Removes the page content inside an area, painting it white; never
// recorded.
class CommandDeleteContentFromPage final : public IDocumentCommand
{
public:
    CommandDeleteContentFromPage(ICommandDelegate& commandDelegate, std::shared_ptr<Shared::Document::IPage> page,
                                 const Types::Geometry::Rectangle2D& area);

    bool IsUndoable() const override { return false; }
    void Apply() override;
    void ApplyInverse() override {}
    void UpdateIds(const IdPairs&) override {}

private:
    ICommandDelegate& _cmdDelegate;
    std::shared_ptr<Shared::Document::IPage> _page;
    Types::Geometry::Rectangle2D _area;
};

} // namespace Kestrova::Shared::Canvas::Model::Commands
