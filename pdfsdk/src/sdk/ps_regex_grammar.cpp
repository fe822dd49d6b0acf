#include "sdk/ps_regex_grammar.h"

std::u16string ps_regex_to_icu(std::u16string_view pattern)
{
    std::u16string out;
    out.reserve(pattern.size() + 16);
    bool in_class = false;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const char16_t c = pattern[i];
        if (c == u'\\' && i + 1 < pattern.size()) {
            const char16_t next = pattern[++i];
            if (in_class) {
                if (next == u'd')
                    out += u"0-9";
                else if (next == u'w')
                    out += u"a-zA-Z0-9_";
                else
                    (out += u'\\') += next;
                continue;
            }
            switch (next) {
            case u'd': out += u"[0-9]"; break;
            case u'D': out += u"[^0-9]"; break;
            case u'w': out += u"[a-zA-Z0-9_]"; break;
            case u'W': out += u"[^a-zA-Z0-9_]"; break;
            default: (out += u'\\') += next; break;
            }
            continue;
        }
        if (in_class) {
            if (c == u']')
                in_class = false;
            if (c == u'[' || c == u'&')
                out += u'\\';
            out += c;
            continue;
        }
        switch (c) {
        case u'$':
            out += u"\\z";
            break;
        case u'.':
            out += u"[^\\n\\r\\u2028\\u2029]";
            break;
        case u'[':
            if (pattern.substr(i, 3) == u"[^]") {
                out += u"[\\s\\S]";
                i += 2;
            } else if (pattern.substr(i, 2) == u"[]") {
                out += u"(?!)";
                i += 1;
            } else {
                in_class = true;
                out += c;
                // A "]" right after "[" or "[^" would close an ECMAScript
                // class; "^" there negates it, as in ICU.
                if (i + 1 < pattern.size() && pattern[i + 1] == u'^')
                    out += pattern[++i];
            }
            break;
        default:
            out += c;
            break;
        }
    }
    return out;
}
