// A small G-code reader for the files the milling commands write: every
// word in the order it comes, the moves with the tool position and feed, and
// a check that a machine can run the program as it is (preamble, spindle,
// travel at a safe height, tool changes, end).
#pragma once

#include <gtest/gtest.h>

#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace veltrica::test {

struct GMove {
  int g = -1;  // 0 travel, 1 cut
  double x = 0, y = 0, z = 0;
  double f = 0;
  bool xy = false;     // the line moved along the board
  bool z_set = false;  // the line moved in Z
  double fromZ = 0;
  bool spindle = false;  // running with its dwell done
  int tool = 0;          // the tool in the spindle (the number of the last change)
};

struct GProgram {
  std::vector<std::string> codes;     // G21, M3, T2, ... in order, without moves
  std::vector<std::string> comments;  // the text between ( and )
  std::vector<GMove> moves;
  bool afterEnd = false;  // something follows M30 / M2
};

inline GProgram ReadGCode(const std::string& text) {
  GProgram p;
  GMove at;
  at.z = 1e9;  // unknown until the first Z
  bool spinning = false, dwelt = false, ended = false;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::smatch m;
    const std::regex comment(R"(\(([^)]*)\))");
    for (auto it = std::sregex_iterator(line.begin(), line.end(), comment);
         it != std::sregex_iterator(); ++it)
      p.comments.push_back((*it)[1]);
    line = std::regex_replace(line, comment, "");
    if (line.find_first_not_of(' ') == std::string::npos) continue;
    if (ended) p.afterEnd = true;
    std::istringstream words(line);
    GMove mv = at;
    mv.xy = mv.z_set = false;
    mv.fromZ = at.z;
    bool moved = false;
    for (std::string w; words >> w;) {
      const char letter = w[0];
      const double v = std::stod(w.substr(1));
      switch (letter) {
        case 'G':
          if (v == 0 || v == 1) {
            mv.g = static_cast<int>(v), moved = true;
          } else {
            p.codes.push_back(w);
            if (v == 4) dwelt = spinning;
          }
          break;
        case 'M':
          p.codes.push_back(w);
          if (v == 3) spinning = true, dwelt = false;
          if (v == 5 || v == 0 || v == 6) spinning = dwelt = false;
          if (v == 2 || v == 30) ended = true;
          break;
        case 'T':
          p.codes.push_back(w);
          at.tool = mv.tool = static_cast<int>(v);
          break;
        case 'S':
        case 'P':
          p.codes.back() += " " + w;
          break;
        case 'X':
          mv.x = v, mv.xy = true;
          break;
        case 'Y':
          mv.y = v, mv.xy = true;
          break;
        case 'Z':
          mv.z = v, mv.z_set = true;
          break;
        case 'F':
          mv.f = v;
          break;
        default:
          ADD_FAILURE() << "unexpected word " << w;
      }
    }
    if (moved) {
      mv.spindle = spinning && dwelt;
      p.moves.push_back(mv);
      at = mv;
    }
  }
  return p;
}

inline std::size_t CodeIndex(const GProgram& p, const std::string& code, std::size_t from = 0) {
  for (std::size_t i = from; i < p.codes.size(); ++i)
    if (p.codes[i] == code || p.codes[i].starts_with(code + " ")) return i;
  return std::string::npos;
}

// What any program of ours must hold for a machine to run it unedited.
inline void ExpectRunsAsIs(const GProgram& p, double safeHeight, double feed, double plunge,
                           const std::string& name) {
  SCOPED_TRACE(name);
  ASSERT_GE(p.codes.size(), 3u);
  EXPECT_EQ(p.codes[0], "G21");
  EXPECT_EQ(p.codes[1], "G90");
  EXPECT_EQ(p.codes[2], "G94");
  ASSERT_FALSE(p.moves.empty());
  EXPECT_TRUE(p.moves.front().g == 0 && p.moves.front().z_set && !p.moves.front().xy &&
              p.moves.front().z == safeHeight)
      << "the first move rises to the safe height";
  for (const GMove& m : p.moves) {
    // Rising out of the board fast is fine; moving in it or into it is not.
    const bool atDepth = m.z < 0 || (m.xy && m.fromZ < 0);
    if (m.g == 0) {
      EXPECT_FALSE(atDepth) << "travel in the board at " << m.x << ", " << m.y << ", " << m.z;
      if (m.xy) {
        EXPECT_GE(m.z, safeHeight) << "travel below the safe height";
      }
      continue;
    }
    if (m.z < 0) {
      EXPECT_TRUE(m.spindle) << "a cut with the spindle off or not up to speed";
    }
    if (m.xy) {
      EXPECT_EQ(m.f, feed) << "along the board";
    } else {
      EXPECT_EQ(m.f, plunge) << "into the board";
    }
  }
  const GMove& last = p.moves.back();
  EXPECT_TRUE(last.g == 0 && last.z >= safeHeight) << "the program ends high above the board";
  ASSERT_GE(p.codes.size(), 2u);
  EXPECT_EQ(p.codes[p.codes.size() - 2], "M5");
  EXPECT_EQ(p.codes.back(), "M30");
  EXPECT_FALSE(p.afterEnd);
  // The spindle runs before the first cut, with its speed and a dwell.
  const std::size_t on = CodeIndex(p, "M3");
  ASSERT_NE(on, std::string::npos);
  EXPECT_TRUE(std::regex_match(p.codes[on], std::regex(R"(M3 S[1-9]\d*)"))) << p.codes[on];
  ASSERT_LT(on + 1, p.codes.size());
  EXPECT_TRUE(std::regex_match(p.codes[on + 1], std::regex(R"(G4 P\d+)"))) << p.codes[on + 1];
}

}  // namespace veltrica::test
