// CPdfDocUndo: one undo step of a document. Between BeginOperation and
// EndOperation it is the target the object layer records its undo entries
// into (steps nest; the innermost open one records). Execute puts back what
// the entries recorded, last first, with the step itself recording again,
// so that afterwards it holds the entries that redo what it undid; the step
// then moves between the document's undo and redo lists.
//
// The engine keeps its own steps: MuPDF's journal is linear per document
// and folds nested operations together, so it is never enabled.
#ifndef KESTROVA_PDFSDK_PDF_DOC_UNDO_H
#define KESTROVA_PDFSDK_PDF_DOC_UNDO_H

#include "api/pdf_interface_defaults.h"
#include "objects/pds_change_tracking.h"
#include "objects/pds_undo_entry.h"

#include <memory>
#include <set>
#include <string>
#include <vector>

class CPdfDoc;

class CPdfDocUndo final : public CPdfDocUndoBase, public CPdsUndoRecorder {
public:
    CPdfDocUndo(CPdfDoc& doc, std::u16string title, void* data);
    // Raises kEventUndoWillDestroy first; an open step stops recording.
    ~CPdfDocUndo();
    CPdfDocUndo(const CPdfDocUndo&) = delete;
    CPdfDocUndo& operator=(const CPdfDocUndo&) = delete;

    bool BeginOperation() override;
    bool EndOperation() override;
    int GetNumEntries() override { return static_cast<int>(_entries.size()); }
    bool Execute() override;
    int GetTitle(char16_t* buffer, int len) override;
    void* GetData() override { return _data; }

    void add_entry(std::unique_ptr<CPdsUndoEntry> entry) override;
    bool first_content_record(const void* key) override { return _content_keys.insert(key).second; }

    // True while the step is in the undo list, false in the redo list.
    bool is_undo() const noexcept { return _undo; }
    bool is_executing() const noexcept { return _executing; }
    void execute();

private:
    void raise(PdfEventType type);
    // After a failed entry: the changes made so far are put back and the
    // step keeps its entries.
    void roll_back(std::vector<std::unique_ptr<CPdsUndoEntry>> taken) noexcept;
    // Entries may change page trees behind the page tables: those of this
    // step's document and of every document entries name follow.
    void sync_pages(const std::vector<std::unique_ptr<CPdsUndoEntry>>& entries) noexcept;

    CPdfDoc& _doc;
    std::u16string _title;
    void* _data;
    bool _undo = true;
    bool _executing = false;
    std::vector<std::unique_ptr<CPdsUndoEntry>> _entries;
    // The contents the entries hold a snapshot of; the entries keep them.
    std::set<const void*> _content_keys;
};

#endif // KESTROVA_PDFSDK_PDF_DOC_UNDO_H
