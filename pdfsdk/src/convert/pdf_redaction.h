// CPdfRedaction: the document's redactor. It applies redaction annotations
// ("Redact"): what lies under a redaction's rectangle is cut out of the
// page objects for good (glyphs, the covered parts of paths, image pixels,
// shadings and pattern fills), overlapping annotations may go too, and
// each redaction is burnt into the page as its overlay and removed. A
// document with applied redactions is saved in full only, so no earlier
// revision keeps the removed bytes.
#ifndef KESTROVA_PDFSDK_PDF_REDACTION_H
#define KESTROVA_PDFSDK_PDF_REDACTION_H

#include "api/pdf_interface_defaults.h"

#include <mupdf/fitz.h>
#include <mupdf/pdf.h>

#include <map>
#include <memory>
#include <set>
#include <vector>

class CPdfAnnot;
class CPdfDoc;
class CPdfPage;
class CPdsContent;
class CPdsForm;
class CPdsImage;
class CPdsPageObject;
class CPdsPath;
class CPdsText;
struct PdsTextRunData;

class CPdfRedaction final : public CPdfRedactorBase {
public:
    explicit CPdfRedaction(CPdfDoc& doc);
    ~CPdfRedaction();

    int GetNumRedactions() override { return static_cast<int>(_redactions.size()); }
    bool AddRedaction(PdfAnnot* redaction) override;
    bool ClearRedactions() override;
    bool Apply(bool redact_annotations, PdfCancelProc cancel_proc, void* cancel_data) override;
    void Destroy() override { _redactions.clear(); }

    // One redaction of the page in work: its annotation and its rectangle
    // in page space.
    struct Box {
        CPdfAnnot* annot;
        fz_rect rect;
    };
    // What a type rule asks for: the object's removal, and objects it
    // made that go directly after it.
    struct Outcome {
        bool remove = false;
        std::vector<std::unique_ptr<CPdsPageObject>> made;
    };

    // Rectangles touch unless one lies strictly beyond the other.
    static bool touches(const fz_rect& a, const fz_rect& b) noexcept;
    static bool inside(const fz_rect& a, const fz_rect& b) noexcept;

private:
    // Every image use of the document, counted before anything changes.
    void count_image_uses();
    std::vector<Box> page_redactions(CPdfPage& page);
    // The number of an image's or form's XObject stream, 0 for none.
    int xobject_number(const CPdsPageObject& object) const;
    // Whether the stream is drawn by other objects too (an inline image
    // counts as such: it has no stream of its own to change).
    bool used_elsewhere(const CPdsPageObject& object) const;
    void apply_page(CPdfPage& page, const std::vector<Box>& boxes, bool redact_annotations);
    void redact_content(CPdsContent& content, const fz_matrix& m, const std::vector<Box>& boxes);
    // Returns true when the object goes.
    bool redact_object(CPdsPageObject& object, const fz_matrix& m, const std::vector<Box>& boxes, std::vector<std::unique_ptr<CPdsPageObject>>& made);
    Outcome apply_rule(CPdsPageObject& object, const fz_matrix& m, const fz_rect& box);
    Outcome redact_text(CPdsText& text, const fz_matrix& m, const fz_rect& box);
    Outcome redact_path(CPdsPath& path, const fz_matrix& m, const fz_rect& box);
    // pdf_redaction_image.cpp
    Outcome redact_image(CPdsImage& image, const fz_matrix& m, const fz_rect& box);
    // The form gets a copy of its own; the original leaves its holder's
    // resources.
    void replace_form(CPdsForm& form);
    void strip_marks(CPdsPageObject& object);
    // Clips the object by its box grown by 1 minus box, even-odd.
    void clip_out(CPdsPageObject& object, const fz_matrix& m, const fz_rect& box);
    // Clips of later objects that hold a clipping run of text see its new
    // run (or none when it went).
    void follow_clip_text(const PdsTextRunData* old_run, const std::shared_ptr<const PdsTextRunData>& new_run);
    void burn_in(CPdfPage& page, const Box& box);

    CPdfDoc& _doc;
    CPdfPage* _page = nullptr;
    std::vector<CPdfAnnot*> _redactions;
    // Image and form streams by object number and the objects drawing them.
    std::map<int, int> _image_uses;
    // Redactions already burnt in: a later Apply passes them by.
    std::set<const CPdfAnnot*> _applied;
};

#endif // KESTROVA_PDFSDK_PDF_REDACTION_H
