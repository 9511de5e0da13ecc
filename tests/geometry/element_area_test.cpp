// Element areas of every kind, in world units and in views, the capsule
// outline they are built from, and the hit tests of clicks.
#include "geometry/element_area.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <ostream>
#include <string>
#include <vector>

#include "geometry/transforms.h"

namespace veltrica {
namespace {

// Builds elements with small helper functions, turns them into areas, and checks box, size and
// chosen points against hand-worked numbers. One table of elements feeds two parameterised tests:
// the first measures the area in world units, and the second takes that world area as the
// reference for the same element mapped through several views. The capsule tests come first
// because tracks, oblong pads, zone outlines and spokes all rest on its rounding and least width.
// The later tests reuse the helpers for thermal pads, grown areas, and clicks on elements and
// their vertices.
constexpr double kPi = std::numbers::pi;

IntRect Rect(std::int32_t x0, std::int32_t y0, std::int32_t x1, std::int32_t y1) {
  return IntRect::Normalised(x0, y0, x1, y1);
}

// ---------------------------------------------------------------- Capsule

struct CapsuleCase {
  std::string name;
  FloatPoint a;
  FloatPoint b;
  // Whole width of the stroke in world units. The caps take half of it as their radius, so 20
  // gives 10.
  std::int32_t width;
  // Zoom that sets the least radius, while the vertices stay in world units. At 0.01 one pixel is
  // 100 units, so a width of 20 gets a radius of 100 instead of 10.
  double scale;
  // Vertices 0, 1, 4, 8, 9, 13 and 17: the ends of the straight sides, the
  // points of the caps furthest from the segment, and one cap point.
  std::array<IntPoint, 7> expected;
};

// GoogleTest finds this overload by the argument's namespace and prints the name when a case
// fails, instead of the raw bytes of the struct.
void PrintTo(const CapsuleCase& c, std::ostream* os) {
  *os << c.name;
}

class CapsuleTest : public testing::TestWithParam<CapsuleCase> {};

TEST_P(CapsuleTest, Vertices) {
  const CapsuleCase& c = GetParam();
  const std::array<IntPoint, 18> v = Capsule(c.a, c.b, c.width, c.scale);
  // Vertices 0 to 8 go round a and 9 to 17 round b, half a turn each in steps of 22.5 degrees. For
  // "Right" with radius 10, vertex 1 is (-10 sin 22.5, 10 cos 22.5) = (-3.83, 9.24), which rounds
  // to (-4, 9). Vertex 0 lies to the left of the direction from a to b.
  const std::size_t index[] = {0, 1, 4, 8, 9, 13, 17};
  for (std::size_t i = 0; i < 7; ++i) {
    SCOPED_TRACE(index[i]);
    EXPECT_EQ(v[index[i]], c.expected[i]);
  }
  // Filled even-odd it is one convex shape around the segment.
  EXPECT_FALSE(Area::Polygon(v).IsEmpty());
  // The point has to be rounded because a may lie between units. With a radius of at least 1 it
  // still falls inside the cap.
  EXPECT_TRUE(Area::Polygon(v).ContainsPoint(RoundPoint(c.a)));
}

// "HalvesToEven" also fixes the order of rounding. The centre 0.5 becomes 0 before the cap offset
// is added, so vertex 1 is 0 - 3.83, rounded to -4; adding first would give -3.33 and so -3.
// Widths of 1 and -40 both end with a radius of 1, the least allowed at scale 1.
INSTANTIATE_TEST_SUITE_P(
    CapsuleTest, CapsuleTest,
    testing::Values(
        CapsuleCase{"Right",
                    {0, 0},
                    {100, 0},
                    20,
                    1,
                    {{{0, 10}, {-4, 9}, {-10, 0}, {0, -10}, {100, -10}, {110, 0}, {100, 10}}}},
        CapsuleCase{"Up",
                    {0, 0},
                    {0, 100},
                    20,
                    1,
                    {{{-10, 0}, {-9, -4}, {0, -10}, {10, 0}, {10, 100}, {0, 110}, {-10, 100}}}},
        CapsuleCase{"Down",
                    {0, 0},
                    {0, -100},
                    20,
                    1,
                    {{{10, 0}, {9, 4}, {0, 10}, {-10, 0}, {-10, -100}, {0, -110}, {10, -100}}}},
        CapsuleCase{"Left",
                    {0, 0},
                    {-100, 0},
                    20,
                    1,
                    {{{0, -10}, {4, -9}, {10, 0}, {0, 10}, {-100, 10}, {-110, 0}, {-100, -10}}}},
        CapsuleCase{"Diagonal",
                    {0, 0},
                    {100, 100},
                    20,
                    1,
                    {{{-7, 7}, {-9, 4}, {-7, -7}, {7, -7}, {107, 93}, {107, 107}, {93, 107}}}},
        // Equal points: a whole 16-gon, as if the segment pointed up.
        CapsuleCase{"SinglePoint",
                    {50, 50},
                    {50, 50},
                    20,
                    1,
                    {{{40, 50}, {41, 46}, {50, 40}, {60, 50}, {60, 50}, {50, 60}, {40, 50}}}},
        CapsuleCase{"OddWidthHalvesDown",
                    {0, 0},
                    {100, 0},
                    21,
                    1,
                    {{{0, 10}, {-4, 9}, {-10, 0}, {0, -10}, {100, -10}, {110, 0}, {100, 10}}}},
        CapsuleCase{"WidthOneIsAUnitWide",
                    {0, 0},
                    {100, 0},
                    1,
                    1,
                    {{{0, 1}, {0, 1}, {-1, 0}, {0, -1}, {100, -1}, {101, 0}, {100, 1}}}},
        CapsuleCase{"NegativeWidth",
                    {0, 0},
                    {100, 0},
                    -40,
                    1,
                    {{{0, 1}, {0, 1}, {-1, 0}, {0, -1}, {100, -1}, {101, 0}, {100, 1}}}},
        // At zoom 0.01 a 20-unit track would be a fifth of a pixel: one pixel.
        CapsuleCase{
            "AtLeastOnePixel",
            {0, 0},
            {1000, 0},
            20,
            0.01,
            {{{0, 100}, {-38, 92}, {-100, 0}, {0, -100}, {1000, -100}, {1100, 0}, {1000, 100}}}},
        CapsuleCase{"HalvesToEven",
                    {0.5f, 0},
                    {100.5f, 0},
                    20,
                    1,
                    {{{0, 10}, {-4, 9}, {-10, 0}, {0, -10}, {100, -10}, {110, 0}, {100, 10}}}}),
    [](const testing::TestParamInfo<CapsuleCase>& info) { return info.param.name; });

// ---------------------------------------------------------- ElementArea

struct KindCase {
  // Also becomes part of the test's name, so it must be unique in the table and hold only letters,
  // digits and underscores.
  std::string name;
  Element element;
  IntRect box;  // IntRect::Empty() for an empty area
  double value;
  // A negative value skips the size check, for shapes where only the box and the points are
  // compared.
  double tolerance;  // relative; 0 for exact
  // Points on the outline count as inside: the square pad from -50 to 50 contains (50, 50) but not
  // (51, 0).
  std::vector<IntPoint> inside;
  std::vector<IntPoint> outside;
};

void PrintTo(const KindCase& c, std::ostream* os) {
  *os << c.name;
}

// The shape is an int so that the table can also pass 0 and 10, which name no shape and must give
// an empty area. r is half the short side: with 50 the square pad is 100 wide, and the long shapes
// are 200 by 100. The clearance of 40 matters for the spokes, which reach r + 40 = 90 from the
// centre.
Element Pad(int shape, float x = 0, float y = 0, float r = 50) {
  Element p = NewPad({x, y}, layer::C1, static_cast<std::uint8_t>(shape), 20, r);
  p.Clearance = 40;
  return p;
}

// Any kind other than Zone yields a track. The points are appended in the order given, which fixes
// the vertex indices that the vertex tests expect.
Element Line(ElementKind kind, std::int32_t width, std::vector<FloatPoint> points) {
  Element e = kind == ElementKind::Zone ? NewZone(width, layer::C1) : NewTrack(width, layer::C1);
  for (const FloatPoint& p : points) AppendPoint(e, p);
  return e;
}

// Angles are whole degrees, running from start to stop. Equal angles mean the whole ring, as do 0
// and 360, and a start of 270 with a stop of 90 passes through zero.
Element Circle(float outer, float inner, std::int32_t start, std::int32_t stop, bool filled) {
  Element c = NewCircle({0, 0}, outer, inner, layer::C1, pad_shape::Round);
  SetCircleStartAngle(c, start);
  SetCircleStopAngle(c, stop);
  SetCircleFilled(c, filled);
  return c;
}

// Works on its own copy and turns it about the element's own position, so the centre stays where
// it was. A square pad turned by 45 degrees reaches 50 * sqrt(2) = 70.7, rounded to 71, along each
// axis.
Element Turned(Element e, double degrees) {
  RotateElement(e, {e.X, e.Y}, degrees);
  return e;
}

// The strokes made by NewText are replaced by the given tracks, so the expected box follows from
// them alone: strokes at x = 0 and x = 50 with radius 10 span -10 to 60.
Element Text(std::vector<Element> strokes) {
  Element t = NewText({0, 0}, "T", layer::C1, 100, 1, 1, 0, false, false);
  t.Strokes = std::move(strokes);
  return t;
}

// The first corner goes into X and Y, and the opposite one is set afterwards. The corners need not
// be in order: (0, 0) and (100, -50) cover the box from (0, -50) to (100, 0).
Element FontText(float x1, float y1, float x2, float y2) {
  Element f;
  f.Kind = ElementKind::FontText;
  f.Layer = layer::C1;
  f.X = x1;
  f.Y = y1;
  SetFontTextCorner(f, {x2, y2});
  return f;
}

// Clears only the flag. The table expects the same box and size as for the closed zone, so the
// area must not depend on it.
Element Unclosed(Element zone) {
  zone.Closed = 0;
  return zone;
}

// Area between the circles of radius 100 and 80, 3600 pi or about 11310. The hole is left out of
// it, so a ring that lost its hole would fail by far more than the tolerance.
const double kRing = kPi * (100.0 * 100 - 80.0 * 80);

// Sizes worked out by hand. An octagon loses four corner triangles with legs of 29, together 2 *
// 29 * 29 = 1682. An oblong pad is a 100 by 100 middle plus two half 16-gons of radius 50, 8 *
// 2500 * sin 22.5 = 7654; with radius 10 the same sum gives the 306 of the two-point zone. The
// quarter arc is a stroke 20 wide along radius 90, 45 pi * 20 = 900 pi, plus two half caps of
// radius 10, 100 pi.
std::vector<KindCase> KindCases() {
  // A right angle with legs of 1000. As a zone it encloses 500000, and half the stroke, 10 units,
  // lies outside the perimeter of 1000 + 1000 + 1414 = 3414. The point (500, -510) is 7.1 from the
  // closing side, outside the triangle but within its stroke.
  const std::vector<FloatPoint> ell = {{0, 0}, {1000, 0}, {1000, -1000}};
  return {
      {"RoundPad",
       Pad(pad_shape::Round, 1000, -1000),
       Rect(950, -1050, 1050, -950),
       kPi * 50 * 50,
       0.005,
       {{1000, -1000}, {1049, -1000}, {1034, -1034}},
       {{1036, -1036}}},
      // The inscribing rectangle's corners round halves to even: 950.5 -> 950.
      {"RoundPadHalfwayCentre",
       Pad(pad_shape::Round, 1000.5f, 0),
       Rect(950, -50, 1050, 50),
       kPi * 50 * 50,
       0.01,
       {},
       {}},
      {"SmallRoundPad",
       Pad(pad_shape::Round, 0, 0, 10),
       Rect(-10, -10, 10, 10),
       kPi * 100,
       0.03,
       {},
       {}},
      {"BigRoundPad",
       Pad(pad_shape::Round, 0, 0, 2500),
       Rect(-2500, -2500, 2500, 2500),
       kPi * 2500 * 2500,
       0.001,
       {},
       {}},
      {"SquarePad",
       Pad(pad_shape::Square),
       Rect(-50, -50, 50, 50),
       10000,
       0,
       {{50, 50}},
       {{51, 0}}},
      {"OctagonPad",
       Pad(pad_shape::Octagon),
       Rect(-50, -50, 50, 50),
       10000 - 2 * 29 * 29,
       0,
       {{-50, 0}},
       {{-50, 50}}},
      {"RectanglePad", Pad(pad_shape::RectangleH), Rect(-100, -50, 100, 50), 20000, 0, {}, {}},
      {"VerticalOctagonPad",
       Pad(pad_shape::OctagonV),
       Rect(-50, -100, 50, 100),
       20000 - 2 * 29 * 29,
       0,
       {},
       {}},
      // A capsule between the end centres, as wide as the pad.
      {"OblongPad",
       Pad(pad_shape::RoundedH),
       Rect(-100, -50, 100, 50),
       10000 + 7654,
       0.01,
       {{-95, 0}, {0, 49}},
       {{-95, 45}}},
      {"VerticalOblongPad",
       Pad(pad_shape::RoundedV),
       Rect(-50, -100, 50, 100),
       10000 + 7654,
       0.01,
       {},
       {}},
      {"TurnedSquarePad",
       Turned(Pad(pad_shape::Square), 45),
       Rect(-71, -71, 71, 71),
       10000,
       0.01,
       {{0, 70}},
       {{40, 40}}},
      {"UnknownShape", Pad(0), IntRect::Empty(), 0, 0, {}, {{0, 0}}},
      {"ShapeTen", Pad(10), IntRect::Empty(), 0, 0, {}, {{0, 0}}},
      {"Track",
       Line(ElementKind::Track, 40, ell),
       Rect(-20, -1020, 1020, 20),
       0,
       -1,
       {{500, 20}, {1000, -500}, {1015, 5}},
       {{500, -500}, {500, 21}}},
      {"OnePointTrack", Line(ElementKind::Track, 40, {{0, 0}}), IntRect::Empty(), 0, 0, {}, {}},
      // A zone is its outline stroked, closing segment included, and filled.
      {"Zone",
       Line(ElementKind::Zone, 20, ell),
       Rect(-10, -1010, 1010, 10),
       500000 + 3414 * 10,
       0.01,
       {{600, -300}, {500, -510}},
       {{300, -600}}},
      {"UnclosedZone",
       Unclosed(Line(ElementKind::Zone, 20, ell)),
       Rect(-10, -1010, 1010, 10),
       500000 + 3414 * 10,
       0.01,
       {{600, -300}},
       {{300, -600}}},
      {"TwoPointZone",
       Line(ElementKind::Zone, 20, {{0, 0}, {1000, 0}}),
       Rect(-10, -10, 1010, 10),
       20000 + 306,
       0.01,
       {},
       {}},
      {"Ring",
       Circle(100, 80, 0, 0, false),
       Rect(-100, -100, 100, 100),
       kRing,
       0.005,
       {{90, 0}, {0, -90}, {-63, 63}},
       {{0, 0}, {70, 0}, {105, 0}}},
      {"RingToThreeSixty",
       Circle(100, 80, 0, 360, false),
       Rect(-100, -100, 100, 100),
       kRing,
       0.005,
       {},
       {}},
      {"Disc",
       Circle(100, 80, 0, 0, true),
       Rect(-100, -100, 100, 100),
       kPi * 100 * 100,
       0.005,
       {{0, 0}},
       {{72, 72}}},
      {"RingWithoutHole",
       Circle(100, 0, 0, 0, false),
       Rect(-100, -100, 100, 100),
       kPi * 100 * 100,
       0.005,
       {{0, 0}},
       {}},
      {"QuarterArc",
       Circle(100, 80, 0, 90, false),
       Rect(-10, -10, 100, 100),
       kPi * 90 * 10 + kPi * 100,
       0.01,
       {{64, 64}, {90, -9}, {-9, 90}},
       {{0, 0}, {-64, -64}}},
      {"ArcThroughZero",
       Circle(100, 80, 270, 90, false),
       Rect(-10, -100, 100, 100),
       0,
       -1,
       {{90, 0}},
       {{-90, 0}}},
      {"FilledArc",
       Circle(100, 80, 0, 90, true),
       Rect(-10, -10, 100, 100),
       0,
       -1,
       {{30, 30}, {45, -5}, {-5, 45}},
       {{-30, -30}, {45, -15}}},
      {"Text",
       Text({Line(ElementKind::Track, 20, {{0, 0}, {0, 100}}),
             Line(ElementKind::Track, 20, {{50, 0}, {50, 100}})}),
       Rect(-10, -10, 60, 110),
       0,
       -1,
       {{0, 50}, {50, 50}},
       {{25, 50}}},
      {"TextWithoutStrokes", Text({}), IntRect::Empty(), 0, 0, {}, {}},
      {"Smd",
       NewSmdPad({0, 0}, 100, 40, layer::C1),
       Rect(-50, -20, 50, 20),
       4000,
       0,
       {{50, 20}},
       {{0, 21}}},
      // Rounding its corners to whole units costs a small turned pad a few percent.
      {"TurnedSmd",
       Turned(NewSmdPad({0, 0}, 100, 40, layer::C1), 30),
       Rect(-53, -42, 53, 42),
       4000,
       0.03,
       {},
       {}},
      {"FontText", FontText(0, 0, 100, -50), Rect(0, -50, 100, 0), 5000, 0, {{0, 0}}, {{101, 0}}},
  };
}

class ElementAreaTest : public testing::TestWithParam<KindCase> {};

TEST_P(ElementAreaTest, CoversItsShape) {
  const KindCase& c = GetParam();
  const Area a = ElementArea(c.element, BoardRecord{});
  EXPECT_EQ(a.BoundingBox(), c.box);
  // Ties emptiness to the expected box, so an empty shape cannot pass by returning a degenerate
  // area.
  EXPECT_EQ(a.IsEmpty(), c.box.empty);
  if (c.tolerance == 0) {
    EXPECT_DOUBLE_EQ(a.Value(), c.value);
  } else if (c.tolerance > 0) {
    // The tolerance is relative, since circles are drawn as polygons and vertices are rounded to
    // whole units. Both errors weigh more on small shapes: 3 percent for a pad of radius 10, 0.1
    // percent for one of 2500.
    EXPECT_NEAR(a.Value(), c.value, c.value * c.tolerance);
  }
  for (const IntPoint& p : c.inside) EXPECT_TRUE(a.ContainsPoint(p)) << p.x << ", " << p.y;
  for (const IntPoint& p : c.outside) EXPECT_FALSE(a.ContainsPoint(p)) << p.x << ", " << p.y;
}

// In a view every vertex is mapped: the area is the world area scaled by
// the zoom, up to a pixel along the outline.
TEST_P(ElementAreaTest, ViewAreaIsTheScaledWorldArea) {
  const KindCase& c = GetParam();
  const Area world = ElementArea(c.element, BoardRecord{});
  // Scale 10000 is zoom 1, so these are zooms of 0.1, 0.37, 1 and 0.25, the last one mirrored. At
  // 0.37 most coordinates fall between pixels, which brings the rounding into play.
  const ViewMapping views[] = {
      {1000, 0, 0, false, 0},
      {3700, -250, 480, false, 0},
      {10000, 40, -1300, false, 0},
      {2500, 10, 20, true, 4000},
  };
  for (const ViewMapping& view : views) {
    SCOPED_TRACE(view.scale);
    SCOPED_TRACE(view.mirrored ? "mirrored" : "");
    const Area pixels = ElementArea(c.element, BoardRecord{}, view);
    // An empty area has no box to map, so the comparison stops here, but the view must not make
    // something out of nothing either.
    if (world.IsEmpty()) {
      EXPECT_TRUE(pixels.IsEmpty());
      continue;
    }
    const IntRect w = world.BoundingBox();
    const IntPoint p = view.ToScreen(w.left, w.lower);
    const IntPoint q = view.ToScreen(w.right, w.upper);
    // Mapping can swap left with right, as in the mirrored view, or lower with upper, so the
    // mapped corners are put in order before they are compared.
    const IntRect expected = IntRect::Normalised(p.x, p.y, q.x, q.y);
    const IntRect got = pixels.BoundingBox();
    EXPECT_NEAR(got.left, expected.left, 1);
    EXPECT_NEAR(got.right, expected.right, 1);
    EXPECT_NEAR(got.lower, expected.lower, 1);
    EXPECT_NEAR(got.upper, expected.upper, 1);
    const double zoom = view.Zoom();
    // Twice the box's perimeter bounds the outline, holes included.
    const double outline =
        4.0 * ((expected.right - expected.left) + (expected.upper - expected.lower));
    // Moving the outline by up to a pixel changes the size by about its length. For the square pad
    // at zoom 0.1 the expected size is 10000 * 0.01 = 100 pixels, the box is 10 by 10, and the
    // allowance is 4 * 20 + 4 = 84. The extra 4 leaves room when the box shrinks to almost
    // nothing.
    EXPECT_NEAR(pixels.Value(), world.Value() * zoom * zoom, outline + 4);
  }
}

INSTANTIATE_TEST_SUITE_P(ElementAreaTest, ElementAreaTest, testing::ValuesIn(KindCases()),
                         [](const testing::TestParamInfo<KindCase>& info) {
                           return info.param.name;
                         });

// At zoom 0.01 half the width is 0.1 pixel, so the least radius of one pixel applies on both sides
// of the centre line. The box is therefore 2 pixels high, and 100 + 2 = 102 long with the caps.
TEST(ElementAreaTest, ThinTracksStayOnePixelWideInAView) {
  const Element track = Line(ElementKind::Track, 20, {{0, 0}, {10000, 0}});
  const Area pixels = ElementArea(track, BoardRecord{}, ViewMapping::ForZoom(0.01));
  const IntRect box = pixels.BoundingBox();
  EXPECT_EQ(box.upper - box.lower, 2);
  EXPECT_EQ(box.right - box.left, 102);
}

// A board whose ground plane is on for the active layer C1, and a thermal
// pad on it.
struct ThermalPad {
  BoardRecord board;
  Element pad = Pad(pad_shape::Round);
  ThermalPad() {
    board.ActiveLayer = layer::C1;
    // Layers count from 1 and the array from 0, hence the - 1.
    board.GroundPlane[layer::C1 - 1] = 1;
    SetPadThermal(pad, 1);
  }
};

// Spokes reach r + clearance = 90 from the centre and are
// round(50 / 1.5) = 33 wide: their capsules end 90 + 16 away.
TEST(ElementAreaTest, SpokesJoinTheAreaOnlyWhenActive) {
  auto [board, pad] = ThermalPad();
  // The default call includes the spokes. Half of 33 is taken as 16, which gives 90 + 16 = 106 on
  // all four sides.
  EXPECT_EQ(ElementArea(pad, board).BoundingBox(), Rect(-106, -106, 106, 106));
  EXPECT_EQ(ElementArea(pad, board, std::nullopt, Spokes::Excluded).BoundingBox(),
            Rect(-50, -50, 50, 50));
  // With one spoke left only the right side still reaches 106. The spoke is 16 to either side of
  // its axis, less than the pad's 50, so the other sides show the pad alone.
  SetPadSpokeMask(pad, 4);  // only the spoke to the right
  EXPECT_EQ(ElementArea(pad, board).BoundingBox(), Rect(-50, -50, 106, 50));
  // The thermal flag and the mask stay set here; switching off the plane is enough to remove the
  // spokes.
  board.GroundPlane[layer::C1 - 1] = 0;
  EXPECT_EQ(ElementArea(pad, board).BoundingBox(), Rect(-50, -50, 50, 50));
}

TEST(ElementAreaTest, GrownAreaLeavesTheElementAlone) {
  const Element pad = Pad(pad_shape::Square);
  const Element before = pad;
  // The growth is added to the whole width, half on each side: 20 moves each edge of the pad from
  // 50 to 60. The track goes from 40 to 60 wide, so its radius becomes 30.
  EXPECT_EQ(GrownElementArea(pad, 20, BoardRecord{}).BoundingBox(), Rect(-60, -60, 60, 60));
  EXPECT_EQ(PadOuterRadius(pad), PadOuterRadius(before));
  EXPECT_EQ(pad.Points, before.Points);
  const Element track = Line(ElementKind::Track, 40, {{0, 0}, {100, 0}});
  EXPECT_EQ(GrownElementArea(track, 20, BoardRecord{}).BoundingBox(), Rect(-30, -30, 130, 30));
  EXPECT_EQ(LineWidth(track), 40);
}

// ----------------------------------------------------------- ElementHit

struct HitCase {
  std::string name;
  // Click position in world units, not pixels; the view only sets how far the click may miss.
  IntPoint p;
  bool hit;
};

// The reach is a square, not a circle: (52, 52) hits although it is 2.8 from the corner, while
// (53, 52) misses because one coordinate is 3 away.
TEST(ElementHitTest, TwoUnitsAtZoomOne) {
  const Element pad = Pad(pad_shape::Square);  // -50..50
  const HitCase cases[] = {
      {"Inside", {0, 0}, true},           {"TwoRight", {52, 0}, true},
      {"ThreeRight", {53, 0}, false},     {"TwoBelow", {10, -52}, true},
      {"DiagonalCorner", {52, 52}, true}, {"DiagonalTooFar", {53, 52}, false},
  };
  // The second view has the same zoom but is shifted, and the answers must not change with the
  // offset.
  for (const ViewMapping& view : {ViewMapping::ForZoom(1), ViewMapping{10000, 37, -15, false, 0}}) {
    for (const HitCase& c : cases) {
      SCOPED_TRACE(c.name);
      EXPECT_EQ(ElementHit(pad, c.p, BoardRecord{}, view), c.hit);
    }
  }
}

// The reach is two pixels, so it grows in world units as the zoom falls: 2 / 0.01 = 200. An edge
// at 1000 is hit from 1200 but not from 1300.
TEST(ElementHitTest, TwoHundredUnitsAtZoomOneHundredth) {
  const Element pad = Pad(pad_shape::Square, 0, 0, 1000);  // 10 pixels each way
  const ViewMapping view = ViewMapping::ForZoom(0.01);
  const HitCase cases[] = {
      {"TwoHundredRight", {1200, 0}, true},
      {"TwoHundredAbove", {0, 1200}, true},
      {"ThreeHundredRight", {1300, 0}, false},
      {"FarAway", {5000, 5000}, false},
  };
  for (const HitCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ElementHit(pad, c.p, BoardRecord{}, view), c.hit);
  }
}

// The point (0, 85) lies on the upper spoke and well beyond the pad's edge at 50, so it belongs to
// the drawn area but a click there must miss. The last check shows that the pad itself keeps its
// usual reach of two units.
TEST(ElementHitTest, HitsIgnoreSpokes) {
  const auto [board, pad] = ThermalPad();
  const ViewMapping view = ViewMapping::ForZoom(1);
  EXPECT_TRUE(ElementArea(pad, board, view).ContainsPoint(view.ToScreen(0, 85)));
  EXPECT_FALSE(ElementHit(pad, {0, 85}, board, view));
  EXPECT_TRUE(ElementHit(pad, {0, 51}, board, view));
}

// ------------------------------------------------------------ VertexHit

struct VertexCase {
  std::string name;
  Element element;
  IntPoint p;
  double zoom;
  // Whether the midpoints of the segments can be hit as well.
  bool virtualNodes;
  // Index of the vertex, kVirtualNodeBase plus the index of the segment's first vertex for a
  // midpoint, or -1 for no hit.
  int expected;
};

void PrintTo(const VertexCase& c, std::ostream* os) {
  *os << c.name;
}

class VertexHitTest : public testing::TestWithParam<VertexCase> {};

TEST_P(VertexHitTest, Index) {
  const VertexCase& c = GetParam();
  EXPECT_EQ(VertexHit(c.element, c.p, c.zoom, c.virtualNodes), c.expected);
}

std::vector<VertexCase> VertexCases() {
  // Width 24: squares of half size 10 at zoom 1; vertices 0 and 1 overlap.
  const Element track = Line(ElementKind::Track, 24, {{0, 0}, {15, 0}, {100, 0}});
  // The midpoint from the last corner back to the first is (50, 50). Only the zone has that
  // closing side, so it answers kVirtualNodeBase + 2 where the track answers -1.
  const std::vector<FloatPoint> corner = {{0, 0}, {100, 0}, {100, 100}};
  const Element openTrack = Line(ElementKind::Track, 24, corner);
  const Element zone = Line(ElementKind::Zone, 24, corner);
  const Element arc = Circle(100, 80, 0, 90, false);  // handles at (90, 0) and (0, 90)
  const Element ring = Circle(100, 80, 0, 0, false);  // both handles at (90, 0)
  return {
      {"OwnSquare", track, {-10, 5}, 1, false, 0},
      {"SquareIsHalfOpen", track, {-5, 10}, 1, false, -1},
      {"OverlapTakesTheLast", track, {7, 0}, 1, false, 1},
      {"Between", track, {50, 0}, 1, false, -1},
      {"VirtualNode", track, {57, 0}, 1, true, kVirtualNodeBase + 1},
      {"VertexBeforeVirtualNode", track, {7, 0}, 1, true, 1},
      {"TrackHasNoClosingNode", openTrack, {50, 50}, 1, true, -1},
      {"ZoneHasAClosingNode", zone, {50, 50}, 1, true, kVirtualNodeBase + 2},
      {"ZoneVertex", zone, {95, 95}, 1, true, 2},
      // At zoom 0.1 a square of 10 units would be one pixel: round(3 / 0.1) = 30.
      {"ThreePixelsAtLowZoom", track, {-25, 0}, 0.1, false, 0},
      {"ThreePixelsAtZoomOne", track, {-25, 0}, 1, false, -1},
      {"ArcStart", arc, {95, 5}, 1, false, 0},
      {"ArcStop", arc, {0, 85}, 1, false, 1},
      {"ArcMiddle", arc, {64, 64}, 1, false, -1},
      {"RingHandlesCoincide", ring, {90, 0}, 1, false, 1},
      {"ArcHandleAtLowZoom", arc, {115, 0}, 0.1, false, 0},
      {"PadHasNoVertices", Pad(pad_shape::Square), {50, 50}, 1, true, -1},
  };
}

INSTANTIATE_TEST_SUITE_P(VertexHitTest, VertexHitTest, testing::ValuesIn(VertexCases()),
                         [](const testing::TestParamInfo<VertexCase>& info) {
                           return info.param.name;
                         });

}  // namespace
}  // namespace veltrica
