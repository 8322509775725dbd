#pragma once

class RectTransform;

// The skills of a street fight, shared by the adventure's and the endless scene: the object that
// holds the slotted skills (BattleSkills), their pictures in the street, and the HUD's row of three
// slot keys "skillSlot0" to "skillSlot2" at the top middle of `hudRoot` under the kill progress bar,
// astride the line between the two tap halves (so a key takes neither half's meaning) and clear of
// the fighters. With no skill slotted in the store it
// builds nothing.
void BuildSkillSlots(RectTransform* hudRoot);
