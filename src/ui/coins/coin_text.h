#pragma once
#include "platform/object/behaviour.h"
#include "platform/object/object.h"

class Text;

// A label that always shows the coin balance ("n0"), following every change of it.
class CoinText : public Behaviour {
public:
    static inline Ref<CoinText> Instance;  // the first one created while none exists

    // Redraws from the balance, for code that changes the coins outside the change event.
    void ChangeCoinTxt();

    Ref<Text> coinValueText;  // the text on the same object

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void COIN_OnChanged(int value);
};
