// Small PDFs of one page whose annotation array the test writes, and the
// geometry service the appearance code measures with.
#pragma once

#include "PdfTronTestSupport.h"

#include "Kv.Shared.Document.PdfTron/PdfTronPage.h"

#include "Kv.Shared.Document/Services/ServiceLocator/CanvasServiceLocator.h"

#include "KvTesting/Document/FakeGeometryService.h"

#include <string>
#include <vector>

namespace PdfTronTest {

// One 612 x 792 page whose /Annots holds the given entries: a text starting
// with "<<" becomes an object of its own (referenced), anything else
// ("99 0 R", "null") is written into the array as it stands.
inline std::string PageWithAnnotations(const std::vector<std::string>& entries)
{
    std::vector<std::string> objects = {"<< /Type /Catalog /Pages 2 0 R >>",
                                        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>", ""};
    std::string annots;
    for (const std::string& entry : entries) {
        if (entry.rfind("<<", 0) == 0) {
            objects.push_back(entry);
            annots += std::to_string(objects.size()) + " 0 R ";
        } else {
            annots += entry + " ";
        }
    }
    objects[2] = "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Annots [" + annots + "] >>";
    return kit_test::pdf_of_objects(objects);
}

inline std::shared_ptr<PdfTronDocument> DocumentOf(const std::string& pdf)
{
    return std::make_shared<PdfTronDocument>(kit::Document::open_bytes(kit_test::to_bytes(pdf)));
}

inline std::shared_ptr<Kestrova::Shared::Document::PdfTron::PdfTronPage> FirstPage(PdfTronDocument& document)
{
    return std::dynamic_pointer_cast<Kestrova::Shared::Document::PdfTron::PdfTronPage>(document.GetPage(1));
}

inline void UseFakeGeometry()
{
    Kestrova::Shared::Document::Services::ServiceLocator::CanvasServiceLocator::Initialise(
        std::make_shared<Kestrova::Testing::Document::FakeCanvasServiceLocator>());
}

} // namespace PdfTronTest
