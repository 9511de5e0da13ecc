/*
 * Connects the size fields with the tool parameters, held in hundredths of a millimetre, and with
 * the selected elements. A typed value goes through Changed, which opens an undo step if needed,
 * stores the parameter and has ApplyToolValue write it into the selection; clearance takes its own
 * path through ClearanceEntry. LoadValuesFromSelection runs the other way and merges the selected
 * sizes into the parameters and the display. ChoosePreset sends its numbers through Changed under
 * a step of its own. Pad sizes are radii in the parameters but diameters in the fields and
 * remembered values.
 */
#include "editor/size_fields.h"

#include <algorithm>
#include <cmath>

#include "base/rounding.h"
#include "geometry/pad_geometry.h"
#include "geometry/point_math.h"

namespace veltrica {

namespace {

// One quantity of the scanned selection: no value, one value or several.
template <typename T>
struct Common {
  // Keeps the first value added even after a differing one came, so test `differs` or read it
  // through One().
  std::optional<T> value;
  bool differs = false;
  template <typename K>
  void Add(T v, K key) {
    if (differs) return;
    // Compared by key, but stored as given: with a rounding key, 90.2 and 90.4 count as equal and
    // 90.2 stays.
    if (!value)
      value = v;
    else if (key(*value) != key(v))
      differs = true;
  }
  void Add(T v) {
    Add(v, [](T x) { return x; });
  }
  std::optional<T> One() const { return differs ? std::nullopt : value; }
};

std::int32_t RoundedSide(double side) {
  return Round(side);
}

}  // namespace

NumberEntryLimits SizeFieldLimits(SizeField f) {
  switch (f) {
    case SizeField::TrackWidth:
    case SizeField::PadDrill:
      return {0, 99.99, 0.01, 2};
    case SizeField::PadOuter:
    case SizeField::SmdWidth:
    case SizeField::SmdHeight:
      return {0.05, 99.99, 0.01, 2};
    case SizeField::Clearance:
      return {0, 5, 0.1, 1};
  }
  return {};
}

double SizeFieldMm(const ToolParameters& p, SizeField f) {
  switch (f) {
    case SizeField::TrackWidth:
      return p.trackWidth / 100.0;
    case SizeField::PadOuter:
      // A radius divided by 50 is the diameter in mm: 90 units give 1.8.
      return p.padOuterRadius / 50.0;
    case SizeField::PadDrill:
      return p.padDrillRadius / 50.0;
    case SizeField::SmdWidth:
      return p.smdWidth / 100.0;
    case SizeField::SmdHeight:
      return p.smdHeight / 100.0;
    case SizeField::Clearance:
      return p.clearance / 100.0;
  }
  return 0;
}

void SizeFieldCoupling::SetStartValues(const RememberedValues& v) {
  remembered_ = v;
  params_.trackWidth = v.trackWidth;
  // Remembered pad sizes are diameters, so 180 becomes a radius of 90. Clearance has no start
  // value here and keeps its current one.
  params_.padOuterRadius = v.padOuter / 2;
  params_.padDrillRadius = v.padDrill / 2;
  params_.smdWidth = v.smdWidth;
  params_.smdHeight = v.smdHeight;
}

void SizeFieldCoupling::Entered(SizeField f) {
  // Arms one undo step for this focus, which snapshotIfNew uses up. The clearance entry tracks its
  // focus separately and has to be told.
  fieldEntered_ = true;
  if (f == SizeField::Clearance) clearance_.Focused();
}

bool SizeFieldCoupling::ActsOnSelection(SizeField f) const {
  const Board* b = project_.CurrentBoard();
  if (b == nullptr) return false;
  return std::ranges::any_of(b->Elements, [f](const Element& e) {
    if (!e.Selected) return false;
    switch (f) {
      case SizeField::TrackWidth:
        return e.Is(ElementKind::Track) || e.Is(ElementKind::Zone) || e.Is(ElementKind::Circle);
      case SizeField::PadOuter:
      case SizeField::PadDrill:
        return e.Is(ElementKind::Pad);
      case SizeField::SmdWidth:
      case SizeField::SmdHeight:
        return e.Is(ElementKind::Smd);
      case SizeField::Clearance:
        return true;
    }
    return false;
  });
}

namespace {

TextId StepLabel(SizeField f) {
  switch (f) {
    case SizeField::TrackWidth:
      return TextId::UndoTrackWidth;
    case SizeField::PadOuter:
    case SizeField::PadDrill:
      return TextId::UndoPadSize;
    case SizeField::SmdWidth:
    case SizeField::SmdHeight:
      return TextId::UndoSmdSize;
    case SizeField::Clearance:
      break;
  }
  return TextId::UndoClearance;
}

// The first field each preset list writes, in the order of PresetKind.
constexpr std::array<SizeField, 3> kFirstField = {SizeField::TrackWidth, SizeField::PadOuter,
                                                  SizeField::SmdWidth};

SizeField FirstField(PresetKind kind) {
  // The enum value is the index and is not checked, so a new PresetKind needs its entry in
  // kFirstField.
  return kFirstField[static_cast<std::size_t>(kind)];
}

}  // namespace

std::optional<SizeField> SizeFieldCoupling::Changed(SizeField f, double mm, bool focused,
                                                    bool* changed) {
  bool any = false;
  std::optional<SizeField> follower;
  // One step per focus, opened by the first change that alters a selected
  // element; the later changes of that focus are part of it.
  std::optional<UndoTransaction> step;
  // Must run before the parameter and the elements change, since it compares with the old value
  // and the step has to start from the old state. Sizes are compared in whole units: 0.8 mm typed
  // over a track width of 80 gives 80 again, opens no step and leaves the flag set for a later
  // change.
  auto snapshotIfNew = [&](double current, double next) {
    if (fieldEntered_ && Round(next) != Round(current) && ActsOnSelection(f)) {
      fieldEntered_ = false;
      step.emplace(undo_, project_, StepLabel(f));
    }
  };
  switch (f) {
    case SizeField::TrackWidth: {
      const std::int32_t w = Round(mm * 100);
      snapshotIfNew(params_.trackWidth, w);
      params_.trackWidth = w;
      any = ApplyToolValue(ToolValue::TrackWidth);
      // Presets arrive with `focused` false, because ChoosePreset updates the remembered values
      // itself.
      if (focused) remembered_.trackWidth = params_.trackWidth;
      break;
    }
    case SizeField::PadOuter:
    case SizeField::PadDrill: {
      const bool outer = f == SizeField::PadOuter;
      double& radius = outer ? params_.padOuterRadius : params_.padDrillRadius;
      snapshotIfNew(radius, mm * 50);
      radius = mm * 50;
      // From radii 90 and 30, a typed drill of 2 mm gives 100, so the outer radius is raised to
      // 100 and written first. A typed outer diameter of 0.5 mm gives 25 and pulls the drill down
      // to 25.
      if (params_.padOuterRadius < params_.padDrillRadius) {
        // The other diameter follows first, so the drill never exceeds the
        // outer one and is not cut back to the old outer diameter.
        if (outer)
          params_.padDrillRadius = params_.padOuterRadius;
        else
          params_.padOuterRadius = params_.padDrillRadius;
        follower = outer ? SizeField::PadDrill : SizeField::PadOuter;
        any = ApplyToolValue(outer ? ToolValue::PadDrill : ToolValue::PadOuter);
      }
      // `any` stands on the right so that the call is still made when the follower has already
      // changed something.
      any = ApplyToolValue(outer ? ToolValue::PadOuter : ToolValue::PadDrill) || any;
      if (focused) {
        remembered_.padDrill = 2 * params_.padDrillRadius;
        remembered_.padOuter = 2 * params_.padOuterRadius;
      }
      break;
    }
    case SizeField::SmdWidth:
    case SizeField::SmdHeight: {
      const bool width = f == SizeField::SmdWidth;
      std::int32_t& v = width ? params_.smdWidth : params_.smdHeight;
      const std::int32_t n = Round(mm * 100);
      snapshotIfNew(v, n);
      v = n;
      any = ApplyToolValue(width ? ToolValue::SmdWidth : ToolValue::SmdHeight);
      if (focused) {
        remembered_.smdWidth = params_.smdWidth;
        remembered_.smdHeight = params_.smdHeight;
      }
      break;
    }
    case SizeField::Clearance:
      // The entry takes its own snapshot, once per focus.
      any = clearance_.Changed(project_, undo_, mm) > 0;
      params_.clearance = clearance_.DefaultClearance();
      break;
  }
  if (step) step->Commit();
  if (changed) *changed = any;
  return follower;
}

bool SizeFieldCoupling::ApplyToolValue(ToolValue what, bool throughPad) {
  Board* b = project_.CurrentBoard();
  if (b == nullptr) return false;
  bool any = false;
  for (Element& e : b->Elements) {
    if (!e.Selected || !LayerVisible(b->Record, e.Layer)) continue;
    // The range test relies on PadOuter to Plating being consecutive numbers in ToolValue;
    // renumbering them would send values past this branch.
    if (e.Is(ElementKind::Pad) && what >= ToolValue::PadOuter && what <= ToolValue::Plating) {
      if (what == ToolValue::PadOuter)
        SetPadOuterRadius(e, static_cast<float>(params_.padOuterRadius));
      if (what == ToolValue::PadDrill)
        SetPadDrillRadius(e, static_cast<float>(params_.padDrillRadius));
      // Runs for each pad value, not just the sizes. A pad whose own drill radius is 30 is cut to
      // 25 when its outer radius becomes 25.
      SetPadDrillRadius(e, std::min(PadDrillRadius(e), PadOuterRadius(e)));
      if (what == ToolValue::PadShape) SetPadShape(e, params_.padShape);
      // Switched on, only pads on copper become plated; the others keep their flag.
      if (what == ToolValue::Plating && (!throughPad || layer::IsCopper(e.Layer)))
        e.Plated = throughPad ? 1 : 0;
      if (what != ToolValue::Plating)
        RebuildPadOutline(e, what == ToolValue::PadShape ? params_.padShape : 0);
      any = true;
    } else if ((e.Is(ElementKind::Track) || e.Is(ElementKind::Zone)) &&
               what == ToolValue::TrackWidth) {
      if (LineWidth(e) == params_.trackWidth) continue;
      SetLineWidth(e, params_.trackWidth);
      any = true;
    } else if (e.Is(ElementKind::Circle) && what == ToolValue::TrackWidth) {
      const double w = params_.trackWidth;
      const float outerRadius = CircleOuterRadius(e);
      const float innerRadius = CircleInnerRadius(e);
      if (outerRadius - innerRadius == w) continue;
      // The middle radius of the ring. Outer 100 and inner 60 give 80, and a width of 80 then
      // makes 40 and 120. For a width of 200 the inner radius would be -20, so it becomes 0 and
      // the outer one 200, which still gives the width asked for.
      const double m = outerRadius - (outerRadius - innerRadius) / 2.0;
      // The ring keeps its middle radius; a width past twice that radius
      // starts at the centre instead of giving a negative inner radius.
      const double inner = std::max(0.0, m - w / 2);
      SetCircleInnerRadius(e, static_cast<float>(inner));
      SetCircleOuterRadius(e, static_cast<float>(inner > 0 ? m + w / 2 : w));
      any = true;
    } else if (e.Is(ElementKind::Smd) && what == ToolValue::SmdWidth) {
      if (RoundedSide(SmdWidth(e)) == params_.smdWidth) continue;
      ResizeSMD(e, params_.smdWidth, -1);
      any = true;
    } else if (e.Is(ElementKind::Smd) && what == ToolValue::SmdHeight) {
      if (RoundedSide(SmdHeight(e)) == params_.smdHeight) continue;
      ResizeSMD(e, -1, params_.smdHeight);
      any = true;
    }
  }
  if (any) project_.Modified = true;
  return any;
}

FieldValues SizeFieldCoupling::LoadValuesFromSelection(bool ctrlHeld, bool captureNeedsCtrl) {
  FieldValues out;
  const Board* b = project_.CurrentBoard();
  Common<std::int32_t> width, smdW, smdH, clearance;
  Common<double> outer, drill;
  Common<std::uint8_t> shape;
  std::optional<bool> lastPlated;
  bool anySelected = false;
  if (b != nullptr) {
    for (const Element& e : b->Elements) {
      if (!e.Selected) continue;
      anySelected = true;
      clearance.Add(e.Clearance);
      if (e.Is(ElementKind::Track) || e.Is(ElementKind::Zone)) width.Add(LineWidth(e));
      // A circle takes part in the track width with the thickness of its ring.
      if (e.Is(ElementKind::Circle)) width.Add(Round(CircleOuterRadius(e) - CircleInnerRadius(e)));
      if (e.Is(ElementKind::Pad)) {
        const auto whole = [](double r) { return Round(r); };
        outer.Add(PadOuterRadius(e), whole);
        drill.Add(PadDrillRadius(e), whole);
        shape.Add(PadShape(e));
        // Overwritten by each pad, so the last selected one decides.
        lastPlated = e.Plated && layer::IsCopper(e.Layer);
      }
      if (e.Is(ElementKind::Smd)) {
        smdW.Add(RoundedSide(SmdWidth(e)));
        smdH.Add(RoundedSide(SmdHeight(e)));
      }
    }
  }
  if (!anySelected) {
    // Nothing selected: the tools go back to the remembered values.
    SetStartValues(remembered_);
    // Fills each field, clearance included, which shows the parameter that SetStartValues left
    // alone.
    for (int i = 0; i < kSizeFieldCount; ++i)
      out.mm[i] = SizeFieldMm(params_, static_cast<SizeField>(i));
    return out;
  }
  // When Ctrl is required, a load without it moves the tools but leaves the remembered values as
  // they were.
  const bool overwriteRemembered = !captureNeedsCtrl || ctrlHeld;
  // Three cases: differing elements leave the field empty and the tool value unchanged, no
  // matching element shows the current tool value, and one common value is adopted and shown.
  auto take = [&](auto& common, auto& current, auto& remembered, double rememberScale,
                  SizeField f) {
    if (common.differs) return;
    if (common.value) {
      current = *common.value;
      if (overwriteRemembered) remembered = *common.value * rememberScale;
    }
    out[f] = SizeFieldMm(params_, f);
  };
  take(width, params_.trackWidth, remembered_.trackWidth, 1, SizeField::TrackWidth);
  // The scale of 2 turns the radius into the remembered diameter: 90 becomes 180.
  take(outer, params_.padOuterRadius, remembered_.padOuter, 2, SizeField::PadOuter);
  take(drill, params_.padDrillRadius, remembered_.padDrill, 2, SizeField::PadDrill);
  take(smdW, params_.smdWidth, remembered_.smdWidth, 1, SizeField::SmdWidth);
  take(smdH, params_.smdHeight, remembered_.smdHeight, 1, SizeField::SmdHeight);
  if (const auto s = shape.One()) {
    out.throughPad = lastPlated.value_or(false);
    if (*s != params_.padShape) {
      params_.padShape = *s;
      out.padShapeChanged = true;
    }
  }
  // Adopted by the tools but not remembered, as RememberedValues has no clearance.
  if (const auto c = clearance.One()) {
    params_.clearance = *c;
    out[SizeField::Clearance] = SizeFieldMm(params_, SizeField::Clearance);
  }
  return out;
}

bool SizeFieldCoupling::ListActsOnSelection(PresetKind kind) const {
  return ActsOnSelection(FirstField(kind));
}

bool SizeFieldCoupling::ChoosePreset(PresetKind kind, int tag) {
  // One step for the list's values together; the fields' own steps join it.
  const bool acts = ListActsOnSelection(kind);
  // With the flag cleared, the Changed calls below open no steps of their own. If nothing selected
  // matches, ActsOnSelection is false for the list's fields and prevents that anyway.
  if (acts) fieldEntered_ = false;
  bool any = false;
  {
    UndoTransaction step(undo_, project_, StepLabel(FirstField(kind)));
    auto write = [&](SizeField f, int units) {
      bool changed = false;
      Changed(f, units / 100.0, false, &changed);
      any = any || changed;
    };
    switch (kind) {
      case PresetKind::TrackWidth:
        write(SizeField::TrackWidth, tag);
        break;
      case PresetKind::Pad:
        // The second write corrects what the first one drags along. From radii 90 and 30, preset
        // diameters 50 and 30 set the outer radius to 25 and pull the drill to 25; writing the
        // drill then brings it to 15.
        write(SizeField::PadOuter, PresetFirst(tag));
        write(SizeField::PadDrill, PresetSecond(tag));
        break;
      case PresetKind::Smd:
        write(SizeField::SmdWidth, PresetFirst(tag));
        write(SizeField::SmdHeight, PresetSecond(tag));
        break;
    }
    // A preset without a matching element changes the tool parameters alone and commits no step.
    if (acts) step.Commit();
  }
  // Read back from the parameters, which hold the resulting sizes, including a radius that had to
  // follow.
  switch (kind) {
    case PresetKind::TrackWidth:
      remembered_.trackWidth = params_.trackWidth;
      break;
    case PresetKind::Pad:
      remembered_.padOuter = 2 * params_.padOuterRadius;
      remembered_.padDrill = 2 * params_.padDrillRadius;
      break;
    case PresetKind::Smd:
      remembered_.smdWidth = params_.smdWidth;
      remembered_.smdHeight = params_.smdHeight;
      break;
  }
  return any;
}

}  // namespace veltrica
