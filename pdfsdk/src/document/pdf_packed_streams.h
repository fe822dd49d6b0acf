// CPdfPackedStreams: the object streams one full save compressed, kept by
// the document for the next one. A group whose text comes out the same
// byte for byte takes the bytes compressed before instead of compressing
// again; any change in the text compresses anew. Only the last save's
// groups are kept.
#ifndef KESTROVA_PDFSDK_PDF_PACKED_STREAMS_H
#define KESTROVA_PDFSDK_PDF_PACKED_STREAMS_H

#include <cstddef>
#include <cstdint>
#include <map>
#include <vector>

class CPdfPackedStreams {
public:
    struct Packed {
        std::vector<std::uint8_t> text;   // the group's header and objects
        std::vector<std::uint8_t> packed; // text compressed
    };

    // What the last save compressed for group key, when its text was the
    // same as text; null otherwise. Valid until end_save.
    const std::vector<std::uint8_t>* find(int key, const std::uint8_t* text, std::size_t size) const noexcept;
    // Keeps a group of the save under way; a failed copy keeps nothing.
    void keep(int key, const std::uint8_t* text, std::size_t size, const std::uint8_t* packed, std::size_t packed_size) noexcept;
    // Keeps for the next save what find gave for key.
    void carry(int key) noexcept;
    // The groups of the save under way replace those of the last one.
    void end_save() noexcept;
    void clear() noexcept;

private:
    std::map<int, Packed> _last;
    std::map<int, Packed> _next;
};

#endif // KESTROVA_PDFSDK_PDF_PACKED_STREAMS_H
