/*
 * Writes the archive in two passes over the members. The first writes each local header with its
 * data and keeps in an Entry what the central directory has to repeat; the second writes that
 * directory in the same order, followed by the end record. Offsets count from the start of the
 * writer's buffer, so nothing may be written ahead of the first member. Sizes are checked against
 * the format's limits before they are narrowed to its fields.
 */
#include "output/zip_archive.h"

#include <zlib.h>

#include <limits>

#include "model/byte_io.h"

namespace veltrica {

namespace {

constexpr std::uint16_t kVersion = 20;  // 2.0: deflate
// General purpose flag bit 11: the name is UTF-8.
constexpr std::uint16_t kUtf8Names = 0x0800;
// Made on Unix, so readers take names as they are (on MS-DOS they would be
// re-encoded from an OEM code page) and files get the mode below.
constexpr std::uint16_t kMadeOnUnix = 3 << 8;
// The Unix mode sits in the upper 16 bits of the external attributes.
constexpr std::uint32_t kRegularFile = 0100644u << 16;  // -rw-r--r--
constexpr std::uint16_t kStored = 0;
constexpr std::uint16_t kDeflated = 8;

// Raw deflate (no zlib header), as zip members hold it.
std::optional<std::string> Deflated(const std::string& data) {
  z_stream z{};
  if (deflateInit2(&z, Z_DEFAULT_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) !=
      Z_OK)
    return std::nullopt;
  // deflateBound gives room for the worst case, so a single deflate call with Z_FINISH can
  // complete the stream.
  std::string out(deflateBound(&z, static_cast<uLong>(data.size())), '\0');
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
  // The caller has already limited the size to 32 bits, so this cast loses nothing.
  z.avail_in = static_cast<uInt>(data.size());
  z.next_out = reinterpret_cast<Bytef*>(out.data());
  z.avail_out = static_cast<uInt>(out.size());
  const int result = deflate(&z, Z_FINISH);
  out.resize(z.total_out);
  // Runs before the result is checked, so zlib's state is freed on failure too.
  deflateEnd(&z);
  if (result != Z_STREAM_END) return std::nullopt;
  return out;
}

struct DosTime {
  std::uint16_t time = 0;
  std::uint16_t date = (1 << 5) | 1;  // 1980-01-01
};

// Uses local time. Dates before 1980 cannot be expressed and give the default. Seconds are stored
// halved: 31 becomes 15 and reads back as 30.
DosTime ToDos(std::time_t t) {
  std::tm tm{};
  if (!localtime_r(&t, &tm) || tm.tm_year < 80) return {};
  return {
      static_cast<std::uint16_t>((tm.tm_hour << 11) | (tm.tm_min << 5) | (tm.tm_sec / 2)),
      static_cast<std::uint16_t>(((tm.tm_year - 80) << 9) | ((tm.tm_mon + 1) << 5) | tm.tm_mday)};
}

struct Entry {
  std::uint16_t method = kStored;
  std::uint32_t crc = 0;
  std::uint32_t compressed = 0;
  std::uint32_t size = 0;
  std::uint32_t offset = 0;
};

}  // namespace

std::optional<std::vector<std::uint8_t>> ZipArchive(const std::vector<ZipMember>& members,
                                                    std::time_t modified) {
  constexpr std::uint64_t kMax = std::numeric_limits<std::uint32_t>::max();
  if (members.size() > std::numeric_limits<std::uint16_t>::max()) return std::nullopt;
  const DosTime when = ToDos(modified);
  ByteWriter w;
  std::vector<Entry> entries;
  for (const ZipMember& m : members) {
    // The writer's size is tested as well because it becomes this member's 32-bit offset.
    if (m.data.size() > kMax || m.name.size() > std::numeric_limits<std::uint16_t>::max() ||
        w.Size() > kMax)
      return std::nullopt;
    const std::optional<std::string> packed = Deflated(m.data);
    if (!packed) return std::nullopt;
    // On a tie the data is stored; an empty member is stored too, since its deflate stream is not
    // empty.
    const bool deflate = packed->size() < m.data.size();
    const std::string& stored = deflate ? *packed : m.data;
    Entry e;
    e.method = deflate ? kDeflated : kStored;
    // The CRC covers the original data, whichever method is used.
    e.crc = static_cast<std::uint32_t>(
        crc32(0, reinterpret_cast<const Bytef*>(m.data.data()), static_cast<uInt>(m.data.size())));
    e.compressed = static_cast<std::uint32_t>(stored.size());
    e.size = static_cast<std::uint32_t>(m.data.size());
    // Taken before the header is written, because the directory points to the local header and not
    // to the data.
    e.offset = static_cast<std::uint32_t>(w.Size());
    w.U32(0x04034b50);  // local file header
    w.U16(kVersion);
    w.U16(kUtf8Names);
    w.U16(e.method);
    w.U16(when.time);
    w.U16(when.date);
    w.U32(e.crc);
    w.U32(e.compressed);
    w.U32(e.size);
    w.U16(static_cast<std::uint16_t>(m.name.size()));
    w.U16(0);  // no extra field
    w.Chars(m.name);
    w.Chars(stored);
    entries.push_back(e);
  }
  const std::uint64_t directory = w.Size();
  // entries[i] belongs to members[i], as the first loop added one entry per member.
  for (std::size_t i = 0; i < members.size(); ++i) {
    const Entry& e = entries[i];
    w.U32(0x02014b50);  // central directory header
    w.U16(kMadeOnUnix | kVersion);
    w.U16(kVersion);
    w.U16(kUtf8Names);
    w.U16(e.method);
    w.U16(when.time);
    w.U16(when.date);
    w.U32(e.crc);
    w.U32(e.compressed);
    w.U32(e.size);
    w.U16(static_cast<std::uint16_t>(members[i].name.size()));
    w.U16(0);  // extra field
    w.U16(0);  // comment
    w.U16(0);  // disk
    w.U16(0);  // internal attributes
    w.U32(kRegularFile);
    w.U32(e.offset);
    w.Chars(members[i].name);
  }
  const std::uint64_t directorySize = w.Size() - directory;
  // Checked before the end record, whose size and offset fields have 32 bits.
  if (directory > kMax || directorySize > kMax) return std::nullopt;
  const auto count = static_cast<std::uint16_t>(members.size());
  w.U32(0x06054b50);  // end of central directory
  w.U16(0);
  w.U16(0);
  // The count appears twice: entries on this disk and entries in total, equal in a single-disk
  // archive.
  w.U16(count);
  w.U16(count);
  w.U32(static_cast<std::uint32_t>(directorySize));
  w.U32(static_cast<std::uint32_t>(directory));
  w.U16(0);
  return w.Take();
}

}  // namespace veltrica
