/*
 * Sets up a cloud document over an in-memory PDF for tests, with a scripted cache and downloads
 * and with virtual time. SetUp puts the process-wide services in place, Open builds the PDF and
 * the document from a record, and TearDown disposes the document before it takes the services away
 * again. Data reaches the document the way a service would send it: a test pushes a whole list
 * into the cache's stream for a page. Work started by such a step runs when Settle is called,
 * which the helpers here do themselves.
 */
#pragma once

#include "Kv.Cloud/Data/AnnotationDtoExtensions.h"
#include "Kv.Cloud/Model/Annotations/OnlineAnnotation.h"
#include "Kv.Cloud/Model/OnlineDocument.h"
#include "Kv.Cloud/Model/OnlinePage.h"

#include "Model/CloudModelFakes.h"

#include "KvTesting/Cloud/CloudStateStub.h"
#include "KvTesting/Document/MemoryDocument.h"
#include "KvTesting/Document/MemoryKinds.h"
#include "KvTesting/RecordingLoggingService.h"

#include "Kv.DataModel/AppData/App/Settings/AppSettings.h"

#include "Kv.Shared.Canvas/Services/Geometry/Win2dGeometryService.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"
#include "Kv.Shared.Document/TextStyle.h"
#include "Kv.Shared.Types/Async/TimeSource.h"
#include "Kv.Shared.Types/Async/VirtualTimeSource.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace Kestrova::Cloud::Testing {

// A cloud state whose service version the test sets.
class VersionedCloudState final : public Kestrova::Testing::CloudStateStub
{
public:
    int32_t AnnotationProcessingVersion() const override { return _version; }
    // Stores the value before raising the event, so a listener that reads the version back gets
    // the new one.
    void SetAnnotationProcessingVersion(int32_t version) override
    {
        _version = version;
        PropertyChanged.Raise(QStringLiteral("AnnotationProcessingVersion"));
    }

private:
    // Atomic, so the version may be read on another thread while a test sets it.
    std::atomic<int32_t> _version{0};
};

// A PDF page that remembers how it was rasterised.
class RecordingPdfPage final : public Kestrova::Testing::Document::MemoryPage
{
public:
    using MemoryPage::MemoryPage;

    // Notes the arguments and the call before passing them on, so a rendering that fails or is
    // cancelled is counted too.
    Shared::Types::Async::SharedTask<std::shared_ptr<Shared::Document::ImageContent>>
    Rasterize(Shared::Types::Geometry::Rectangle2D bounds, double scale, bool includeAnnotations, bool highlightForms,
              std::stop_token token) override
    {
        LastScale = scale;
        LastHighlightForms = highlightForms;
        ++Rasterized;
        return MemoryPage::Rasterize(bounds, scale, includeAnnotations, highlightForms, std::move(token));
    }

    double LastScale = 0;
    bool LastHighlightForms = false;
    int Rasterized = 0;
};

// A cloud document over a memory PDF, with the cache, downloads, cloud
// state and settings of the test; time is virtual.
class CloudDocumentFixture : public ::testing::Test
{
protected:
    using Dto = Data::AnnotationDto;
    using Point = Shared::Types::Geometry::Point2D;

    static constexpr const char* DocumentId = "0f8fad5b-d9cb-469f-a165-70867728950e";

    // Settings live in a temporary folder of the test, so no state passes from one test to
    // another. The user id matches the user in Record and the default author in Rectangle, which
    // makes those records the signed-in user's own.
    void SetUp() override
    {
        Shared::Document::TextStyle::SetDefaultTextStyles(QStringLiteral("Liberation Sans"), QStringLiteral("Helvetica"));
        Shared::Canvas::Services::Geometry::Win2dGeometryService::Install();
        Shared::Diagnostics::Logging::Logger::Attach(Log);
        // Keeps the source that was current before, so that TearDown can put it back for tests
        // that follow in the same process.
        _previousTime = Shared::Types::Async::TimeSource::SetCurrent(Time);
        Settings = std::make_shared<AppData::Settings::AppSettings>(_folder.filePath(QStringLiteral("local.json")),
                                                                    _folder.filePath(QStringLiteral("roaming.json")));
        State->SetUserId(QStringLiteral("user-1"));
    }
    void TearDown() override
    {
        // A test may end without having opened a document.
        if (Document)
            Document->Dispose();
        Document.reset();
        // Runs what disposing has left in the queue while virtual time and the log are still
        // attached; after the next two lines that work would meet the real clock.
        Settle();
        Shared::Types::Async::TimeSource::SetCurrent(_previousTime);
        Shared::Diagnostics::Logging::Logger::Detach(Log);
    }

    static void Settle() { Testing::Settle(); }

    // The members are given in the order the struct declares them. The first function turns a
    // stored calibration into a measure, the second a measure into a calibration.
    Model::OnlineServices Services() const
    {
        // Returns an empty measure whatever the calibration holds, so tests cannot read
        // calibration values back from it.
        return {Cache, Downloads, State, Settings,
                [](const Data::CalibrationDto& calibration, Shared::Types::Numerics::LengthUnit) {
                    Shared::Document::Data::DataMeasure measure;
                    (void)calibration;
                    return measure;
                },
                // The first scale's multiplier, enough to tell calibrations apart.
                [](const Shared::Document::Data::DataMeasure& measure) {
                    Data::CalibrationDto calibration;
                    // Needs at least one horizontal scale in the measure.
                    calibration.ToValue = measure.ScaleX()->first().Multiplier();
                    return calibration;
                }};
    }

    // A record of the pages by number, the signed-in user in role.
    static Data::DocumentDto Record(QList<int> pageNumbers = {1, 2, 3},
                                    std::optional<Enumerations::UserRole> role = Enumerations::UserRole::Owner)
    {
        Data::DocumentDto dto;
        dto.Id = QString::fromLatin1(DocumentId);
        dto.Title = QStringLiteral("Plans");
        // Passing no role gives a record without users, in which the signed-in user does not
        // appear.
        if (role) {
            Data::DocumentUserDto user;
            user.Id = QStringLiteral("user-1");
            user.Role = *role;
            dto.Users.append(user);
        }
        for (const int number : pageNumbers) {
            Data::DocumentPageDto page;
            page.Id = QStringLiteral("p%1").arg(number);
            page.PageNumber = number;
            // The keys run against the page numbers: page 1 gets key-9 and page 3 gets key-7.
            // Taking the pages by key would turn them round, so their order has to come from
            // PageNumber.
            dto.Pages.insert(QStringLiteral("key-%1").arg(10 - number), page);
        }
        return dto;
    }

    std::shared_ptr<Kestrova::Testing::Document::MemoryDocument>
    Pdf(int pages = 3, Shared::Types::Geometry::Rectangle2D bounds = Shared::Types::Geometry::Rectangle2D(0, 0, 612, 792))
    {
        return Kestrova::Testing::Document::MemoryDocument::Create(
            QList<Shared::Types::Geometry::Rectangle2D>(pages, bounds),
            [](const auto& document, std::uint32_t number, const Shared::Types::Geometry::Rectangle2D& box) {
                // Makes each page the recording kind, which PdfPageOf relies on.
                return std::make_shared<RecordingPdfPage>(document, number, box);
            });
    }

    // Opens the record over the given PDF, or over a new one with as many pages as the record has.
    // A test that opens a second document disposes the first itself, since this merely replaces
    // the pointer.
    std::shared_ptr<Model::OnlineDocument> Open(Data::DocumentDto dto = Record(),
                                                std::shared_ptr<Kestrova::Testing::Document::MemoryDocument> pdf = nullptr)
    {
        LocalPdf = pdf ? pdf : Pdf(static_cast<int>(dto.Pages.size()));
        std::shared_ptr<Model::OnlineDocument> opened;
        // The lambda captures nothing and takes its arguments by value. A coroutine copies its
        // parameters into its frame, where they survive a suspension, while captures would live in
        // the lambda object. The result is a reference, so the local variable it points to has to
        // outlive the run.
        auto flow = [](Model::OnlineServices services, std::shared_ptr<Shared::Document::IDocument> local, Data::DocumentDto record,
                       std::shared_ptr<Model::OnlineDocument>& out) -> Shared::Types::Async::SharedTask<void> {
            auto making = Model::OnlineDocument::MakeAndInitialize(std::move(services), std::move(local), std::move(record));
            out = co_await making;
        };
        auto opening = flow(Services(), LocalPdf, std::move(dto), opened);
        // Runs the coroutine to its end. If it were still waiting for something, the result would
        // be empty and the next check would say so.
        Settle();
        EXPECT_TRUE(opened) << "the document opens without waiting";
        Document = opened;
        return opened;
    }

    // Counts from zero, whereas PdfPageOf takes a page number from 1: PageAt(0) and PdfPageOf(1)
    // are the same page.
    std::shared_ptr<Model::OnlinePage> PageAt(int index) const { return Document->Pages().at(index); }
    RecordingPdfPage& PdfPageOf(int number) const
    {
        // Casts a reference, so a page of another kind throws std::bad_cast instead of giving
        // null.
        return dynamic_cast<RecordingPdfPage&>(*LocalPdf->GetPage(static_cast<std::uint32_t>(number)));
    }

    // A rectangle record of the page by the user.
    static Dto Rectangle(const QString& id, const QString& userId = QStringLiteral("user-1"))
    {
        Dto record;
        record.AnnotationId = id;
        // Fixed to p1; a record for another page needs its PageId changed by the caller.
        record.PageId = QStringLiteral("p1");
        record.UserId = userId;
        record.Type = Enumerations::CloudAnnotationType::Rectangle;
        record.StrokeThickness = 4;
        record.StrokeColor = Shared::Types::Color::ColorComponents(255, 0, 0);
        record.Opacity = 1;
        record.Vertices = {Point(10, 10), Point(200, 200)};
        return record;
    }

    void PushAnnotations(const QString& pageId, QList<Dto> records)
    {
        // The list stands for everything the page has, not for an addition: an empty one clears
        // it. Settling afterwards lets the page take the records in before the caller looks.
        Cache->Annotations(pageId)->OnNext(std::make_shared<const QList<Dto>>(std::move(records)));
        Settle();
    }

    // Moves the virtual clock and then runs what has become due.
    void Advance(std::chrono::milliseconds by)
    {
        Time->Advance(by);
        Settle();
    }

    std::shared_ptr<Shared::Types::Async::VirtualTimeSource> Time = std::make_shared<Shared::Types::Async::VirtualTimeSource>();
    std::shared_ptr<Shared::Diagnostics::Logging::Testing::RecordingLoggingService> Log =
        std::make_shared<Shared::Diagnostics::Logging::Testing::RecordingLoggingService>();
    // Declared before the cache and the downloads because both take it in their initialisers, and
    // members are initialised in the order of declaration. Sharing it lets one script fail steps
    // of either.
    ScriptedSteps Steps;
    std::shared_ptr<StreamingCache> Cache = std::make_shared<StreamingCache>(Steps);
    std::shared_ptr<RecordingDownloads> Downloads = std::make_shared<RecordingDownloads>(Steps);
    std::shared_ptr<VersionedCloudState> State = std::make_shared<VersionedCloudState>();
    // Null until SetUp has run, because the paths depend on the temporary folder.
    std::shared_ptr<AppData::Settings::AppSettings> Settings;
    // The PDF under the open document, kept so that a test can look at it or make its saves fail.
    std::shared_ptr<Kestrova::Testing::Document::MemoryDocument> LocalPdf;
    std::shared_ptr<Model::OnlineDocument> Document;

private:
    QTemporaryDir _folder;
    std::shared_ptr<Shared::Types::Async::ITimeSource> _previousTime;
};

} // namespace Kestrova::Cloud::Testing
