/*
 * Dresses one level button from the saved progress and handles taps on it. Setup compares the
 * level with LevelManager's current one to choose between locked, open and beaten looks, and calls
 * SetStars for beaten levels. A tap can arrive by two paths, the button's onClick and
 * OnPointerClick; both repeat the same comparison, so the first acts only on an open level and the
 * second only on a locked one.
 */
#include "ui/levels/level_uiitem.h"

#include <cmath>

#include "audio/sound_manager.h"
#include "battle/game_manager.h"
#include "core/if_alive.h"
#include "core/level_manager.h"
#include "core/store_keys.h"
#include "platform/app/pref_store.h"
#include "platform/base/event_log.h"
#include "platform/base/log.h"
#include "platform/time/time.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "ui/hud/gameplay_ui.h"
#include "ui/hud/stage_number.h"
#include "ui/toast.h"

void LevelUIItem::Awake() {
    if (selectButton) selectButton->onClick.Subscribe(this, &LevelUIItem::OnSelectButtonClicked);
}

std::string LevelUIItem::GetDisplayLevel(int level) {
    return std::to_string(level / 10 + 1) + "." + std::to_string(level % 10);
}

// Compares whole pieces between separators. In "1_11" a search for 11 rejects "1", then matches
// the piece that runs to the end of the text. A trailing "_" leaves an empty last piece, which
// matches no number.
bool LevelUIItem::ListHolds(const std::string& list, int level) {
    const std::string wanted = std::to_string(level);
    size_t start = 0;
    while (start <= list.size()) {
        size_t end = list.find('_', start);
        if (end == std::string::npos) end = list.size();
        if (list.compare(start, end - start, wanted) == 0 && end - start == wanted.size()) return true;
        start = end + 1;
    }
    return false;
}

void LevelUIItem::Setup(int level) {
    // Stored first, because SetStars looks up level_ rather than taking a parameter.
    level_ = level;
    const int current = LevelManager::CurrentLevel();
    const bool locked = current < level;
    if (locked && line) {
        if (Image* image = line->GetComponentInChildren<Image>(true)) image->color = lineColor;
    }
    if (levelText) levelText->text = GetDisplayLevel(level);
    if (level < current) SetStars();
    if (stateImage) stateImage->sprite = locked ? lockSprite : completeSprite;
    if (levelText) levelText->gameObject()->SetActive(!locked);
    if (lockIcon) lockIcon->SetActive(locked);
    // A locked level's button takes no taps at all, so a tap on it reads as refused.
    if (selectButton) selectButton->interactable = !locked;
    // Runs after the label and lock are set, because it overrides both. With current level 12,
    // level 20 shows the boss icon instead of its lock, while level 10, already beaten, keeps its
    // number and stars.
    if (level % 10 == 0 && level >= current) {
        if (levelText) levelText->gameObject()->SetActive(false);
        if (lockIcon) lockIcon->SetActive(false);
        if (bossIcon) bossIcon->SetActive(true);
    }
}

void LevelUIItem::SetStars() {
    if (!stars) return;
    const auto& kids = stars->transform().children();
    auto show = [&](size_t count) {
        for (size_t i = 0; i < kids.size(); ++i) kids[i]->gameObject()->SetActive(i < count);
    };
    // The best list is read first, so a level found in both lists gets the higher rating. A level
    // in neither gets one star; the one-star list is only logged.
    const std::string three = PrefStore::GetString(StoreKeys::ThreeStarsLevels);
    if (ListHolds(three, level_)) {
        Log::Info("ThreeStarsLevels = " + three);
        show(kids.size());
        return;
    }
    const std::string two = PrefStore::GetString(StoreKeys::TwoStarsLevels);
    if (ListHolds(two, level_)) {
        Log::Info("TwoStarsLevels = " + two);
        show(kids.empty() ? 0 : kids.size() - 1);
        return;
    }
    Log::Info("OneStarsLevels = " + PrefStore::GetString(StoreKeys::OneStarsLevels));
    show(1);
}

void LevelUIItem::OnSelectButtonClicked() {
    if (LevelManager::CurrentLevel() < level_) return;
    LevelManager::SetChoiceLevel(level_);
    // The HUD's level number was drawn when the scene was built, for the level chosen before.
    IfAlive(&StageNumber::SetNumber, level_ % 100);
    IfAlive(&GameplayUI::ShowMapSelectDialog, false);
    IfAlive(&GameManager::StartGame);
    IfAlive(&GameplayUI::BackButtonOut);
}

void LevelUIItem::OnPointerClick(const PointerEventData&) {
    if (LevelManager::CurrentLevel() < level_) AnswerLocked();
}

void LevelUIItem::AnswerLocked() {
    // For level 20 the opener is 19, and the message reads "Locked: win level 2.9 to open 3.0".
    const int opener = level_ - 1;  // winning the level before it opens it
    EventLog::Emit("level_locked", Json{{"level", level_}, {"opener", opener}});
    if (SoundManager* sound = SoundManager::Instance.get()) sound->PlayOneShot("lockCue", 1);
    Toast::Show("Locked: win level " + GetDisplayLevel(opener) + " to open " + GetDisplayLevel(level_));
    // A tap during a shake repeats the cue and message but starts no second shake, which would
    // take a mid-swing position as its resting place.
    if (!shaking_) StartRoutine(Shake());
}

void LevelUIItem::OnDisable() {
    if (!shaking_) return;
    // Left set, this flag would keep AnswerLocked from ever starting another shake.
    shaking_ = false;
    if (auto* rt = GetComponent<RectTransform>()) rt->SetAnchoredPosition(restAt_);
}

Routine LevelUIItem::Shake() {
    auto* rt = GetComponent<RectTransform>();
    if (!rt) co_return;
    shaking_ = true;
    // Kept in a member, not a local, so that OnDisable can put the item back.
    restAt_ = rt->anchoredPosition();
    for (float t = 0; t < ShakeSeconds; t += Time::unscaledDeltaTime()) {
        // Four swings that die away, as a door that will not give.
        const float swing = std::sin(t / ShakeSeconds * 8 * 3.14159265f) * (1 - t / ShakeSeconds);
        rt->SetAnchoredPosition({restAt_.x + ShakeWidth * swing, restAt_.y});
        co_await NextFrame();
    }
    // The loop ends on whichever frame passes ShakeSeconds, so the last swing need not have landed
    // on the resting place.
    rt->SetAnchoredPosition(restAt_);
    shaking_ = false;
}
