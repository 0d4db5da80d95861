// A 24-bit picture in memory with the few drawing operations the sample art is made of, and its BMP writer.
// Colours are 0x00RRGGBB; rows are counted from the top.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace sampledata {

using Rgb = uint32_t;

// The three colour keys of the game's bitmaps.
constexpr Rgb kKeyGreen = 0x00FF00;
constexpr Rgb kKeyBlack = 0x000000;
constexpr Rgb kKeyWhite = 0xFFFFFF;

constexpr Rgb MakeRgb(int red, int green, int blue) {
    return static_cast<Rgb>((red & 0xFF) << 16 | (green & 0xFF) << 8 | (blue & 0xFF));
}
inline int Red(Rgb c) { return static_cast<int>(c >> 16 & 0xFF); }
inline int Green(Rgb c) { return static_cast<int>(c >> 8 & 0xFF); }
inline int Blue(Rgb c) { return static_cast<int>(c & 0xFF); }

// a at t = 0, b at t = 1 (t is clamped).
Rgb Mix(Rgb a, Rgb b, double t);
// Each channel times factor, clamped.
Rgb Scale(Rgb c, double factor);

// Smooth noise in [0, 1] of a lattice of cells; it repeats every period cells in x and in y, so a picture
// whose side is a whole number of periods tiles without seams.
double Noise(double x, double y, int period, uint32_t seed);

// How far the centre of pixel (x, y) lies inside the rectangle (right and bottom excluded) whose corners are
// rounded by radius; negative outside it.
double RoundRectDepth(int x, int y, int left, int top, int right, int bottom, double radius);

class Canvas {
public:
    Canvas(int width, int height, Rgb fill);

    int Width() const { return m_Width; }
    int Height() const { return m_Height; }
    Rgb At(int x, int y) const { return m_Pixels[Index(x, y)]; }
    // Pixels outside the picture are left out.
    void Set(int x, int y, Rgb colour);

    // Every pixel of the rectangle (right and bottom excluded) takes paint(x, y).
    template <typename Paint>
    void PaintRect(int left, int top, int right, int bottom, Paint paint) {
        for (int y = top < 0 ? 0 : top; y < bottom && y < m_Height; ++y)
            for (int x = left < 0 ? 0 : left; x < right && x < m_Width; ++x)
                m_Pixels[Index(x, y)] = paint(x, y);
    }
    template <typename Paint>
    void PaintAll(Paint paint) {
        PaintRect(0, 0, m_Width, m_Height, paint);
    }
    void FillRect(int left, int top, int right, int bottom, Rgb colour);
    // The pixels whose centre lies inside the ellipse.
    void FillEllipse(double cx, double cy, double rx, double ry, Rgb colour);
    // A stroke of the given width between two points, with round ends.
    void Line(double x0, double y0, double x1, double y1, double width, Rgb colour);
    // The triangle's inside.
    void FillTriangle(double x0, double y0, double x1, double y1, double x2, double y2, Rgb colour);
    // Copies the source's pixels to (x, y), each as a scale x scale block, leaving out those of the colour
    // skip.
    void Stamp(const Canvas& source, int x, int y, int scale, Rgb skip);
    // The picture turned a quarter clockwise: its top row becomes the right column.
    Canvas TurnedClockwise() const;
    // Pixels of the rectangle that hold the key colour take the nearest colour that is not the key, so that
    // they stay visible under that key.
    void KeepVisible(int left, int top, int right, int bottom, Rgb key);

    // The picture as a 24-bit BMP file with a 40-byte info header, rows bottom-up. False, after a line on
    // standard error, when the file cannot be written.
    bool WriteBmp(const std::string& path) const;

private:
    size_t Index(int x, int y) const { return static_cast<size_t>(y) * m_Width + x; }

    int m_Width;
    int m_Height;
    std::vector<Rgb> m_Pixels;
};

} // namespace sampledata
