/*
 * Keeps the selectable grid steps as one list of integer tags and derives captions, steps, ticks
 * and the menu from it. A typed value becomes a tag in GridTagFromEntry, and GridList::Add puts
 * that tag in its place. The list holds the standard entries first and then the user entries in
 * ascending order; Add and GridMenu rely on this. The current step is not kept here, so callers
 * pass it in.
 */
#include "view/grid_list.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "base/rounding.h"
#include "base/units.h"
#include "geometry/grid.h"
#include "language/texts.h"
#include "view/grid_painter.h"

namespace veltrica {

namespace {

constexpr double kMinStepMm = 0.01;
constexpr double kMaxStepMm = 99.9;
constexpr double kInitialStepMm = 0.5;
constexpr int kMilDecimals = 1;

bool IsUserTag(int tag) {
  return tag >= kMinUserGridTag && tag <= kMaxUserGridTag;
}

// The rounding function works on the scaled value and so decides the last decimal kept: 0.39 at
// one decimal becomes 3.9, which std::ceil turns into 4 and the division into 0.4.
double RoundTo(double v, int decimals, double (*how)(double)) {
  const double f = std::pow(10.0, decimals);
  return how(v * f) / f;
}

GridMenuItem Item(GridMenuAction action, std::string caption) {
  GridMenuItem item;
  item.action = action;
  item.caption = std::move(caption);
  return item;
}

}  // namespace

bool GridTagMatches(std::int32_t tag, double step) {
  // Tags above 10000 carry four decimals, so 12500 matches a step of 1.25, while tag 50 matches a
  // step that rounds to 50.
  return tag > 10000 ? Round(step * 10000) == tag : Round(step) == tag;
}

GridList::GridList(std::span<const int> userTags, bool mil) : mil_(mil) {
  std::vector<int> tags;
  for (const int t : userTags)
    if (IsUserTag(t)) tags.push_back(t);
  std::sort(tags.begin(), tags.end());
  // std::unique drops only neighbouring duplicates, so the sort must come first: 50, 30, 50 ends
  // as 30, 50.
  tags.erase(std::unique(tags.begin(), tags.end()), tags.end());
  // Captions stay empty here until SetMil fills them in at the end.
  for (const std::int32_t t : kStandardGridTags) entries_.push_back({t, false, {}});
  for (const int t : tags) entries_.push_back({t, true, {}});
  SetMil(mil);
}

std::vector<int> GridList::UserTags() const {
  std::vector<int> tags;
  for (const GridEntry& e : entries_)
    if (e.user) tags.push_back(e.tag);
  return tags;
}

std::string GridList::Caption(std::int32_t tag, bool user) const {
  const GridCaptionWords words{Tr(TextId::UnitMm), Tr(TextId::UnitMil), Tr(TextId::GridPitch),
                               Tr(TextId::GridPitchAfterFraction), Tr(TextId::GridTwoPitches)};
  if (user) return UserGridCaption(tag, mil_, words);
  // A standard caption is chosen by the tag's position in kStandardGridTags, so a tag passed with
  // user false must be one of them.
  const auto it = std::find(kStandardGridTags.begin(), kStandardGridTags.end(), tag);
  return StandardGridCaption(static_cast<std::size_t>(it - kStandardGridTags.begin()), mil_, words);
}

void GridList::SetMil(bool mil) {
  mil_ = mil;
  for (GridEntry& e : entries_) e.caption = Caption(e.tag, e.user);
}

double GridList::StepAt(std::size_t index) const {
  // An index past the end gives 0 instead of a step.
  return index < entries_.size() ? GridTagStep(entries_[index].tag) : 0.0;
}

bool GridList::Ticked(std::size_t index, double currentStep) const {
  return index < entries_.size() && GridTagMatches(entries_[index].tag, currentStep);
}

bool GridList::CanRemove(double currentStep) const {
  return std::any_of(entries_.begin(), entries_.end(), [&](const GridEntry& e) {
    return e.user && GridTagMatches(e.tag, currentStep);
  });
}

std::optional<std::size_t> GridList::Add(std::int32_t tag) {
  if (!IsUserTag(tag)) return std::nullopt;
  // User entries are in ascending order: the first one not smaller is either
  // the same step or the place to insert.
  auto it = std::find_if(entries_.begin(), entries_.end(),
                         [&](const GridEntry& e) { return e.user && e.tag >= tag; });
  // With user tags 30 and 50, adding 40 inserts it before 50, while adding 50 only returns the
  // index of the existing entry. Insertion moves the later entries, so indices taken earlier may
  // no longer fit.
  if (it == entries_.end() || it->tag != tag)
    it = entries_.insert(it, {tag, true, Caption(tag, true)});
  return static_cast<std::size_t>(it - entries_.begin());
}

bool GridList::Remove(double currentStep) {
  // User tags stay below 10000, so plain rounding gives the same match as GridTagMatches, and an
  // entry that made CanRemove true is found here.
  const std::int32_t tag = Round(currentStep);
  const auto it = std::find_if(entries_.begin(), entries_.end(),
                               [&](const GridEntry& e) { return e.user && e.tag == tag; });
  if (it == entries_.end()) return false;
  entries_.erase(it);
  return true;
}

GridStepField GridStepFieldFor(bool mil) {
  if (!mil) return {kMinStepMm, kMaxStepMm, kInitialStepMm, 2, Tr(TextId::UnitMm)};
  // The limits rounded inwards, so every value the field offers is accepted.
  return {RoundTo(MmToEntryMil(kMinStepMm), kMilDecimals, std::ceil),
          RoundTo(MmToEntryMil(kMaxStepMm), kMilDecimals, std::floor),
          RoundTo(MmToEntryMil(kInitialStepMm), kMilDecimals, RoundEvenToDouble), kMilDecimals,
          Tr(TextId::UnitMil)};
}

std::optional<std::int32_t> GridTagFromEntry(double value, bool mil) {
  // A user tag counts hundredths of a millimetre: 0.5 mm becomes 50.
  const double hundredths = (mil ? EntryMilToMm(value) : value) * 100;
  // A little slack for the decimal values a field holds in binary.
  constexpr double kSlack = 1e-9;
  // The range is tested before the clamp below, which would otherwise turn 0.005 mm, half a
  // hundredth, into tag 1. NaN fails both comparisons, hence the isfinite test.
  if (!std::isfinite(hundredths) || hundredths < kMinStepMm * 100 - kSlack ||
      hundredths > kMaxStepMm * 100 + kSlack)
    return std::nullopt;
  return std::clamp(Round(hundredths), kMinUserGridTag, kMaxUserGridTag);
}

std::vector<GridMenuItem> GridMenu(const GridList& list, double currentStep, int marking,
                                   bool visible) {
  std::vector<GridMenuItem> menu;
  const std::vector<GridEntry>& entries = list.Entries();
  for (std::size_t i = 0; i < entries.size(); ++i) {
    GridMenuItem item = Item(GridMenuAction::SelectStep, entries[i].caption);
    item.checked = list.Ticked(i, currentStep);
    item.value = entries[i].tag;
    // The separator shifts the menu positions, so the item carries its own list index.
    item.entry = i;
    menu.push_back(std::move(item));
    // Follows the last standard entry, even when there are no user entries.
    if (i + 1 == kStandardGridCount) menu.push_back(Item(GridMenuAction::Separator, {}));
  }
  menu.push_back(Item(GridMenuAction::AddStep, Tr(TextId::GridAddStep)));
  GridMenuItem remove = Item(GridMenuAction::RemoveStep, Tr(TextId::GridRemoveStep));
  remove.enabled = list.CanRemove(currentStep);
  menu.push_back(std::move(remove));
  menu.push_back(Item(GridMenuAction::Separator, {}));
  GridMenuItem marks = Item(GridMenuAction::MarkingMenu, Tr(TextId::GridMarking));
  for (const int m : kGridMarkings) {
    GridMenuItem item =
        Item(GridMenuAction::Marking, m == 0 ? Tr(TextId::GridMarkingNone) : std::to_string(m));
    // A marking that is not in kGridMarkings leaves every item unchecked.
    item.checked = m == marking;
    item.radio = true;
    item.value = m;
    marks.submenu.push_back(std::move(item));
  }
  menu.push_back(std::move(marks));
  GridMenuItem toggle = Item(GridMenuAction::ToggleVisible, Tr(TextId::GridVisible));
  toggle.checked = visible;
  menu.push_back(std::move(toggle));
  return menu;
}

}  // namespace veltrica
