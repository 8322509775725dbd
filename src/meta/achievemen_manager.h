#pragma once
#include "platform/object/behaviour.h"
#include "platform/object/message_receiver.h"
#include "platform/object/object.h"
#include "platform/time/routine.h"

class Animator;
class GameObject;
class Text;

// The main menu's achievements button with its red badge counting the achievements that can be
// claimed now, and the opening and closing of the panel. Its object carries the tag "Achiementobj".
// Every count logs an `achievement` event {id, action: "claimable"} per claimable achievement.
class AchievemenManager : public Behaviour, public MessageReceiver {
public:
    static constexpr const char* Tag = "Achiementobj";

    // Bound to the menu's achievements button and to the panel's close button.
    void ShowAchievement();
    void HideAchievement();
    void LoadAchi();
    Routine LoadDataGame();  // the badge after a second
    void LoadDataGameNow();
    // For animation events.
    void PlaySoundShow();
    void PlaySoundHide();
    // The claimable achievements of the panel's list.
    int CountClaimable() const;

    bool ReceiveMessage(const std::string& name) override;

    Ref<GameObject> RedCircle;
    Ref<GameObject> panel_Achi;  // carries Achievements
    Ref<Text> Text_Achi;
    Ref<Animator> AchievementAni;  // "achiementon", "achiementoff"
    Ref<GameObject> StartCavans;   // the menu's start screen
    Ref<GameObject> Title;

protected:
    void Start() override;

private:
    Routine ReshowStartCanvas();
};
