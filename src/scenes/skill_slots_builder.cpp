/*
 * Builds the battle's row of three skill keys under the HUD's root, but only if at least one slot
 * was filled and saved beforehand. The saved slots are read first, and with none filled the
 * function returns before creating anything. Otherwise it makes the objects that run the skills
 * and their effects, then the row, whose SkillSlotsHud receives the parts of each key through its
 * slot views. Keys start hidden and the caption and refusal wash start transparent, so nothing of
 * the row shows until the battle's state is known.
 */
#include "scenes/skill_slots_builder.h"

#include <string>

#include "battle/battle_skills.h"
#include "battle/fx/skill_fx.h"
#include "platform/app/pref_store.h"
#include "platform/object/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "scenes/ui_builders.h"
#include "scenes/ui_kit/badge_def.h"
#include "scenes/ui_kit/button_def.h"
#include "scenes/ui_kit/image_def.h"
#include "shop/skill_manager.h"
#include "ui/hud/cooldown_ring.h"
#include "ui/hud/skill_slots_hud.h"

namespace {
constexpr float KeySide = 116;  // canvas units: a fingertip on a phone (about 7 mm)
constexpr float KeyGap = 28;
const Color Gold = Color::Hex(0xF2C14E);
}  // namespace

void BuildSkillSlots(RectTransform* hudRoot, const SkillSlotsPlace& place) {
    // With every slot empty the scene is built exactly as it was before slots came into battle:
    // nothing to show, and not one object more to shift the effects' seeds.
    bool any = false;
    // One filled slot is enough, and once it is found the remaining ones are not read. This loop
    // goes by SlotCount, while the row's width, the x formula and the loop below are written for
    // three, so a change of the count must reach them too.
    for (int i = 0; i < BattleSkills::SlotCount; ++i)
        any = any || !PrefStore::GetString(SkillManager::SkillSlotKey + std::to_string(i), "").empty();
    if (!any) return;

    GameObject::Create("BattleSkills")->AddComponent<BattleSkills>();
    auto* fx = GameObject::Create("SkillFx")->AddComponent<SkillFx>();
    fx->sortingLayer = 5;

    RectTransform* row = RectTransform::Create("skillSlots", hudRoot);
    // The row is 3 * 116 + 2 * 28 = 404 wide and hangs `place.top` below the root's top edge.
    row->SetAnchors({0.5f, 1})
        .SetPivot({0.5f, 1})
        .SetAnchoredPosition({0, -place.top})
        .SetSizeDelta({3 * KeySide + 2 * KeyGap, KeySide});
    auto* hud = row->gameObject()->AddComponent<SkillSlotsHud>();

    for (int i = 0; i < 3; ++i) {
        // Gives centres at -144, 0 and 144. The outer keys reach 58 further, to 202 either side,
        // which is exactly half the row.
        const float x = (static_cast<float>(i) - 1) * (KeySide + KeyGap);
        Button* key = UiKit::CreateButton(row, {.name = "skillSlot" + std::to_string(i),
                                                .sprite = "panel_dark",
                                                .icon = "skill_Shield",
                                                .anchor = {0.5f, 0.5f},
                                                .at = {x, 0},
                                                .size = {KeySide, KeySide},
                                                .iconInset = 12});
        RectTransform* keyRt = key->gameObject()->GetComponent<RectTransform>();
        // A reference into the HUD's own array, so the assignments below fill the HUD's view and
        // not a copy.
        SkillSlotsHud::SlotView& v = hud->slots[static_cast<size_t>(i)];
        v.button = key;
        // The picture is found by its child's name; if there is no such child, `icon` is left as
        // it was.
        if (Transform* icon = key->transform().Find("icon")) v.icon = icon->gameObject()->GetComponent<Image>();

        RectTransform* ringRt = RectTransform::Create("cooldownRing", keyRt);
        ringRt->Stretch(4, 4, 4, 4);
        auto* ring = ringRt->gameObject()->AddComponent<CooldownRing>();
        ring->color = Color(1, 0.93f, 0.7f, 0.95f);
        ring->thickness = 12;
        // The ring covers nearly the whole key and would otherwise take the press meant for the
        // button.
        ring->raycastTarget = false;
        v.ring = ring;

        // The red is set now with an alpha of 0, so raising the alpha alone is enough to show the
        // refusal.
        RectTransform* wash =
            UiKit::CreateImage(keyRt, {.name = "refusal", .color = Color(0.9f, 0.15f, 0.2f, 0), .hits = false});
        wash->Stretch();
        v.refusal = wash->gameObject()->GetComponent<Image>();

        UiKit::Badge stock = UiKit::CreateBadge(keyRt, {.name = "stockBadge",
                                                        .labelName = "stockText",
                                                        .text = "0",
                                                        .anchor = {1, 0},
                                                        .at = {-6, 6},
                                                        .side = 50,
                                                        .fontSize = 30,
                                                        .color = Gold});
        v.stockText = stock.label;
        // The desktop's key for the slot, small in the top left corner.
        Text* keyName =
            SceneUi::Label("keyText", keyRt, std::to_string(i + 1), 26, Color(1, 1, 1, 0.8f), TextAnchor::UpperLeft);
        keyName->rectTransform()->Stretch(12, 0, 0, 6);
        keyName->raycastTarget = false;
        key->gameObject()->SetActive(false);  // until the battle's skills are read: an empty slot shows nothing
    }

    // The caption's top is pinned `captionGap` below the row's foot. At 800 wide it overhangs the
    // 404-unit row equally on both sides.
    RectTransform* captionRt = RectTransform::Create("skillCaption", row);
    captionRt->SetAnchors({0.5f, 0})
        .SetPivot({0.5f, 1})
        .SetAnchoredPosition({0, -place.captionGap})
        .SetSizeDelta({800, 110});
    auto* caption = captionRt->gameObject()->AddComponent<Text>();
    caption->fontSize = 84;
    caption->color = Color(Gold.r, Gold.g, Gold.b, 0);
    caption->shadowColor = Color(0.06f, 0.05f, 0.1f, 0.9f);
    caption->raycastTarget = false;
    hud->caption = caption;
}
