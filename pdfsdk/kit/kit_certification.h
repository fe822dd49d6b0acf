// A certified document: the signature the catalogue's /Perms /DocMDP names,
// the changes its /P allows (1 none, 2 filling in forms and signing, 3 also
// annotations), and what the document changed over the certified revision.
#ifndef KESTROVA_PDFSDK_KIT_CERTIFICATION_H
#define KESTROVA_PDFSDK_KIT_CERTIFICATION_H

#include "kit_document.h"

#include <cstdint>
#include <optional>
#include <string>

namespace kit {

// Changes as the certification's permissions tell them apart, each kind
// allowing the ones before it.
enum class ChangeKind { None = 0, FormsAndSigning = 1, Annotations = 2, Other = 3 };

struct Certification {
    int permission = 2;
    // The certifying signature's field name, UTF-8 (empty when no field
    // holds it).
    std::string field;
    // The certified revision: the bytes its byte range ends at.
    std::int64_t revision_end = 0;
};

// The certification of a document whose certifying signature is signed.
std::optional<Certification> certification_of(const Document& document);

// What the document holds now, saved or not, over the certified revision
// (the first revision_end bytes of its file). Other when that revision
// cannot be read.
ChangeKind changes_since(const Document& document, const Certification& certification);

bool permits(int permission, ChangeKind kind);

} // namespace kit

#endif // KESTROVA_PDFSDK_KIT_CERTIFICATION_H
