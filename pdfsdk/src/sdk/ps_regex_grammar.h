// The search objects take ECMAScript patterns; ICU's matcher reads another
// grammar. The translation gives the ECMAScript meaning where the two
// differ: "$" is the end of the text only (ICU also takes the place before
// a final line end), "\d" and "\w" are ASCII classes (ICU's are Unicode),
// "." leaves out only \n, \r, U+2028 and U+2029, "[^]" is any character
// and "[]" none (ICU refuses both), and "[" and "&" in a class are plain
// characters (ICU reads nested sets and "&&"). What stays ICU's: a
// back-reference to a group that took no part in the match fails where
// ECMAScript matches it as empty, "\D" and "\W" inside a class and "\b" keep
// ICU's Unicode meaning, and case folding follows Unicode's simple folding.
#ifndef KESTROVA_PDFSDK_PS_REGEX_GRAMMAR_H
#define KESTROVA_PDFSDK_PS_REGEX_GRAMMAR_H

#include <string>
#include <string_view>

std::u16string ps_regex_to_icu(std::u16string_view pattern);

#endif // KESTROVA_PDFSDK_PS_REGEX_GRAMMAR_H
