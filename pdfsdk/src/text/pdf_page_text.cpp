// The page's side of text extraction: its caches of word and text-line
// extractors, one per algorithm, and the acquisitions over them.
#include "document/pdf_page.h"

#include "api/pdf_exception.h"
#include "text/pds_text_line_list.h"
#include "text/pds_word_list.h"

namespace {

// 0 and -1 name the one algorithm; anything else is refused, so that
// acquisition and release always use the same cache key.
int algorithm_key(int alg, const char* function)
{
    if (alg > 0 || alg < -1)
        KV_PDF_RAISE(function, kPdfErrorNotImplemented);
    return 0;
}

} // namespace

CPdfWordExtractor& CPdfPage::acquire_word_extractor(int alg)
{
    const int key = algorithm_key(alg, "CPdfPage::acquire_word_extractor");
    auto it = _word_extractors.find(key);
    if (it == _word_extractors.end())
        it = _word_extractors.emplace(key, std::make_unique<CPdfWordExtractor>(*this, key)).first;
    it->second->retain();
    return *it->second;
}

CPdfTextLineExtractor& CPdfPage::acquire_text_line_extractor(CPdsWordList& words, int alg)
{
    const int key = algorithm_key(alg, "CPdfPage::acquire_text_line_extractor");
    auto it = _line_extractors.find(key);
    if (it == _line_extractors.end())
        it = _line_extractors.emplace(key, std::make_unique<CPdfTextLineExtractor>(*this, words, key)).first;
    it->second->retain();
    return *it->second;
}

void CPdfPage::remove_word_extractor(int key) noexcept
{
    auto it = _word_extractors.find(key);
    if (it == _word_extractors.end())
        return;
    CPsLayerPtr<CPdfWordExtractor> gone = std::move(it->second);
    _word_extractors.erase(it);
}

void CPdfPage::remove_text_line_extractor(int key) noexcept
{
    auto it = _line_extractors.find(key);
    if (it == _line_extractors.end())
        return;
    CPsLayerPtr<CPdfTextLineExtractor> gone = std::move(it->second);
    _line_extractors.erase(it);
    // Destroying it releases its word list, which may let this page go:
    // nothing of the page is touched after this.
    gone.reset();
}

void CPdfPage::drop_text_extractors() noexcept
{
    for (auto& [key, extractor] : _line_extractors)
        extractor->detach();
    _line_extractors.clear();
    _word_extractors.clear();
}

PdsWordList* CPdfPage::AcquireWordList(PdfWordExtractionAlgorithm alg)
{
    CPdfWordExtractor& extractor = acquire_word_extractor(alg);
    if (CPdsWordList* list = extractor.get_list())
        return list;
    try {
        return extractor.extract();
    } catch (...) {
        // A failed extraction gives its acquisition back.
        extractor.release();
        throw;
    }
}

PdsTextLineList* CPdfPage::AcquireTextLineList(PdsWordList* words, PdfTextLineExtractionAlgorithm alg)
{
    if (!words)
        KV_PDF_RAISE("CPdfPage::AcquireTextLineList", kPdfErrorMalformedInput);
    CPdfTextLineExtractor& extractor = acquire_text_line_extractor(*static_cast<CPdsWordList*>(words), alg);
    if (CPdsTextLineList* list = extractor.get_list())
        return list;
    try {
        return extractor.extract();
    } catch (...) {
        extractor.release();
        throw;
    }
}

void CPsLayerDelete::operator()(CPdfWordExtractor* object) const noexcept
{
    delete object;
}

void CPsLayerDelete::operator()(CPdfTextLineExtractor* object) const noexcept
{
    delete object;
}
