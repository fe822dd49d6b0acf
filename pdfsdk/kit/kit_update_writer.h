// The kit's own incremental update: MuPDF 1.21 places a second update over
// the first, so the kit writes updates itself. One update holds the objects
// MuPDF keeps as changed whose bytes differ from what the file holds, and
// every object the file lacks that they reach, then a classic
// cross-reference section and a trailer whose /Prev is the file's last
// startxref.
#ifndef KESTROVA_PDFSDK_KIT_UPDATE_WRITER_H
#define KESTROVA_PDFSDK_KIT_UPDATE_WRITER_H

#include "kit_document_core.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace kit {

struct Update {
    std::vector<unsigned char> bytes;
    // Offset of the update's cross-reference section in the whole file.
    std::int64_t startxref = 0;
    // Digests of what the update writes, by object number.
    std::vector<std::pair<int, Digest>> written;
    bool empty = true;
};

// The update for a file of file.size bytes ending in file.startxref. Holds
// the document's mutex; changes nothing.
Update build_update(DocumentCore& core);

// Takes a written update into the file state.
void apply_update(FileState& file, const Update& update);

// After a full save: the file holds exactly what the trailer reaches, as
// the document has it now.
void record_full_save(DocumentCore& core, std::int64_t size, std::int64_t startxref);

} // namespace kit

#endif // KESTROVA_PDFSDK_KIT_UPDATE_WRITER_H
