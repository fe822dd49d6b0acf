#pragma once

#include <QByteArray>

#include <cstdint>

namespace Kestrova::Shared::Document {

// Raw pixels of a rendered page region: BGRA, premultiplied. Opaque
// content was drawn on white: every alpha is 255.
class ImageContent
{
public:
    ImageContent(QByteArray data, std::uint32_t width, std::uint32_t height, std::uint32_t components,
                 std::uint32_t stride, bool isOpaque = false)
        : _data(std::move(data))
        , _width(width)
        , _height(height)
        , _components(components)
        , _stride(stride)
        , _isOpaque(isOpaque)
    {
    }

    const QByteArray& Data() const { return _data; }
    std::uint32_t Width() const { return _width; }
    std::uint32_t Height() const { return _height; }
    // Bytes per pixel.
    std::uint32_t Components() const { return _components; }
    // Bytes per row.
    std::uint32_t Stride() const { return _stride; }
    bool IsOpaque() const { return _isOpaque; }
    // Parts of the region needed more memory than a page may take to draw
    // and were left out.
    bool LeftPartsOut() const { return _leftPartsOut; }
    void SetLeftPartsOut(bool leftOut) { _leftPartsOut = leftOut; }

private:
    QByteArray _data;
    std::uint32_t _width;
    std::uint32_t _height;
    std::uint32_t _components;
    std::uint32_t _stride;
    bool _isOpaque;
    bool _leftPartsOut = false;
};

} // namespace Kestrova::Shared::Document
