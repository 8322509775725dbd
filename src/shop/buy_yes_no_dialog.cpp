/*
 * Handles one purchase confirmation at a time. Show stores the price and a callback, the buy key
 * takes the coins and runs the callback, and the cancel key drops it. The dialog knows nothing of
 * the item beyond its label, and a second Show before an answer replaces the first price and
 * callback.
 */
#include "shop/buy_yes_no_dialog.h"

#include "core/game_info.h"
#include "platform/object/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "ui/coins/number_format.h"

void BuyYesNoDialog::Awake() { Wire(); }

// The panel is authored hidden, so its first Show may come before it ever woke.
void BuyYesNoDialog::Wire() {
    // Awake and Show both come here. A doubled buy handler could take the price twice, since
    // OnBuyButtonClicked charges before it looks at the callback.
    if (wired_) return;
    wired_ = true;
    if (buyButton) {
        if (!coinText) coinText = buyButton->gameObject()->GetComponentInChildren<Text>(true);
        buyButton->onClick.Subscribe(this, &BuyYesNoDialog::OnBuyButtonClicked);
    }
    if (cancelButton) cancelButton->onClick.Subscribe(this, &BuyYesNoDialog::OnCancelButtonClicked);
}

void BuyYesNoDialog::Show(int coin, std::function<void()> buyedComplete) { Show(coin, "", std::move(buyedComplete)); }

void BuyYesNoDialog::Show(int coin, const std::string& itemName, std::function<void()> buyedComplete) {
    Wire();
    if (itemText)
        itemText->text = (itemName.empty() ? std::string("This") : itemName) + " for " + FormatN0(coin) + " coins";
    gameObject()->SetActive(true);
    Coin = coin;
    if (coinText) coinText->text = FormatN0(coin);
    buyedCallback = std::move(buyedComplete);
}

void BuyYesNoDialog::OnBuyButtonClicked() {
    const int coins = GameInfo::COIN.Value();
    // A balance equal to the price is enough: 600 coins against a price of 600 leave 0.
    if (coins < Coin) return;
    GameInfo::COIN.SetValue(coins - Coin);
    // Cleared before it runs, so one confirmation can never pay for two purchases.
    std::function<void()> done = std::move(buyedCallback);
    buyedCallback = nullptr;
    if (done) done();
    // Closes after the callback, so a Show called from inside it would be hidden again here.
    gameObject()->SetActive(false);
}

void BuyYesNoDialog::OnCancelButtonClicked() {
    buyedCallback = nullptr;
    gameObject()->SetActive(false);
}
