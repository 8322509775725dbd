#include "ui/hud/soul_text.h"

#include "battle/game_manager.h"
#include "platform/object/game_object.h"
#include "platform/ui/text.h"

std::string SoulText::FormatN0(long long value) {
    const bool negative = value < 0;
    unsigned long long magnitude =
        negative ? 0ULL - static_cast<unsigned long long>(value) : static_cast<unsigned long long>(value);
    std::string digits = std::to_string(magnitude);
    std::string out;
    for (size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return negative ? "-" + out : out;
}

void SoulText::Awake() { soulText = gameObject()->GetComponent<Text>(); }

void SoulText::Update() {
    if (soulText && GameManager::Instance) soulText->text = FormatN0(GameManager::Instance->Soul);
}
