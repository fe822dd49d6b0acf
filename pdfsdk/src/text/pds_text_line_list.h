// CPdfTextLineExtractor: a page's text lines for one algorithm, built once
// from a word list and counted by acquisitions; CPdsTextLineList is the list
// handed out over them.
//
// Lines are built backwards through the word list, a word joining the line
// after it when it stands on the same baseline close enough in front and no
// guide rule (left of a column of aligned word starts) lies between them;
// lines are then split at wide gaps and ordered by content order.
#ifndef KESTROVA_PDFSDK_PDS_TEXT_LINE_LIST_H
#define KESTROVA_PDFSDK_PDS_TEXT_LINE_LIST_H

#include "api/pdf_interface_defaults.h"
#include "text/pds_element.h"
#include "text/pds_extraction_params.h"
#include "text/pds_text_line.h"

#include <memory>
#include <vector>

class CPdfFont;
class CPdfPage;
class CPdfWordExtractor;
class CPdfTextLineExtractor;
class CPdsTextRun;
class CPdsWord;
class CPdsWordList;

class CPdsTextLineList final : public CPdsTextLineListBase {
public:
    explicit CPdsTextLineList(CPdfTextLineExtractor& extractor) : _extractor(extractor) {}

    int GetNumTextLines() override;
    PdsTextLine* GetTextLine(int index) override;
    int Release() override;

private:
    CPdfTextLineExtractor& _extractor;
};

// Character widths of one font at one size (cut to two decimals).
struct PdfFontInfo {
    CPdfFont* font = nullptr;
    float font_size = 0.0f;
    float largest_width = 0.0f;
    float smallest_width = 0.0f;
    float space_width = 0.0f;
    float char_width = 0.0f;
    int char_count = 0;
};

class CPdfTextLineExtractor {
public:
    // Keeps a reference on page and on the word list's extractor.
    CPdfTextLineExtractor(CPdfPage& page, CPdsWordList& words, int key);
    ~CPdfTextLineExtractor();
    CPdfTextLineExtractor(const CPdfTextLineExtractor&) = delete;
    CPdfTextLineExtractor& operator=(const CPdfTextLineExtractor&) = delete;

    int get_cache_key() const noexcept { return _key; }
    const std::vector<std::unique_ptr<CPdsTextLine>>& lines() const noexcept { return _lines; }
    CPdsTextLineList* get_list() const noexcept { return _list.get(); }
    CPdsTextLineList* extract();
    const std::vector<std::unique_ptr<CPdsLine>>& guides() const noexcept { return _guides; }
    const PdsExtractionParams& params() const noexcept { return _params; }

    void retain() noexcept { ++_refs; }
    int release();
    // The page is going and destroys the word extractors itself.
    void detach() noexcept { _word_extractor = nullptr; }

private:
    void extract_lines();
    void collect_font_info();
    PdfFontInfo* find_font_info(const CPdfFont* font, float size) noexcept;
    float edge_char_width(const CPdsWord& word, bool at_start) noexcept;
    float gap_char_width(const CPdsWord& a, const CPdsWord& b) noexcept;
    void find_guides();
    void build_lines();
    bool can_prepend(const CPdsTextLine& line, const CPdsWord& word, size_t remaining_end) noexcept;

    CPdfPage& _page;
    int _key;
    int _refs = 0;
    CPdfWordExtractor* _word_extractor;
    std::vector<CPdsWord*> _words;
    std::vector<std::unique_ptr<CPdsTextLine>> _lines;
    std::unique_ptr<CPdsTextLineList> _list;
    std::vector<PdfFontInfo> _fonts;
    std::vector<std::unique_ptr<CPdsLine>> _guides;
    std::vector<CPdsLine*> _guide_refs;
    PdsExtractionParams _params;
};

#endif // KESTROVA_PDFSDK_PDS_TEXT_LINE_LIST_H
