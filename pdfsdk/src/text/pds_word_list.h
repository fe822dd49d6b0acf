// CPdfWordExtractor: a page's words for one algorithm, extracted once and
// counted by acquisitions; CPdsWordList is the list handed out over them.
#ifndef KESTROVA_PDFSDK_PDS_WORD_LIST_H
#define KESTROVA_PDFSDK_PDS_WORD_LIST_H

#include "api/pdf_interface_defaults.h"
#include "text/pds_extraction_params.h"
#include "text/pds_word.h"

#include <memory>
#include <vector>

class CPdfPage;
class CPdsContent;
class CPdfWordExtractor;

class CPdsWordList final : public CPdsWordListBase {
public:
    explicit CPdsWordList(CPdfWordExtractor& extractor) : _extractor(extractor) {}
    CPdfWordExtractor& extractor() const noexcept { return _extractor; }
    const std::vector<std::unique_ptr<CPdsWord>>& words() const noexcept;

    int GetNumWords() override;
    PdsWord* GetWord(int index) override;
    int Release() override;

private:
    CPdfWordExtractor& _extractor;
};

class CPdfWordExtractor {
public:
    // Keeps a reference on page until the last release.
    CPdfWordExtractor(CPdfPage& page, int key);
    ~CPdfWordExtractor();
    CPdfWordExtractor(const CPdfWordExtractor&) = delete;
    CPdfWordExtractor& operator=(const CPdfWordExtractor&) = delete;

    CPdfPage& page() const noexcept { return _page; }
    int get_cache_key() const noexcept { return _key; }
    const PdsExtractionParams& params() const noexcept { return _params; }
    std::vector<std::unique_ptr<CPdsWord>>& get_words() noexcept { return _words; }
    CPdsWordList* get_list() const noexcept { return _list.get(); }
    CPdsWordList* extract();

    void process_text_object(CPdsText& text, const fz_matrix& matrix, const fz_rect& clip);
    void flush();

    void retain() noexcept { ++_refs; }
    int ref_count() const noexcept { return _refs; }
    // The count that remains; the last release lets the page go and
    // destroys this extractor.
    int release();

private:
    void walk_content(CPdsContent& content, const fz_matrix& matrix, const fz_rect& clip);
    void process_text_runs(std::vector<std::unique_ptr<CPdsTextRun>> runs);
    void build_words();
    // The gap test's end of the last character of run, in the frame of angle.
    float run_end_x(const CPdsTextRun& run, float angle) const;

    CPdfPage& _page;
    int _key;
    int _refs = 0;
    std::vector<std::unique_ptr<CPdsWord>> _words;
    std::vector<std::unique_ptr<CPdsTextRun>> _pending;
    std::unique_ptr<CPdsWordList> _list;
    PdsExtractionParams _params;
};

#endif // KESTROVA_PDFSDK_PDS_WORD_LIST_H
