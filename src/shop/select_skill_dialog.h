#pragma once
#include <string>

#include "platform/object/behaviour.h"
#include "platform/object/object.h"

class Button;
class StageNumber;
class Text;

// A panel naming the stage about to be played next to the skill loadout. Its play button does
// nothing, so the panel always keeps its close button and never covers the way out of its screen.
class SelectSkillDialog : public Behaviour {
public:
    // Opens the panel on the stage chosen last (LevelManager::ChoiceLevel).
    void Show();
    void OnCloseButtonClicked();
    void OnPlayButtonClicked();
    // What the stage holds, from its records: its waves and their enemies, or its boss duel.
    static std::string StageDescription(int level);

    Ref<Button> closeButton;
    Ref<Button> playButton;
    Ref<Text> descriptionText;
    Ref<StageNumber> stageNumber;  // found among the panel's children

protected:
    void Awake() override;
};
