// qpdf's pointer types as of its version 11, without the transition warning.
#define POINTERHOLDER_TRANSITION 4

#include "kit_linearize.h"

#include "kit_error.h"

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFWriter.hh>

#include <exception>

namespace kit {

void write_linearized(const std::vector<unsigned char>& bytes, const std::string& password, const std::string& path)
{
    try {
        QPDF pdf;
        pdf.setSuppressWarnings(true);
        // qpdf reads the caller's bytes in place, so they must outlive pdf. An empty password is
        // passed as null, meaning none.
        pdf.processMemoryFile("document", reinterpret_cast<const char*>(bytes.data()), bytes.size(),
                              password.empty() ? nullptr : password.c_str());
        QPDFWriter writer(pdf, path.c_str());
        writer.setLinearization(true);
        writer.write();
    } catch (const std::exception& error) {
        // Failures to parse, to open with the password and to write all arrive here and leave as
        // kIo with qpdf's text.
        KIT_FAIL(Error::kIo, std::string("cannot linearise: ") + error.what());
    }
}

} // namespace kit
