// Undo snapshots packed into shared chunks: they give back exactly what a
// deep copy of the list, unselected, gives; a later snapshot shares what did
// not change; and nothing done to the list or to a later snapshot reaches an
// earlier one.
#include "model/element_snapshot.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>

#include "model/element_list.h"

namespace veltrica {
namespace {

std::uint32_t Bits(float f) {
  return std::bit_cast<std::uint32_t>(f);
}

// Every field alike, floats bit for bit (a -0.0 or a NaN must survive).
void ExpectSame(const Element& a, const Element& b, const std::string& where) {
  SCOPED_TRACE(where);
  EXPECT_EQ(a.Kind, b.Kind);
  EXPECT_EQ(Bits(a.X), Bits(b.X));
  EXPECT_EQ(Bits(a.Y), Bits(b.Y));
  EXPECT_EQ(Bits(a.SizeA), Bits(b.SizeA));
  EXPECT_EQ(Bits(a.SizeB), Bits(b.SizeB));
  EXPECT_EQ(a.Width, b.Width);
  EXPECT_EQ(a.Selected, b.Selected);
  EXPECT_EQ(a.Layer, b.Layer);
  EXPECT_EQ(a.Shape, b.Shape);
  EXPECT_EQ(a.PointsHandle, b.PointsHandle);
  EXPECT_EQ(a.OldGroup, b.OldGroup);
  EXPECT_EQ(a.Mark, b.Mark);
  EXPECT_EQ(a.Angle, b.Angle);
  EXPECT_EQ(a.GroupsHandle, b.GroupsHandle);
  EXPECT_EQ(a.Reserved1, b.Reserved1);
  EXPECT_EQ(a.Filled, b.Filled);
  EXPECT_EQ(a.Clearance, b.Clearance);
  EXPECT_EQ(a.ConnectionsHandle, b.ConnectionsHandle);
  EXPECT_EQ(a.Routed, b.Routed);
  EXPECT_EQ(a.FlagA, b.FlagA);
  EXPECT_EQ(a.FlagB, b.FlagB);
  EXPECT_EQ(a.Cutout, b.Cutout);
  EXPECT_EQ(a.Param, b.Param);
  EXPECT_EQ(a.Plated, b.Plated);
  EXPECT_EQ(a.MaskOpen, b.MaskOpen);
  EXPECT_EQ(a.Reserved2, b.Reserved2);
  EXPECT_EQ(a.PadMarker, b.PadMarker);
  EXPECT_EQ(a.Reserved3, b.Reserved3);
  EXPECT_EQ(a.Closed, b.Closed);
  EXPECT_EQ(a.OldPartner, b.OldPartner);
  EXPECT_EQ(a.Highlight, b.Highlight);
  EXPECT_EQ(a.RouteFrom, b.RouteFrom);
  EXPECT_EQ(a.RouteTo, b.RouteTo);
  ASSERT_EQ(a.Points.size(), b.Points.size());
  for (std::size_t i = 0; i < a.Points.size(); ++i) {
    EXPECT_EQ(Bits(a.Points[i].x), Bits(b.Points[i].x));
    EXPECT_EQ(Bits(a.Points[i].y), Bits(b.Points[i].y));
  }
  EXPECT_EQ(a.Groups, b.Groups);
  EXPECT_EQ(a.Connections, b.Connections);
  EXPECT_EQ(a.Text, b.Text);
  EXPECT_EQ(a.Name, b.Name);
  ASSERT_EQ(a.Strokes.size(), b.Strokes.size());
  for (std::size_t i = 0; i < a.Strokes.size(); ++i)
    ExpectSame(a.Strokes[i], b.Strokes[i], where + " stroke " + std::to_string(i));
}

void ExpectSame(const ElementList& a, const ElementList& b) {
  ASSERT_EQ(a.size(), b.size());
  for (std::size_t i = 0; i < a.size(); ++i) ExpectSame(a[i], b[i], "element " + std::to_string(i));
}

// What an undo step has always restored: a deep copy, unselected.
ElementList DeepCopyUnselected(const ElementList& list) {
  ElementList copy;
  DeepCopy(list, std::vector<bool>(list.size(), true), copy);
  for (Element& e : copy) e.Selected = 0;
  return copy;
}

// Elements with everything a copy keeps, drops or repairs: odd floats,
// saved handle and reserved bytes, selections, highlights, an open zone off
// the unit grid, references out of range and on the wrong kinds, routes of
// an unrouted track, names and texts of every byte, strokes.
ElementList AwkwardList() {
  ElementList l;
  Element pad = NewPad({-0.0f, 1.5f}, layer::C1, pad_shape::Octagon, 30, 90);
  pad.Selected = 1;
  pad.Highlight = 1;
  pad.PointsHandle = {1, 2, 3, 4};
  pad.Reserved3[10] = 0xEE;
  pad.PadMarker = kPadMarkerValid;
  pad.Connections = {1, 7, -3, 2};  // 7 and -3 lead nowhere
  pad.Name = std::string("J\0\xff", 3);
  pad.OldPartner = -123456;
  l.push_back(pad);
  Element smd = NewSmdPad({300, -300}, 120, 60, layer::C1);
  smd.Connections = {0};
  smd.X = std::numeric_limits<float>::quiet_NaN();
  l.push_back(smd);
  Element zone = NewZone(20, layer::C2);
  AppendPoint(zone, {10.4f, -20.6f});
  AppendPoint(zone, {300.5f, -20.5f});
  AppendPoint(zone, {300, -400});
  zone.Closed = 0;
  zone.Connections = {0};  // only pads keep connections
  zone.Groups = {3, 1, std::numeric_limits<std::int32_t>::max()};
  l.push_back(zone);
  Element track = NewTrack(25, layer::C1);
  AppendPoint(track, {0, 0});
  AppendPoint(track, {1e30f, -1e-30f});
  track.RouteFrom = 0;
  track.RouteTo = 1;  // not routed: the references go
  l.push_back(track);
  Element routed = NewTrack(25, layer::C1);
  AppendPoint(routed, {5, 5});
  AppendPoint(routed, {50, 5});
  routed.Routed = 1;
  routed.RouteFrom = 1;
  routed.RouteTo = 9;  // beyond the list
  l.push_back(routed);
  Element text = NewText({100, -100}, "Ré\x01", layer::S1, 150, 1, 1, 45, true, false);
  Element stroke = NewTrack(15, layer::S1);
  AppendPoint(stroke, {100, -100});
  AppendPoint(stroke, {130, -50});
  stroke.Selected = 1;
  stroke.Highlight = 1;
  text.Strokes = {stroke, stroke};
  text.Selected = 1;
  l.push_back(text);
  Element circle = NewCircle({700, -700}, 100, 80, layer::C2, pad_shape::Square);
  circle.Angle = -90;
  circle.Width = 720;
  l.push_back(circle);
  return l;
}

// A long list of simple elements, many chunks.
ElementList ManyTracks(int n) {
  ElementList l;
  for (int i = 0; i < n; ++i) {
    Element t = NewTrack(20 + i % 7, layer::C1);
    AppendPoint(t, {static_cast<float>(i), 0});
    AppendPoint(t, {static_cast<float>(i), 100});
    l.push_back(t);
  }
  return l;
}

TEST(ElementSnapshot, GivesBackWhatADeepCopyUnselectedGives) {
  const ElementList list = AwkwardList();
  const ElementList expected = DeepCopyUnselected(list);
  const ElementSnapshot s = ElementSnapshot::Take(list);
  ASSERT_EQ(s.size(), list.size());
  ExpectSame(s.Elements(), expected);
  for (std::size_t i = 0; i < list.size(); ++i)
    ExpectSame(s[i], expected[i], "element " + std::to_string(i) + " on its own");
  // Restoring over a list that holds something else entirely.
  ElementList target = ManyTracks(5);
  s.RestoreInto(target);
  ExpectSame(target, expected);
  // The same in place, as the snapshots' restore does it.
  ElementList inPlace = list;
  MakeUnselectedCopy(inPlace);
  ExpectSame(inPlace, expected);
}

TEST(ElementSnapshot, ALaterSnapshotSharesWhatDidNotChange) {
  ElementList list = ManyTracks(2000);
  const ElementSnapshot first = ElementSnapshot::Take(list);
  const std::size_t whole = ElementSnapshot::HeldBytes(std::vector{&first});
  list[1000].Points[0].x += 3;
  const ElementSnapshot second = ElementSnapshot::Take(list, &first);
  const std::size_t both = ElementSnapshot::HeldBytes(std::vector{&first, &second});
  EXPECT_LT(both - whole, whole / 10) << "one changed element adds one chunk and a table";
  // Selecting changes nothing a snapshot keeps: only a chunk table is new
  // (there are about 32 chunks, so half a chunk is well above a table).
  list[5].Selected = 1;
  const ElementSnapshot third = ElementSnapshot::Take(list, &second);
  EXPECT_LT(ElementSnapshot::HeldBytes(std::vector{&second, &third}) -
                ElementSnapshot::HeldBytes(std::vector{&second}),
            whole / 64);
  // An insertion and a removal share both ends.
  list.insert(list.begin() + 700, ManyTracks(1)[0]);
  const ElementSnapshot inserted = ElementSnapshot::Take(list, &third);
  EXPECT_LT(ElementSnapshot::HeldBytes(std::vector{&third, &inserted}), whole + whole / 4);
  std::vector<bool> remove(list.size(), false);
  remove[10] = true;
  RemoveElements(list, remove);
  const ElementSnapshot removed = ElementSnapshot::Take(list, &inserted);
  EXPECT_LT(ElementSnapshot::HeldBytes(std::vector{&inserted, &removed}), whole + whole / 4);
  ExpectSame(removed.Elements(), DeepCopyUnselected(list));
  ExpectSame(inserted.Elements()[701], DeepCopyUnselected(list)[700], "after the insertion");
}

TEST(ElementSnapshot, NothingDoneLaterReachesAnEarlierSnapshot) {
  ElementList list = ManyTracks(300);
  const ElementList original = DeepCopyUnselected(list);
  const ElementSnapshot first = ElementSnapshot::Take(list);
  // Edits of the list, snapshots sharing with the first, and restores into
  // the list from those: the first stays what it was.
  list[10].Points[1].y = 7;
  list.push_back(list[0]);
  ElementSnapshot second = ElementSnapshot::Take(list, &first);
  list[200].Width = 99;
  const ElementSnapshot third = ElementSnapshot::Take(list, &second);
  first.RestoreInto(list, &third);
  ExpectSame(list, original);
  list[250].Points.clear();
  second.RestoreInto(list);
  EXPECT_EQ(list[10].Points[1].y, 7);
  second = ElementSnapshot();
  ExpectSame(first.Elements(), original);
}

TEST(ElementSnapshot, RestoringSkipsOnlyWhatTheListStillHolds) {
  ElementList list = ManyTracks(500);
  const ElementSnapshot before = ElementSnapshot::Take(list);
  for (std::size_t i = 0; i < list.size(); i += 97) list[i].Points[0].x = -1;
  list[300].Selected = 1;
  list[301].Highlight = 1;
  const ElementSnapshot now = ElementSnapshot::Take(list, &before);
  before.RestoreInto(list, &now);
  ExpectSame(list, before.Elements());
  EXPECT_EQ(list[300].Selected, 0);
  EXPECT_EQ(list[301].Highlight, 0);
}

}  // namespace
}  // namespace veltrica
