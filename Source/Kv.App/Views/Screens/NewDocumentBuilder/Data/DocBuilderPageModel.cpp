#include "Kv.App/Views/Screens/NewDocumentBuilder/Data/DocBuilderPageModel.h"

#include "Kv.App/Views/Screens/NewDocumentBuilder/Data/DocBuilderIds.h"
#include "Kv.Shared.Diagnostics/Guard.h"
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
    Shared::Diagnostics::Guard::IsNotNull(_page, "page");
}

void DocBuilderPageModel::SetPageRotation(PageRotation value) { SetValue(_pageRotation, value, "PageRotation"); }

std::uint32_t DocBuilderPageModel::PageNumber() const { return _page->PageNumber(); }

std::shared_ptr<DocBuilderPageModel> DocBuilderPageModel::Clone() const
{
    return std::make_shared<DocBuilderPageModel>(_page, _pageRotation, QString());
}

std::shared_ptr<DocBuilderPageModel> DocBuilderPageModel::CopyForUndoRedo() const
{
    return std::make_shared<DocBuilderPageModel>(_page, _pageRotation, _id);
}

std::size_t DocBuilderPageModel::GetHashCode() const { return qHash(_id); }

} // namespace Kestrova::DocumentBuilder::Data
