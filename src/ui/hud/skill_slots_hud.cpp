/*
 * Redraws the row of skill keys every frame from what BattleSkills reports, and answers presses
 * with short animations. A tap goes out through Press, and the verdict comes back through the
 * OnRefused or OnTaken event, whose handlers start countdown timers. Update runs those timers down
 * and turns them into offsets, scales and opacities. Start has to read each key's home before its
 * first call of Update, because Update places the key relative to that home.
 */
#include "ui/hud/skill_slots_hud.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>

#include "battle/battle_skills.h"
#include "platform/object/game_object.h"
#include "platform/time/time.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "shop/skill_info.h"
#include "ui/hud/cooldown_ring.h"

namespace {
std::string Upper(std::string s) {
    // The cast to unsigned char matters: toupper is undefined for a negative char, which a byte
    // above 127 can be.
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}
}  // namespace

void SkillSlotsHud::Start() {
    for (int i = 0; i < static_cast<int>(slots.size()); ++i)
        if (Button* b = slots[static_cast<size_t>(i)].button.get()) {
            // The index is captured by value, so each key keeps its own slot number after the loop
            // has moved on.
            b->onClick.Subscribe(this, [this, i] { Press(i); });
            if (auto* rt = b->gameObject()->GetComponent<RectTransform>())
                slots[static_cast<size_t>(i)].home = rt->anchoredPosition();
        }
    if (BattleSkills* skills = BattleSkills::Instance.get()) {
        skills->OnRefused.Subscribe(this, &SkillSlotsHud::Refused);
        skills->OnTaken.Subscribe(this, &SkillSlotsHud::Taken);
        subscribed_ = true;
    }
    Update();  // the first frame already shows the row as it stands
}

void SkillSlotsHud::OnDestroy() {
    if (!subscribed_) return;
    if (BattleSkills* skills = BattleSkills::Instance.get()) {
        skills->OnRefused.Unsubscribe(this, &SkillSlotsHud::Refused);
        skills->OnTaken.Unsubscribe(this, &SkillSlotsHud::Taken);
    }
    subscribed_ = false;
}

void SkillSlotsHud::Press(int slot) {
    if (BattleSkills* skills = BattleSkills::Instance.get()) skills->Press(slot);
}

void SkillSlotsHud::Refused(int slot) {
    if (slot >= 0 && slot < static_cast<int>(slots.size())) slots[static_cast<size_t>(slot)].shake = ShakeTime;
}

void SkillSlotsHud::Taken(int slot) {
    if (slot < 0 || slot >= static_cast<int>(slots.size())) return;
    slots[static_cast<size_t>(slot)].swell = SwellTime;
    BattleSkills* skills = BattleSkills::Instance.get();
    const SkillInfo* skill = skills ? skills->GetSlot(slot).skill : nullptr;
    if (caption && skill) {
        caption->text = Upper(skill->SkillName) + "!";
        captionLeft_ = CaptionTime;
    }
}

void SkillSlotsHud::Update() {
    const float dt = Time::unscaledDeltaTime();
    BattleSkills* skills = BattleSkills::Instance.get();
    // True only with a live BattleSkills, so the calls through skills further down the loop need
    // no null check of their own.
    const bool offered = skills && skills->Offered();
    for (int i = 0; i < static_cast<int>(slots.size()); ++i) {
        SlotView& v = slots[static_cast<size_t>(i)];
        Button* button = v.button.get();
        if (!button) continue;
        const SkillInfo* skill = offered ? skills->GetSlot(i).skill : nullptr;
        // An empty slot is no key at all: nothing drawn, and a tap there strikes as anywhere else.
        if (button->gameObject()->activeSelf() != (skill != nullptr)) button->gameObject()->SetActive(skill != nullptr);
        if (!skill) continue;
        const int stock = skills->Stock(i);
        const float rest = skills->RestShare(i);
        if (v.icon) {
            // Dimmed while it rests, greyed once its stock is out: either way a press would be refused.
            v.icon->sprite = skill->Icon;
            v.icon->color = stock <= 0 ? Color(0.55f, 0.55f, 0.6f, 0.6f)
                            : rest > 0 ? Color(0.5f, 0.5f, 0.55f, 1)
                                       : Color::white();
        }
        if (v.stockText) v.stockText->text = std::to_string(stock);
        if (v.ring) v.ring->fill = rest;

        v.shake = std::max(0.0f, v.shake - dt);
        v.swell = std::max(0.0f, v.swell - dt);
        const float shake = v.shake / ShakeTime;
        const float swell = v.swell / SwellTime;
        if (auto* rt = button->gameObject()->GetComponent<RectTransform>()) {
            // The offset is scaled by the share of time left, so the swing starts within 14 units
            // and dies to 0, leaving the key exactly at home.
            const float dx = shake > 0 ? std::sin(v.shake * 70) * 14 * shake : 0;
            rt->SetAnchoredPosition({v.home.x + dx, v.home.y});
            // Half a sine wave: the scale is 1 at both ends and peaks at 1.18 when half of
            // SwellTime is left.
            const float s = 1 + 0.18f * std::sin(swell * Mathf::PI);
            button->transform().SetLocalScale({s, s, 1});
        }
        if (v.refusal) v.refusal->color.a = 0.65f * shake;
    }
    if (caption) {
        captionLeft_ = std::max(0.0f, captionLeft_ - dt);
        // k falls from 1 to 0. The text stays opaque until a third of the time (0.3 s) is left and
        // then fades; it grows from 0.8 to full size in the first sixth (0.15 s).
        const float k = captionLeft_ / CaptionTime;
        caption->color.a = std::min(1.0f, k * 3);
        const float s = 0.8f + 0.2f * std::min(1.0f, (1 - k) * 6);
        caption->transform().SetLocalScale({s, s, 1});
    }
}
