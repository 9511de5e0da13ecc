// The picture files read back by independent readers: BMP by a small reader
// here, GIF by giflib's decoder, JPEG by libjpeg's decompressor, EMF by a
// walk over its records; sizes, colours at chosen pixels and failures.
#include <gif_lib.h>
#include <gtest/gtest.h>
#include <jpeglib.h>

#include <cstdio>
#include <cstring>
#include <filesystem>

#include "language/texts.h"
#include "platform/file_io.h"
#include "print/bmp_writer.h"
#include "print/emf_canvas.h"
#include "print/gif_writer.h"
#include "print/jpeg_writer.h"
#include "print/picture_export.h"
#include "support/temp_folder.h"

namespace veltrica {
namespace {

// Encodes small pictures and a short drawing in memory, reads the bytes back and compares sizes,
// colours and record fields with values worked out by hand. TestPicture feeds the BMP and JPEG
// tests, the first GIF test and the one that writes files to disk; each reader unpacks into a
// plain struct of top-down pixels or a list of records, which the tests then probe. U32, I32 and
// U16 fetch the little-endian fields of BMP and EMF and do not check bounds, so a caller must know
// that the field lies inside the vector. The last tests check the export arithmetic and its
// labels, which depend on the globally selected language slot.
std::uint32_t U32(const std::vector<std::uint8_t>& b, std::size_t at) {
  return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) |
         (static_cast<std::uint32_t>(b[at + 3]) << 24);
}
// Reinterprets the same four bytes as two's complement, since EMF bounds and points are signed.
std::int32_t I32(const std::vector<std::uint8_t>& b, std::size_t at) {
  return static_cast<std::int32_t>(U32(b, at));
}
std::uint16_t U16(const std::vector<std::uint8_t>& b, std::size_t at) {
  return static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8));
}

// A 40 x 30 picture: black, a red rectangle, a white column.
RgbImage TestPicture() {
  RgbImage img;
  img.width = 40;
  img.height = 30;
  // Three bytes per pixel in the order red, green, blue, rows from the top without padding: pixel
  // (10, 5) starts at byte (5 * 40 + 10) * 3 = 630.
  img.rgb.assign(40 * 30 * 3, 0);
  auto set = [&](int x, int y, Colour c) {
    const std::size_t i = (static_cast<std::size_t>(y) * 40 + static_cast<std::size_t>(x)) * 3;
    img.rgb[i] = Red(c);
    img.rgb[i + 1] = Green(c);
    img.rgb[i + 2] = Blue(c);
  };
  // Covers columns 10 to 29 and rows 5 to 14, so (29, 14) is the last red pixel and (30, 14) is
  // black again; the BMP test probes both sides of that edge.
  for (int y = 5; y < 15; ++y)
    for (int x = 10; x < 30; ++x) set(x, y, Rgb(255, 0, 0));
  // The column starts in row 0, above the rectangle, so a scan from the top meets white before
  // red. The palette order expected of the GIF writer rests on this.
  for (int y = 0; y < 30; ++y) set(35, y, Rgb(255, 255, 255));
  return img;
}

// A minimal BMP reader: 1 and 24 bits, bottom-up, BI_RGB.
struct BmpRead {
  int width = 0, height = 0, bits = 0, ppm = 0;
  std::vector<Colour> pixels;
  Colour At(int x, int y) const { return pixels[static_cast<std::size_t>(y * width + x)]; }
};
// Expects a 14-byte file header followed by a 40-byte info header, hence the fixed field offsets
// and a palette at byte 54. The pixels are turned into top-down order, so At(x, y) uses the same
// coordinates as TestPicture.
BmpRead ReadBmp(const std::vector<std::uint8_t>& b) {
  BmpRead r;
  EXPECT_EQ(b[0], 'B');
  EXPECT_EQ(b[1], 'M');
  EXPECT_EQ(U32(b, 2), b.size());
  const std::uint32_t offset = U32(b, 10);
  r.width = I32(b, 18);
  r.height = I32(b, 22);
  r.bits = U16(b, 28);
  r.ppm = I32(b, 38);
  // Rows are padded to whole groups of four bytes. Forty pixels take 960 bits = 120 bytes at 24
  // bits, and (40 + 31) / 32 * 4 = 8 bytes at one bit, where 5 would hold the pixels.
  const std::size_t row = (static_cast<std::size_t>(r.width) * r.bits + 31) / 32 * 4;
  // An exact size, not a minimum: a writer that forgets the row padding or adds bytes at the end
  // fails here.
  EXPECT_EQ(b.size(), offset + row * static_cast<std::size_t>(r.height));
  r.pixels.resize(static_cast<std::size_t>(r.width * r.height));
  for (int y = 0; y < r.height; ++y) {
    // The file stores the bottom row first, so y = 0 is read from the last stored row.
    const std::size_t start = offset + row * static_cast<std::size_t>(r.height - 1 - y);
    for (int x = 0; x < r.width; ++x) {
      Colour c = 0;
      if (r.bits == 24) {
        const std::size_t i = start + static_cast<std::size_t>(x) * 3;
        // BMP keeps blue first, both in pixels and in palette entries, so the bytes are taken in
        // reverse.
        c = Rgb(b[i + 2], b[i + 1], b[i]);
      } else {
        // The leftmost pixel sits in the highest bit: x = 10 is in byte 1, shifted right by 7 - 2
        // = 5.
        const bool bit = (b[start + static_cast<std::size_t>(x) / 8] >> (7 - x % 8)) & 1;
        const std::size_t pal = 54 + (bit ? 4 : 0);
        c = Rgb(b[pal + 2], b[pal + 1], b[pal]);
      }
      r.pixels[static_cast<std::size_t>(y * r.width + x)] = c;
    }
  }
  return r;
}

TEST(BmpWriter, TwentyFourAndOneBitPicturesReadBack) {
  const RgbImage img = TestPicture();
  const BmpRead colour = ReadBmp(EncodeBmp24(img, 300));
  EXPECT_EQ(colour.width, 40);
  EXPECT_EQ(colour.height, 30);
  EXPECT_EQ(colour.bits, 24);
  // 300 dots per inch / 0.0254 m = 11811.02, stored as whole pixels per metre.
  EXPECT_EQ(colour.ppm, 11811);
  EXPECT_EQ(colour.At(0, 0), Rgb(0, 0, 0));
  EXPECT_EQ(colour.At(10, 5), Rgb(255, 0, 0));
  EXPECT_EQ(colour.At(29, 14), Rgb(255, 0, 0));
  EXPECT_EQ(colour.At(30, 14), Rgb(0, 0, 0));
  EXPECT_EQ(colour.At(35, 29), Rgb(255, 255, 255));

  const BmpRead mono =
      ReadBmp(EncodeBmp1(img.width, img.height, ReduceToBlackAndWhite(img, 0), 300));
  EXPECT_EQ(mono.bits, 1);
  EXPECT_EQ(mono.At(0, 0), Rgb(0, 0, 0));
  EXPECT_EQ(mono.At(10, 5), Rgb(255, 255, 255));  // drawn: white on black
  EXPECT_EQ(mono.At(35, 0), Rgb(255, 255, 255));
}

// Stays empty when the file cannot be opened, which is why the tests check the pixel count or use
// at() before relying on a pixel.
struct GifRead {
  int width = 0, height = 0, colours = 0;
  std::vector<Colour> pixels;
};

// Input callback for giflib: UserData holds the vector and the read position, which moves on with
// each call. At the end of the data it returns fewer bytes than asked for, and giflib takes that
// as a read error.
int ReadFromVector(GifFileType* gif, GifByteType* out, int length) {
  auto* src = static_cast<std::pair<const std::vector<std::uint8_t>*, std::size_t>*>(gif->UserData);
  const std::size_t n =
      std::min<std::size_t>(static_cast<std::size_t>(length), src->first->size() - src->second);
  std::memcpy(out, src->first->data() + src->second, n);
  src->second += n;
  return static_cast<int>(n);
}

GifRead ReadGif(const std::vector<std::uint8_t>& bytes) {
  EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 6), "GIF87a");
  // Lives on the stack while giflib keeps a pointer to it, so the decoder has to be closed before
  // this function returns.
  std::pair<const std::vector<std::uint8_t>*, std::size_t> src{&bytes, 0};
  int error = 0;
  GifFileType* gif = DGifOpen(&src, ReadFromVector, &error);
  GifRead r;
  if (!gif) {
    ADD_FAILURE() << "giflib cannot open the file: " << error;
    return r;
  }
  EXPECT_EQ(DGifSlurp(gif), GIF_OK);
  r.width = gif->SWidth;
  r.height = gif->SHeight;
  EXPECT_EQ(gif->ImageCount, 1);
  const ColorMapObject* map = gif->SColorMap;
  r.colours = map ? map->ColorCount : 0;
  // Indices are looked up in the screen's colour table and counted by the screen size, so the
  // single image is taken to cover the whole screen.
  if (map && gif->ImageCount == 1) {
    const SavedImage& image = gif->SavedImages[0];
    for (int i = 0; i < r.width * r.height; ++i) {
      const GifColorType c = map->Colors[image.RasterBits[i]];
      r.pixels.push_back(Rgb(c.Red, c.Green, c.Blue));
    }
  }
  // Frees the colour table and the saved image, so the colours must have been copied out by now.
  DGifCloseFile(gif, &error);
  return r;
}

TEST(GifWriter, ExactColourTableInOrderOfAppearance) {
  const RgbImage img = TestPicture();
  const IndexedImage indexed = ToIndexedColour(img);
  ASSERT_EQ(indexed.palette.size(), 16u);  // three colours: padded to 16
  EXPECT_EQ(indexed.palette[0], Rgb(0, 0, 0));
  EXPECT_EQ(indexed.palette[1], Rgb(255, 255, 255));  // first met in row 0
  EXPECT_EQ(indexed.palette[2], Rgb(255, 0, 0));

  const std::optional<std::vector<std::uint8_t>> bytes = EncodeGif(img);
  ASSERT_TRUE(bytes);
  const GifRead r = ReadGif(*bytes);
  EXPECT_EQ(r.width, 40);
  EXPECT_EQ(r.height, 30);
  EXPECT_EQ(r.colours, 16);
  ASSERT_EQ(r.pixels.size(), 1200u);
  // Row 5, column 10 is index 210, the first red pixel of the picture.
  EXPECT_EQ(r.pixels[5 * 40 + 10], Rgb(255, 0, 0));
  EXPECT_EQ(r.pixels[29 * 40 + 35], Rgb(255, 255, 255));
  EXPECT_EQ(r.pixels[0], Rgb(0, 0, 0));
}

TEST(GifWriter, OneColourPictureHasATwoEntryTable) {
  RgbImage img;
  img.width = 7;
  img.height = 3;
  // Every byte is 200, so the picture has a single grey. A GIF colour table cannot have fewer than
  // two entries, hence the 2 below; index 20 is the last of the 21 pixels.
  img.rgb.assign(7 * 3 * 3, 200);
  const std::optional<std::vector<std::uint8_t>> bytes = EncodeGif(img);
  ASSERT_TRUE(bytes);
  const GifRead r = ReadGif(*bytes);
  EXPECT_EQ(r.colours, 2);
  EXPECT_EQ(r.pixels.at(20), Rgb(200, 200, 200));
}

TEST(GifWriter, MoreThan256ColoursAreReducedToTheCube) {
  RgbImage img;
  img.width = 300;
  img.height = 1;
  // Integer division makes green 0 for x up to 255 and 255 from 256 on. That gives (0..255, 0, 0)
  // and then (0..43, 255, 0): 300 different colours, too many for an exact table.
  for (int x = 0; x < 300; ++x) {
    img.rgb.push_back(static_cast<std::uint8_t>(x % 256));
    img.rgb.push_back(static_cast<std::uint8_t>(x / 256 * 255));
    img.rgb.push_back(0);
  }
  const std::optional<std::vector<std::uint8_t>> bytes = EncodeGif(img);
  ASSERT_TRUE(bytes);
  const GifRead r = ReadGif(*bytes);
  EXPECT_EQ(r.colours, 256);
  // Black and full red must survive the reduction exactly; the shades between them may shift and
  // are not compared.
  EXPECT_EQ(r.pixels.at(0), Rgb(0, 0, 0));
  EXPECT_EQ(r.pixels.at(255), Rgb(255, 0, 0));
}

TEST(JpegWriter, DecodesToTheRightSizeAndColours) {
  const RgbImage img = TestPicture();
  const std::optional<std::vector<std::uint8_t>> bytes = EncodeJpeg(img, 100, 300);
  ASSERT_TRUE(bytes);
  jpeg_decompress_struct info{};
  jpeg_error_mgr err{};
  // The error handler has to be in place before the decompressor is created, because creation can
  // already report errors. The standard handler ends the process on a fatal one.
  info.err = jpeg_std_error(&err);
  jpeg_create_decompress(&info);
  jpeg_mem_src(&info, bytes->data(), static_cast<unsigned long>(bytes->size()));
  ASSERT_EQ(jpeg_read_header(&info, TRUE), JPEG_HEADER_OK);
  EXPECT_EQ(info.density_unit, 1);
  EXPECT_EQ(info.X_density, 300);
  jpeg_start_decompress(&info);
  // The buffer below has a fixed size, so a wrong picture size must stop the test before any row
  // is written into it.
  ASSERT_EQ(info.output_width, 40u);
  ASSERT_EQ(info.output_height, 30u);
  std::vector<std::uint8_t> rgb(40 * 30 * 3);
  // The library advances output_scanline itself, so the row pointer is worked out anew from it on
  // each pass.
  while (info.output_scanline < info.output_height) {
    JSAMPROW row = rgb.data() + info.output_scanline * 40 * 3;
    jpeg_read_scanlines(&info, &row, 1);
  }
  jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
  // JPEG is lossy, so each channel may be off by 12. The probed points lie well away from colour
  // edges, where the blur is strongest: (2, 2) is eight columns left of the red, and (20, 10) at
  // least four pixels inside it.
  auto near = [&](int x, int y, Colour c) {
    const std::size_t i = (static_cast<std::size_t>(y) * 40 + static_cast<std::size_t>(x)) * 3;
    EXPECT_NEAR(rgb[i], Red(c), 12) << x << "," << y;
    EXPECT_NEAR(rgb[i + 1], Green(c), 12) << x << "," << y;
    EXPECT_NEAR(rgb[i + 2], Blue(c), 12) << x << "," << y;
  };
  near(2, 2, Rgb(0, 0, 0));
  near(20, 10, Rgb(255, 0, 0));
}

// One record of an EMF file.
struct EmfRecord {
  std::uint32_t type = 0;
  std::size_t at = 0;
  std::uint32_t size = 0;
};

// Hops from record to record by the size in each one, which includes the 8 bytes of type and size.
std::vector<EmfRecord> WalkEmf(const std::vector<std::uint8_t>& b) {
  std::vector<EmfRecord> records;
  std::size_t at = 0;
  while (at + 8 <= b.size()) {
    const EmfRecord r{U32(b, at), at, U32(b, at + 4)};
    // A size below 8 could keep the walk from advancing, and one past the end would lead outside
    // the vector; EMF also wants multiples of four. The walk stops at the first bad record.
    if (r.size < 8 || r.size % 4 != 0 || at + r.size > b.size()) {
      ADD_FAILURE() << "bad record at " << at;
      break;
    }
    records.push_back(r);
    at += r.size;
  }
  EXPECT_EQ(at, b.size());
  return records;
}

TEST(EmfCanvas, RecordsWalkFromHeaderToEndOfFile) {
  EmfCanvas canvas;
  // A tenth of a pixel per unit with y turned over, so (1000, -500) lands on device point (100,
  // 50).
  canvas.SetMapping({0.1, -0.1, 0, 0});
  canvas.SetPen({Rgb(30, 30, 255), 100});
  canvas.SetBrush({Rgb(30, 30, 255), BrushStyle::Solid});
  const std::array<CanvasPoint, 2> line{CanvasPoint{0, 0}, CanvasPoint{1000, -500}};
  canvas.Polyline(line);
  canvas.Ellipse({100, -100}, {300, -300});
  canvas.FillRect({0, 0}, {2000, -1000});
  canvas.Text({10, -10}, "R1", CanvasFont{});
  MonoImage image{9, 2, std::vector<std::uint8_t>(18, 1)};
  canvas.StretchMonoImage({0, 0}, {900, -200}, image, 0, Rgb(255, 255, 255));
  const std::vector<std::uint8_t> b = canvas.Finish();

  const std::vector<EmfRecord> records = WalkEmf(b);
  // Guards front() and back() below against an empty list.
  ASSERT_GE(records.size(), 3u);
  EXPECT_EQ(records.front().type, 1u);  // EMR_HEADER
  EXPECT_EQ(U32(b, 40), 0x464D4520u);   // " EMF"
  EXPECT_EQ(U32(b, 48), b.size());      // nBytes
  // The header's record count includes the header itself and the end record, just as the walk
  // does.
  EXPECT_EQ(U32(b, 52), records.size());
  EXPECT_EQ(records.back().type, 14u);  // EMR_EOF
  // Bounds in device pixels: the rectangle fill reaches (0, 0)-(199, 99).
  EXPECT_LE(I32(b, 8), 0);
  EXPECT_LE(I32(b, 12), 0);
  EXPECT_GE(I32(b, 16), 199);
  EXPECT_GE(I32(b, 20), 99);

  // Returns the first record of that type, or one of type 0 at offset 0. The type is therefore
  // asserted before fields are read, or the offsets would point into the header.
  auto find = [&](std::uint32_t type) {
    for (const EmfRecord& r : records)
      if (r.type == type) return r;
    return EmfRecord{};
  };
  const EmfRecord polyline = find(4);
  ASSERT_EQ(polyline.type, 4u);
  // After type and size come 16 bytes of bounds, then the count at 24 and the points from 28,
  // eight bytes each; the second point thus starts at 28 + 8.
  EXPECT_EQ(U32(b, polyline.at + 24), 2u);       // two points
  EXPECT_EQ(I32(b, polyline.at + 28 + 8), 100);  // (1000, -500) at device (100, 50)
  EXPECT_EQ(I32(b, polyline.at + 28 + 12), 50);
  const EmfRecord pen = find(38);
  ASSERT_EQ(pen.type, 38u);
  EXPECT_EQ(I32(b, pen.at + 16), 10);  // 100 units wide at 0.1 pixels per unit
  EXPECT_EQ(U32(b, pen.at + 24), Rgb(30, 30, 255));
  EXPECT_EQ(find(84).type, 84u);  // text
  EXPECT_EQ(find(81).type, 81u);  // image
}

TEST(PictureExport, SizeAndMemoryOfTheRasterPicture) {
  SetLanguageSlot(1);
  BoardRecord board;
  board.BoardWidth = 10000;
  board.BoardHeight = 8000;
  const ExportInfo bw = ExportInfoOf(board, 300, false);
  EXPECT_EQ(bw.width, 1181);
  EXPECT_EQ(bw.height, 945);
  // A one-bit row of 1181 pixels takes 148 bytes; 148 * 945 = 139860 bytes = 136.6 kB, cut to 136.
  // In colour the padded row is 3544 bytes, which gives 3270.6 and so 3270.
  EXPECT_EQ(bw.memoryKb, 136);
  EXPECT_EQ(ExportInfoOf(board, 300, true).memoryKb, 3270);
  EXPECT_EQ(BoardSizeLabel(board), "100.0 mm x 80.0 mm");
  EXPECT_EQ(PixelLabel(bw), "1181 x 945");
  EXPECT_EQ(MemoryLabel(bw), "136 kB");
  EXPECT_EQ(DpiLabel(300), "300 dpi");
  // The labels look up the language when called, so the same ExportInfo now yields the other
  // texts.
  SetLanguageSlot(0);
  EXPECT_EQ(BoardSizeLabel(board), "100.0 мм x 80.0 мм");
  EXPECT_EQ(MemoryLabel(bw), "136 КБ");
  EXPECT_TRUE(PictureSizeAllowed(bw));
  // Two kilometres of board, about 47 million pixels wide at 600 dpi.
  board.BoardWidth = 200000000;
  EXPECT_FALSE(PictureSizeAllowed(ExportInfoOf(board, 600, true)));
}

TEST(PictureExport, BoardFillsThePicture) {
  BoardRecord board;
  board.BoardWidth = 10000;
  board.BoardHeight = 8000;
  const CanvasMapping m = RasterExportMapping(board, 1181, false);
  EXPECT_NEAR(ToDevice(m, {10000, -8000}).x, 1181, 1e-9);
  // One scale serves both directions: 1181 / 10000 = 0.1181 pixels per unit, and 8000 * 0.1181 =
  // 944.8, just within the 945 rows of the picture.
  EXPECT_NEAR(ToDevice(m, {10000, -8000}).y, 944.8, 1e-9);
  const CanvasMapping mirrored = RasterExportMapping(board, 1181, true);
  EXPECT_NEAR(ToDevice(mirrored, {10000, 0}).x, 0, 1e-9);
  EXPECT_NEAR(ToDevice(mirrored, {0, 0}).x, 1181, 1e-9);
}

TEST(PictureExport, EveryFormatIsWrittenAndAFailedWriteReported) {
  const test::TempFolder tmp;
  const RgbImage img = TestPicture();
  for (const PictureFormat f : {PictureFormat::Bmp, PictureFormat::Gif, PictureFormat::Jpg}) {
    const std::string path = (tmp / "p.pic").string();
    const PictureWriteResult ok = WriteRasterPicture(path, f, img, 300, false, 0);
    EXPECT_EQ(ok.status, PictureWriteStatus::Ok);
    EXPECT_TRUE(std::filesystem::file_size(path) > 0);
    // The folder "missing" is never created, so the file cannot be opened and the status has to
    // say so.
    const PictureWriteResult bad =
        WriteRasterPicture((tmp / "missing" / "p.pic").string(), f, img, 300, false, 0);
    EXPECT_NE(bad.status, PictureWriteStatus::Ok);
  }
  EXPECT_EQ(WriteRasterPicture((tmp / "q.jpg").string(), PictureFormat::Jpg, img, 300, false, 0)
                .jpegQuality,
            100);
}

}  // namespace
}  // namespace veltrica
