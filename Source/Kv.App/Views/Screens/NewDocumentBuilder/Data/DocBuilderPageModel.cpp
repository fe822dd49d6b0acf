/*
 * Lets a page take its place in a build before it is loaded. A model starts from a page, or from a
 * document and a number that Page() turns into a page under the mutex; GetTarget and PageNumber
 * read that state under the same lock. Both kinds of copy go through GetTarget, so copying loads
 * nothing.
 */
#include "Kv.App/Views/Screens/NewDocumentBuilder/Data/DocBuilderPageModel.h"

#include "Kv.App/Views/Screens/NewDocumentBuilder/Data/DocBuilderIds.h"
#include "Kv.Shared.Diagnostics/Guard.h"
#include "Kv.Shared.Document/IDocument.h"
#include "Kv.Shared.Document/IPage.h"

#include <QHash>

namespace Kestrova::DocumentBuilder::Data {

DocBuilderPageModel::DocBuilderPageModel(std::shared_ptr<IPage> page)
    : DocBuilderPageModel(std::move(page), PageRotation::None, QString())
{
}

DocBuilderPageModel::DocBuilderPageModel(std::shared_ptr<IPage> page, PageRotation rotation, const QString& id)
    : _page(std::move(page)), _id(id.isEmpty() ? DocBuilderIds::NewId() : id), _pageRotation(rotation)
{
    // There is no document to fall back on here, so the page is required. The stored number stays
    // 0 and PageNumber() asks the page.
    Shared::Diagnostics::Guard::IsNotNull(_page, "page");
}

DocBuilderPageModel::DocBuilderPageModel(std::shared_ptr<IDocument> document, std::uint32_t pageNumber,
                                         PageRotation rotation, const QString& id)
    : _document(std::move(document)),
      _pageNumber(pageNumber),
      _id(id.isEmpty() ? DocBuilderIds::NewId() : id),
      _pageRotation(rotation)
{
    Shared::Diagnostics::Guard::IsNotNull(_document, "document");
    Shared::Diagnostics::Guard::IsPositive(_pageNumber, "pageNumber");
}

DocBuilderPageModel::DocBuilderPageModel(Target target, PageRotation rotation, const QString& id)
    : _page(std::move(target.Page)),
      _document(std::move(target.Document)),
      _pageNumber(target.PageNumber),
      _id(id.isEmpty() ? DocBuilderIds::NewId() : id),
      _pageRotation(rotation)
{
    // A target that carries a page may lack a document, as one taken from a model made from a page
    // does. Without either, Page() would have nothing to load from.
    if (!_page)
        Shared::Diagnostics::Guard::IsNotNull(_document, "document");
}

const std::shared_ptr<DocBuilderPageModel::IPage>& DocBuilderPageModel::Page() const
{
    // Held through GetPage, so threads asking at the same time load the page once. Once set, the
    // page is not replaced.
    std::lock_guard hold(_pageMutex);
    // The number is checked first: a document that lost pages answers none
    // rather than failing inside a binding.
    if (!_page && _document && !_document->IsDisposed() && _pageNumber <= _document->PageCount())
        _page = _document->GetPage(_pageNumber);
    return _page;
}

DocBuilderPageModel::Target DocBuilderPageModel::GetTarget() const
{
    std::lock_guard hold(_pageMutex);
    // Read under one lock, so the page and the number belong together even if another thread is
    // loading.
    return Target{_page, _document, _page ? _page->PageNumber() : _pageNumber};
}

void DocBuilderPageModel::SetPageRotation(PageRotation value) { SetValue(_pageRotation, value, "PageRotation"); }

std::uint32_t DocBuilderPageModel::PageNumber() const
{
    std::lock_guard hold(_pageMutex);
    return _page ? _page->PageNumber() : _pageNumber;
}

std::shared_ptr<DocBuilderPageModel> DocBuilderPageModel::Clone() const
{
    return std::make_shared<DocBuilderPageModel>(GetTarget(), _pageRotation, QString());
}

std::shared_ptr<DocBuilderPageModel> DocBuilderPageModel::CopyForUndoRedo() const
{
    return std::make_shared<DocBuilderPageModel>(GetTarget(), _pageRotation, _id);
}

std::size_t DocBuilderPageModel::GetHashCode() const { return qHash(_id); }

} // namespace Kestrova::DocumentBuilder::Data
