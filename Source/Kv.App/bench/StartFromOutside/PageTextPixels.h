// The text of the page a program shows, found on its settled screen: the
// page is the largest white area (thin white gaps cut off, so a white
// control beside it does not join it), its text the dark pixels enclosed by
// it. A later screen shows the page when nearly all of those text pixels
// and of the page's white have their settled colours.
#pragma once

#include <cstdint>
#include <vector>

namespace start_from_outside {

class PageTextPixels
{
public:
    PageTextPixels(const std::vector<std::uint32_t>& settled, int width, int height);

    // A page with text was found on the settled screen.
    bool Found() const { return _text.size() >= MinimumText && _white.size() >= MinimumWhite; }
    std::size_t TextPixels() const { return _text.size(); }
    // Share of the text pixels that show their settled colours.
    double TextDrawn(const std::vector<std::uint32_t>& screen) const;
    // How far the text pixels have darkened from the paper towards their
    // settled colours, on average (0: none shows, 1: all): a page fading in
    // or drawn in parts is under way before it shows.
    double InkReached(const std::vector<std::uint32_t>& screen) const;
    // Share of the page's white that shows.
    double WhiteDrawn(const std::vector<std::uint32_t>& screen) const;
    // The screen shows the page: both shares at least Drawn.
    bool Shows(const std::vector<std::uint32_t>& screen) const;

    static constexpr double Drawn = 0.9;
    // Per channel: anti-aliasing of the same drawing differs by less.
    static constexpr int Tolerance = 32;

private:
    static constexpr std::size_t MinimumText = 200;
    static constexpr std::size_t MinimumWhite = 2000;

    double Share(const std::vector<std::uint32_t>& indices, const std::vector<std::uint32_t>& screen) const;

    std::vector<std::uint32_t> _settled;
    std::vector<std::uint32_t> _text;
    // A sample of the page's white, every few pixels.
    std::vector<std::uint32_t> _white;
};

} // namespace start_from_outside
