#pragma once

#include "Kestrova.PDF.SDK.UWP/PdfSDK.h"
#include "KvTesting/Pdf/PdfTestFiles.h"

#include <gtest/gtest.h>

#include <QString>

#include <string>
#include <vector>

namespace Kestrova::Sdk::Testing {

// The engine root (borrowed) and a scratch folder for the PDFs a test writes.
class BindingTest : public ::testing::Test
{
protected:
    PdfSDK sdk;
    kit_test::ScratchDir dir;

    // Writes the bytes under name and returns the path.
    QString WritePdf(const std::string& name, const std::string& bytes) const;
    // A document over simple_pdf(pages) with the given Info entries.
    PdfDoc OpenSimple(int pages, const std::string& info = "") const;
    // A document of one page for each entry, the entry's text added to the
    // page dictionary (a MediaBox, Rotate, ...); the pages are objects 3, 4,
    // ... and the extra objects follow them.
    PdfDoc OpenPages(const std::vector<std::string>& page_entries,
                     const std::vector<std::string>& extra_objects = {},
                     const std::string& catalog_entries = {}) const;
    // A stream object holding data.
    static std::string StreamObject(const std::string& data);
    // The last error as "<code> <text>", for one comparison per case.
    std::string LastError() const;
};

} // namespace Kestrova::Sdk::Testing
