// One-page files whose /Annots the test writes, opened over the engine.
#pragma once

#include "SdkTestSupport.h"

#include "Kv.Document.Sdk/SdkAnnotations/SdkAnnotationBase.h"

#include "Kv.Shared.Diagnostics/Logging/Logger.h"
#include "Kv.Shared.Document/Services/ServiceLocator/CanvasServiceLocator.h"

#include "KvTesting/Document/FakeGeometryService.h"

#include "KvTesting/RecordingLoggingService.h"

#include <string>
#include <vector>

namespace SdkTest {

// One 612 x 792 page whose /Annots holds the entries: a text starting with
// "<<" becomes an object of its own (referenced), anything else ("99 0 R",
// "null") goes into the array as it stands; widgets are listed as the
// form's fields. extra: further object bodies,
// numbered after the page's annotations; pageEntries: more page entries.
inline std::string PageWithAnnotations(const std::vector<std::string>& entries,
                                       const std::vector<std::string>& extra = {},
                                       const std::string& pageEntries = "")
{
    std::vector<std::string> objects = {"<< /Type /Catalog /Pages 2 0 R >>",
                                        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>", ""};
    std::string annots;
    std::string fields;
    for (const std::string& entry : entries) {
        if (entry.rfind("<<", 0) == 0) {
            objects.push_back(entry);
            annots += std::to_string(objects.size()) + " 0 R ";
            // Widgets are the form's fields too, as the engine expects.
            if (entry.find("/Subtype /Widget") != std::string::npos)
                fields += std::to_string(objects.size()) + " 0 R ";
        } else {
            annots += entry + " ";
        }
    }
    for (const std::string& body : extra)
        objects.push_back(body);
    objects[2] = "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Annots [" + annots + "] " + pageEntries + " >>";
    if (!fields.empty())
        objects[0] = "<< /Type /Catalog /Pages 2 0 R /AcroForm << /Fields [" + fields + "] >> >>";
    return kit_test::pdf_of_objects(objects);
}

class SdkAnnotationTest : public SdkFileTest
{
protected:
    void SetUp() override
    {
        sink = std::make_shared<Kestrova::Shared::Diagnostics::Logging::Testing::RecordingLoggingService>();
        Kestrova::Shared::Diagnostics::Logging::Logger::Attach(sink);
        // Kinds draw their appearances through the canvas services.
        Kestrova::Shared::Document::Services::ServiceLocator::CanvasServiceLocator::Initialise(
            std::make_shared<Kestrova::Testing::Document::FakeCanvasServiceLocator>());
    }
    void TearDown() override { Kestrova::Shared::Diagnostics::Logging::Logger::Detach(sink); }

    std::shared_ptr<Kestrova::Sdk::SdkDocument> Open(const std::string& pdf, const std::string& name = "annots.pdf")
    {
        auto document = OpenFile(Write(name, pdf));
        document->Initialize();
        return document;
    }
    static std::shared_ptr<Kestrova::Sdk::SdkPage> FirstPage(Kestrova::Sdk::SdkDocument& document)
    {
        return std::dynamic_pointer_cast<Kestrova::Sdk::SdkPage>(document.GetPage(1));
    }
    static std::shared_ptr<Kestrova::Sdk::SdkAnnotationBase> At(const Kestrova::Shared::Document::IPage::AnnotationList& list,
                                                                 int i)
    {
        return std::dynamic_pointer_cast<Kestrova::Sdk::SdkAnnotationBase>(list.at(i));
    }
    bool Logged(const QString& message) const
    {
        for (const auto& entry : sink->Entries)
            if (entry.Message == message)
                return true;
        return false;
    }

    std::shared_ptr<Kestrova::Shared::Diagnostics::Logging::Testing::RecordingLoggingService> sink;
};

} // namespace SdkTest
