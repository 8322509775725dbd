#pragma once
#include <string>
#include <vector>

#include "meta/achievement.h"
#include "platform/object/behaviour.h"
#include "platform/object/message_receiver.h"
#include "platform/object/object.h"
#include "platform/time/routine.h"

class AchievemenManager;
class Button;
class RectTransform;
class Text;
struct Template;

// The achievements panel: the list of every authored achievement, claimable ones first, then those
// in progress, then the claimed ones, and the coin balance. The list is built once per life of the
// panel; a claimed row leaves it and comes back at the end, marked, the next time it is built.
class Achievements : public Behaviour, public MessageReceiver {
public:
    static inline bool isLoadDone = false;  // the list has been built

    void UpdateAchi();
    void Instantiate_itemAchi(int i);
    void UpdateTextCoin();
    void AUpdateTextCoinNow();
    // Wired to btn_Back.
    void OnClickBack();
    // For an event of the panel's closing animation.
    Routine ASetActiveFalse();

    bool ReceiveMessage(const std::string& name) override;

    Ref<Text> TextCoin;
    Ref<Button> btn_Back;
    Ref<RectTransform> panel_AchiScroll;        // receives the rows
    const Template* AchievementItem = nullptr;  // the row template
    std::vector<Achievement> achi;
    int count = 0;
    Ref<AchievemenManager> _achievementManager;

protected:
    void Start() override;
    void OnDestroy() override;
};
