// The words of page 1 of every corpus file against pdftotext's: the same
// multiset once ligatures are folded, except for the files listed with the
// reason they differ; a file that opens gives a list or a clear error.
// Skipped when the corpus or pdftotext is absent.
#include "PdfCorpus.h"
#include "PdsWordTestSupport.h"

#include "sdk/pdf_text.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace pds_word_corpus_test {

namespace {

namespace fs = std::filesystem;
using namespace kv_test;

// Keys are paths relative to the corpus, as in the first field of a fact row. Listed files are
// still opened and their words read; just the comparison is left out, and they do not count as
// compared. The reasons are for readers, as the code looks up keys alone.
const std::map<std::string, std::string> kKnownDifferences = {
    {"fonts-text/pdfjs__90ms_rksj_h_sample.pdf", "the font layer gives these CMap codes no Unicode text"},
    {"fonts-text/pdfjs__XiaoBiaoSong.pdf", "pdftotext reads the codes as Latin-1, the engine through ToUnicode"},
    {"fonts-text/pdfjs__simpletype3font.pdf", "Type 3 glyph names map to other characters than pdftotext's"},
    {"fonts-text/pdfjs__vertical.pdf", "pdftotext extracts nothing from the vertical text"},
    {"malformed/pdfjs__ContentStreamCycleType3insideType3.pdf", "Type 3 glyph names, as above"},
    {"annots/pdfjs__multimedia_annotations.pdf", "pdftotext adds annotation appearances"},
    {"encrypted/qpdf__nontrivial-crypt-filter.pdf", "pdftotext adds an annotation's appearance"},
    {"forms/pdfjs__annotation-choice-widget.pdf", "pdftotext adds widget appearances"},
    {"forms/qpdf__form-filled-by-acrobat.pdf", "pdftotext adds widget appearances"},
    {"signed/pyhanko__pades-lta-dss-indirect-arrs-test.pdf", "pdftotext adds the signature appearance"},
    {"signed/qpdf__digitally-signed.pdf", "pdftotext adds the signature appearance"},
    {"signed/pdfcpu__sample01.pdf", "signature appearance; pdftotext rejoins words hyphenated at line ends"},
    {"large-or-many-pages/pdfjs__tracemonkey.pdf",
     "superscripts on raised baselines are words of their own; pdftotext joins them and rejoins hyphenated words"},
};

// Ligatures folded as NFKC folds them.
std::string fold(const std::u16string& word)
{
    static const std::map<char16_t, std::u16string> ligatures = {
        {u'\uFB00', u"ff"}, {u'\uFB01', u"fi"}, {u'\uFB02', u"fl"}, {u'\uFB03', u"ffi"},
        {u'\uFB04', u"ffl"}, {u'\uFB05', u"st"}, {u'\uFB06', u"st"}};
    std::u16string out;
    for (char16_t c : word) {
        auto it = ligatures.find(c);
        out += it == ligatures.end() ? std::u16string(1, c) : it->second;
    }
    return to_utf8(out);
}

bool have_pdftotext()
{
    // The static runs the shell once, on the first call; later calls reuse the answer.
    static const bool found = std::system("command -v pdftotext >/dev/null 2>&1") == 0;
    return found;
}

// Splits the tool's output for page 1 at white space. The multiset ignores reading order but
// counts repeats, so a word missed once among several still shows.
std::multiset<std::string> pdftotext_words(const fs::path& path, const std::string& password)
{
    // The command names the variable and the shell expands it inside double quotes, so quotes or
    // dollar signs in a password reach the tool unchanged. The variable stays set afterwards, but
    // commands for files without a password do not mention it.
    if (!password.empty())
        setenv("KV_TEST_PASSWORD", password.c_str(), 1);
    const std::string command = "pdftotext -q -f 1 -l 1" +
                                std::string(password.empty() ? "" : " -upw \"$KV_TEST_PASSWORD\"") + " '" +
                                path.string() + "' - 2>/dev/null";
    // If popen fails, the pointer is null, pclose is not called and the loop below reads nothing,
    // so the result is empty.
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    std::string text;
    char buffer[4096];
    // Lines longer than the buffer arrive in pieces and are joined again here, before the text is
    // split into words.
    while (pipe && std::fgets(buffer, sizeof buffer, pipe.get()))
        text += buffer;
    std::multiset<std::string> words;
    std::istringstream in(text);
    std::string word;
    while (in >> word)
        words.insert(fold(utf8_to_utf16(word)));
    return words;
}

TEST(PdsWordCorpusTest, PageOneWordsMatchPdftotext)
{
    const fs::path corpus = corpus_dir();
    if (corpus.empty() || !have_pdftotext())
        GTEST_SKIP() << "no corpus or no pdftotext";
    int compared = 0;
    for (const std::vector<std::string>& f : fact_rows(corpus)) {
        // The length test must come first, since it guards the reads of fields 10 and 15.
        if (f.size() < 16 || !f[0].ends_with(".pdf") || f[15].empty())
            continue;
        SCOPED_TRACE(f[0]);
        const std::u16string path = utf8_to_utf16((corpus / f[0]).string());
        const std::u16string password = utf8_to_utf16(f[10]);
        PdfDoc* doc = PdfSDKOpenDoc(GetPdfSDK(), path.c_str(), f[10].empty() ? nullptr : password.c_str());
        // A file that does not open is passed over without a failure.
        if (!doc)
            continue;
        PdfPage* page = PdfDocAcquirePage(doc, 0);
        PdsWordList* list = page ? PdfPageAcquireWordList(page, kWordExtractionAlgBasic) : nullptr;
        if (!list) {
            // The error is read before the page and document are released, so those calls cannot
            // change it.
            EXPECT_NE(error_code(), kPdfErrorNone) << "no list and no error";
            if (page)
                PdfPageRelease(page);
            PdfDocClose(doc);
            continue;
        }
        // The words are copied into strings here, so they remain valid for the comparison after
        // the document is closed.
        std::multiset<std::string> ours;
        for (const std::u16string& word : word_texts(list))
            ours.insert(fold(word));
        // A result of 0 shows that this was the last reference to the list.
        EXPECT_EQ(PdsWordListRelease(list), 0);
        PdfPageRelease(page);
        PdfDocClose(doc);
        if (kKnownDifferences.count(f[0]))
            continue;
        EXPECT_EQ(ours, pdftotext_words(corpus / f[0], f[10]));
        ++compared;
    }
    // Keeps the test from passing when nearly all files were skipped.
    EXPECT_GT(compared, 10);
}

} // namespace

} // namespace pds_word_corpus_test
