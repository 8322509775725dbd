/*
 * Writes the coin balance into a text while the component is enabled.
 */
#include "ui/coins/coin_text.h"

#include "core/game_info.h"
#include "platform/object/game_object.h"
#include "platform/ui/text.h"
#include "ui/coins/number_format.h"

void CoinText::Awake() {
    if (!Instance) Instance = this;
    coinValueText = GetComponent<Text>();
}

void CoinText::OnDestroy() {
    // A second label was never registered, so destroying it must leave the first one in place.
    if (Instance.get() == this) Instance = nullptr;
}

void CoinText::OnEnable() {
    GameInfo::COIN.OnChanged.Subscribe(this, &CoinText::COIN_OnChanged);
    // Catches up with changes made while the label was disabled and unsubscribed.
    ChangeCoinTxt();
}

void CoinText::OnDisable() { GameInfo::COIN.OnChanged.Unsubscribe(this, &CoinText::COIN_OnChanged); }

void CoinText::COIN_OnChanged(int value) {
    if (coinValueText) coinValueText->text = FormatN0(value);
}

void CoinText::ChangeCoinTxt() { COIN_OnChanged(GameInfo::COIN.Value()); }
