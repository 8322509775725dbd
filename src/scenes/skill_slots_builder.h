#pragma once

class RectTransform;

// Where a scene's HUD has room for the slot keys: canvas units from the screen's top to the row,
// and from the row down to the caption that names a skill as it is used.
struct SkillSlotsPlace {
    float top = 136;  // the adventure's: under the kill progress bar and its star
    float captionGap = 20;
};

// The skills of a street fight, shared by the adventure's and the endless scene: the object that
// holds the slotted skills (BattleSkills), their pictures in the street, and the HUD's row of three
// slot keys "skillSlot0" to "skillSlot2" at the top middle of `hudRoot`, astride the line between
// the two tap halves (so a key takes neither half's meaning) and clear of the fighters. With no
// skill slotted in the store it builds nothing.
void BuildSkillSlots(RectTransform* hudRoot, const SkillSlotsPlace& place = {});
