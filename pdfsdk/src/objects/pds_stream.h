// CPdsStream: a stream object. MuPDF keeps a stream as the dictionary of
// an indirect object whose data lies in the file or in memory; the wrapper
// carries a second wrapper, dict(), for that dictionary, with its own
// events. Decoded data is cached until the stream or its dictionary
// changes; set_data is the one way the engine replaces stream data.
#ifndef KESTROVA_PDFSDK_PDS_STREAM_H
#define KESTROVA_PDFSDK_PDS_STREAM_H

#include "objects/pds_dictionary.h"
#include "objects/pds_object.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

class CPdsStream final : public CPdsObjectOf<CPdsStreamBase> {
public:
    CPdsStream(CPdsObjectRegistry& registry, pdf_obj* obj, int id, int gen, bool modified);

    PdsDictionary* GetStreamDict() override;
    int GetRawDataSize() override;
    // No read position exists (reads take their offset), so the end is
    // reached only by a stream without data.
    bool IsEof() override;
    int GetSize() override;
    bool Read(int offset, uint8_t* buffer, int size) override;
    int GetPos() override { return 0; }

    CPdsDictionary& dict() noexcept { return *_dict; }

    // The stored data, decrypted but still encoded, read on each call.
    std::vector<std::uint8_t> raw_data() const;
    // The data through all its filters, cached.
    const std::vector<std::uint8_t>& decoded_data();
    // True when the data is held in memory rather than read from the file.
    bool is_in_memory() const;

    // Replaces the stored (encoded) data; "Length" follows through the
    // dictionary. With record set, an undo entry keeps the old data and
    // "Filter".
    void set_data(std::span<const std::uint8_t> data, bool record);
    void invalidate_decoded() noexcept { _decoded.reset(); }

private:
    std::unique_ptr<CPdsDictionary> _dict;
    std::optional<std::vector<std::uint8_t>> _decoded;
};

// The stream behind an object wrapper, or null for another kind.
CPdsStream* as_stream(CPdsObject* object) noexcept;

#endif // KESTROVA_PDFSDK_PDS_STREAM_H
