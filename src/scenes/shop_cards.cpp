// The shop's card templates. A weapon or skin card is one big button: its picture, name, reach or
// nothing, description, and a state key at the bottom (price, "Actived" or "Select") whose picture
// the card swaps. A skill card has its own buy and upgrade keys.
#include "scenes/shop_cards.h"

#include <string>

#include "platform/app/resources.h"
#include "platform/object/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "scenes/ui_builders.h"
#include "scenes/ui_kit/image_def.h"
#include "shop/skill_ui_item.h"
#include "shop/skin_ui_item.h"
#include "shop/weapon_ui_item.h"

namespace {
using SceneUi::Img;
using SceneUi::Label;
using UiKit::CreateImage;

const Color Ink = Color::Hex(0x2B2D42);
const Color Muted = Color::Hex(0x6C6F7D);
const Color White = Color::white();

constexpr Vector2 ItemCardSize{380, 600};
constexpr Vector2 SkillCardSize{500, 400};  // wide enough for a locked skill's line at the readable size

// Adds an empty text line centred across the card, `y` units above its middle. The width comes
// from the card's sizeDelta less 30, so 350 on a 380 card, and the card must have its size before
// this is called.
Text* Line(const std::string& name, RectTransform* card, float y, float height, float size, Color color) {
    Text* t = Label(name, card, "", size, color);
    t->rectTransform()
        ->SetAnchors({0.5f, 0.5f})
        .SetAnchoredPosition({0, y})
        .SetSizeDelta({card->sizeDelta().x - 30, height});
    return t;
}

// Where a weapon card and a skin card differ: the picture's height, the card behaviour's own fields
// for its background, picture and state key, and the weapon card's reach line. The state key is
// named after the card's field for it (`buttonObject`, `buttinObject`).
template <class Card>
struct ItemCardParts {
    float iconY = 0;  // canvas units above the card's centre
    const char* keyName = "";
    Ref<Image> Card::*background = nullptr;
    Ref<Image> Card::*icon = nullptr;
    Ref<GameObject> Card::*stateKey = nullptr;
    Ref<Text> Card::*reach = nullptr;    // none on a skin card; made after the card's behaviour
    Ref<Text> Card::*strikes = nullptr;  // the pace and trail of a weapon's strikes; none on a skin card
};

template <class Card>
GameObject* BuildItemCard(Transform* parent, const ItemCardParts<Card>& parts) {
    RectTransform* root = RectTransform::Create("card", parent);
    root->SetSizeDelta(ItemCardSize);
    auto* background = root->gameObject()->AddComponent<Image>();
    background->sprite = "shop_card";
    RectTransform* icon = CreateImage(root, {.name = "iconImage", .sprite = "", .hits = false});
    icon->SetAnchoredPosition({0, parts.iconY}).SetSizeDelta({230, 230});
    // The name and reach lines keep a few units apart, so their letters never meet at a large text size.
    Text* name = Line("nameText", root, 30, 54, 44, Ink);
    // A weapon's description sits under its reach and strike lines, room for two lines above the key;
    // a skin's has three lines' room.
    Text* description = parts.strikes ? Line("descriptionText", root, -132, 86, 20, Muted)
                                      : Line("descriptionText", root, -124, 102, 20, Muted);
    description->wrap = true;
    RectTransform* key = Img(parts.keyName, root, "button");
    key->SetAnchoredPosition({0, -225}).SetSizeDelta({270, 90});
    Text* label = Label("label", key, "", 38, White);
    label->rectTransform()->Stretch(0, 0, 0, 8);
    auto* button = root->gameObject()->AddComponent<Button>();

    auto* item = root->gameObject()->AddComponent<Card>();
    item->nameText = name;
    if (parts.reach) item->*parts.reach = Line("rangeText", root, -20, 40, 32, Color::Hex(0x3A86FF));
    if (parts.strikes) item->*parts.strikes = Line("strikeText", root, -64, 40, 30, Color::Hex(0x3A86FF));
    item->descriptionText = description;
    item->*parts.background = background;
    item->mainButton = button;
    item->*parts.icon = icon->gameObject()->GetComponent<Image>();
    item->*parts.stateKey = key->gameObject();
    item->stateSprite = {"button", "button_yellow"};
    item->lockStateSprite = "shop_card";
    item->selectedStateSprite = "shop_card_selected";
    return root->gameObject();
}

GameObject* BuildWeaponCard(Transform* parent) {
    return BuildItemCard<WeaponUIItem>(parent, {.iconY = 150,
                                                .keyName = "buttonObject",
                                                .background = &WeaponUIItem::weaponUiItemBg,
                                                .icon = &WeaponUIItem::iconImage,
                                                .stateKey = &WeaponUIItem::buttonObject,
                                                .reach = &WeaponUIItem::rangeText,
                                                .strikes = &WeaponUIItem::strikeText});
}

GameObject* BuildSkinCard(Transform* parent) {
    return BuildItemCard<SkinUIItem>(parent, {.iconY = 140,
                                              .keyName = "buttinObject",
                                              .background = &SkinUIItem::skinUiItemBg,
                                              .icon = &SkinUIItem::skinIconImage,
                                              .stateKey = &SkinUIItem::buttinObject});
}

Button* Key(const std::string& name, RectTransform* card, const std::string& sprite, float x) {
    RectTransform* rt = Img(name, card, sprite);
    rt->SetAnchoredPosition({x, -160}).SetSizeDelta({235, 66});
    Text* caption = Label("caption", rt, "", 28, White);
    caption->rectTransform()->Stretch(0, 0, 0, 6);
    return rt->gameObject()->AddComponent<Button>();
}

GameObject* BuildSkillCard(Transform* parent) {
    RectTransform* root = RectTransform::Create("card", parent);
    root->SetSizeDelta(SkillCardSize);
    auto* bg = root->gameObject()->AddComponent<Image>();
    bg->sprite = "shop_card";
    auto* item = root->gameObject()->AddComponent<SkillUIItem>();
    RectTransform* icon = CreateImage(root, {.name = "skillIconImage", .sprite = "", .hits = false});
    icon->SetAnchoredPosition({-110, 128}).SetSizeDelta({110, 110});
    // The count under its word, both inside the plate.
    RectTransform* stock = CreateImage(root, {.name = "stock", .sprite = "panel_dark", .hits = false});
    stock->SetAnchoredPosition({105, 128}).SetSizeDelta({180, 96});
    item->numberText = Label("numberText", stock, "0", 36, Color::Hex(0xFFC83D));
    item->numberText->rectTransform()->Stretch(0, 2, 0, 44);
    Text* stockWord = Label("stockWord", stock, "IN STOCK", 16, White);
    stockWord->rectTransform()->SetAnchors({0.5f, 1}).SetAnchoredPosition({0, -24}).SetSizeDelta({170, 40});
    stockWord->color = Muted;
    item->skillIconImage = icon->gameObject()->GetComponent<Image>();
    item->skillName = Line("skillName", root, 48, 44, 34, Ink);
    item->lockAtLevelText = Line("lockAtLevelText", root, 2, 44, 22, SkillUIItem::UnlockedInk);
    item->descriptionText = Line("descriptionText", root, -62, 70, 20, Muted);
    item->descriptionText->wrap = true;
    item->buyButton = Key("buyButton", root, "button_yellow", -122);
    item->upgradeButton = Key("upgradeButton", root, "button_blue", 122);
    return root->gameObject();
}

// These three objects register the builders during static initialisation, before any scene is
// built. Everything else here is in an unnamed namespace, so the registered paths are the only way
// in from other code. The paths are compile-time constants and are ready by then.
const TemplateRegistrar weaponCard(ShopCards::WeaponCard, &BuildWeaponCard);
const TemplateRegistrar skinCard(ShopCards::SkinCard, &BuildSkinCard);
const TemplateRegistrar skillCard(ShopCards::SkillCard, &BuildSkillCard);
}  // namespace
