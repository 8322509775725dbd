#pragma once
#include <string>

#include "platform/base/math.h"

class DialogAppearEffect;
class GameObject;
class PauseDialog;
class RectTransform;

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

// The coin total above the card, so a payment can be watched arriving.
void CoinTotal(RectTransform* root);

// The pause panel: resume, shop, home and leaderboard.
PauseDialog* BuildPauseDialog(RectTransform* canvas);
}  // namespace DialogParts
