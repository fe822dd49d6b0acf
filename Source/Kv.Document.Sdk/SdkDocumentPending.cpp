// Members of the engine document that annotations, bookmarks, search,
// exchange and printing provide; until they are built they fail as not
// supported.
#include "Kv.Document.Sdk/SdkDocument.h"

#include "Kv.Shared.Diagnostics/NotSupportedException.h"

namespace Kestrova::Sdk {

using namespace Shared::Document;

namespace {

namespace Diagnostics = Shared::Diagnostics;
namespace Types = Shared::Types;

[[noreturn]] void NotYet(const char* member)
{
    throw Diagnostics::NotSupportedException(QString::fromLatin1(member) + QStringLiteral(" is not supported."));
}

} // namespace

IDocument::Ptr<Objects::IDocumentBookmark> SdkDocument::Add(const Data::DataBookmark&) { NotYet("Add"); }
void SdkDocument::ModifyLinePoints(const Ptr<Markup::IDocumentLine>&, const Types::Geometry::Line2D&)
{
    NotYet("ModifyLinePoints");
}
void SdkDocument::ModifyShape(const Ptr<Markup::IDocumentPolygon>&, const Types::Geometry::Polygon2D&)
{
    NotYet("ModifyShape");
}
void SdkDocument::Remove(const Ptr<Objects::IDocumentBookmark>&) { NotYet("Remove"); }
void SdkDocument::Update(const Ptr<Objects::IDocumentBookmark>&, const Data::DataBookmark&) { NotYet("Update"); }
void SdkDocument::Update(const Ptr<Annotations::IDocumentLink>&, const Data::DataLink&) { NotYet("Update"); }
void SdkDocument::Update(const QList<Ptr<Data::DataAnnotationBase>>&) { NotYet("Update"); }
void SdkDocument::Update(const Ptr<Annotations::IDocumentWidgetTextBox>&, const QString&) { NotYet("Update"); }
void SdkDocument::Update(const Ptr<Annotations::IDocumentWidgetComboBox>&, const QString&) { NotYet("Update"); }
void SdkDocument::Update(const Ptr<Annotations::IDocumentWidgetCheckbox>&, bool) { NotYet("Update"); }
void SdkDocument::Update(const Ptr<Annotations::IDocumentWidgetRadioButton>&, bool) { NotYet("Update"); }
QList<IDocument::Ptr<Data::DataPageElementBase>> SdkDocument::ClearAnnotations(const QSet<std::uint32_t>&)
{
    NotYet("ClearAnnotations");
}
void SdkDocument::FlattenAnnotations(const QSet<std::uint32_t>&, bool) { NotYet("FlattenAnnotations"); }
void SdkDocument::FlattenAnnotations(const QList<Ptr<Annotations::IDocumentAnnotation>>&)
{
    NotYet("FlattenAnnotations");
}
QList<Elements::ElementMoveRequest> SdkDocument::MoveElements(const QList<Elements::ElementMoveRequest>&)
{
    NotYet("MoveElements");
}
void SdkDocument::TransformElements(const QList<Ptr<Elements::IDocumentElement>>&, const Types::Geometry::Matrix2D&)
{
    NotYet("TransformElements");
}
void SdkDocument::UpdateElements(const QList<Ptr<Data::DataPageElementBase>>&) { NotYet("UpdateElements"); }
QList<IDocument::Ptr<IAnnotationEditArgs>> SdkDocument::EditAnnotations(const QList<Ptr<IAnnotationEditArgs>>&)
{
    NotYet("EditAnnotations");
}

QString SdkDocument::ExportXfdf() { NotYet("ExportXfdf"); }
void SdkDocument::ImportXfdf(const QString&) { NotYet("ImportXfdf"); }
Shared::Types::Async::SharedTask<> SdkDocument::Print(std::function<void()>)
{
    NotYet("Print");
    co_return;
}
Shared::Types::Async::SharedTask<MarkupHistoryData> SdkDocument::GetMarkupHistory(MarkupHistoryFilters, std::stop_token)
{
    NotYet("GetMarkupHistory");
    co_return MarkupHistoryData();
}
QList<IDocument::Ptr<Elements::IDocumentElement>> SdkDocument::AddElements(const QList<Ptr<Data::DataPageElementBase>>&)
{
    NotYet("AddElements");
}
QList<IDocument::Ptr<Data::DataPageElementBase>> SdkDocument::RemoveElements(const QList<Ptr<Elements::IDocumentElement>>&)
{
    NotYet("RemoveElements");
}
void SdkDocument::GroupElements(const QList<Ptr<Markup::IDocumentMarkup>>&) { NotYet("GroupElements"); }
void SdkDocument::UngroupElements(const QList<Ptr<Markup::IDocumentMarkup>>&) { NotYet("UngroupElements"); }
void SdkDocument::CleanUpAnnotationIds() { NotYet("CleanUpAnnotationIds"); }

} // namespace Kestrova::Sdk
