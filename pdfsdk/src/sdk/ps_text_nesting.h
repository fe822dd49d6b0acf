// How deep JSON and XML text nests, checked before Boost's readers see it:
// they recurse once per level, so text from a file or a caller must not be
// able to nest deep enough to exhaust the stack.
#ifndef KESTROVA_PDFSDK_PS_TEXT_NESTING_H
#define KESTROVA_PDFSDK_PS_TEXT_NESTING_H

#include <string_view>

// Far deeper than settings, commands or XMP packets ever nest.
inline constexpr int kPsMaxTextNesting = 256;

// False when objects and arrays nest deeper than limit (strings skipped).
bool json_nesting_within(std::string_view text, int limit = kPsMaxTextNesting);
// False when elements nest deeper than limit (comments, CDATA, processing
// instructions, declarations and quoted attribute values skipped).
bool xml_nesting_within(std::string_view text, int limit = kPsMaxTextNesting);

#endif // KESTROVA_PDFSDK_PS_TEXT_NESTING_H
