#pragma once
#include <string>

#include "platform/base/math.h"

class Button;
class DialogAppearEffect;
class GameObject;
class PauseDialog;
class RectTransform;
class Text;

// The pieces the result and pause dialogs of the battle scenes are built from, so every scene's
// dialogs share one look.
namespace DialogParts {
// What every dialog shares: the inactive root over the whole canvas, the darkening backdrop that
// also keeps clicks off the battle, and the card that grows in.
struct DialogFrame {
    GameObject* root;
    RectTransform* card;
    DialogAppearEffect* effect;
};
DialogFrame Frame(const std::string& name, RectTransform* canvas, Vector2 cardSize, const std::string& title);

// The single amount, and the doubled one that replaces it after a watched video.
struct RewardRow {
    GameObject* last;
    GameObject* doubled;
    Text* coinText;
    Text* lastCoinTxt;
    Text* doubleCoinTxt;
};
RewardRow Reward(RectTransform* card, float y);

// A raised key with an icon at its left and a caption (or the icon alone when the caption is empty).
Button* KeyButton(const std::string& name, RectTransform* parent, const std::string& sprite, const std::string& icon,
                  const std::string& caption, Vector2 at, Vector2 size);
// The coin total above the card, so a payment can be watched arriving.
void CoinTotal(RectTransform* root);
// The widget's image stops catching the pointer.
void NoHit(RectTransform* rt);

// The pause panel: resume, shop, home and leaderboard.
PauseDialog* BuildPauseDialog(RectTransform* canvas);
}  // namespace DialogParts
