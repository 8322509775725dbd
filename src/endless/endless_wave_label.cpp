/*
 * Keeps a wave number on a label: the run's wave arrives through a subscription held while
 * enabled, the best wave is read from the store in every LateUpdate, and both go through Show.
 */
#include "endless/endless_wave_label.h"

#include "core/game_info.h"
#include "core/store_keys.h"
#include "platform/app/pref_store.h"
#include "platform/ui/text.h"

namespace {
int BestWave() { return PrefStore::GetInt(StoreKeys::WaveEndless); }
}  // namespace

void EndlessWaveLabel::OnEnable() {
    if (shows == Shows::RunWave) {
        // The run's counter is a stored record; it is read when it changes, not every frame.
        GameInfo::EndlessWave.OnChanged.Subscribe(this, &EndlessWaveLabel::EndlessWave_OnChanged);
        Show(GameInfo::EndlessWave.Value());
    } else {
        Show(BestWave());
    }
}

void EndlessWaveLabel::OnDisable() {
    if (shows == Shows::RunWave)
        GameInfo::EndlessWave.OnChanged.Unsubscribe(this, &EndlessWaveLabel::EndlessWave_OnChanged);
}

void EndlessWaveLabel::LateUpdate() {
    if (shows == Shows::BestWave) Show(BestWave());
}

void EndlessWaveLabel::Show(int wave) {
    // Without a label shown_ keeps its old value, so the same number can still be written later.
    if (wave == shown_ || !label) return;
    shown_ = wave;
    label->text = caption + std::to_string(wave);
}
