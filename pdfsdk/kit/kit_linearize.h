// Linearised writing. MuPDF 1.21's linearised files carry hint tables that
// are off by a few bytes (qpdf warns about them), so the linearised copy is
// written by libqpdf from the kit's full save.
#ifndef KESTROVA_PDFSDK_KIT_LINEARIZE_H
#define KESTROVA_PDFSDK_KIT_LINEARIZE_H

#include <string>
#include <vector>

namespace kit {

// Writes the complete PDF bytes, linearised and with their security kept,
// to path (which the caller renames into place). password opens encrypted
// bytes. Raises kit::Error.
void write_linearized(const std::vector<unsigned char>& bytes, const std::string& password, const std::string& path);

} // namespace kit

#endif // KESTROVA_PDFSDK_KIT_LINEARIZE_H
