#pragma once
#include <functional>
#include <string>

#include "platform/object/behaviour.h"
#include "platform/object/object.h"

class Button;
class Text;

// The shop's purchase confirmation shared by every card: names the item and its price above the
// keys and shows the price on its buy button; buy
// takes the coins and runs the card's purchase, unless the coins fall short (then nothing happens
// and the panel stays); cancel closes it.
class BuyYesNoDialog : public Behaviour {
public:
    void Show(int coin, std::function<void()> buyedComplete);
    // As Show, and itemText names what is bought: "Knife for 600 coins".
    void Show(int coin, const std::string& itemName, std::function<void()> buyedComplete);
    void OnBuyButtonClicked();
    void OnCancelButtonClicked();

    Ref<Button> buyButton;
    Ref<Button> cancelButton;
    Ref<Text> coinText;  // inside buyButton, found when created
    Ref<Text> itemText;  // the item and its price, under the question
    int Coin = 0;        // the price being confirmed
    std::function<void()> buyedCallback;

protected:
    void Awake() override;

private:
    void Wire();
    bool wired_ = false;
};
