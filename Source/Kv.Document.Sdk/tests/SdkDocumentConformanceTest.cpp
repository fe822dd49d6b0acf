// The document contract's suite over engine documents opened from real files.
#include "SdkTestSupport.h"

#include "KvTesting/Document/DocumentConformance.h"
#include "KvTesting/Document/FakeGeometryService.h"

#include "Kv.Shared.Document/Services/ServiceLocator/CanvasServiceLocator.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <vector>

namespace Kestrova::Testing::Document {
namespace {

namespace Doc = Shared::Document;
using Doc::Annotations::AnnotationType;

// The cast drops any fraction, so 612.0 becomes "612" and 10.5 would become "10".
std::string Number(double value)
{
    // Seeds are whole points; anything else is a fault of the test.
    return std::to_string(static_cast<long long>(value));
}

// PDF rectangles list the lower left corner and then the upper right one, for example [0 0 200
// 100].
std::string Box(const Shared::Types::Geometry::Rectangle2D& box)
{
    return "[" + Number(box.MinX()) + " " + Number(box.MinY()) + " " + Number(box.MaxX()) + " " + Number(box.MaxY()) + "]";
}

// PDF calls these kinds Square and Circle. An unknown kind records a failure without stopping, and
// still returns a valid name so that the seed can be built.
std::string Subtype(AnnotationType type)
{
    switch (type) {
    case AnnotationType::Rectangle:
        return "Square";
    case AnnotationType::Ellipse:
        return "Circle";
    default:
        ADD_FAILURE() << "no engine fixture for this annotation kind";
        return "Square";
    }
}

// The seed as a PDF: its pages with their media boxes, each annotation an
// object of its own with its name (/NM) and a black one-point border.
std::string SeedPdf(const DocumentSeed& seed)
{
    // The object at index i is number i + 1, so the catalog is 1 and the page tree is 2. The tree
    // stays empty here because its list of kids is known only after the page loop.
    std::vector<std::string> objects = {"<< /Type /Catalog /Pages 2 0 R >>", ""};
    const int firstPage = 3;
    // With two pages, the pages are objects 3 and 4 and the annotations start at 5. The pushes
    // below must keep this order, pages before annotations, or the references point at the wrong
    // objects.
    const int firstAnnotation = firstPage + static_cast<int>(seed.pages.size());
    std::vector<std::string> annots(seed.pages.size());
    for (qsizetype i = 0; i < seed.annotations.size(); ++i) {
        const auto& annotation = seed.annotations[i];
        // Annotation pages count from 1, hence the subtraction. A page number outside the seed
        // makes at() throw instead of writing past the vector.
        annots.at(annotation.page - 1) += std::to_string(firstAnnotation + i) + " 0 R ";
    }
    std::string kids;
    for (qsizetype i = 0; i < seed.pages.size(); ++i) {
        kids += std::to_string(firstPage + i) + " 0 R ";
        objects.push_back("<< /Type /Page /Parent 2 0 R /MediaBox " + Box(seed.pages[i]) + " /Annots [" +
                          annots.at(i) + "] >>");
    }
    objects[1] = "<< /Type /Pages /Kids [" + kids + "] /Count " + std::to_string(seed.pages.size()) + " >>";
    for (const auto& annotation : seed.annotations)
        objects.push_back("<< /Type /Annot /Subtype /" + Subtype(annotation.type) + " /Rect " + Box(annotation.bounds) +
                          " /NM (" + annotation.id.toStdString() + ") /C [0 0 0] /BS << /W 1 >> /F 4 >>");
    return kit_test::pdf_of_objects(objects);
}

// The directory is created on first use and shared by all seeds. Being static, it outlives the
// single tests and the documents they open in it.
kit_test::ScratchDir& Files()
{
    static kit_test::ScratchDir dir;
    return dir;
}

std::shared_ptr<Doc::IDocument> OpenEngine(const DocumentSeed& seed)
{
    // Kinds draw their appearances through the canvas services.
    Doc::Services::ServiceLocator::CanvasServiceLocator::Initialise(std::make_shared<FakeCanvasServiceLocator>());
    // Each call takes a new number, so the files are seed-1.pdf, seed-2.pdf and so on, and no seed
    // overwrites one that an earlier document still has open.
    static std::atomic<int> opened{0};
    const auto path = Files().file("seed-" + std::to_string(++opened) + ".pdf");
    kit_test::write_file(path, SeedPdf(seed));
    auto document = SdkTest::OpenFile(QString::fromStdString(path.string()));
    if (!document || document->IsCorrupt()) {
        ADD_FAILURE() << "the engine could not open the seed";
        return nullptr;
    }
    // Initialize runs only after the document is known to be readable. Callers get null after a
    // recorded failure.
    document->Initialize();
    return document;
}

// Gives the suite a name, a way to open a seed and a way to run work under the write lock. The
// scope lives until the lambda returns, so the lock is held throughout work(). If the lock is not
// granted, ASSERT_TRUE leaves the lambda and work() does not run. The cast is to a reference, so a
// document of another type throws std::bad_cast.
DocumentImplementation EngineImplementation()
{
    return {"Engine", &OpenEngine, [](Doc::IDocument& document, const std::function<void()>& work) {
                const Sdk::SdkLockScope scope = dynamic_cast<Sdk::SdkDocument&>(document).GetWriteLock();
                ASSERT_TRUE(scope);
                work();
            }};
}

// The last argument ends the test names with "Engine" in place of GoogleTest's running index.
INSTANTIATE_TEST_SUITE_P(Engine, DocumentConformance, ::testing::Values(EngineImplementation()),
                         [](const auto& info) { return info.param.name; });

} // namespace
} // namespace Kestrova::Testing::Document
