#pragma once

#include "Kv.Shared.Document/Enums.h"
#include "Kv.Shared.Foundation/NotifyBase2.h"

#include <QString>

#include <cstdint>
#include <memory>

namespace Kestrova::Shared::Document {
class IPage;
}

namespace Kestrova::DocumentBuilder::Data {

// One page of a build: a page of a source PDF and the rotation it gets in
// the result. Equal to another page model of the same Id.
class DocBuilderPageModel final : public Shared::Foundation::NotifyBase2
{
public:
    using IPage = Shared::Document::IPage;
    using PageRotation = Shared::Document::PageRotation;

    explicit DocBuilderPageModel(std::shared_ptr<IPage> page);
    // An empty id makes a new one.
    DocBuilderPageModel(std::shared_ptr<IPage> page, PageRotation rotation, const QString& id);

    const std::shared_ptr<IPage>& Page() const { return _page; }
    const QString& Id() const { return _id; }
    PageRotation GetPageRotation() const { return _pageRotation; }
    // Raises "PageRotation".
    void SetPageRotation(PageRotation value);
    // The source page's one-based number.
    std::uint32_t PageNumber() const;

    // A second entry for the same page (a duplicate): a new Id.
    std::shared_ptr<DocBuilderPageModel> Clone() const;
    // The same entry for the history: the same Id.
    std::shared_ptr<DocBuilderPageModel> CopyForUndoRedo() const;

    bool Equals(const DocBuilderPageModel& other) const { return _id == other._id; }
    std::size_t GetHashCode() const;

private:
    std::shared_ptr<IPage> _page;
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
