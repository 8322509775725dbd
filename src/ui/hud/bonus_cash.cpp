/*
 * Watches the end of the kill history for varied enemy kinds and pays a bonus through a flying
 * label. ShouldVisible matches the ending, starts a label through SetActiveTrue and Animation, and
 * records bonusCashValue. No coins move until the sequence completes, in its own time or forced by
 * LandNow. Start must have stored the home position and scale by then, since landing restores
 * both.
 */
#include "ui/hud/bonus_cash.h"

#include "core/game_info.h"
#include "core/saturating_add.h"
#include "platform/base/event_log.h"
#include "platform/base/log.h"
#include "platform/object/game_object.h"
#include "platform/object/transform.h"
#include "platform/time/tween_sequence.h"
#include "platform/time/tweens.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

void BonusCash::Start() {
    if (bonusCash) previousState = bonusCash->transform().localPosition();
    if (bonusCash2xText) previousScale = bonusCash2xText->transform().localScale();
}

bool BonusCash::EndsWithOneOf(const std::string& history, const std::vector<std::string>& endings, size_t length) {
    if (history.size() < length) return false;
    const std::string tail = history.substr(history.size() - length);
    for (const std::string& e : endings)
        if (e == tail) return true;
    return false;
}

void BonusCash::ShouldVisible() {
    Log::Info("ComboEnemyKilled  = " + ComboEnemyKilled);
    // Tested first, as a triple such as "123" also ends in the double "23". Clearing the history
    // means the next triple needs three fresh kills.
    if (EndsWithOneOf(ComboEnemyKilled, bonusCash3X, 3)) {
        SetActiveTrue(bonusCash3xText.get());
        Log::Info("ComboEnemyKilled  Bonus cash 3X");
        bonusCashValue = 300;
        ComboEnemyKilled = "";
        EventLog::Emit("combo", Json{{"bonus", bonusCashValue}});
        return;
    }
    // The count spaces out the doubles: after "12" pays, the history stays but two more kills are
    // needed.
    if (EndsWithOneOf(ComboEnemyKilled, bonusCash2X, 2) && isCombo2xGiven >= 2) {
        SetActiveTrue(bonusCash2xText.get());
        Log::Info("ComboEnemyKilled  Bonus cash 2X");
        bonusCashValue = 200;
        isCombo2xGiven = 0;
        EventLog::Emit("combo", Json{{"bonus", bonusCashValue}});
    }
}

void BonusCash::LandNow() { Tweens::Kill(this, true); }

void BonusCash::SetActiveTrue(Text* text) {
    if (!text) return;
    Transform& t = text->transform();
    if (player) t.SetLocalPosition(player->localPosition());
    if (t.childCount() > 0) t.GetChild(0)->gameObject()->SetActive(true);
    text->color.a = 1;
    Animation(text);
}

void BonusCash::Animation(Text* text) {
    Transform& t = text->transform();
    const Vector3 target = coinsTab ? coinsTab->transform().position() : t.position();
    Ref<Text> label = text;
    Sequence s = Sequence::Create();
    // The two steps run one after the other, so the coins arrive after 2 seconds.
    s.Append(DOMove(t, target, 1)).Append(DOScale(t, 0, 1)).OnComplete([this, label] {
        GameInfo::COIN.SetValue(SaturatingAdd(GameInfo::COIN.Value(), bonusCashValue));
        if (!label) return;
        label->color.a = 0;
        Transform& lt = label->transform();
        lt.SetLocalPosition(previousState);
        lt.SetLocalScale(previousScale);
        if (lt.childCount() > 0) lt.GetChild(0)->gameObject()->SetActive(false);
    });
    // Ties the sequence to this component, which is how Kill(this, true) in LandNow reaches and
    // completes it.
    s.SetLink(this);
}
