// The built-in player's part in a boss duel: it enters the arrows of the running sequence.
#include "boss/boss_player.h"
#include "boss/wave_button.h"
#include "boss/wave_ui.h"
#include "dev/autoplay.h"
#include "platform/input/input.h"
#include "platform/object/world.h"
#include "platform/time/time.h"

bool Autoplay::PlayDuel() {
    auto* panel = dynamic_cast<WaveUI*>(duelPanel_.get());
    if (!panel) {
        // Looked for now and then only: street levels have no panel at all.
        duelSearch_ -= Time::unscaledDeltaTime();
        if (duelSearch_ > 0) return false;
        duelSearch_ = 0.5f;
        panel = FindObjectOfType<WaveUI>();
        duelPanel_ = panel;
        if (!panel) return false;
    }
    if (!panel->isActiveAndEnabled() || !panel->isRunning) {
        duelStep_ = -1;
        return false;
    }
    const auto& arrows = panel->buttons();
    const int step = panel->inputCount;
    if (step != duelStep_) {
        duelStep_ = step;
        duelWaited_ = 0;
        duelDelay_ = fixedReaction_ >= 0 ? fixedReaction_ : ArrowDelay + ArrowSpread * NextUnit();
    }
    if (step >= static_cast<int>(arrows.size()) || !arrows[static_cast<size_t>(step)]) return true;
    duelWaited_ += Time::unscaledDeltaTime();
    if (duelWaited_ < duelDelay_) return true;
    int side = arrows[static_cast<size_t>(step)]->Side;
    const BossPlayer* fighter = FindObjectOfType<BossPlayer>();
    if (fixedReaction_ < 0 && fighter && fighter->Health() >= 2 && NextUnit() < ArrowErrorChance) side = -side;
    PressAt(Input::SideCentre(side));
    duelWaited_ = 0;
    return true;
}
