#pragma once

#include "kit_content_reader.h"

#include <QString>

namespace Kestrova::Shared::Document::PdfTron {

// A path element of a page's content as ruled-line text, trimmed: the text
// the ruled pattern lookup matches, alike in every locale.
QString GetPathMiniLanguage(const kit::ContentElement& element);

// Whether a path is a filled rectangle: the "re" operator, or a closed path
// of four corners. Only such a path counts as a page's background.
bool IsFilledRectangle(const kit::ContentElement& element);

} // namespace Kestrova::Shared::Document::PdfTron
