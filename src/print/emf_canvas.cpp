/*
 * Turns canvas drawing calls into metafile records held in memory. Setting a pen, brush or mapping
 * stores the value and writes nothing; a drawing call then selects the objects it needs through
 * the Sync methods, maps its points to device pixels, widens the picture's bounds and appends its
 * record between Begin and End. Finish builds the header last, because it carries the total size,
 * the record count and the bounds. It must be the final call, made once, as it appends the end
 * record to the same buffer.
 */
#include "print/emf_canvas.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace veltrica {

namespace {

// Record types of the enhanced metafile format.
enum : std::uint32_t {
  kEmrHeader = 1,
  kEmrPolygon = 3,
  kEmrPolyline = 4,
  kEmrEof = 14,
  kEmrSetBkMode = 18,
  kEmrSetPolyFillMode = 19,
  kEmrSetRop2 = 20,
  kEmrSetTextAlign = 22,
  kEmrSetTextColor = 24,
  kEmrIntersectClipRect = 30,
  kEmrSelectObject = 37,
  kEmrCreatePen = 38,
  kEmrCreateBrushIndirect = 39,
  kEmrDeleteObject = 40,
  kEmrEllipse = 42,
  kEmrRectangle = 43,
  kEmrArc = 45,
  kEmrPie = 47,
  kEmrExtSelectClipRgn = 75,
  kEmrStretchDIBits = 81,
  kEmrExtCreateFontIndirectW = 82,
  kEmrExtTextOutW = 84,
};

constexpr std::uint32_t kStockNullBrush = 0x80000005;
constexpr std::uint32_t kStockNullPen = 0x80000008;
// Pens alternate between slots 1 and 2, brushes between 3 and 4, fonts between 5 and 6; a new kind
// of object needs a higher count here.
constexpr std::uint32_t kHandleCount = 7;  // slot 0 is the metafile itself
// The reference screen: 96 dots per inch.
constexpr std::int32_t kDeviceWidth = 1920;
constexpr std::int32_t kDeviceHeight = 1080;
constexpr std::int32_t kDeviceWidthMm = 508;
constexpr std::int32_t kDeviceHeightMm = 286;
constexpr double kHundredthMmPerPixel = 2540.0 / 96;

std::uint32_t Rop2(PenMode mode) {
  switch (mode) {
    case PenMode::NotXor:
      return 10;  // R2_NOTXORPEN
    case PenMode::Merge:
      return 15;  // R2_MERGEPEN
    case PenMode::MaskNotPen:
      return 3;  // R2_MASKNOTPEN
    case PenMode::Copy:
      break;
  }
  return 13;  // R2_COPYPEN
}

// Half the range of a 32-bit integer, which leaves room for small steps such as the + 1 in
// FillRect and Finish without overflow.
constexpr std::int64_t kDeviceLimit = std::int64_t{1} << 30;

// NaN and infinity become 0. The inner clamp has to come before lround, whose result is
// unspecified for values that do not fit a long. Halves round away from zero: 2.5 gives 3, while
// 1e300 ends at 2^30.
std::int32_t Clamp32(double v) {
  if (!std::isfinite(v)) return 0;
  return static_cast<std::int32_t>(
      std::clamp(std::lround(std::clamp(v, -1e10, 1e10)), -kDeviceLimit, kDeviceLimit));
}

// Sums of device coordinates, kept in the same range.
std::int32_t Clamp32(std::int64_t v) {
  return static_cast<std::int32_t>(std::clamp(v, -kDeviceLimit, kDeviceLimit));
}

// UTF-8 to UTF-16 code units; malformed bytes become U+FFFD.
std::vector<std::uint16_t> Utf16(const std::string& s) {
  std::vector<std::uint16_t> out;
  for (std::size_t i = 0; i < s.size();) {
    const auto c = static_cast<unsigned char>(s[i]);
    // Stays in force for a stray byte or a sequence cut off by the end of the string; with n = 1
    // the loop then moves on by a single byte.
    std::uint32_t cp = 0xFFFD;
    std::size_t n = 1;
    if (c < 0x80) {
      cp = c;
    } else if ((c >> 5) == 6 && i + 1 < s.size()) {
      cp = ((c & 0x1Fu) << 6) | (static_cast<unsigned char>(s[i + 1]) & 0x3Fu);
      n = 2;
    } else if ((c >> 4) == 14 && i + 2 < s.size()) {
      cp = ((c & 0x0Fu) << 12) | ((static_cast<unsigned char>(s[i + 1]) & 0x3Fu) << 6) |
           (static_cast<unsigned char>(s[i + 2]) & 0x3Fu);
      n = 3;
    } else if ((c >> 3) == 30 && i + 3 < s.size()) {
      cp = ((c & 0x07u) << 18) | ((static_cast<unsigned char>(s[i + 1]) & 0x3Fu) << 12) |
           ((static_cast<unsigned char>(s[i + 2]) & 0x3Fu) << 6) |
           (static_cast<unsigned char>(s[i + 3]) & 0x3Fu);
      n = 4;
    }
    // Code points above 0xFFFF need a surrogate pair: U+1F600 leaves 0xF600 after the subtraction,
    // giving 0xD83D and 0xDE00. Text counts these as two units.
    if (cp >= 0x10000) {
      cp -= 0x10000;
      out.push_back(static_cast<std::uint16_t>(0xD800 + (cp >> 10)));
      out.push_back(static_cast<std::uint16_t>(0xDC00 + (cp & 0x3FF)));
    } else {
      out.push_back(static_cast<std::uint16_t>(cp));
    }
    i += n;
  }
  return out;
}

}  // namespace

// These three states are written once, ahead of any drawing, since no other method changes them.
// Text relies on two: its point is the top left corner, and what lies behind the glyphs stays
// visible.
EmfCanvas::EmfCanvas() {
  Begin(kEmrSetPolyFillMode);
  records_.U32(1);  // ALTERNATE: even-odd
  End();
  Begin(kEmrSetBkMode);
  records_.U32(1);  // TRANSPARENT
  End();
  Begin(kEmrSetTextAlign);
  records_.U32(0);  // TA_TOP | TA_LEFT
  End();
}

EmfCanvas::DevicePoint EmfCanvas::Device(CanvasPoint p) const {
  const CanvasPoint d = ToDevice(mapping_, p);
  return {Clamp32(d.x), Clamp32(d.y)};
}

// The sums are made in 64 bits so that the margin cannot overflow them, then clamped. Bounds are
// inclusive pixels: point (10, 20) with margin 2 covers 8..12 by 18..22. The first point replaces
// the empty box, whose 0 and -1 would otherwise count as drawn.
void EmfCanvas::Grow(DevicePoint p, std::int32_t margin) {
  const std::int64_t x = p.x, y = p.y;
  const Bounds b{Clamp32(x - margin), Clamp32(y - margin), Clamp32(x + margin), Clamp32(y + margin),
                 false};
  if (bounds_.empty) {
    bounds_ = b;
    return;
  }
  bounds_.left = std::min(bounds_.left, b.left);
  bounds_.top = std::min(bounds_.top, b.top);
  bounds_.right = std::max(bounds_.right, b.right);
  bounds_.bottom = std::max(bounds_.bottom, b.bottom);
}

// Pen width follows the horizontal scale alone: width 20 at scale 0.3 gives 6 pixels. The sign is
// dropped because a mirrored mapping has a negative scaleX. GDI draws a pen of width 0 one pixel
// wide.
std::int32_t EmfCanvas::PenPixels() const {
  return std::max(0, Clamp32(pen_.width * std::abs(mapping_.scaleX)));
}

// Records cannot nest, as a single recordStart_ remembers where the open one began. Sync calls,
// which write records of their own, have to be finished before Begin.
void EmfCanvas::Begin(std::uint32_t type) {
  recordStart_ = records_.Size();
  records_.U32(type);
  records_.U32(0);  // size, patched by End
}

void EmfCanvas::End() {
  // The size field sits 4 bytes into the record and counts the whole record, type and size
  // included: selecting an object takes 8 + 4 = 12. The format wants multiples of 4, so shorter
  // data must be padded before End.
  records_.PatchU32(recordStart_ + 4, static_cast<std::uint32_t>(records_.Size() - recordStart_));
  ++recordCount_;
}

void EmfCanvas::SyncMode() {
  if (emittedMode_ == pen_.mode) return;
  Begin(kEmrSetRop2);
  records_.U32(Rop2(pen_.mode));
  End();
  emittedMode_ = pen_.mode;
}

void EmfCanvas::SyncPen(bool outline) {
  // Comes before the null pen test because the mix mode applies to the interior of filled shapes
  // too, not just to outlines.
  SyncMode();
  if (!outline || pen_.style == PenStyle::None) {
    if (emittedPenNull_) return;
    Begin(kEmrSelectObject);
    records_.U32(kStockNullPen);
    End();
    emittedPenNull_ = true;
    return;
  }
  if (!emittedPenNull_ && emittedPen_ && *emittedPen_ == pen_) return;
  // The new pen goes into the other slot and is selected before the old one is deleted, since an
  // object must not be deleted while it is selected. As penSlot_ starts at 1, the first pen lands
  // in slot 2.
  const std::uint32_t slot = penSlot_ == 1 ? 2 : 1;
  Begin(kEmrCreatePen);
  records_.U32(slot);
  records_.U32(pen_.style == PenStyle::InsideFrame ? 6 : 0);  // PS_INSIDEFRAME, PS_SOLID
  records_.I32(PenPixels());
  records_.I32(0);
  records_.U32(pen_.colour & 0x00FFFFFF);
  End();
  Begin(kEmrSelectObject);
  records_.U32(slot);
  End();
  if (emittedPen_) {
    Begin(kEmrDeleteObject);
    records_.U32(penSlot_);
    End();
  }
  penSlot_ = slot;
  emittedPen_ = pen_;
  emittedPenNull_ = false;
}

// Works as SyncPen does, with slots 3 and 4, but leaves the mix mode alone; callers run SyncPen
// first, which sets it.
void EmfCanvas::SyncBrush(bool fill) {
  if (!fill || brush_.style == BrushStyle::None) {
    if (emittedBrushNull_) return;
    Begin(kEmrSelectObject);
    records_.U32(kStockNullBrush);
    End();
    emittedBrushNull_ = true;
    return;
  }
  if (!emittedBrushNull_ && emittedBrush_ && *emittedBrush_ == brush_) return;
  const std::uint32_t slot = brushSlot_ == 3 ? 4 : 3;
  Begin(kEmrCreateBrushIndirect);
  records_.U32(slot);
  records_.U32(0);  // BS_SOLID
  records_.U32(brush_.colour & 0x00FFFFFF);
  records_.U32(0);
  End();
  Begin(kEmrSelectObject);
  records_.U32(slot);
  End();
  if (emittedBrush_) {
    Begin(kEmrDeleteObject);
    records_.U32(brushSlot_);
    End();
  }
  brushSlot_ = slot;
  emittedBrush_ = brush_;
  emittedBrushNull_ = false;
}

// Sorts the corners, because a negative scale swaps left with right or top with bottom on the way
// to the device.
void EmfCanvas::Rect(DevicePoint a, DevicePoint b) {
  records_.I32(std::min(a.x, b.x));
  records_.I32(std::min(a.y, b.y));
  records_.I32(std::max(a.x, b.x));
  records_.I32(std::max(a.y, b.y));
}

void EmfCanvas::MoveTo(CanvasPoint p) {
  position_ = p;
}

void EmfCanvas::LineTo(CanvasPoint p) {
  const std::array<CanvasPoint, 2> line{position_, p};
  Polyline(line);
  position_ = p;
}

// Needs at least one point, since front() is read; both callers insist on two. The record's own
// box is the bare extent of the points, whereas the picture bounds also take in the pen.
void EmfCanvas::Poly(std::uint32_t type, std::span<const CanvasPoint> points) {
  std::vector<DevicePoint> device;
  device.reserve(points.size());
  const std::int32_t margin = PenPixels() / 2 + 1;
  for (const CanvasPoint& p : points) {
    device.push_back(Device(p));
    Grow(device.back(), margin);
  }
  DevicePoint lo = device.front();
  DevicePoint hi = device.front();
  for (const DevicePoint& d : device) {
    lo = {std::min(lo.x, d.x), std::min(lo.y, d.y)};
    hi = {std::max(hi.x, d.x), std::max(hi.y, d.y)};
  }
  Begin(type);
  Rect(lo, hi);
  records_.U32(static_cast<std::uint32_t>(device.size()));
  for (const DevicePoint& d : device) {
    records_.I32(d.x);
    records_.I32(d.y);
  }
  End();
}

void EmfCanvas::Polyline(std::span<const CanvasPoint> points) {
  if (points.size() < 2 || pen_.style == PenStyle::None) return;
  SyncPen(true);
  Poly(kEmrPolyline, points);
}

void EmfCanvas::Polygon(std::span<const CanvasPoint> points) {
  if (points.size() < 2) return;
  SyncPen(true);
  SyncBrush(true);
  Poly(kEmrPolygon, points);
}

void EmfCanvas::Ellipse(CanvasPoint a, CanvasPoint b) {
  SyncPen(true);
  SyncBrush(true);
  const DevicePoint da = Device(a);
  const DevicePoint db = Device(b);
  Grow(da, PenPixels());
  Grow(db, PenPixels());
  Begin(kEmrEllipse);
  Rect(da, db);
  End();
}

void EmfCanvas::ArcLike(std::uint32_t type, CanvasPoint a, CanvasPoint b, CanvasPoint start,
                        CanvasPoint end) {
  const DevicePoint da = Device(a);
  const DevicePoint db = Device(b);
  Grow(da, PenPixels());
  Grow(db, PenPixels());
  // GDI draws counter-clockwise as seen on the device; a world turn keeps
  // its sense there only when exactly one axis is flipped (y up to y down).
  const bool kept = (mapping_.scaleX > 0) != (mapping_.scaleY > 0);
  Begin(type);
  Rect(da, db);
  const DevicePoint s = Device(kept ? start : end);
  const DevicePoint e = Device(kept ? end : start);
  records_.I32(s.x);
  records_.I32(s.y);
  records_.I32(e.x);
  records_.I32(e.y);
  End();
}

void EmfCanvas::Arc(CanvasPoint a, CanvasPoint b, CanvasPoint start, CanvasPoint end) {
  if (pen_.style == PenStyle::None) return;
  SyncPen(true);
  ArcLike(kEmrArc, a, b, start, end);
}

void EmfCanvas::Pie(CanvasPoint a, CanvasPoint b, CanvasPoint start, CanvasPoint end) {
  SyncPen(true);
  SyncBrush(true);
  ArcLike(kEmrPie, a, b, start, end);
}

void EmfCanvas::FillRect(CanvasPoint a, CanvasPoint b) {
  // Rectangle() with no pen leaves out the right and lower edges, as FillRect does.
  if (brush_.style == BrushStyle::None) return;
  const PenMode mode = pen_.mode;
  pen_.mode = PenMode::Copy;
  SyncMode();
  pen_.mode = mode;
  SyncPen(false);
  SyncBrush(true);
  const DevicePoint da = Device(a);
  const DevicePoint db = Device(b);
  const DevicePoint lo{std::min(da.x, db.x), std::min(da.y, db.y)};
  const DevicePoint hi{std::max(da.x, db.x), std::max(da.y, db.y)};
  Grow(lo, 0);
  // The bounds are inclusive while the far edges stay unpainted: x from 10 to 20 covers pixels 10
  // to 19, and the record below carries 21.
  Grow({hi.x - 1, hi.y - 1}, 0);
  // Without a pen GDI also leaves out one more pixel on each of those edges.
  Begin(kEmrRectangle);
  Rect(lo, {hi.x + 1, hi.y + 1});
  End();
}

void EmfCanvas::Text(CanvasPoint at, const std::string& utf8, const CanvasFont& font) {
  const std::vector<std::uint16_t> text = Utf16(utf8);
  if (text.empty()) return;
  // At least 1, because GDI takes a height of 0 as a request for its default size.
  const std::int32_t height = std::max(1, Clamp32(font.height * std::abs(mapping_.scaleY)));
  const std::uint32_t slot = fontSlot_ == 5 ? 6 : 5;
  Begin(kEmrExtCreateFontIndirectW);
  records_.U32(slot);
  records_.I32(-height);  // character height in pixels
  records_.I32(0);
  records_.I32(font.rotationTenths);  // escapement
  records_.I32(font.rotationTenths);  // orientation
  records_.I32(std::clamp(font.weight, 0, 1000));
  records_.U8(0);  // italic, underline, strike-out
  records_.U8(0);
  records_.U8(0);
  records_.U8(1);  // DEFAULT_CHARSET
  records_.U8(0);  // precision, clip precision, quality
  records_.U8(0);
  records_.U8(3);  // NONANTIALIASED_QUALITY
  records_.U8(0);
  const std::vector<std::uint16_t> face = Utf16(font.name);
  // The name field has 32 units, and longer names are cut to 31 so that a closing zero remains.
  for (std::size_t i = 0; i < 32; ++i) records_.U16(i < face.size() && i < 31 ? face[i] : 0);
  End();
  Begin(kEmrSelectObject);
  records_.U32(slot);
  End();
  if (fontCreated_) {
    Begin(kEmrDeleteObject);
    records_.U32(fontSlot_);
    End();
  }
  fontSlot_ = slot;
  fontCreated_ = true;
  Begin(kEmrSetTextColor);
  records_.U32(pen_.colour & 0x00FFFFFF);
  End();

  const DevicePoint p = Device(at);
  // The width is estimated without font metrics, at six tenths of the height per UTF-16 unit:
  // height 20 gives 12, and five units are 60 wide. The same advance closes the record once per
  // unit, so the player spaces the text by it.
  const std::int64_t advance = std::max<std::int64_t>(1, std::int64_t{height} * 6 / 10);
  const std::int32_t width = Clamp32(advance * static_cast<std::int64_t>(text.size()));
  const DevicePoint end{Clamp32(std::int64_t{p.x} + width), Clamp32(std::int64_t{p.y} + height)};
  Grow(p, 0);
  Grow(end, 0);
  // Rounded up to a multiple of 4 so the advances that follow are aligned: 5 units take 10 bytes,
  // stored as 12, and the advances begin at 76 + 12 = 88.
  const std::size_t stringBytes = (text.size() * 2 + 3) / 4 * 4;
  constexpr std::uint32_t kStringOffset = 76;
  Begin(kEmrExtTextOutW);
  Rect(p, end);
  records_.U32(1);  // GM_COMPATIBLE
  records_.F32(0);
  records_.F32(0);
  records_.I32(p.x);
  records_.I32(p.y);
  records_.U32(static_cast<std::uint32_t>(text.size()));
  records_.U32(kStringOffset);
  records_.U32(0);  // options
  Rect({0, 0}, {-1, -1});
  records_.U32(static_cast<std::uint32_t>(kStringOffset + stringBytes));
  for (const std::uint16_t c : text) records_.U16(c);
  records_.Zeros(stringBytes - text.size() * 2);
  for (std::size_t i = 0; i < text.size(); ++i) records_.I32(advance);
  End();
}

void EmfCanvas::StretchMonoImage(CanvasPoint a, CanvasPoint b, const MonoImage& image,
                                 Colour foreground, Colour background) {
  if (image.width <= 0 || image.height <= 0 ||
      image.pixels.size() < static_cast<std::size_t>(image.width) * image.height)
    return;
  const DevicePoint da = Device(a);
  const DevicePoint db = Device(b);
  const DevicePoint lo{std::min(da.x, db.x), std::min(da.y, db.y)};
  const DevicePoint hi{std::max(da.x, db.x), std::max(da.y, db.y)};
  Grow(lo, 0);
  Grow(hi, 0);
  // Rows of a DIB are padded to 32 bits: 33 pixels need 5 bytes and take 8.
  const std::size_t row = (static_cast<std::size_t>(image.width) + 31) / 32 * 4;
  const std::size_t bits = row * static_cast<std::size_t>(image.height);
  // kHeader is the length of the record's fixed fields and kInfo that of the bitmap header plus
  // two colours, so the bits start at 80 + 48 = 128.
  constexpr std::uint32_t kHeader = 80;
  constexpr std::uint32_t kInfo = 40 + 8;
  Begin(kEmrStretchDIBits);
  Rect(lo, hi);
  records_.I32(lo.x);
  records_.I32(lo.y);
  records_.I32(0);
  records_.I32(0);
  records_.I32(image.width);
  records_.I32(image.height);
  records_.U32(kHeader);
  records_.U32(kInfo);
  records_.U32(kHeader + kInfo);
  records_.U32(static_cast<std::uint32_t>(bits));
  records_.U32(0);           // DIB_RGB_COLORS
  records_.U32(0x00CC0020);  // SRCCOPY
  records_.I32(hi.x - lo.x);
  records_.I32(hi.y - lo.y);
  records_.U32(40);  // BITMAPINFOHEADER
  records_.I32(image.width);
  records_.I32(image.height);
  records_.U16(1);
  records_.U16(1);
  records_.U32(0);
  records_.U32(static_cast<std::uint32_t>(bits));
  records_.I32(0);
  records_.I32(0);
  records_.U32(2);
  records_.U32(0);
  // Index 0 the background, 1 the foreground, as RGBQUAD (blue first).
  for (const Colour c : {background, foreground}) {
    records_.U8(Blue(c));
    records_.U8(Green(c));
    records_.U8(Red(c));
    records_.U8(0);
  }
  std::vector<std::uint8_t> line(row);
  // A positive height in the bitmap header means bottom-up, so the last image row is written
  // first.
  for (int y = image.height - 1; y >= 0; --y) {
    std::fill(line.begin(), line.end(), 0);
    // The leftmost pixel is the top bit of its byte: x = 10 sets 0x80 >> 2 = 0x20 in byte 1.
    for (int x = 0; x < image.width; ++x)
      if (image.pixels[static_cast<std::size_t>(y) * image.width + static_cast<std::size_t>(x)])
        line[static_cast<std::size_t>(x) / 8] |= static_cast<std::uint8_t>(0x80u >> (x % 8));
    records_.Bytes(line);
  }
  End();
}

// The edges are written as given, without the mapping, so they are device pixels. Intersecting can
// merely shrink the clip, hence the reset first; without it a second clip would be cut down by the
// previous one.
void EmfCanvas::SetClip(int left, int top, int right, int bottom) {
  ClearClip();
  Begin(kEmrIntersectClipRect);
  records_.I32(left);
  records_.I32(top);
  records_.I32(right);
  records_.I32(bottom);
  End();
}

void EmfCanvas::ClearClip() {
  Begin(kEmrExtSelectClipRgn);
  records_.U32(0);  // no region data
  records_.U32(5);  // RGN_COPY: back to no clipping
  End();
}

std::vector<std::uint8_t> EmfCanvas::Finish() {
  Begin(kEmrEof);
  records_.U32(0);
  records_.U32(16);
  records_.U32(20);
  End();
  const Bounds b = bounds_.empty ? Bounds{0, 0, 0, 0, false} : bounds_;
  LittleEndianWriter header;
  constexpr std::uint32_t kHeaderSize = 108;
  header.U32(kEmrHeader);
  header.U32(kHeaderSize);
  header.I32(b.left);
  header.I32(b.top);
  header.I32(b.right);
  header.I32(b.bottom);
  // The frame is in hundredths of a millimetre and runs to the outer edge of the last pixel, hence
  // the + 1: pixels 0 to 95 give 96 * 26.458 = 2540, one inch.
  header.I32(Clamp32(b.left * kHundredthMmPerPixel));
  header.I32(Clamp32(b.top * kHundredthMmPerPixel));
  header.I32(Clamp32((b.right + 1) * kHundredthMmPerPixel));
  header.I32(Clamp32((b.bottom + 1) * kHundredthMmPerPixel));
  header.U32(0x464D4520);  // " EMF"
  header.U32(0x00010000);
  header.U32(static_cast<std::uint32_t>(kHeaderSize + records_.Size()));
  // End did not count the header, which is written outside records_.
  header.U32(recordCount_ + 1);
  header.U16(kHandleCount);
  header.U16(0);
  header.U32(0);  // no description
  header.U32(0);
  header.U32(0);  // no palette
  header.I32(kDeviceWidth);
  header.I32(kDeviceHeight);
  header.I32(kDeviceWidthMm);
  header.I32(kDeviceHeightMm);
  header.U32(0);  // no pixel format
  header.U32(0);
  header.U32(0);  // not OpenGL
  header.I32(kDeviceWidthMm * 1000);
  header.I32(kDeviceHeightMm * 1000);
  std::vector<std::uint8_t> out = header.Take();
  const std::vector<std::uint8_t>& body = records_.Data();
  out.insert(out.end(), body.begin(), body.end());
  return out;
}

}  // namespace veltrica
