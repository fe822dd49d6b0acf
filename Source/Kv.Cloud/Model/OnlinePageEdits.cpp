/*
 * Queues edits to a cloud page as pending commands in the data repository: adds, updates, deletes
 * and calibration. Elements become records, their images are compressed and stored, and records
 * and images then go out in one batch through AddAnnotations. Deletion takes a path of its own,
 * because annotations whose page isn't an online page are not deleted themselves; instead their
 * reference records are removed or dereference records are added. The annotation cache supplies
 * the stacking order, revisions and references these commands are built from.
 */
#include "Kv.Cloud/Model/OnlinePage.h"

#include "Kv.Cloud/Model/Annotations/OnlineAnnotation.h"
#include "Kv.Cloud/Model/OnlineAnnotationCache.h"
#include "Kv.Cloud/Model/OnlineDocument.h"
#include "Kv.Cloud/Services/IResourceService.h"

#include "Kv.DataModel/AppData/User/IAppCloudState.h"
#include "Kv.DataModel/Cloud/Data/CommandRecords.h"
#include "Kv.DataModel/Cloud/Extensions/CloudDtoExtensions.h"

#include "Kv.Shared.Canvas/Services/Image/ImageService.h"
#include "Kv.Shared.Document/AnnotationQuery.h"
#include "Kv.Shared.Document/Annotations/IDocumentAnnotation.h"
#include "Kv.Shared.Document/Cloud/IOnlinePage.h"
#include "Kv.Shared.Document/Data/DataAnnotationBase.h"
#include "Kv.Shared.Document/Data/DataAppearance.h"
#include "Kv.Shared.Document/Data/DataImage.h"
#include "Kv.Shared.Document/Data/DataPageElementBase.h"
#include "Kv.Shared.Services/Storage/ByteStream.h"
#include "Kv.Shared.Types/Geometry/Matrix2D.h"

#include <QBuffer>
#include <QImageReader>

#include <cmath>

namespace Kestrova::Cloud::Model {

namespace online_page_edits {

using Enumerations::AnnotationCommandType;
using Shared::Document::Enumerations::PageElementAction;

// Uploads say what they carry; a JPEG passed on unchanged stays a JPEG.
QString DetectedMimeType(const QByteArray& bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    // The type is read from the bytes, so the buffer has to be open before imageFormat looks at
    // it. Bytes it doesn't recognise give an empty name and fall through to image/png, as does any
    // format not tested below.
    buffer.open(QIODevice::ReadOnly);
    const QByteArray format = QImageReader::imageFormat(&buffer).toLower();
    if (format == "jpeg" || format == "jpg")
        return QStringLiteral("image/jpeg");
    if (format == "gif")
        return QStringLiteral("image/gif");
    if (format == "bmp")
        return QStringLiteral("image/bmp");
    if (format == "webp")
        return QStringLiteral("image/webp");
    return QStringLiteral("image/png");
}

} // namespace online_page_edits

using namespace online_page_edits;

// Converts the elements in order, skipping null ones and those without a cloud form, and gathers
// their images before queuing one batch. The list is taken by value, so it stays valid across the
// awaits.
Shared::Types::Async::SharedTask<> OnlinePage::AddElements(ElementDataList elements)
{
    // Keeps the page alive while the coroutine is suspended; the frame by itself holds only a raw
    // this.
    auto self = shared_from_this();
    const auto user = _services.AppCloudState->User();
    // With no current user the records are made with an empty user id rather than refused.
    const QString userId = user ? user->Id() : QString();
    QList<Data::AnnotationDto> records;
    QList<Data::ResourceUploadDto> resources;
    for (const auto& element : elements) {
        if (!element)
            continue;
        auto converted = DataPageElementBaseExtensions::ToCloudDto(*element, *this, userId);
        if (!converted)
            continue;
        // The element's index becomes its stacking order. A negative index means no place yet and
        // is replaced further down.
        converted->ZOrder = static_cast<float>(element->Index());
        records.append(*converted);
        if (!converted->ResourceReferences.isEmpty()) {
            auto loading = GetResource(*converted, element);
            resources.append(co_await loading);
        }
    }
    // Finds the highest cached stacking order, with fractions cut off towards zero. The flag lets
    // the first value replace the initial 0: a page whose only annotation sits at -3 gives -3,
    // while an empty cache gives 0.
    std::int32_t top = 0;
    bool any = false;
    for (const auto& annotation : _annotationCache->OnlineAnnotations()) {
        const auto z = static_cast<std::int32_t>(std::trunc(annotation->Annotation().ZOrder));
        top = any ? std::max(top, z) : z;
        any = true;
    }
    // With cached orders 2.7 and 5.2, top is 5 and a record below 0 gets 5 plus the step. Such
    // records all share that one value; those at 0 or more keep their own.
    for (auto& record : records)
        if (record.ZOrder < 0)
            record.ZOrder = static_cast<float>(top + NewElementZIndexIncrementStep);
    auto hydrating = HydrateAnnotations();
    co_await hydrating;
    auto adding = AddAnnotations(std::move(records), false, std::move(resources));
    co_await adding;
}

// Collects the upload form of an annotation's images; an element that is no annotation, or has no
// appearance, gives an empty list. Each image takes two routes: base64 text in the upload record,
// and raw bytes in the resource service under the same id. AddElements awaits this before queuing,
// so the bytes are stored before the command that refers to them is queued.
Shared::Types::Async::SharedTask<QList<Data::ResourceUploadDto>>
OnlinePage::GetResource(Data::AnnotationDto, std::shared_ptr<Shared::Document::Data::DataPageElementBase> element)
{
    auto self = shared_from_this();
    QList<Data::ResourceUploadDto> uploads;
    const auto annotation = std::dynamic_pointer_cast<Shared::Document::Data::DataAnnotationBase>(element);
    if (!annotation || !annotation->Appearance())
        co_return uploads;
    Shared::Canvas::Services::Image::ImageService images;
    const auto imageList = annotation->Appearance()->Images();
    for (const auto& image : imageList) {
        if (!image || image->Stream().isEmpty())
            continue;
        auto compressing = images.GetCompressedStreamFromStream(image->Stream());
        const QByteArray bytes = co_await compressing;
        // An image that compresses to nothing is neither uploaded nor stored, though its
        // annotation record is still sent.
        if (bytes.isEmpty())
            continue;
        Data::ResourceUploadDto upload;
        upload.Id = image->Id();
        // Taken from the compressed bytes, since the type has to describe what is uploaded and not
        // the source image.
        upload.MimeType = DetectedMimeType(bytes);
        upload.Data = QString::fromLatin1(bytes.toBase64());
        uploads.append(upload);
        auto storing = _resourceService->SetResource(image->Id(), Shared::Services::Storage::ByteStream::FromBytes(bytes));
        co_await storing;
    }
    co_return uploads;
}

Shared::Types::Async::SharedTask<> OnlinePage::AddAnnotation(Data::AnnotationDto annotation, bool isUpdate)
{
    return AddAnnotations({std::move(annotation)}, isUpdate);
}

// Wraps each record in a command and hands the batch to the repository in one call. The flag sets
// the command type for the whole batch, so adds and updates need separate calls. Finishing here
// means the commands are pending, not that they have been sent.
Shared::Types::Async::SharedTask<> OnlinePage::AddAnnotations(QList<Data::AnnotationDto> annotations, bool isUpdate,
                                                              std::optional<QList<Data::ResourceUploadDto>> resources)
{
    auto self = shared_from_this();
    const auto type = isUpdate ? AnnotationCommandType::UpdateAnnot : AnnotationCommandType::AddAnnot;
    QList<Data::UploadAnnotationDto> envelopes;
    for (const auto& annotation : annotations)
        envelopes.append(Data::UploadAnnotationDto(std::make_shared<Data::AnnotationChangeCommandDto>(annotation, type)));
    auto queuing = _services.DataRepository->AddPendingAnnotationCommands(_documentId, _page.Id, std::move(envelopes),
                                                                         resources.value_or(QList<Data::ResourceUploadDto>()));
    co_await queuing;
}

Shared::Types::Async::SharedTask<> OnlinePage::SendUpdate(std::shared_ptr<Annotations::OnlineAnnotation> annotation)
{
    return SendUpdate(OnlineAnnotationList{std::move(annotation)});
}

// Queues the current records as updates, then tells the listeners. The event comes after the
// await, so handlers run once the repository has taken the commands. Entries must not be null.
Shared::Types::Async::SharedTask<> OnlinePage::SendUpdate(OnlineAnnotationList annotations)
{
    auto self = shared_from_this();
    QList<Data::AnnotationDto> records;
    AnnotationList changed;
    for (const auto& annotation : annotations) {
        records.append(annotation->Annotation());
        changed.append(annotation);
    }
    auto adding = AddAnnotations(std::move(records), true);
    co_await adding;
    InvokeAnnotationsChanged(changed, PageElementAction::Update);
}

// Raises the same event as SendUpdate but queues no command.
void OnlinePage::NotifyUpdate(const AnnotationList& annotations)
{
    InvokeAnnotationsChanged(annotations, PageElementAction::Update);
}

void OnlinePage::SendIdChanges(const IdChanges& changes)
{
    AnnotationIdChanged.Raise(Shared::Document::Cloud::AnnotationIdChangedEventArgs(changes));
}

// Splits the elements by where they live. Annotations on an online page are deleted by id. For the
// others, version 1 deletes the reference records that point at them, and other versions add a
// dereference record for each. Elements that aren't annotations are ignored.
Shared::Types::Async::SharedTask<>
OnlinePage::RemoveElements(QList<std::shared_ptr<Shared::Document::Elements::IDocumentElement>> elements)
{
    auto self = shared_from_this();
    QList<QString> ids;
    QList<Data::AnnotationDto> dereferences;
    const auto document = _document.lock();
    // An expired document counts as version 0 and so takes the dereference branch.
    const std::int32_t version = document ? document->AnnotationProcessingVersion() : 0;
    const auto references = _annotationCache->ReferenceAnnotations();
    for (const auto& element : elements) {
        const auto annotation = std::dynamic_pointer_cast<Shared::Document::Annotations::IDocumentAnnotation>(element);
        if (!annotation)
            continue;
        if (std::dynamic_pointer_cast<Shared::Document::Cloud::IOnlinePage>(annotation->Page())) {
            ids.append(annotation->Id());
            continue;
        }
        if (version == 1) {
            // Every matching reference goes: if R1 and R2 both point to A, removing A queues
            // deletes for R1 and R2.
            for (const auto& reference : references)
                if (reference.ReferenceId == annotation->Id())
                    ids.append(reference.AnnotationId);
        } else {
            dereferences.append(CreateDereferenceAnnotation(annotation->Id()));
        }
    }
    if (!dereferences.isEmpty()) {
        auto hiding = AddAnnotations(std::move(dereferences), false);
        co_await hiding;
    }
    auto removing = RemoveElements(std::move(ids));
    co_await removing;
}

// Queues a delete for each id found among the cached records, with the cached revision in the
// command. Unknown ids are skipped without an error, and an id given twice yields two commands.
Shared::Types::Async::SharedTask<> OnlinePage::RemoveElements(QList<QString> ids)
{
    auto self = shared_from_this();
    const auto all = _annotationCache->AllAnnotations();
    QList<Data::UploadAnnotationDto> envelopes;
    for (const auto& id : ids) {
        const auto found = std::find_if(all.begin(), all.end(), [&](const Data::AnnotationDto& record) {
            return record.AnnotationId.compare(id, Qt::CaseSensitive) == 0;
        });
        if (found == all.end())
            continue;
        envelopes.append(Data::UploadAnnotationDto(
            std::make_shared<Data::BaseAnnotationCommandDto>(AnnotationCommandType::DeleteAnnot, id, found->Revision)));
    }
    auto queuing = _services.DataRepository->AddPendingAnnotationCommands(_documentId, _page.Id, std::move(envelopes),
                                                                         QList<Data::ResourceUploadDto>());
    co_await queuing;
}

// Removes what an unfiltered query finds and returns copies of it. The copies come from the list
// taken before the removal, so they include annotations whose ids RemoveElements skipped as
// unknown.
Shared::Types::Async::SharedTask<QList<std::shared_ptr<Shared::Document::Data::DataAnnotationBase>>> OnlinePage::ClearAnnotations()
{
    auto self = shared_from_this();
    const auto annotations = SearchAnnotations(Shared::Document::AnnotationQuery());
    QList<QString> ids;
    for (const auto& annotation : annotations)
        ids.append(annotation->Id());
    auto removing = RemoveElements(std::move(ids));
    co_await removing;
    QList<std::shared_ptr<Shared::Document::Data::DataAnnotationBase>> copies;
    for (const auto& annotation : annotations)
        copies.append(Shared::Document::Data::DataAnnotationBase::CreateFrom(annotation, true, false));
    co_return copies;
}

// Builds a record with a fresh id that points to its target through ReferenceId, leaving the
// target's own data untouched. The identity matrix means it carries no transform.
Data::AnnotationDto OnlinePage::CreateDereferenceAnnotation(const QString& id) const
{
    Data::AnnotationDto record;
    record.AnnotationId = Data::NewCloudId();
    record.PageId = _page.Id;
    record.Revision = 1;
    record.Type = Enumerations::CloudAnnotationType::DocumentDereference;
    record.ReferenceId = id;
    record.Matrix = Matrix2DExtensions::ToCloudDto(Shared::Types::Geometry::Matrix2D::Identity());
    return record;
}

Shared::Types::Async::SharedTask<> OnlinePage::SetCalibration(Data::CalibrationDto calibrationDto)
{
    auto self = shared_from_this();
    auto setting = _services.DataRepository->SetPendingCalibrationCommand(_documentId, _page.Id,
                                                                          Data::UploadCalibrationDto(std::move(calibrationDto)));
    co_await setting;
}

std::shared_ptr<Annotations::OnlineAnnotation> OnlinePage::GetOnlineAnnotation(const QString& id) const
{
    return _annotationCache->GetOnlineAnnotation(id);
}

QList<Data::AnnotationDto> OnlinePage::GetReferenceAnnotations() const
{
    return _annotationCache->ReferenceAnnotations();
}

} // namespace Kestrova::Cloud::Model
