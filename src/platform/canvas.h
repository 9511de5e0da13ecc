// The 2-D drawing canvas the renderer, printing and picture export draw on:
// pens with raster modes, brushes, polylines, even-odd polygons, ellipses,
// arcs and pies, rectangles, rotated text, monochrome images, clipping, and
// an affine world-to-device mapping. Implementations: Qt (screen, images,
// printer pages) and a recording one for tests.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace veltrica {

// 0x00BBGGRR, red in the low byte.
using Colour = std::uint32_t;

constexpr Colour Rgb(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  return static_cast<Colour>(r) | (static_cast<Colour>(g) << 8) | (static_cast<Colour>(b) << 16);
}
constexpr std::uint8_t Red(Colour c) {
  return static_cast<std::uint8_t>(c);
}
constexpr std::uint8_t Green(Colour c) {
  return static_cast<std::uint8_t>(c >> 8);
}
constexpr std::uint8_t Blue(Colour c) {
  return static_cast<std::uint8_t>(c >> 16);
}

enum class PenStyle { Solid, None, InsideFrame };
// Copy: the pen's colour. NotXor: NOT(screen XOR pen). Merge: screen OR pen.
// MaskNotPen: screen AND NOT pen.
enum class PenMode { Copy, NotXor, Merge, MaskNotPen };
enum class BrushStyle { Solid, None };

struct Pen {
  Colour colour = 0;
  double width = 0;  // world units scaled by the mapping; 0 = one device pixel
  PenStyle style = PenStyle::Solid;
  PenMode mode = PenMode::Copy;
  friend bool operator==(const Pen&, const Pen&) = default;
};

struct Brush {
  Colour colour = 0;
  BrushStyle style = BrushStyle::Solid;
  friend bool operator==(const Brush&, const Brush&) = default;
};

// A point in world coordinates (units, y up) or in device pixels.
struct CanvasPoint {
  double x = 0;
  double y = 0;
  friend bool operator==(const CanvasPoint&, const CanvasPoint&) = default;
};

// World to device: device x = originX + x * scaleX (scaleX < 0 mirrors),
// device y = originY + y * scaleY (scaleY < 0 flips the y-up world).
struct CanvasMapping {
  double scaleX = 1;
  double scaleY = -1;
  double originX = 0;
  double originY = 0;
  friend bool operator==(const CanvasMapping&, const CanvasMapping&) = default;
};

// The device position of a world point, and the world point of a device
// position (a mapping with a zero scale has no inverse on that axis).
constexpr CanvasPoint ToDevice(const CanvasMapping& m, CanvasPoint world) {
  return {m.originX + world.x * m.scaleX, m.originY + world.y * m.scaleY};
}
constexpr CanvasPoint ToWorld(const CanvasMapping& m, CanvasPoint device) {
  return {(device.x - m.originX) / m.scaleX, (device.y - m.originY) / m.scaleY};
}

struct CanvasFont {
  std::string name = "Arial";
  double height = 10;      // world units
  int weight = 400;        // 700 = bold
  int rotationTenths = 0;  // counter-clockwise, tenths of a degree
};

// A monochrome image: row-major, one byte per pixel, non-zero = foreground.
struct MonoImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;
};

class Canvas {
 public:
  virtual ~Canvas() = default;

  virtual void SetMapping(const CanvasMapping& mapping) = 0;
  virtual CanvasMapping Mapping() const = 0;

  virtual void SetPen(const Pen& pen) = 0;
  virtual Pen CurrentPen() const = 0;
  virtual void SetBrush(const Brush& brush) = 0;
  virtual Brush CurrentBrush() const = 0;

  // Wide pens have round ends and round joins.
  virtual void MoveTo(CanvasPoint p) = 0;
  virtual void LineTo(CanvasPoint p) = 0;
  virtual void Polyline(std::span<const CanvasPoint> points) = 0;
  // Filled with the brush by the even-odd rule and outlined with the pen.
  virtual void Polygon(std::span<const CanvasPoint> points) = 0;
  // Inscribed in the rectangle of two opposite corners; filled and outlined.
  virtual void Ellipse(CanvasPoint a, CanvasPoint b) = 0;
  // Of the ellipse in the rectangle a-b, from the direction of `start` to the
  // direction of `end`, counter-clockwise in world coordinates.
  virtual void Arc(CanvasPoint a, CanvasPoint b, CanvasPoint start, CanvasPoint end) = 0;
  virtual void Pie(CanvasPoint a, CanvasPoint b, CanvasPoint start, CanvasPoint end) = 0;
  // Brush only; the right and lower device edges are excluded.
  virtual void FillRect(CanvasPoint a, CanvasPoint b) = 0;
  // Transparent background, anchored at the top-left corner of the text.
  virtual void Text(CanvasPoint at, const std::string& utf8, const CanvasFont& font) = 0;
  // The advance of the text in world units, for centring and right-aligning
  // labels; canvases without font metrics estimate it from the height.
  virtual double TextWidth(const std::string& utf8, const CanvasFont& font) const {
    return 0.6 * font.height * static_cast<double>(utf8.size());
  }
  // The image stretched over the rectangle a-b: foreground pixels in one
  // colour, the others in another.
  virtual void StretchMonoImage(CanvasPoint a, CanvasPoint b, const MonoImage& image,
                                Colour foreground, Colour background) = 0;

  // Device-pixel clip rectangle; drawing outside it may be skipped.
  virtual void SetClip(int left, int top, int right, int bottom) = 0;
  virtual void ClearClip() = 0;
};

}  // namespace veltrica
