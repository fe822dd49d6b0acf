#pragma once

#include "Kv.Shared.Document/Enums.h"
#include "Kv.Shared.Foundation/NotifyBase2.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <mutex>

namespace Kestrova::Shared::Document {
class IDocument;
class IPage;
}

namespace Kestrova::DocumentBuilder::Data {

// One page of a build: a page of a source PDF and the rotation it gets in
// the result. Equal to another page model of the same Id.
//
// A model made from a document and a page number loads the page object on
// the first call of Page(): adding a long file reads none of its pages, and
// only the pages a screen shows or a step needs are ever loaded. The number
// is kept as given: the builder never adds, removes or moves its sources'
// pages.
class DocBuilderPageModel final : public Shared::Foundation::NotifyBase2
{
public:
    using IDocument = Shared::Document::IDocument;
    using IPage = Shared::Document::IPage;
    using PageRotation = Shared::Document::PageRotation;

    // What a model points at: its page once loaded, else the document and
    // the one-based number to load it from.
    struct Target
    {
        std::shared_ptr<IPage> Page;
        std::shared_ptr<IDocument> Document;
        std::uint32_t PageNumber = 0;
    };

    explicit DocBuilderPageModel(std::shared_ptr<IPage> page);
    // An empty id makes a new one.
    DocBuilderPageModel(std::shared_ptr<IPage> page, PageRotation rotation, const QString& id);
    // Nothing is read from the document here. Throws ArgumentNullException
    // ("document"), and ArgumentOutOfRangeException for page number 0.
    DocBuilderPageModel(std::shared_ptr<IDocument> document, std::uint32_t pageNumber,
                        PageRotation rotation = PageRotation::None, const QString& id = {});
    DocBuilderPageModel(Target target, PageRotation rotation, const QString& id);

    // Loads the page on first use; none while its document is disposed or
    // cannot give the page (then asked again on the next call).
    const std::shared_ptr<IPage>& Page() const;
    // The loaded page or where to load it from; loads nothing.
    Target GetTarget() const;
    const QString& Id() const { return _id; }
    PageRotation GetPageRotation() const { return _pageRotation; }
    // Raises "PageRotation".
    void SetPageRotation(PageRotation value);
    // The source page's one-based number: the loaded page's own, else the
    // number it is to be loaded from.
    std::uint32_t PageNumber() const;

    // A second entry for the same page (a duplicate): a new Id.
    std::shared_ptr<DocBuilderPageModel> Clone() const;
    // The same entry for the history: the same Id.
    std::shared_ptr<DocBuilderPageModel> CopyForUndoRedo() const;

    bool Equals(const DocBuilderPageModel& other) const { return _id == other._id; }
    std::size_t GetHashCode() const;

private:
    mutable std::mutex _pageMutex;
    mutable std::shared_ptr<IPage> _page;
    std::shared_ptr<IDocument> _document;
    std::uint32_t _pageNumber = 0;
    QString _id;
    PageRotation _pageRotation = PageRotation::None;
};

using DocBuilderPagePtr = std::shared_ptr<DocBuilderPageModel>;

// Page identity: by Id, never by pointer.
inline bool SamePage(const DocBuilderPagePtr& a, const DocBuilderPagePtr& b)
{
    return a == b || (a && b && a->Equals(*b));
}

} // namespace Kestrova::DocumentBuilder::Data
