/*
 * Finds the text on its own object and rewrites it each frame from GameManager's Soul.
 */
#include "ui/hud/soul_text.h"

#include "battle/game_manager.h"
#include "platform/object/game_object.h"
#include "platform/ui/text.h"
#include "ui/coins/number_format.h"

// The leading :: selects the free function; without it this method would call itself endlessly.
std::string SoulText::FormatN0(long long value) { return ::FormatN0(value); }

void SoulText::Awake() { soulText = gameObject()->GetComponent<Text>(); }

void SoulText::Update() {
    if (soulText && GameManager::Instance) soulText->text = FormatN0(GameManager::Instance->Soul);
}
