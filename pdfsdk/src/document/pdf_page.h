// CPdfPage: one page of an open document, made by the document's page
// table on first acquisition and reference counted. It holds a reference on
// its document for its whole life. Boxes, rotation and matrices are read
// from the page dictionary and its /Parent chain each time, so they follow
// edits made through the object layer.
#ifndef KESTROVA_PDFSDK_PDF_PAGE_H
#define KESTROVA_PDFSDK_PDF_PAGE_H

#include "api/pdf_interface_defaults.h"
#include "sdk/ps_layer_delete.h"

#include <mupdf/pdf.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

class CPdfAction;
class CPdfAnnot;
class CPdfDoc;
class CPdfFont;
class CPdfPageView;
class PdfPageRecording;
class CPdsContent;
struct CPdsContentSnapshot;
class CPdsDictionary;
class CPdsForm;
class CPdsPageObject;
class CPdsStream;
class CPdfTextLineExtractor;
class CPdfWordExtractor;
class CPdsWordList;

class CPdfPage final : public CPdfPageBase {
public:
    // Raises 120 when the document has no page dictionary for number.
    CPdfPage(CPdfDoc& doc, int number);
    ~CPdfPage();

    void retain() noexcept { ++_refs; }
    int release();
    int ref_count() const noexcept { return _refs; }
    int number() const noexcept { return _number; }
    void set_number(int number) noexcept { _number = number; }
    pdf_obj* dict() const noexcept { return _dict; }
    CPdfDoc& doc() const noexcept { return _doc; }

    // The inheritable attribute key of the page, or null; at most 998
    // /Parent levels, each a /Pages node. Borrowed.
    pdf_obj* find_inheritable(pdf_obj* key);
    PdfRect get_media_box();
    PdfRect get_crop_box();
    int raw_rotation();
    PdfRotate get_rotate();
    PdfMatrix get_default_matrix();
    fz_matrix get_default_matrix_fz();

    int Release() override { return release(); }
    int GetRefNum() override { return _refs; }
    void GetCropBox(PdfRect* crop_box) override;
    void GetMediaBox(PdfRect* media_box) override;
    PdfRotate GetRotate() override { return get_rotate(); }
    bool SetRotate(PdfRotate rotate) override;
    void GetDefaultMatrix(PdfMatrix* matrix) override;
    int GetNumber() override { return _number; }
    PdfDoc* GetDoc() override;
    PdsDictionary* GetObject() override;
    PdsDictionary* GetResources(const char16_t* res_type, bool create) override;
    // Page views and drawing (pdf_page_view.cpp, pdf_page_draw.cpp).
    PdfPageView* AcquirePageView(float zoom, PdfRotate rotate) override;
    bool DrawContent(const PdfPageRenderParams* params, PdfCancelProc cancel_proc, void* cancel_data) override;
    // A cached view of that zoom and rotation with one more reference, or a
    // new one; raises 3 for zoom <= 0 and an empty raster.
    CPdfPageView* acquire_page_view(float zoom, PdfRotate rotate);
    // Takes the view out of the list and destroys it.
    void remove_page_view(CPdfPageView* view) noexcept;
    void draw_content(const PdfPageRenderParams& params, PdfCancelProc cancel_proc, void* cancel_data);
    // As draw_content into an image, but the drawing itself is left to the
    // recording, which any thread may run while the image is not touched
    // otherwise; null when there is nothing left to draw (or it was drawn).
    std::unique_ptr<PdfPageRecording> record_content(const PdfPageRenderParams& params, PdfCancelProc cancel_proc,
                                                     void* cancel_data);

    int GetFlags() override { return _flags; }
    // Stores the page flags; the modified bit also marks the document.
    void set_content_flags(int flags);

    // Parsing and the object walk (pdf_page_content.cpp).
    // The parsed content, parsing and numbering it first when needed.
    CPdsContent* content();
    void parse_content();
    bool is_parsed() const noexcept { return _content != nullptr; }
    // Numbers the parsed objects again in walk order (after objects were
    // replaced or inserted inside forms).
    void number_objects();
    // Calls visit with each object, the matrix its content is drawn with
    // and its parent form, depth first (a form before its objects); a
    // false result stops the walk, and the walk then returns false.
    using ObjectVisitor = std::function<bool(CPdsPageObject&, const fz_matrix&, CPdsForm*)>;
    static bool enum_page_objects(CPdsContent& content, const fz_matrix& matrix, CPdsForm* parent,
                                  const ObjectVisitor& visit);
    // The library-style page matrix: rotation and crop-box origin.
    fz_matrix page_matrix();
    // The fonts the text of content uses, each once; only those of font's
    // dictionary when font is given.
    void collect_text_fonts(CPdsContent& content, std::vector<CPdfFont*>& fonts, CPdfFont* font = nullptr);

    // Text extraction (text/pdf_page_text.cpp): one cached extractor per
    // algorithm, counted by acquisitions. Algorithms other than 0 and -1
    // are refused with 4.
    PdsWordList* AcquireWordList(PdfWordExtractionAlgorithm alg) override;
    PdsTextLineList* AcquireTextLineList(PdsWordList* words, PdfTextLineExtractionAlgorithm alg) override;
    CPdfWordExtractor& acquire_word_extractor(int alg);
    CPdfTextLineExtractor& acquire_text_line_extractor(CPdsWordList& words, int alg);
    // Take the extractor out of the cache and destroy it; the page itself
    // may go with that, so callers touch it no more.
    void remove_word_extractor(int key) noexcept;
    void remove_text_line_extractor(int key) noexcept;

    // Annotations (annots/pdf_page_annots.cpp; adding and removing, which
    // keep the form and the structure tree in step, forms/pdf_page_annot_edits.cpp):
    // the entries of /Annots.
    int GetNumAnnots() override;
    PdfAnnot* GetAnnot(int index) override;
    bool RemoveAnnot(int index, int flags) override;
    bool AddAnnot(int index, PdfAnnot* annot) override;
    PdfAnnot* CreateAnnot(PdfAnnotSubtype subtype, const PdfRect* rect) override;
    int GetNumAnnotsAtPoint(const PdfPoint* point) override;
    PdfAnnot* GetAnnotAtPoint(const PdfPoint* point, int index) override;
    int GetNumAnnotsAtRect(const PdfRect* rect) override;
    PdfAnnot* GetAnnotAtRect(const PdfRect* rect, int index) override;
    // Draws the normal appearance into the content on top and removes the
    // annotation (just removes it when it has no appearance).
    bool FlattenAnnot(PdfAnnot* annot) override;
    // Draws appearance (none: nothing) over the annotation's Rect on top of
    // the content and removes the annotation.
    void flatten_annot(CPdfAnnot& annot, CPdsStream* appearance);
    // The page's open (10) or close (11) action into /AA (made indirect
    // when missing); 3 for another trigger or no action.
    void set_aaction(int type, CPdfAction* action);
    // The page's additional actions by trigger, read from /AA once each.
    const std::map<int, CPdfAction*>& get_aaction();
    // The entry at index resolved when a dictionary, else null; raises 9
    // outside the entries and 120 without /Annots.
    pdf_obj* get_annot_obj(int index);
    // The position of annot in /Annots, the count when it is not there;
    // raises 120 without /Annots.
    int get_annot_index(CPdfAnnot& annot);
    CPdfAnnot* get_annot(int index);
    // Raises the will-remove and did-remove page events around the removal.
    void remove_annot(CPdfAnnot& annot, int flags);
    void add_annot_obj(int index, CPdfAnnot& annot);
    // Hits are counted per quad in /Annots order; strict counts raise 300
    // for an entry that is no dictionary, others pass it by. The
    // annotation of hit number target is stored in found.
    int count_hits(const std::function<int(CPdfAnnot&)>& hits, bool strict, int target, CPdfAnnot** found);

    PdsContent* GetContent() override;
    int GetContentFlags() override;
    PdfRotate GetLogicalRotate() override;
    bool FlattenFormXObjects() override;
    PdsForm* CreateFormFromObject(PdsStream* object) override;
    // Write-back (pdf_page_write.cpp): the object list becomes the page's
    // new content stream and resources; the objects then go.
    bool SetContent() override;
    void write_content(bool notify);
    // Puts the page's content and resources back as snapshot holds them
    // (content/pds_content_undo_entry.cpp), the page object writing its
    // changes first and telling its content; the static form serves a
    // page that has no page object.
    void put_back_content(const CPdsContentSnapshot& snapshot);
    static void put_back_content(CPdfDoc& doc, CPdsDictionary& page, const CPdsContentSnapshot& snapshot);
    // Parsed objects changed since the last write-back, and not refused
    // by a write-back since their last change.
    bool has_unwritten_changes();
    // Drops parsed objects an undo or redo left behind its resources.
    void drop_stale_content() noexcept;
    bool ClearFlags() override
    {
        _flags = 0;
        return true;
    }

private:
    // Destroys the cached extractors (the page is going): the text-line
    // extractors first, then the word extractors they hold.
    void drop_text_extractors() noexcept;
    // A new empty indirect dictionary, referenced from owner under key.
    CPdsDictionary* new_indirect_dict(CPdsDictionary& owner, const std::string& key);
    // A box value: the rectangle of an array, normalised; false when value
    // is absent; raises 150 for any other kind of value.
    bool read_box(pdf_obj* value, PdfRect& box);
    // True when the page must be drawn from its page-object list rather
    // than from its content streams.
    bool draws_from_object_list(const PdfPageRenderParams& params) const noexcept;
    void draw_from_object_list(const PdfPageRenderParams& params, PdfCancelProc cancel_proc, void* cancel_data);
    // Draws into the type-1 render device context of the parameters.
    void draw_device(const PdfPageRenderParams& params, PdfCancelProc cancel_proc, void* cancel_data,
                     fz_buffer* contents, pdf_obj* contents_resources);
    // Draws the content streams, or contents with its resources when given.
    void draw_pixels(const PdfPageRenderParams& params, PdfCancelProc cancel_proc, void* cancel_data,
                     fz_buffer* contents, pdf_obj* contents_resources);

    CPdfDoc& _doc;
    fz_context* _ctx;
    pdf_obj* _dict;
    int _number;
    int _refs = 0;
    int _flags = 0;
    std::unique_ptr<PdfPageRecording>* _recording = nullptr; // of the drawing under way
    int _logical_rotation = -1;
    int _next_seq = 0;
    // The last write-back failed: the page keeps its stored content, its
    // objects keep the edit, and flushes pass it by until it changes again.
    bool _write_refused = false;
    // What the layers above make for the page, freed by each layer
    // (CPsLayerDelete).
    CPsLayerPtr<CPdsContent> _content;
    std::map<int, CPdfAction*> _aactions;
    std::vector<CPsLayerPtr<CPdfPageView>> _views;
    std::map<int, CPsLayerPtr<CPdfWordExtractor>> _word_extractors;
    std::map<int, CPsLayerPtr<CPdfTextLineExtractor>> _line_extractors;
};

#endif // KESTROVA_PDFSDK_PDF_PAGE_H
