/*
 * Gives editing tests a document that is ready for use: SetUp opens it and hydrates its pages, so
 * a test can edit straight away. An edit made through a page is queued in the fake cache, which
 * publishes the merged list on that page's stream. Live then shows the result on the page, and
 * Commands shows what was queued. The helpers here take page numbers from 1, while PageAt counts
 * from 0.
 */
#pragma once

#include "Model/CloudDocumentFixture.h"

#include "Kv.Cloud/Data/AnnotationDtoExtensions.h"

#include "Kv.DataModel/Cloud/Data/CommandRecords.h"

#include "Kv.Shared.Document/Data/DataAnnotationBase.h"
#include "Kv.Shared.Types/Async/BlockingWait.h"

#include <QRegularExpression>

namespace Kestrova::Cloud::Testing {

// An open cloud document whose pages follow the fake cache's streams, so a
// queued command shows on its page at once.
class CloudEditingFixture : public CloudDocumentFixture
{
protected:
    void SetUp() override
    {
        CloudDocumentFixture::SetUp();
        Open();
        for (const auto& page : Document->Pages())
            Wait(page->HydrateAnnotations());
    }

    static void Wait(const Shared::Types::Async::SharedTask<void>& task) { Shared::Types::Async::BlockingWait(task); }

    void SetVersion(int version)
    {
        // Starts from the fixture's default record, not from the document's present state, so a
        // change made by an earlier synchronization is not carried over.
        auto dto = Record();
        dto.AnnotationProcessingVersion = version;
        Document->SynchronizeDocument(dto);
    }

    // The record is taken by value, so the caller's own copy keeps its page and revision. Page
    // number 2 gives the page id "p2".
    static Dto OnPage(Dto record, int pageNumber, float zOrder = 0, int revision = 1)
    {
        record.PageId = QStringLiteral("p%1").arg(pageNumber);
        record.ZOrder = zOrder;
        record.Revision = revision;
        return record;
    }

    // A new element of the page as the viewer hands it in.
    std::shared_ptr<Shared::Document::Data::DataAnnotationBase> NewElement(int pageNumber, int index)
    {
        // An index of -1 leaves the place on the page to AddElements, while an index such as 5 is
        // kept as the z-order.
        auto record = OnPage(Rectangle(Data::NewCloudId()), pageNumber);
        auto data = Data::AnnotationDtoExtensions::ToData(record, PageAt(pageNumber - 1), QString::fromLatin1(DocumentId));
        data->SetIndex(index);
        return data;
    }

    // An annotation of the PDF itself on the page.
    std::shared_ptr<Kestrova::Testing::Document::MemoryAnnotation> SeedPdf(int pageNumber, const QString& id)
    {
        auto live = Kestrova::Testing::Document::CreateMemoryAnnotation(Shared::Document::Annotations::AnnotationType::Rectangle);
        live->SetBounds(Shared::Types::Geometry::Rectangle2D(20, 20, 80, 80));
        live->SetId(id);
        LocalPdf->Seed(static_cast<std::uint32_t>(pageNumber), live);
        return live;
    }

    std::shared_ptr<Model::Annotations::OnlineAnnotation> Live(int pageNumber, const QString& id) const
    {
        return PageAt(pageNumber - 1)->GetOnlineAnnotation(id);
    }

    QList<Data::AnnotationCommand> Commands() const { return Cache->AllCommands(); }
    // Empty for a command that is not a change command and for a change without a record, so check
    // the result before reading from it.
    static std::optional<Dto> RecordOf(const Data::AnnotationCommand& command)
    {
        const auto change = std::dynamic_pointer_cast<Data::AnnotationChangeCommandDto>(command);
        return change ? change->Annotation : std::nullopt;
    }
    static bool IsNewId(const QString& id)
    {
        static const QRegularExpression pattern(QStringLiteral("^[0-9a-f]{32}$"));
        return pattern.match(id).hasMatch();
    }
};

} // namespace Kestrova::Cloud::Testing
