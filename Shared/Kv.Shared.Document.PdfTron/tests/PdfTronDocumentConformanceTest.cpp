// The document contract over the kit: each seed becomes a real file that
// the document opens from disk.
#include "KvTesting/Document/DocumentConformance.h"

#include "PdfTronAnnotationFixtures.h"

#include "KvTesting/Pdf/PdfTestFiles.h"

#include <gtest/gtest.h>

#include <QMetaEnum>
#include <QTemporaryDir>

#include <charconv>

namespace Kestrova::Testing::Document {
namespace pdf_tron_document_conformance_test {

namespace {

namespace Doc = Shared::Document;
using Doc::Annotations::AnnotationType;
using Shared::Document::PdfTron::PdfTronDocument;

// std::to_chars always writes a dot as the decimal sign, whatever the locale, as PDF syntax needs.
// It adds no closing zero, so the string is cut at the returned end pointer.
std::string Number(double value)
{
    char text[32];
    const auto end = std::to_chars(text, text + sizeof text, value).ptr;
    return std::string(text, end);
}

std::string Box(const Shared::Types::Geometry::Rectangle2D& r)
{
    return "[" + Number(r.MinX()) + " " + Number(r.MinY()) + " " + Number(r.MaxX()) + " " + Number(r.MaxY()) + "]";
}

// Two annotation types have a seed form here. Another type marks the test as failed but still
// returns a valid subtype, as ADD_FAILURE does not leave the function; a new type in the suite
// needs its own case.
std::string Subtype(AnnotationType type)
{
    switch (type) {
    case AnnotationType::Rectangle: return "Square";
    case AnnotationType::Ellipse: return "Circle";
    default: break;
    }
    ADD_FAILURE() << "no seed form for annotation type "
                  << QMetaEnum::fromType<AnnotationType>().valueToKey(static_cast<int>(type));
    return "Square";
}

// Objects are numbered by position: 1 catalog, 2 page tree, then the pages, then the annotations.
// With two pages these are objects 3 and 4, and the first annotation is object 5. The page slots
// are reserved empty so that annotation numbers are right from the start.
std::string SeedPdf(const DocumentSeed& seed)
{
    const int pages = static_cast<int>(seed.pages.size());
    std::vector<std::string> objects = {"<< /Type /Catalog /Pages 2 0 R >>", ""};
    std::string kids;
    for (int i = 0; i < pages; ++i) {
        objects.push_back("");
        kids += std::to_string(3 + i) + " 0 R ";
    }
    objects[1] = "<< /Type /Pages /Kids [" + kids + "] /Count " + std::to_string(pages) + " >>";
    std::vector<std::string> annots(static_cast<std::size_t>(pages));
    for (const SeedAnnotation& annotation : seed.annotations) {
        objects.push_back("<< /Type /Annot /Subtype /" + Subtype(annotation.type) + " /NM (" +
                          annotation.id.toStdString() + ") /Rect " + Box(annotation.bounds) + " /P " +
                          std::to_string(2 + annotation.page) + " 0 R >>");
        // Seed pages count from one: page 1 is object 2 + 1 = 3 and list entry 0. at() throws when
        // an annotation names a page the seed does not have.
        annots.at(annotation.page - 1) += std::to_string(objects.size()) + " 0 R ";
    }
    // Written last, since each page lists its annotations and their numbers are known only after
    // the loop above.
    for (int i = 0; i < pages; ++i)
        objects[static_cast<std::size_t>(2 + i)] = "<< /Type /Page /Parent 2 0 R /MediaBox " +
                                                   Box(seed.pages.at(i)) + " /Annots [" +
                                                   annots[static_cast<std::size_t>(i)] + "] >>";
    return kit_test::pdf_of_objects(objects);
}

// The document with the folder of its file, which it outlives.
struct Opened {
    // Members are destroyed in reverse order, so the folder must stay declared before the
    // document: the document goes first, then the folder with its file.
    QTemporaryDir dir;
    std::shared_ptr<PdfTronDocument> document;
};

std::shared_ptr<Doc::IDocument> OpenKit(const DocumentSeed& seed)
{
    auto opened = std::make_shared<Opened>();
    const QString path = opened->dir.filePath(QStringLiteral("seed.pdf"));
    PdfTronTest::WriteFile(path, SeedPdf(seed));
    opened->document = PdfTronTest::OpenFile(path);
    if (!opened->document || opened->document->IsCorrupt()) {
        ADD_FAILURE() << "the kit could not open the seed";
        return nullptr;
    }
    // The suite's documents come initialised, as the viewer opens them.
    opened->document->Initialize();
    // Shares ownership of the whole Opened but points at the document, so the folder stays on disk
    // as long as the suite holds the document.
    return std::shared_ptr<Doc::IDocument>(opened, opened->document.get());
}

DocumentImplementation KitImplementation()
{
    // Runs the suite's work while the write lock is held; the lock ends with the scope, after work
    // returns or throws. The reference cast throws if the document is not the kit's.
    return {"Kit", &OpenKit, [](Doc::IDocument& document, const std::function<void()>& work) {
                auto scope = dynamic_cast<PdfTronDocument&>(document).GetWriteLock("runInsideWrite");
                work();
            }};
}

INSTANTIATE_TEST_SUITE_P(Kit, DocumentConformance, ::testing::Values(KitImplementation()),
                         [](const auto& info) { return info.param.name; });

} // namespace

} // namespace pdf_tron_document_conformance_test
} // namespace Kestrova::Testing::Document
