// What the word and text-line tests share: a Helvetica whose space is 250
// units and every other character 500, and readers of the lists.
#ifndef KESTROVA_PDFSDK_TESTS_PDS_WORD_TEST_SUPPORT_H
#define KESTROVA_PDFSDK_TESTS_PDS_WORD_TEST_SUPPORT_H

#include "PdfContentTestFiles.h"
#include "PdfEngineTestSupport.h"

#include <string>
#include <vector>

namespace kv_test {

// Points at object 5, so whoever builds a file with these resources must supply the font as the
// first added object.
inline const std::string kNarrowSpaceFont = "/Font << /F1 5 0 R >>";

// The array needs 95 widths for codes 32 to 126: one for the space and 94 from the loop.
inline std::string narrow_space_font_dict()
{
    std::string widths = "250";
    for (int c = 33; c <= 126; ++c)
        widths += " 500";
    return "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding /FirstChar 32 "
           "/LastChar 126 /Widths [" + widths + "] >>";
}

// A one-page file whose content uses F1, the narrow-space font.
inline std::string narrow_space_pdf(const std::string& content, const std::vector<std::string>& extra = {},
                                    const std::string& page_entries = "/MediaBox [0 0 612 792]",
                                    const std::string& more_resources = "")
{
    // The font goes in front of the extras, which therefore count from object 6 in the order
    // given.
    std::vector<std::string> objects = {narrow_space_font_dict()};
    objects.insert(objects.end(), extra.begin(), extra.end());
    return content_pdf(content, kNarrowSpaceFont + " " + more_resources, objects, page_entries);
}

// The first call, without a buffer, returns the length in UTF-16 units; the second fills a string
// of exactly that size.
inline std::u16string word_text(PdsWord* word)
{
    std::u16string out(static_cast<size_t>(PdsWordGetText(word, nullptr, 0)), u'\0');
    PdsWordGetText(word, out.data(), static_cast<int>(out.size()));
    return out;
}

// Uses the same two calls as word_text, length first and then the text.
inline std::u16string line_text(PdsTextLine* line)
{
    std::u16string out(static_cast<size_t>(PdsTextLineGetText(line, nullptr, 0)), u'\0');
    PdsTextLineGetText(line, out.data(), static_cast<int>(out.size()));
    return out;
}

// Keeps the order of the list, which the tests compare along with the texts.
inline std::vector<std::u16string> word_texts(PdsWordList* list)
{
    std::vector<std::u16string> out;
    for (int i = 0; i < PdsWordListGetNumWords(list); ++i)
        out.push_back(word_text(PdsWordListGetWord(list, i)));
    return out;
}

inline std::vector<std::u16string> line_texts(PdsTextLineList* list)
{
    std::vector<std::u16string> out;
    for (int i = 0; i < PdsTextLineListGetNumTextLines(list); ++i)
        out.push_back(line_text(PdsTextLineListGetTextLine(list, i)));
    return out;
}

// The words of page 1 of pdf text, the list given back afterwards.
inline std::vector<std::u16string> page_words(const std::string& pdf)
{
    OpenedPdf opened(pdf);
    PdsWordList* list = PdfPageAcquireWordList(opened.page(), kWordExtractionAlgBasic);
    // A failed acquisition looks like a page without words to the caller.
    if (!list)
        return {};
    // The texts are copied into strings of their own before the list is released and the document
    // closes.
    std::vector<std::u16string> out = word_texts(list);
    PdsWordListRelease(list);
    return out;
}

} // namespace kv_test

#endif // KESTROVA_PDFSDK_TESTS_PDS_WORD_TEST_SUPPORT_H
