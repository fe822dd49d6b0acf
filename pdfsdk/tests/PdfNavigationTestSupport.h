// What the action, destination and outline tests share: a three-page
// document with extra catalog entries and objects, texts read back, and
// the outline as one line of titles.
#ifndef KESTROVA_PDFSDK_TESTS_PDF_NAVIGATION_TEST_SUPPORT_H
#define KESTROVA_PDFSDK_TESTS_PDF_NAVIGATION_TEST_SUPPORT_H

#include "PdfDocTestSupport.h"

#include <string>
#include <vector>

namespace kv_test {

// Catalog (1), page tree (2), pages 3, 4 and 5, then the given objects from 6 on.
inline std::string navigation_pdf(const std::string& catalog_entries, const std::vector<std::string>& more = {})
{
    std::vector<std::string> objects = {"<< /Type /Catalog /Pages 2 0 R " + catalog_entries + " >>",
                                        "<< /Type /Pages /Kids [3 0 R 4 0 R 5 0 R] /Count 3 >>",
                                        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] >>",
                                        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] >>",
                                        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] >>"};
    objects.insert(objects.end(), more.begin(), more.end());
    return make_pdf(objects);
}

template <class Handle>
std::u16string text_of(int (*get)(Handle*, char16_t*, int), Handle* handle)
{
    const int size = get(handle, nullptr, 0);
    std::u16string text(static_cast<std::size_t>(size > 0 ? size : 0), u'\0');
    if (size > 0)
        get(handle, text.data(), size);
    return text;
}

// The titles below item, children in brackets: "A[B C] D".
inline std::string outline_text(PdfBookmark* item, int depth = 0)
{
    std::string out;
    const int n = PdfBookmarkGetNumChildren(item);
    for (int i = 0; i < n && depth < 16; ++i) {
        PdfBookmark* child = PdfBookmarkGetChild(item, i);
        if (i > 0)
            out += ' ';
        for (char16_t c : text_of(PdfBookmarkGetTitle, child))
            out += static_cast<char>(c);
        if (PdfBookmarkGetNumChildren(child) > 0)
            out += "[" + outline_text(child, depth + 1) + "]";
    }
    return out;
}

} // namespace kv_test

#endif // KESTROVA_PDFSDK_TESTS_PDF_NAVIGATION_TEST_SUPPORT_H
