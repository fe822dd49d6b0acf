// A small AcroForm for the form tests, written by the tests themselves.
#pragma once

#include "KvTesting/Pdf/PdfTestFiles.h"

#include <string>

namespace Kestrova::Controls::FormsTesting {

// One page (rotated by rotate) whose widgets, in document order, are: the
// text field "name" (MaxLen maxLength, 0 for none), the check box "agree",
// the multi-line "notes", the password "secret", the radios of "choice"
// (One, Two, Three), the combo "pick" (Alpha, Beta, Gamma) and the list
// "colour" (Red, Green, Blue; Green chosen).
inline std::string FormPdf(int rotate = 0, int maxLength = 0, const std::string& nameFlags = "",
                           const std::string& pageExtra = "")
{
    const std::string on = kit_test::stream_object("/Type /XObject /Subtype /Form /BBox [0 0 20 20]",
                                                   "0 0 0 rg 5 5 10 10 re f");
    const std::string off = kit_test::stream_object("/Type /XObject /Subtype /Form /BBox [0 0 20 20]", "");
    const std::string radio = " /Parent 9 0 R /AS /Off /MK << /BG [1 1 1] /BC [0 0 0] >>";
    const std::string maxLen = maxLength > 0 ? " /MaxLen " + std::to_string(maxLength) : "";
    return kit_test::pdf_of_objects({
        "<< /Type /Catalog /Pages 2 0 R /AcroForm << /Fields [4 0 R 5 0 R 6 0 R 7 0 R 9 0 R 11 0 R 12 0 R] "
        "/DR << /Font << /Helv 15 0 R >> >> /DA (/Helv 0 Tf 0 g) >> >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792]" + pageExtra + " /Rotate " + std::to_string(rotate) +
            " /Annots [4 0 R 5 0 R 6 0 R 7 0 R 8 0 R 10 0 R 16 0 R 11 0 R 12 0 R] >>",
        "<< /Type /Annot /Subtype /Widget /P 3 0 R /FT /Tx /T (name) /Rect [72 700 300 724] /DA (/Helv 12 Tf 0 0 1 rg) "
        "/MK << /BG [1 1 0.8] /BC [0 0 1] >> /BS << /W 2 >> /V (Ada)" + maxLen + nameFlags + " >>",
        "<< /Type /Annot /Subtype /Widget /P 3 0 R /FT /Btn /T (agree) /Rect [320 702 340 722] /V /Off /AS /Off "
        "/MK << /BG [1 1 1] /BC [0 0 0] >> /AP << /N << /Yes 13 0 R /Off 14 0 R >> >> >>",
        "<< /Type /Annot /Subtype /Widget /P 3 0 R /FT /Tx /Ff 4096 /T (notes) /Rect [72 600 300 680] "
        "/DA (/Helv 10 Tf 0 g) /Q 2 /MK << /BG [1 1 1] /BC [0 0 0] >> >>",
        "<< /Type /Annot /Subtype /Widget /P 3 0 R /FT /Tx /Ff 8192 /T (secret) /Rect [72 560 300 584] "
        "/DA (/Helv 12 Tf 0 g) /MK << /BG [1 1 1] /BC [0 0 0] >> >>",
        "<< /Type /Annot /Subtype /Widget /P 3 0 R /Rect [72 500 92 520]" + radio + " /AP << /N << /One 13 0 R /Off 14 0 R >> >> >>",
        "<< /FT /Btn /Ff 32768 /T (choice) /Kids [8 0 R 10 0 R 16 0 R] /V /Off >>",
        "<< /Type /Annot /Subtype /Widget /P 3 0 R /Rect [112 500 132 520]" + radio + " /AP << /N << /Two 13 0 R /Off 14 0 R >> >> >>",
        "<< /Type /Annot /Subtype /Widget /P 3 0 R /FT /Ch /Ff 131072 /T (pick) /Rect [72 440 300 464] "
        "/DA (/Helv 12 Tf 0 g) /Opt [(Alpha) (Beta) (Gamma)] /MK << /BG [1 1 1] /BC [0 0 0] >> >>",
        "<< /Type /Annot /Subtype /Widget /P 3 0 R /FT /Ch /T (colour) /Rect [320 400 450 464] "
        "/DA (/Helv 12 Tf 0 g) /Opt [(Red) (Green) (Blue)] /V (Green) /MK << /BG [1 1 1] /BC [0 0 0] >> >>",
        on,
        off,
        "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>",
        "<< /Type /Annot /Subtype /Widget /P 3 0 R /Rect [152 500 172 520]" + radio + " /AP << /N << /Three 13 0 R /Off 14 0 R >> >> >>",
    });
}

} // namespace Kestrova::Controls::FormsTesting
