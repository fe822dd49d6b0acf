/*
 * Gives the cloud annotation tests a three-page document in memory, an image service that records
 * requests, and a log they can read back. SetUp builds the memory document with CloudTestPage
 * pages, wraps it as a cloud document and then points each page at the wrapper, so a page reports
 * the cloud document as its own. Tests take a page from Page, start from Record and change the
 * fields they care about.
 */
#pragma once

#include "Kv.Cloud/Services/IResourceService.h"

#include "KvTesting/Document/MemoryDocument.h"
#include "KvTesting/Document/MemoryPage.h"
#include "KvTesting/Document/OnlineDocument.h"
#include "KvTesting/RecordingLoggingService.h"

#include "Kv.DataModel/Cloud/Data/AnnotationDto.h"

#include "Kv.Shared.Canvas/Services/Geometry/Win2dGeometryService.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"
#include "Kv.Shared.Document/Cloud/IOnlinePage.h"
#include "Kv.Shared.Document/TextStyle.h"

#include <QHash>
#include <QImage>
#include <QTimeZone>

#include <gtest/gtest.h>

namespace Kestrova::Cloud::Testing {

// A page of a cloud document: its id is "page-" and its number, its
// document the cloud wrapper around the memory document.
class CloudTestPage final : public Kestrova::Testing::Document::MemoryPage, public Shared::Document::Cloud::IOnlinePage
{
public:
    using MemoryPage::MemoryPage;

    QString Id() const override { return QStringLiteral("page-%1").arg(PageNumber()); }
    std::optional<Shared::Document::Data::DataMeasure> DataMeasure() const override { return _measure; }
    // Both hydrate calls finish without doing anything, as there is no service behind the page to
    // load from.
    Shared::Types::Async::SharedTask<> HydrateAnnotations() override { co_return; }
    Shared::Types::Async::SharedTask<> HydrateCalibrations() override { co_return; }
    std::shared_ptr<Shared::Document::Annotations::IDocumentAnnotation> GetDocumentAnnotation(const QString&) const override
    {
        return nullptr;
    }
    // Answers with the cloud wrapper while it is alive. Before SetUp has set Owner, or once the
    // wrapper is gone, it falls back to the memory document.
    std::shared_ptr<Shared::Document::IDocument> Document() const override
    {
        if (auto owner = Owner.lock())
            return owner;
        return MemoryPage::Document();
    }

    // A new calibration, announced as the page does.
    void SetMeasure(std::optional<Shared::Document::Data::DataMeasure> measure)
    {
        // Stored before the event is raised, so a handler that reads DataMeasure() already sees
        // the new value.
        _measure = measure;
        DataMeasureChanged.Raise(_measure);
    }

    // Weak, so that a page doesn't keep alive the wrapper around its own document.
    std::weak_ptr<Shared::Document::IDocument> Owner;

private:
    std::optional<Shared::Document::Data::DataMeasure> _measure;
};

// Images by resource id, and the fetches asked for.
class CloudTestResourceService final : public Services::IResourceService
{
public:
    // An unknown id gives a null QImage, which is how a resource that hasn't arrived yet looks.
    QImage GetImage(const QString& resourceId) const override { return Images.value(resourceId); }
    Shared::Types::Async::SharedTask<void> EnsureImageResource(QString resourceId, QString annotationId) override
    {
        // Only notes the request. The image doesn't appear by itself; a test puts it into Images
        // when it wants the resource to be there.
        Fetches.append({resourceId, annotationId});
        co_return;
    }
    Shared::Types::Async::SharedTask<void> SetResource(QString, std::shared_ptr<Shared::Services::Storage::ByteStream>) override
    {
        co_return;
    }
    void RemoveResource(const QString& resourceId) override { Images.remove(resourceId); }
    void Dispose() override {}

    QHash<QString, QImage> Images;
    // Pairs of resource id and annotation id in the order they were asked for, repeats included.
    QList<QPair<QString, QString>> Fetches;
};

// Text styles, the geometry service and a log sink; a cloud document of
// three letter-sized pages.
class CloudAnnotationFixture : public ::testing::Test
{
protected:
    using Dto = Data::AnnotationDto;
    using Point = Shared::Types::Geometry::Point2D;

    void SetUp() override
    {
        Shared::Document::TextStyle::SetDefaultTextStyles(QStringLiteral("Liberation Sans"), QStringLiteral("Helvetica"));
        Shared::Canvas::Services::Geometry::Win2dGeometryService::Install();
        Shared::Diagnostics::Logging::Logger::Attach(Log);
        // The factory makes every page a CloudTestPage, which the casts below and in Page() depend
        // on.
        _memory = Kestrova::Testing::Document::MemoryDocument::Create(
            QList<Shared::Types::Geometry::Rectangle2D>(3, Shared::Types::Geometry::Rectangle2D(0, 0, 612, 792)),
            [](const auto& document, std::uint32_t number, const Shared::Types::Geometry::Rectangle2D& bounds) {
                return std::make_shared<CloudTestPage>(document, number, bounds);
            });
        Document = Kestrova::Testing::Document::OnlineDocument::Wrap(_memory);
        // Has to follow Wrap: the pages were created with the memory document, before the wrapper
        // existed.
        for (const auto& page : _memory->GetPages())
            std::dynamic_pointer_cast<CloudTestPage>(page)->Owner = Document;
    }
    // Undoes the Attach in SetUp so that later tests don't write into this log. The text styles
    // and the geometry service are left installed.
    void TearDown() override { Shared::Diagnostics::Logging::Logger::Detach(Log); }

    // Page numbers start at 1.
    std::shared_ptr<CloudTestPage> Page(std::uint32_t number = 1) const
    {
        return std::dynamic_pointer_cast<CloudTestPage>(_memory->GetPage(number));
    }

    // A record of the kind with those vertices, an opaque red stroke of 2
    // and no fill.
    static Dto Record(Enumerations::CloudAnnotationType type, QList<Point> vertices = {})
    {
        Dto record;
        // The same id for each record, so a test that puts several in one list must set its own.
        record.AnnotationId = QStringLiteral("a1");
        record.PageId = QStringLiteral("page-1");
        record.UserId = QStringLiteral("user-1");
        record.Created = QDateTime(QDate(2026, 3, 1), QTime(9, 0), Qt::UTC);
        record.Type = type;
        record.StrokeThickness = 2;
        record.StrokeColor = Shared::Types::Color::ColorComponents(255, 0, 0);
        record.Opacity = 1;
        record.Vertices = std::move(vertices);
        return record;
    }

    // Messages of the error entries written so far, each with its "reason".
    QStringList Reasons() const
    {
        // Gathers the value of each property named "reason", in log order and whatever the entry's
        // level. Entries without properties, or without that name, add nothing.
        QStringList reasons;
        for (const auto& entry : Log->Entries)
            if (entry.Properties)
                for (const auto& [name, value] : *entry.Properties)
                    if (name == QStringLiteral("reason"))
                        reasons.append(value);
        return reasons;
    }

    std::shared_ptr<Shared::Diagnostics::Logging::Testing::RecordingLoggingService> Log =
        std::make_shared<Shared::Diagnostics::Logging::Testing::RecordingLoggingService>();
    std::shared_ptr<Kestrova::Testing::Document::OnlineDocument> Document;

private:
    // Kept beside the wrapper so that Page() can reach the pages as the type the factory made.
    std::shared_ptr<Kestrova::Testing::Document::MemoryDocument> _memory;
};

} // namespace Kestrova::Cloud::Testing
