#pragma once

class GameObject;
class Text;

// The coin lines every result dialog shows: the single payment, and the doubled one ("x2 =") that
// replaces it once a watched video has paid the amount a second time. Any line may be missing.
struct RewardLines {
    GameObject* last = nullptr;     // the single payment's line
    GameObject* doubled = nullptr;  // the doubled payment's line
    Text* lastCoinTxt = nullptr;    // the single amount on the doubled line
    Text* doubleCoinTxt = nullptr;  // the doubled total

    // Before any video: the single line alone.
    void ShowSingle() const;
    // The coin cue, `amount` paid once more through `pay`, then the doubled line with its figures.
    void ShowDoubled(int amount, void (*pay)(int)) const;
};

// A battle dialog's payment: counted up into the coin total by the scene's count-up controller.
void PayThroughCountUp(int amount);
