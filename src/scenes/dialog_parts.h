#pragma once
#include <string>

#include "platform/base/math.h"
#include "scenes/ui_kit/button_def.h"

class Button;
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

// The dialogs' two keys: a square one with its icon alone and a wide one with icon and caption.
UiKit::ButtonDef SquareKey(const std::string& name, const std::string& sprite, const std::string& icon, Vector2 at);
UiKit::ButtonDef WideKey(const std::string& name, const std::string& sprite, const std::string& icon,
                         const std::string& caption, Vector2 at);

// The keys of a lost battle or run: revive and doubled coins for a video on the upper row, then
// replay, home, shop and the leaderboards.
struct LossKeys {
    Button* revive;
    Button* doubleCoins;
    Button* replay;
    Button* home;
    Button* shop;
    Button* ranking;
};
LossKeys BuildLossKeys(RectTransform* card, float videoRowY, float exitRowY, const std::string& doubleName,
                       const std::string& replayName);
// Hands the keys to a dialog's fields: revive, home, shop and ranking by their shared names, the
// doubling and the replay key by the dialog's own.
template <class Dialog, class Key>
void BindLossKeys(Dialog& dialog, const LossKeys& keys, Key Dialog::*doubleKey, Key Dialog::*replayKey) {
    dialog.reviveButton = keys.revive;
    dialog.*doubleKey = keys.doubleCoins;
    dialog.*replayKey = keys.replay;
    dialog.homeButton = keys.home;
    dialog.shopButton = keys.shop;
    dialog.rankingBtn = keys.ranking;
}

// How a result dialog's card gets its "watch replay" key once its run is kept.
void WatchReplayKey();

// The coin total above the card, so a payment can be watched arriving.
void CoinTotal(RectTransform* root);

// The pause panel: resume, shop, home and leaderboard.
PauseDialog* BuildPauseDialog(RectTransform* canvas);
}  // namespace DialogParts
