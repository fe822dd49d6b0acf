// CPsMetadata: a document's XMP packet as a tree of elements addressed by
// paths of element names joined by full stops ("x:xmpmeta.rdf:RDF...").
// Read once from the catalog's /Metadata, written back as a new stream.
#ifndef KESTROVA_PDFSDK_PS_METADATA_H
#define KESTROVA_PDFSDK_PS_METADATA_H

#include "api/pdf_interface_defaults.h"

#include <boost/property_tree/ptree.hpp>

#include <string>
#include <string_view>

class CPsMetadata final : public CPsMetadataBase {
public:
    // Raises 7 for a packet that is not XML.
    // Surrounding white space of texts is trimmed and inner runs collapse;
    // comments are kept.
    void load(std::string_view xml);
    // For the /Metadata stream: two spaces a level, CR LF line ends.
    std::string save() const;
    // For PsMetadataSaveToStream: no indentation, no line breaks.
    std::string save_compact() const;

    // The element text at path, empty when there is none.
    std::string get_text(const std::string& path) const;
    void set_text(const std::string& path, const std::string& value);
    std::string get_attr(const std::string& path, const std::string& name) const;
    void set_attr(const std::string& path, const std::string& name, const std::string& value);

    bool SaveToStream(PsStream* stream) override;

private:
    boost::property_tree::ptree _tree;
};

// The XMP path of an information key ("Title" ...), empty for other keys.
std::string xmp_path_for_info(std::string_view key);
// An information value as XMP stores it: dates become XMP dates.
std::string info_value_to_xmp(std::string_view key, const std::string& value);
// The reverse for the two date keys: an XMP date read back in the PDF date
// form it was written from; anything else as it is.
std::string xmp_value_to_info(std::string_view key, const std::string& value);

#endif // KESTROVA_PDFSDK_PS_METADATA_H
