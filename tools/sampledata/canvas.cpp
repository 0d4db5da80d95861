/*
 * Draws simple shapes into a grid of pixels in memory and saves the result as a 24-bit BMP.
 * Ellipses, lines and triangles scan a box around the shape, test the centre of each pixel and
 * hand the hits to Set, which ignores positions outside the canvas, so shapes may hang over its
 * edges. Rectangles and the key colour replacement go through PaintRect with a function that
 * returns each pixel's colour. The free functions give callers blended colours, repeating noise
 * and the depth inside a rounded rectangle.
 */
#include "tools/sampledata/canvas.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>

namespace sampledata {

namespace {

// Clamps before rounding, so callers may pass values out of range: Scale of a channel of 200 by 2
// gives 255 and does not spill into the next channel.
int Channel(double value) { return static_cast<int>(std::lround(std::clamp(value, 0.0, 255.0))); }

// A value in [0, 1] for one lattice point.
double Hash(int x, int y, uint32_t seed) {
    // Unsigned arithmetic wraps on overflow, so the same point and seed give the same value on
    // every run.
    uint32_t h =
        static_cast<uint32_t>(x) * 0x8DA6B343u ^ static_cast<uint32_t>(y) * 0xD8163841u ^ seed * 0xCB1AB31Fu;
    h ^= h >> 13;
    h *= 0x5BD1E995u;
    h ^= h >> 15;
    return static_cast<double>(h & 0xFFFF) / 0xFFFF;
}

// Keeps 0, 0.5 and 1 in place but is flat at both ends (0.25 becomes about 0.16), so Noise shows
// no creases along lattice lines.
double Smooth(double t) { return t * t * (3 - 2 * t); }

// Distance from (px, py) to the segment (x0, y0)-(x1, y1).
double SegmentDistance(double px, double py, double x0, double y0, double x1, double y1) {
    double dx = x1 - x0, dy = y1 - y0;
    double length2 = dx * dx + dy * dy;
    // The clamp keeps the nearest point on the segment: from (13, 4) to (0, 0)-(10, 0), t is 1.3,
    // becomes 1, and the distance is 5. A segment of no length counts as a point.
    double t = length2 > 0 ? std::clamp(((px - x0) * dx + (py - y0) * dy) / length2, 0.0, 1.0) : 0.0;
    return std::hypot(px - (x0 + t * dx), py - (y0 + t * dy));
}

void Put16(std::string& out, uint32_t v) {
    out += static_cast<char>(v & 0xFF);
    out += static_cast<char>(v >> 8 & 0xFF);
}
void Put32(std::string& out, uint32_t v) {
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}

} // namespace

Rgb Mix(Rgb a, Rgb b, double t) {
    t = std::clamp(t, 0.0, 1.0);
    return MakeRgb(Channel(Red(a) + (Red(b) - Red(a)) * t), Channel(Green(a) + (Green(b) - Green(a)) * t),
                   Channel(Blue(a) + (Blue(b) - Blue(a)) * t));
}

Rgb Scale(Rgb c, double factor) {
    return MakeRgb(Channel(Red(c) * factor), Channel(Green(c) * factor), Channel(Blue(c) * factor));
}

double Noise(double x, double y, int period, uint32_t seed) {
    // Rounds down and not towards zero, so the fractions below stay in 0..1 for negative
    // coordinates too: -0.3 gives cell -1 and fraction 0.7.
    int ix = static_cast<int>(std::floor(x)), iy = static_cast<int>(std::floor(y));
    double fx = Smooth(x - ix), fy = Smooth(y - iy);
    auto at = [&](int cx, int cy) {
        // The remainder of a negative number is negative, so the period is added once more: with
        // period 8, -1 becomes 7. Cell 8 becomes 0, which makes the noise tile without a seam. The
        // period must be above 0.
        return Hash(((cx % period) + period) % period, ((cy % period) + period) % period, seed);
    };
    double top = at(ix, iy) + (at(ix + 1, iy) - at(ix, iy)) * fx;
    double bottom = at(ix, iy + 1) + (at(ix + 1, iy + 1) - at(ix, iy + 1)) * fx;
    return top + (bottom - top) * fy;
}

// Positive inside, 0 on the outline and negative outside, in pixels. For a square from 0 to 20
// with radius 4, pixel (0, 10) gives 0.5, while the corner pixel (0, 0) gives about -0.95.
double RoundRectDepth(int x, int y, int left, int top, int right, int bottom, double radius) {
    double px = x + 0.5, py = y + 0.5;
    double dx = std::max(left + radius - px, px - (right - radius));
    double dy = std::max(top + radius - py, py - (bottom - radius));
    return radius - (std::hypot(std::max(dx, 0.0), std::max(dy, 0.0)) + std::min(std::max(dx, dy), 0.0));
}

Canvas::Canvas(int width, int height, Rgb fill)
    : m_Width(width), m_Height(height), m_Pixels(static_cast<size_t>(width) * height, fill) {}

void Canvas::Set(int x, int y, Rgb colour) {
    if (x >= 0 && y >= 0 && x < m_Width && y < m_Height) m_Pixels[Index(x, y)] = colour;
}

void Canvas::FillRect(int left, int top, int right, int bottom, Rgb colour) {
    PaintRect(left, top, right, bottom, [colour](int, int) { return colour; });
}

void Canvas::FillEllipse(double cx, double cy, double rx, double ry, Rgb colour) {
    // The extra 1 makes up for the cast cutting off fractions; the test inside rejects what lies
    // beyond the ellipse. Both radii are divisors and must not be 0.
    for (int y = static_cast<int>(cy - ry); y <= static_cast<int>(cy + ry) + 1; ++y)
        for (int x = static_cast<int>(cx - rx); x <= static_cast<int>(cx + rx) + 1; ++x) {
            double dx = (x + 0.5 - cx) / rx, dy = (y + 0.5 - cy) / ry;
            if (dx * dx + dy * dy <= 1) Set(x, y, colour);
        }
}

// Paints what lies within half the width of the segment, which gives the line round ends.
void Canvas::Line(double x0, double y0, double x1, double y1, double width, Rgb colour) {
    double r = width / 2;
    for (int y = static_cast<int>(std::min(y0, y1) - r) - 1; y <= static_cast<int>(std::max(y0, y1) + r) + 1;
         ++y)
        for (int x = static_cast<int>(std::min(x0, x1) - r) - 1;
             x <= static_cast<int>(std::max(x0, x1) + r) + 1; ++x)
            if (SegmentDistance(x + 0.5, y + 0.5, x0, y0, x1, y1) <= r) Set(x, y, colour);
}

void Canvas::FillTriangle(double x0, double y0, double x1, double y1, double x2, double y2, Rgb colour) {
    auto side = [](double ax, double ay, double bx, double by, double px, double py) {
        return (bx - ax) * (py - ay) - (by - ay) * (px - ax);
    };
    int left = static_cast<int>(std::min({x0, x1, x2})), right = static_cast<int>(std::max({x0, x1, x2})) + 1;
    int top = static_cast<int>(std::min({y0, y1, y2})), bottom = static_cast<int>(std::max({y0, y1, y2})) + 1;
    for (int y = top; y <= bottom; ++y)
        for (int x = left; x <= right; ++x) {
            double px = x + 0.5, py = y + 0.5;
            double a = side(x0, y0, x1, y1, px, py), b = side(x1, y1, x2, y2, px, py),
                   c = side(x2, y2, x0, y0, px, py);
            // The signs depend on the direction in which the corners run, so all three positive or
            // all three negative both mean inside. Zero counts as well, so centres on an edge are
            // painted.
            if ((a >= 0 && b >= 0 && c >= 0) || (a <= 0 && b <= 0 && c <= 0)) Set(x, y, colour);
        }
}

// Each source pixel becomes a square of scale by scale; with x 10 and scale 2, source column 3
// lands on columns 16 and 17. Pixels of the skip colour leave the target as it was.
void Canvas::Stamp(const Canvas& source, int x, int y, int scale, Rgb skip) {
    for (int sy = 0; sy < source.m_Height; ++sy)
        for (int sx = 0; sx < source.m_Width; ++sx) {
            Rgb c = source.At(sx, sy);
            if (c == skip) continue;
            for (int dy = 0; dy < scale; ++dy)
                for (int dx = 0; dx < scale; ++dx)
                    Set(x + sx * scale + dx, y + sy * scale + dy, c);
        }
}

// The top row becomes the right column: on a canvas 3 wide and 2 high, (0, 0) goes to (1, 0) and
// (2, 1) to (0, 2).
Canvas Canvas::TurnedClockwise() const {
    Canvas turned(m_Height, m_Width, 0);
    for (int y = 0; y < m_Height; ++y)
        for (int x = 0; x < m_Width; ++x)
            turned.Set(m_Height - 1 - y, x, At(x, y));
    return turned;
}

void Canvas::KeepVisible(int left, int top, int right, int bottom, Rgb key) {
    // One step of one channel away from the key: a colour that looks the same but is not the key.
    Rgb nearest = key == kKeyBlack ? 0x010101 : key == kKeyWhite ? 0xFEFEFE : (key ^ 0x000100);
    PaintRect(left, top, right, bottom, [&](int x, int y) { return At(x, y) == key ? nearest : At(x, y); });
}

bool Canvas::WriteBmp(const std::string& path) const {
    // BMP rows are padded to a multiple of 4 bytes: a width of 5 needs 15 bytes, so the stride is
    // 16.
    const uint32_t stride = (static_cast<uint32_t>(m_Width) * 3 + 3) & ~3u;
    const uint32_t imageSize = stride * static_cast<uint32_t>(m_Height);
    std::string bytes = "BM";
    // The pixels start after 54 bytes of headers, 14 for the file and 40 for the image.
    Put32(bytes, 54 + imageSize);
    Put32(bytes, 0);
    Put32(bytes, 54);
    for (uint32_t field : {40u, static_cast<uint32_t>(m_Width), static_cast<uint32_t>(m_Height)})
        Put32(bytes, field);
    Put16(bytes, 1);
    Put16(bytes, 24);
    for (uint32_t field : {0u, imageSize, 0u, 0u, 0u, 0u})
        Put32(bytes, field);
    // A positive height in the header means that rows are stored from the bottom up.
    for (int y = m_Height - 1; y >= 0; --y) {
        for (int x = 0; x < m_Width; ++x) {
            Rgb c = At(x, y);
            bytes += static_cast<char>(Blue(c));
            bytes += static_cast<char>(Green(c));
            bytes += static_cast<char>(Red(c));
        }
        bytes.append(stride - static_cast<uint32_t>(m_Width) * 3, '\0');
    }
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes the buffer, so the check after it also catches a write that fails late, as
    // well as a file that could not be opened.
    out.close();
    if (!out) {
        std::fprintf(stderr, "cannot write %s\n", path.c_str());
        return false;
    }
    return true;
}

} // namespace sampledata
