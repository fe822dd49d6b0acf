/*
 * Finds the label range that covers a page in the catalog's number tree and turns it into text.
 * page_label_range walks the tree with search, which carries the best entry found so far through
 * the recursion, and then reads that entry's dictionary into a PageLabelRange. page_label_text
 * formats a page number from such a range alone, without going back to the document, so one range
 * can serve every page it covers.
 */
#include "kit_page_labels.h"

#include <set>

namespace kit {

namespace {

constexpr int kMaxLabelDepth = 32;

// The entry with the greatest key not above index, found in node.
void search(const Obj& node, int index, int depth, std::set<int>& seen, std::optional<std::pair<long long, Obj>>& best)
{
    if (depth > kMaxLabelDepth || node.type() != ObjType::Dict)
        return;
    // Only indirect nodes have a number to remember. One met again, through a cycle or a shared
    // kid, is skipped; direct nodes are bounded by depth alone.
    if (node.is_indirect() && !seen.insert(node.object_number()).second)
        return;
    const Obj nums = node.get("Nums");
    if (nums.type() == ObjType::Array) {
        for (int i = 0; i + 1 < nums.size(); i += 2) {
            const Obj key = nums.at(i);
            if (key.type() != ObjType::Int)
                continue;
            const long long k = key.to_int();
            // With keys 0, 4 and 10 and index 7, best moves from 0 to 4 and 10 is refused. Of two
            // equal keys the later one wins.
            if (k <= index && (!best || k >= best->first))
                best.emplace(k, nums.at(i + 1));
        }
    }
    const Obj kids = node.get("Kids");
    if (kids.type() != ObjType::Array)
        return;
    for (int i = 0; i < kids.size(); ++i) {
        const Obj kid = kids.at(i);
        const Obj limits = kid.get("Limits");
        // A kid whose range starts after the page holds nothing for it.
        if (limits.type() == ObjType::Array && limits.size() >= 2 && limits.at(0).type() == ObjType::Int &&
            limits.at(0).to_int() > index)
            continue;
        search(kid, index, depth + 1, seen, best);
    }
}

// Takes the largest fitting value again and again; the two-letter entries give the subtractive
// forms, so 1994 becomes m, cm, xc, iv.
std::string roman(long long n, bool upper)
{
    static const struct {
        int value;
        const char* text;
    } table[] = {{1000, "m"}, {900, "cm"}, {500, "d"}, {400, "cd"}, {100, "c"}, {90, "xc"}, {50, "l"},
                 {40, "xl"},  {10, "x"},   {9, "ix"},  {5, "v"},    {4, "iv"},  {1, "i"}};
    std::string out;
    // Thousands repeat; a huge start would make a huge text.
    if (n > 100000)
        return std::to_string(n);
    for (const auto& entry : table) {
        while (n >= entry.value) {
            out += entry.text;
            n -= entry.value;
        }
    }
    if (upper)
        for (char& c : out)
            c = static_cast<char>(c - 'a' + 'A');
    return out;
}

// a..z, then aa..zz, aaa..: the letter repeated once more per round.
std::string letters(long long n, bool upper)
{
    if (n < 1 || n > 26 * 1000)
        return std::to_string(n);
    // For n = 28, round is 27 / 26 + 1 = 2 and the letter is number 27 % 26 = 1, so the text is
    // "bb". The limit above keeps a text to 1000 letters.
    const long long round = (n - 1) / 26 + 1;
    const char letter = static_cast<char>((upper ? 'A' : 'a') + (n - 1) % 26);
    return std::string(static_cast<std::size_t>(round), letter);
}

} // namespace

std::optional<PageLabelRange> page_label_range(const Document& document, int index)
{
    if (index < 0)
        return std::nullopt;
    const Obj root = document.catalog().get("PageLabels");
    std::set<int> seen;
    std::optional<std::pair<long long, Obj>> best;
    search(root, index, 0, seen, best);
    if (!best)
        return std::nullopt;
    PageLabelRange range;
    range.first_page = static_cast<int>(best->first);
    const Obj& label = best->second;
    const std::string style = label.get("S").to_name();
    if (style == "D" || style == "R" || style == "r" || style == "A" || style == "a")
        range.style = style[0];
    const Obj prefix = label.get("P");
    if (prefix.type() == ObjType::String)
        range.prefix = prefix.to_text();
    const Obj start = label.get("St");
    // A start outside these limits is ignored and the range keeps counting from 1. The upper limit
    // also makes the cast to int lossless.
    if (start.type() == ObjType::Int && start.to_int() >= 1 && start.to_int() <= 1000000000)
        range.start = static_cast<int>(start.to_int());
    return range;
}

std::string page_label_text(const PageLabelRange& range, int index)
{
    // With start 5 and first_page 10, index 12 gives 7. The sum is taken in long long because
    // start may be near the top of int.
    const long long n = static_cast<long long>(range.start) + (index - range.first_page);
    switch (range.style) {
    case 'D': return range.prefix + std::to_string(n);
    case 'R': return range.prefix + roman(n, true);
    case 'r': return range.prefix + roman(n, false);
    case 'A': return range.prefix + letters(n, true);
    case 'a': return range.prefix + letters(n, false);
    default: return range.prefix;
    }
}

} // namespace kit
