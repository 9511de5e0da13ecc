// The list texts of the design-rule findings in the three language slots,
// trailing blanks included, and the router's status texts.
#include "app/drc_texts.h"

#include <gtest/gtest.h>

namespace veltrica {
namespace {

// Compares texts through the language slot, which is state shared by the whole process.
// ExpectSlots selects the slots in turn and looks up the same id in each: 0 is the primary text, 1
// English, 2 French.
class DrcTextsTest : public ::testing::Test {
 protected:
  // ExpectSlots leaves the last slot selected, so without this reset a later test in the same
  // process would start with French texts.
  void TearDown() override { SetLanguageSlot(0); }

  static void ExpectSlots(TextId id, const char* primary, const char* english, const char* french) {
    const char* expected[] = {primary, english, french};
    // The slot number is the index into expected, so that array needs one entry for each slot
    // below kLanguageSlotCount, in slot order.
    for (int slot = 0; slot < kLanguageSlotCount; ++slot) {
      // Tr takes no slot and answers for the one selected last, so the switch has to come before
      // the lookup.
      SetLanguageSlot(slot);
      EXPECT_EQ(Tr(id), expected[slot]) << "slot " << slot << " id " << static_cast<int>(id);
    }
  }
};

TEST_F(DrcTextsTest, EveryFindingHasItsTextInEverySlot) {
  const struct {
    DrcFinding finding;
    const char* primary;
    const char* english;
    const char* french;
  } cases[] = {
      {DrcFinding::DrillsTooClose, "зазор мал       ", "Drillings too close", "Perçages trop près"},
      {DrcFinding::DrillTooSmall, "отверстие мало  ", "Drilling too small", "Perçages trop petits"},
      {DrcFinding::DrillTooBig, "отверстие велико", "Drilling too big", "Perçages trop gros"},
      {DrcFinding::AnnularRing, "бордюр мал   ", "Annular ring too small", "Anneaux trop petits"},
      {DrcFinding::TrackTooThin, "ширина линии мала ", "Track too thin", "Piste trop fine"},
      {DrcFinding::SilkTooThin, "ширина проводника мала  ", "Silkscreen too thin",
       "Sérigraphie trop fine"},
      {DrcFinding::Distance, "зазор  ", "Distance", "Distance"},
      {DrcFinding::GroundPlaneDistance, "Зазор до заливки", "Distance to ground plane",
       "Distance depuis plan de masse"},
      {DrcFinding::SilkOnPad, "Контакт под компон.", "Silkscreen on pad",
       "Sérigraphie sur pastille"},
      {DrcFinding::DrillOnSmd, "отверстие в SMD-кон", "Drilling on SMD pad",
       "Perçage sur pastille-CMS"},
      {DrcFinding::PadWithoutMask, "маска отсутствует", "Pad without soldermask",
       "Recouverte de vernis épargne"},
      {DrcFinding::MaskOffPads, "маска на проводнике ", "Non-pad with soldermask",
       "Absence de vernis épargne"},
  };
  // DrcFindingText only maps a finding to its TextId; the wording comes from Tr inside
  // ExpectSlots, so one call per finding covers the three languages.
  for (const auto& c : cases)
    ExpectSlots(DrcFindingText(c.finding), c.primary, c.english, c.french);
}

TEST_F(DrcTextsTest, CountsAndRouterStatusTexts) {
  ExpectSlots(TextId::DrcRunning, "Идёт проверка DRC...", "DRC running...", "DRC progrès...");
  // The two count texts are alike in English and French and differ only in the primary slot, so
  // ids that changed places would show in slot 0 alone.
  ExpectSlots(TextId::DrcEntriesComplete, " нарушено ", " Entries", " Entrées");
  ExpectSlots(TextId::DrcEntriesWindow, " записей", " Entries", " Entrées");
  ExpectSlots(TextId::AutorouteSuccessful, "Выполнено  ", "Successful", "Routage OK");
  ExpectSlots(TextId::AutorouteNotFound, "Не найдено       ", "Not found", "Non trouvé");
  ExpectSlots(TextId::AutorouteResolved, "Проводник удален   ", "Autoroute resolved",
              "Routage annulé");
}

}  // namespace
}  // namespace veltrica
