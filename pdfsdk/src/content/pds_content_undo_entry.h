// CPdsContentUndoEntry: the content of a page or a form XObject as it was
// when a change of it began inside an undo step. Executing it puts that
// content back through the object mutators, so the step records the way
// back in turn (redo).
//
// A content with no unwritten change is its stored stream: the entry keeps
// the objects the content entries named. One whose objects changed since
// the last write-back is written, as it stands, into content text and a
// resource dictionary that the entry keeps instead; the forms it draws
// are named as stored, each changed one taking an entry of its own.
#ifndef KESTROVA_PDFSDK_PDS_CONTENT_UNDO_ENTRY_H
#define KESTROVA_PDFSDK_PDS_CONTENT_UNDO_ENTRY_H

#include "objects/pds_undo_entry.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class CPdfPage;
class CPdsContent;
class CPdsDictionary;
class CPdsForm;
class CPdsStream;

// What a page's content entries held, or the text written for it.
struct CPdsContentSnapshot {
    // Written text and resources; without text the kept entries below.
    std::optional<std::string> text;
    PdfObjPtr written_resources;
    bool had_contents = false;
    PdfObjPtr contents;
    bool had_resources = false;
    PdfObjPtr resources;
};

class CPdsContentUndoEntry final : public CPdsUndoEntry {
public:
    // The page's content as it is now (content: its parsed objects, or
    // null when it is not parsed).
    CPdsContentUndoEntry(CPdfPage& page, CPdsContent* content);
    // A form XObject's stream as it is stored now.
    explicit CPdsContentUndoEntry(CPdsStream& form);
    // A form XObject as its parsed objects show it now, changes not yet
    // written back among them.
    CPdsContentUndoEntry(CPdsStream& form, const CPdsContent& objects);
    void execute() override;
    CPdsObjectRegistry* changed_registry() const noexcept override;

    bool is_page() const noexcept { return _page.has_value(); }
    const CPdsContentSnapshot& snapshot() const noexcept { return _snapshot; }

private:
    void execute_page(CPdsDictionary& page);
    void execute_form(CPdsStream& form);

    std::optional<CPdsObjectLink<CPdsDictionary>> _page;
    std::optional<CPdsObjectLink<CPdsStream>> _form;
    CPdsContentSnapshot _snapshot;
    // A form's stored data and the entries that say how to read it.
    std::vector<std::uint8_t> _raw_data;
    PdfObjPtr _filter;
    PdfObjPtr _decode_parms;
};

#endif // KESTROVA_PDFSDK_PDS_CONTENT_UNDO_ENTRY_H
