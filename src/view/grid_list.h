// The grid list: standard and user steps with their captions and ticks,
// adding and removing user steps, and the grid button's menu built on it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace veltrica {

struct GridEntry {
  std::int32_t tag = 0;  // above 10000: tag / 10000 units, otherwise tag units
  bool user = false;
  std::string caption;
  friend bool operator==(const GridEntry&, const GridEntry&) = default;
};

// Whether an entry of `tag` stands for the current step: round(step) = tag for
// tags up to 10000, round(step * 10000) = tag above.
bool GridTagMatches(std::int32_t tag, double step);

class GridList {
 public:
  // User tags as kept in the settings (R_POPUP, list order). Tags outside
  // 1..9990 cannot be a user step and are dropped; the rest are sorted and
  // each kept once, so the list always reads in ascending order.
  explicit GridList(std::span<const int> userTags = {}, bool mil = false);

  // The standard entries first, then the user entries.
  const std::vector<GridEntry>& Entries() const { return entries_; }
  // What SaveUserGrid writes to R_POPUP, in list order.
  std::vector<int> UserTags() const;

  bool Mil() const { return mil_; }
  // Re-captions every entry for the display unit.
  void SetMil(bool mil);

  // The step of entry `index` in units.
  double StepAt(std::size_t index) const;
  bool Ticked(std::size_t index, double currentStep) const;
  // The remove command is offered only while a user entry has the tick.
  bool CanRemove(double currentStep) const;

  // Selects the user entry of `tag`, inserting it in order when there is
  // none; returns the entry's index, or nothing for a tag outside 1..9990.
  std::optional<std::size_t> Add(std::int32_t tag);
  // Deletes the user entry whose tag is round(step); whether there was one.
  bool Remove(double currentStep);

 private:
  std::string Caption(std::int32_t tag, bool user) const;

  std::vector<GridEntry> entries_;
  bool mil_ = false;
};

// The value field of the new-grid dialog in the display unit: 0.01..99.9 mm,
// 0.50 mm at first.
struct GridStepField {
  double minimum = 0;
  double maximum = 0;
  double initial = 0;
  int decimals = 0;
  std::string unit;  // "mm" or "mil"
};
GridStepField GridStepFieldFor(bool mil);

// The user tag of a value typed in the display unit: round(mm * 100), or
// nothing when the value lies outside 0.01..99.9 mm.
std::optional<std::int32_t> GridTagFromEntry(double value, bool mil);

// The grid button's menu: the list entries, a separator, the user entries, the
// add and remove commands, a separator, the marking submenu and the visible
// toggle.
enum class GridMenuAction {
  SelectStep,
  Separator,
  AddStep,
  RemoveStep,
  MarkingMenu,  // holds the Marking items
  Marking,
  ToggleVisible,
};

struct GridMenuItem {
  GridMenuAction action = GridMenuAction::Separator;
  std::string caption;
  bool checked = false;
  bool enabled = true;
  bool radio = false;      // the marking items are one choice
  std::int32_t value = 0;  // SelectStep: the tag; Marking: M
  std::size_t entry = 0;   // SelectStep: the index into GridList::Entries()
  std::vector<GridMenuItem> submenu;
};

std::vector<GridMenuItem> GridMenu(const GridList& list, double currentStep, int marking,
                                   bool visible);

}  // namespace veltrica
