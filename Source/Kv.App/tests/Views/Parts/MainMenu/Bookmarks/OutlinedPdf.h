/*
 * Builds a small PDF in memory with a flat, two-entry outline, for tests that need real bookmarks.
 */
#pragma once

#include "KvTesting/Pdf/PdfTestFiles.h"

#include <string>

namespace Kestrova::Views::Parts::MainMenu::Bookmarks::Testing {

// Four pages; Chapter One targets page 1, Chapter Two page 3.
inline std::string OutlinedPdf()
{
    // References count on the place in this list: the first entry is object 1, so 3 to 6 are the
    // pages, 7 the outline root, and 5 0 R is page 3.
    return kit_test::pdf_of_objects({
        "<< /Type /Catalog /Pages 2 0 R /Outlines 7 0 R >>",
        "<< /Type /Pages /Kids [3 0 R 4 0 R 5 0 R 6 0 R] /Count 4 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] >>",
        "<< /Type /Outlines /First 8 0 R /Last 9 0 R /Count 2 >>",
        "<< /Title (Chapter One) /Parent 7 0 R /Next 9 0 R /A << /S /GoTo /D [3 0 R /Fit] >> >>",
        "<< /Title (Chapter Two) /Parent 7 0 R /Prev 8 0 R /A << /S /GoTo /D [5 0 R /Fit] >> >>",
    });
}

} // namespace Kestrova::Views::Parts::MainMenu::Bookmarks::Testing
