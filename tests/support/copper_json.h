// A board's copper as the clearance check measures it, written as JSON for
// tests/reference/copper_reference.py: every element's copper layers and the
// parts of its copper, coordinates as exact as doubles print.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "base/rounding.h"
#include "geometry/copper_shape.h"
#include "geometry/layer_predicates.h"
#include "model/board.h"

namespace veltrica::test {

inline std::string JsonNumber(double v) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.17g", v);
  return buffer;
}

inline std::string JsonPoint(DoublePoint p) {
  return "[" + JsonNumber(p.x) + "," + JsonNumber(p.y) + "]";
}

// Elements the check measures (as the design rule check chooses them) get
// their parts; the others none. With `nets` (one per element), each element
// names its net.
inline std::string CopperJson(const Board& board, double rule,
                              const std::vector<int>* nets = nullptr) {
  std::string out = "{\"rule\":" + JsonNumber(rule) + ",\"elements\":[";
  for (std::size_t i = 0; i < board.Elements.size(); ++i) {
    const Element& e = board.Elements[i];
    if (i > 0) out += ",";
    out += "{";
    if (nets != nullptr && i < nets->size()) out += "\"net\":" + std::to_string((*nets)[i]) + ",";
    out += "\"layers\":[";
    bool firstLayer = true;
    for (const int l : {layer::C1, layer::C2, layer::I1, layer::I2}) {
      if (!OnLayer(e, l)) continue;
      out += (firstLayer ? "" : ",") + std::to_string(l);
      firstLayer = false;
    }
    out += "],\"parts\":[";
    const bool measured =
        layer::IsCopper(e.Layer) && !e.Cutout &&
        (!e.Is(ElementKind::Pad) || Round(PadDrillRadius(e)) < Round(PadOuterRadius(e)));
    if (measured) {
      const CopperShape copper = ElementCopper(e);
      std::string parts;
      auto add = [&](const std::string& part) { parts += (parts.empty() ? "" : ",") + part; };
      for (const CopperStroke& s : copper.Strokes())
        add("{\"kind\":\"stroke\",\"a\":" + JsonPoint(s.a) + ",\"b\":" + JsonPoint(s.b) +
            ",\"r\":" + JsonNumber(s.radius) + "}");
      for (const CopperPolygon& p : copper.Polygons()) {
        std::string points;
        for (const DoublePoint& q : p.points) points += (points.empty() ? "" : ",") + JsonPoint(q);
        std::string ends;
        for (const std::uint32_t end : p.ends)
          ends += (ends.empty() ? "" : ",") + std::to_string(end);
        add("{\"kind\":\"polygon\",\"points\":[" + points + "],\"ends\":[" + ends +
            "],\"r\":" + JsonNumber(p.radius) + "}");
      }
      for (const CopperArcBand& a : copper.Arcs())
        add("{\"kind\":\"arc\",\"c\":" + JsonPoint(a.arc.centre) +
            ",\"radius\":" + JsonNumber(a.arc.radius) + ",\"start\":" + JsonNumber(a.arc.start) +
            ",\"sweep\":" + JsonNumber(a.arc.sweep) + ",\"r\":" + JsonNumber(a.halfWidth) + "}");
      out += parts;
    }
    out += "]}";
  }
  return out + "]}";
}

}  // namespace veltrica::test
