/*
 * Supplies the sources, runs and text views that the build and run tests share. MakeSource or
 * MakeFailingSource makes an in-memory document, MakeRun wraps it as a run, and Runs turns a build
 * back into text for comparison. The pages of a failing source share one flag, so a test can
 * switch read errors on and off in the middle of a scenario.
 */
#pragma once

#include "Kv.App/Views/Screens/NewDocumentBuilder/Data/DocBuilderBuildModel.h"
#include "Kv.App/Views/Screens/NewDocumentBuilder/Data/DocBuilderIds.h"
#include "KvTesting/Document/MemoryDocument.h"
#include "KvTesting/Document/MemoryPage.h"

#include "Kv.Shared.Types/Geometry/Rectangle2D.h"

#include <QStringList>

#include <atomic>
#include <memory>
#include <ostream>

// Failures show texts as texts.
inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }

// Builds over in-memory sources: runs of named files, their pages read back
// as "name:page" texts.
namespace Kestrova::DocumentBuilder::Data::Testing {

using Kestrova::Testing::Document::MemoryDocument;
using Kestrova::Testing::Document::MemoryPage;

// A page that fails to read its number once told to: a source page gone bad.
class FailingPage final : public MemoryPage
{
public:
    using MemoryPage::MemoryPage;
    std::uint32_t PageNumber() const override
    {
        // The flag is read on each call, so a page that answered before can start to throw, and
        // answers again once the flag is cleared.
        if (Fail->load())
            throw std::runtime_error("the source page is gone");
        return MemoryPage::PageNumber();
    }
    // A new page has a flag of its own set to false; MakeFailingSource swaps in the caller's flag.
    std::shared_ptr<std::atomic<bool>> Fail = std::make_shared<std::atomic<bool>>(false);
};

inline std::shared_ptr<MemoryDocument> MakeSource(int pages)
{
    QList<Shared::Types::Geometry::Rectangle2D> bounds;
    for (int i = 0; i < pages; ++i)
        bounds.push_back(Shared::Types::Geometry::Rectangle2D(0, 0, 612, 792));
    return MemoryDocument::Create(bounds);
}

inline std::shared_ptr<MemoryDocument> MakeFailingSource(int pages, std::shared_ptr<std::atomic<bool>> fail)
{
    QList<Shared::Types::Geometry::Rectangle2D> bounds;
    for (int i = 0; i < pages; ++i)
        bounds.push_back(Shared::Types::Geometry::Rectangle2D(0, 0, 612, 792));
    // The flag is captured as a shared pointer by value, so it lives as long as this factory, and
    // one store reaches the pages that were given it.
    return MemoryDocument::Create(bounds, [fail](const std::shared_ptr<MemoryDocument>& document, std::uint32_t number,
                                                 const Shared::Types::Geometry::Rectangle2D& box) {
        auto page = std::make_shared<FailingPage>(document, number, box);
        page->Fail = fail;
        return page;
    });
}

// A run of the whole source, or of its pages first ... last (one-based).
inline DocBuilderDocumentPtr MakeRun(const std::shared_ptr<Shared::Document::IDocument>& source, const QString& name,
                                     const QString& pdfId = {}, int first = 0, int last = 0)
{
    QList<DocBuilderPagePtr> pages;
    // Without a range the loop does not run and the list stays empty, which the run takes as the
    // whole source. A first above last ends the same way. Pages of a given range are fetched from
    // the source here, at once.
    for (int n = first; first > 0 && n <= last; ++n)
        pages.push_back(std::make_shared<DocBuilderPageModel>(source->GetPage(static_cast<std::uint32_t>(n))));
    // Without a pdfId the run gets a fresh one, so a test that wants two runs to share an id must
    // pass it.
    return std::make_shared<DocBuilderDocumentModel>(
        source, ::Kestrova::Views::Screens::NewDocumentBuilder::DBColors::DocBuilderColors(), pdfId.isEmpty() ? DocBuilderIds::NewId() : pdfId,
        nullptr, name, QStringLiteral("/files/") + name, QDateTime(QDate(2024, 3, 1), QTime(9, 30), Qt::UTC), 1000,
        pages);
}

// "a.pdf:1-2 | a.pdf:4-5": each run's pages, runs in build order.
inline QString Runs(const DocBuilderBuildModel& build)
{
    QStringList runs;
    for (const auto& document : build.Documents()) {
        QStringList numbers;
        // Numbers are listed one by one with commas, so pages 1 and 2 read a.pdf:1,2. They are
        // asked of the page model, which need not load the source page to answer.
        for (const auto& page : document->Pages())
            numbers.push_back(QString::number(page->PageNumber()));
        runs.push_back(document->FileName() + u':' + numbers.join(u','));
    }
    return runs.join(QStringLiteral(" | "));
}

// The index counts from zero over the whole build, across runs. The pointer is returned by value,
// so it outlives the temporary list.
inline DocBuilderPagePtr PageAt(const DocBuilderBuildModel& build, int index) { return build.AllPages().at(index); }

} // namespace Kestrova::DocumentBuilder::Data::Testing
