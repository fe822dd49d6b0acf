// Rich media: the media file's /Filespec dictionary in the asset name tree of
// RichMediaContent, one video configuration with one instance, and the
// activation settings the viewer plays it by.
#ifndef KESTROVA_PDFSDK_PC_RICH_MEDIA_ENTRIES_H
#define KESTROVA_PDFSDK_PC_RICH_MEDIA_ENTRIES_H

#include "pc_dictionary.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

// Type /Filespec, F (the name's bytes) and UF (the name as text) on a
// /Filespec dictionary; the back-end adds EF with the embedded stream.
void pc_write_filespec(pc_dictionary& filespec, std::string_view file_name);

// RichMediaContent (a new indirect dictionary, root of its own asset name
// tree: Names [(file_name) filespec], Assets = itself), an indirect Video
// configuration whose instance plays filespec, and RichMediaSettings. filespec must
// be an indirect dictionary of the same document.
void pc_write_rich_media(pc_dictionary& annot, const pc_dictionary& filespec, std::string_view file_name);

// The annotation plays what associated plays: its RichMediaContent is
// associated's. False, and nothing written, when associated has no indirect
// RichMediaContent.
bool pc_write_rich_media_shared(pc_dictionary& annot, const pc_dictionary& associated);

struct pc_rich_media_asset {
    std::string name; // the tree's key, as stored (it comes from the file)
    std::unique_ptr<pc_dictionary> filespec;
};
// The first asset of the annotation's asset name tree (Assets, else
// RichMediaContent itself), its Kids searched to a bounded depth and
// count; none when there is none.
std::optional<pc_rich_media_asset> pc_read_rich_media_asset(const pc_dictionary& annot);

#endif // KESTROVA_PDFSDK_PC_RICH_MEDIA_ENTRIES_H
