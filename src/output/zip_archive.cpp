#include "output/zip_archive.h"

#include <zip.h>

#include <limits>
#include <memory>
#include <set>
#include <string_view>

namespace veltrica {

namespace {

constexpr std::uint32_t kRegularFile = 0100644u << 16;  // -rw-r--r--

struct ArchiveCloser {
  void operator()(zip_t* archive) const { zip_discard(archive); }
};
struct SourceFreer {
  void operator()(zip_source_t* source) const { zip_source_free(source); }
};
using Archive = std::unique_ptr<zip_t, ArchiveCloser>;
using Source = std::unique_ptr<zip_source_t, SourceFreer>;

// Zip times start in 1980: an earlier time becomes its first local midnight.
std::time_t ZipTime(std::time_t t) {
  std::tm tm{};
  if (localtime_r(&t, &tm) && tm.tm_year >= 80) return t;
  tm = {};
  tm.tm_year = 80;
  tm.tm_mday = 1;
  tm.tm_isdst = -1;
  return std::mktime(&tm);
}

// An archive on the buffer source; the source outlives it, so its bytes can
// be read once the archive is written.
Archive OpenOn(zip_source_t* buffer, int flags) {
  zip_source_keep(buffer);
  Archive archive(zip_open_from_source(buffer, flags, nullptr));
  if (!archive) zip_source_free(buffer);  // the reference kept for the archive
  return archive;
}

// Writes the archive into its source; false (the archive left open) on failure.
bool Close(Archive& archive) {
  if (zip_close(archive.get()) != 0) return false;
  archive.release();  // the close freed it
  return true;
}

bool AddDeflated(zip_t* archive, const std::vector<ZipMember>& members, std::time_t when) {
  for (const ZipMember& m : members) {
    // The data stays the caller's until the archive is written.
    Source data(zip_source_buffer(archive, m.data.data(), m.data.size(), 0));
    if (!data) return false;
    const zip_int64_t index = zip_file_add(archive, m.name.c_str(), data.get(), ZIP_FL_ENC_UTF_8);
    if (index < 0) return false;
    data.release();  // now the archive's
    const auto i = static_cast<zip_uint64_t>(index);
    // zlib's default level: libzip's own default (level 9) takes ten times as
    // long on Gerber text for a few per cent. Nothing packs an empty member.
    // Made on Unix, so readers take names as they are and files get the mode.
    if (zip_set_file_compression(archive, i, m.data.empty() ? ZIP_CM_STORE : ZIP_CM_DEFLATE, 6) !=
            0 ||
        zip_file_set_mtime(archive, i, when, 0) != 0 ||
        zip_file_set_external_attributes(archive, i, 0, ZIP_OPSYS_UNIX, kRegularFile) != 0)
      return false;
  }
  return true;
}

// Rewrites the members that deflating did not make smaller as stored ones.
// libzip decides that itself only at its slow default level.
bool StoreWhatDidNotShrink(zip_source_t* buffer) {
  Archive archive = OpenOn(buffer, 0);
  if (!archive) return false;
  bool changed = false;
  const zip_int64_t count = zip_get_num_entries(archive.get(), 0);
  for (zip_uint64_t i = 0; i < static_cast<zip_uint64_t>(count); ++i) {
    zip_stat_t stat;
    if (zip_stat_index(archive.get(), i, 0, &stat) != 0) return false;
    if (stat.comp_method == ZIP_CM_DEFLATE && stat.comp_size >= stat.size) {
      if (zip_set_file_compression(archive.get(), i, ZIP_CM_STORE, 0) != 0) return false;
      changed = true;
    }
  }
  return !changed || Close(archive);
}

// The bytes written into the buffer source; nothing past 4 GiB, where libzip
// has switched to zip64.
std::optional<std::vector<std::uint8_t>> Contents(zip_source_t* buffer) {
  zip_stat_t stat;
  if (zip_source_stat(buffer, &stat) != 0 || !(stat.valid & ZIP_STAT_SIZE) ||
      stat.size > std::numeric_limits<std::uint32_t>::max() || zip_source_open(buffer) != 0)
    return std::nullopt;
  std::vector<std::uint8_t> bytes(stat.size);
  const zip_int64_t read = zip_source_read(buffer, bytes.data(), bytes.size());
  zip_source_close(buffer);
  if (read != static_cast<zip_int64_t>(bytes.size())) return std::nullopt;
  return bytes;
}

}  // namespace

std::optional<std::vector<std::uint8_t>> ZipArchive(const std::vector<ZipMember>& members,
                                                    std::time_t modified) {
  constexpr std::uint64_t kMax = std::numeric_limits<std::uint32_t>::max();
  if (members.size() > std::numeric_limits<std::uint16_t>::max()) return std::nullopt;
  std::set<std::string_view> names;
  for (const ZipMember& m : members) {
    if (m.data.size() > kMax || m.name.size() > std::numeric_limits<std::uint16_t>::max() ||
        m.name.find('\0') != std::string::npos || !names.insert(m.name).second)
      return std::nullopt;
  }
  // libzip writes nothing for an archive without members; an empty zip is
  // its end record alone.
  if (members.empty()) {
    std::vector<std::uint8_t> end(22, 0);
    end[0] = 'P';
    end[1] = 'K';
    end[2] = 5;
    end[3] = 6;
    return end;
  }

  zip_error_t error;
  zip_error_init(&error);
  const Source buffer(zip_source_buffer_create(nullptr, 0, 0, &error));
  zip_error_fini(&error);
  if (!buffer) return std::nullopt;
  Archive archive = OpenOn(buffer.get(), ZIP_TRUNCATE);
  if (!archive || !AddDeflated(archive.get(), members, ZipTime(modified)) || !Close(archive) ||
      !StoreWhatDidNotShrink(buffer.get()))
    return std::nullopt;
  return Contents(buffer.get());
}

}  // namespace veltrica
