// gerbv 2.9 predates Gerber X2: it reads attribute statements (%TF, %TA, %TD)
// but calls each an unknown extension. Those notes, on lines that really hold
// such a statement, are no fault of the file; everything else gerbv says is.
#pragma once

#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "support/gerbv.h"

namespace veltrica::test {

inline std::string WithoutAttributeNotes(const std::filesystem::path& file, std::string messages) {
  std::vector<std::string> lines;
  std::istringstream in(Slurp(file));
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  static const std::regex note(
      R"(\s*\*\* \(process:\d+\): CRITICAL \*\*: [0-9:.]+: Unknown RS-274X extension found %(T[FAD])% at line (\d+) in file "[^"]*"\s*)");
  std::string rest;
  std::smatch m;
  std::string::const_iterator from = messages.cbegin();
  while (std::regex_search(from, messages.cend(), m, note)) {
    rest.append(from, m[0].first);
    const std::size_t at = std::stoul(m[2]) - 1;
    const bool real = at < lines.size() && lines[at].rfind("%" + m[1].str(), 0) == 0;
    if (!real) rest += m[0].str();
    from = m[0].second;
  }
  rest.append(from, messages.cend());
  return rest;
}

// gerbv's messages about an X2 file less the attribute notes.
inline std::string GerbvX2Messages(const std::filesystem::path& file) {
  return WithoutAttributeNotes(file, GerbvMessages(file));
}

}  // namespace veltrica::test
